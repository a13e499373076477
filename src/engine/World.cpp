#include "engine/World.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};

struct PhaseList {
  std::vector<Component*> items;
  bool dirty = false;
};

// A component waiting for Start, with the order it first joined in.
struct PendingStart {
  Ref<Component> ref;
  uint64_t seq;
};
using StartList = std::vector<PendingStart>;

struct WorldState {
  std::vector<Component*> all;
  size_t allNulls = 0;
  PhaseList phases[3];
  StartList pendingStart;  // by seq
  StartList spareStarts;   // an empty buffer RunPendingStarts swaps in
  uint64_t lastStartSeq = 0;
  // While RunPendingStarts runs: its list, the entry being started, and the last seq it was taken at.
  StartList* running = nullptr;
  size_t runIndex = 0;
  uint64_t runLimit = 0;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  int buildDepth = 0;
  std::vector<Ref<Component>> buildPending;
  std::vector<Ref<Component>> spareBuild;  // an empty buffer EndBuild swaps in
  // Shared, so a builder that re-registers its own name mid-build keeps running on a live copy.
  std::unordered_map<std::string, std::shared_ptr<const TemplateBuilder>> templates;
};
WorldState& W() {
  static WorldState s;
  return s;
}
int PhaseIndex(Phase p) { return p == kPhaseFixedUpdate ? 0 : (p == kPhaseUpdate ? 1 : 2); }
// What happens to a UI object can change a layout; to other objects it cannot.
void NoteUiChange(const GameObject* g) {
  if (RectOf(g)) Transform::NoteLayoutChange();
}

}  // namespace

void World::Compact(std::vector<Component*>& v, int which) {
  size_t out = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == nullptr) continue;
    v[out] = v[i];
    if (which < 0) v[out]->registrySlot_ = static_cast<int32_t>(out);
    else v[out]->phaseSlot_[which] = static_cast<int32_t>(out);
    ++out;
  }
  v.resize(out);
}

Scene* World::buildScene = nullptr;

Object::Object() : instanceId_(nextInstanceId++) {}

void World::Register(Component* c) {
  WorldState& w = W();
  c->registrySlot_ = static_cast<int32_t>(w.all.size());
  w.all.push_back(c);
  if ((c->phases_ & (kPhaseFixedUpdate | kPhaseUpdate | kPhaseLateUpdate)) == 0) return;  // most components
  for (Phase p : {kPhaseFixedUpdate, kPhaseUpdate, kPhaseLateUpdate}) {
    if (!(c->phases_ & p)) continue;
    PhaseList& list = w.phases[PhaseIndex(p)];
    c->phaseSlot_[PhaseIndex(p)] = static_cast<int32_t>(list.items.size());
    list.items.push_back(c);
  }
}

void World::Unregister(Component* c) {
  WorldState& w = W();
  if (c->registrySlot_ >= 0) {
    w.all[c->registrySlot_] = nullptr;
    c->registrySlot_ = -1;
    if (++w.allNulls > 64 && w.allNulls * 2 > w.all.size()) {
      Compact(w.all, -1);
      w.allNulls = 0;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (c->phaseSlot_[i] < 0) continue;
    w.phases[i].items[c->phaseSlot_[i]] = nullptr;
    w.phases[i].dirty = true;
    c->phaseSlot_[i] = -1;
  }
}

const std::vector<Component*>& World::All() { return W().all; }
const std::vector<Component*>& detail::AllComponents() { return World::All(); }

void World::RunPhase(Phase phase) {
  PhaseList& list = W().phases[PhaseIndex(phase)];
  // Components added during the phase join next frame: iterate to the size at the start.
  size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (c == nullptr || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
    switch (phase) {
      case kPhaseFixedUpdate: c->FixedUpdate(); break;
      case kPhaseUpdate: c->Update(); break;
      case kPhaseLateUpdate: c->LateUpdate(); break;
    }
  }
  if (list.dirty) {
    Compact(list.items, PhaseIndex(phase));
    list.dirty = false;
  }
}

void World::RunPendingStarts() {
  WorldState& w = W();
  if (w.pendingStart.empty()) return;
  // Start may add components: they join the next call. Components found on an inactive object leave
  // the list (parked) and come back at their first place when it becomes active, so the list holds
  // only what can start. The list and a spare trade buffers: a frame of starts allocates nothing.
  StartList pending = std::move(w.spareStarts);
  pending.clear();
  pending.swap(w.pendingStart);
  w.running = &pending;
  w.runLimit = w.lastStartSeq;
  for (w.runIndex = 0; w.runIndex < pending.size(); ++w.runIndex) {
    Component* c = pending[w.runIndex].ref.Get();
    if (c == nullptr || c->started_) continue;
    c->inStartList_ = false;
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  w.running = nullptr;
  pending.clear();
  w.spareStarts = std::move(pending);
}

void World::QueueStart(Component* c) {
  WorldState& w = W();
  if (c->started_ || c->inStartList_) return;
  c->inStartList_ = true;
  if (c->startSeq_ == 0) {
    c->startSeq_ = ++w.lastStartSeq;
    w.pendingStart.push_back({Ref<Component>(c), c->startSeq_});
    return;
  }
  // A parked component takes its old place: in the starts now running when that place is still ahead.
  auto before = [](const PendingStart& p, uint64_t seq) { return p.seq < seq; };
  StartList* list = &w.pendingStart;
  auto from = list->begin();
  if (w.running && c->startSeq_ <= w.runLimit && c->startSeq_ > (*w.running)[w.runIndex].seq) {
    list = w.running;
    from = list->begin() + static_cast<std::ptrdiff_t>(w.runIndex) + 1;
  }
  list->insert(std::lower_bound(from, list->end(), c->startSeq_, before), {Ref<Component>(c), c->startSeq_});
}

void World::Activate(Component* c) {
  // No kind of transform has a hook to awake, enable or start it: an object's own transform never
  // joins the build or start lists (a map's thousands of objects each have one).
  if (c == c->gameObject_->transform_) return;
  WorldState& w = W();
  if (w.buildDepth > 0) {
    w.buildPending.emplace_back(c);
    return;
  }
  if (c->IsDestroyed() || !c->gameObject_->activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->IsDestroyed() || !c->gameObject_->activeInHierarchy()) return;
  }
  if (!c->enabled_) return;
  if (!c->onEnableCalled_) {
    c->onEnableCalled_ = true;
    c->OnEnable();
  }
  QueueStart(c);  // also a component parked while its OnEnable stood
}

void World::Deactivate(Component* c) {
  if (!c->onEnableCalled_) return;
  c->onEnableCalled_ = false;
  Routines::StopAllOf(c);
  c->OnDisable();
}

void World::BeginBuild() { ++W().buildDepth; }
bool World::Building() { return W().buildDepth > 0; }

void World::EndBuild() {
  WorldState& w = W();
  if (--w.buildDepth > 0) return;
  // The list and a spare trade buffers, so a build of many small templates does not regrow the
  // list for each one. A build nested in an Awake finds the spare taken and makes its own.
  std::vector<Ref<Component>> pending = std::move(w.spareBuild);
  pending.clear();
  pending.swap(w.buildPending);
  for (auto& ref : pending)
    if (Component* c = ref.Get()) Activate(c);
  pending.clear();
  w.spareBuild = std::move(pending);
}

void World::QueueDestroy(GameObject* g) {
  if (g == nullptr || g->IsDestroyed() || g->pendingDestroy_) return;
  g->pendingDestroy_ = true;
  W().destroyObjects.emplace_back(g);
}

void World::QueueDestroy(Component* c) {
  if (c == nullptr || c->IsDestroyed() || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  W().destroyComponents.emplace_back(c);
}

void World::FlushDestroys() {
  WorldState& w = W();
  // OnDestroy may queue more destroys: loop until none remain.
  while (!w.destroyObjects.empty() || !w.destroyComponents.empty()) {
    auto comps = std::move(w.destroyComponents);
    w.destroyComponents.clear();
    for (auto& ref : comps)
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    auto objs = std::move(w.destroyObjects);
    w.destroyObjects.clear();
    // Whole containers are often cleared child by child: leave the dead children in place and sweep
    // each parent's list once at the end, instead of erasing from it once per child.
    std::vector<std::shared_ptr<GameObject>> parents;
    for (auto& ref : objs)
      if (GameObject* g = ref.Get()) DestroyObjectNow(g, &parents);
    for (auto& p : parents) SweepDestroyedChildren(p.get());
  }
}

void World::SweepDestroyedChildren(GameObject* parent) {
  parent->sweepPending_ = false;
  parent->children_.EraseIf([](const std::shared_ptr<GameObject>& c) {
    if (!c->IsDestroyed()) return false;
    c->parent_ = nullptr;
    return true;
  });
}

void World::DisableTree(GameObject* g) {
  for (auto& c : g->components()) Deactivate(c.get());
  for (auto& child : g->children()) DisableTree(child.get());
}

void World::DestroyHooks(GameObject* g) {
  for (auto& c : g->components())
    if (!c->IsDestroyed() && c->awoken_) c->OnDestroy();
  for (auto& child : g->children()) DestroyHooks(child.get());
}

void World::MarkDestroyed(GameObject* g) {
  for (auto& c : g->components()) {
    if (c->IsDestroyed()) continue;
    c->destroyed_ = true;
    Routines::StopAllOf(c.get());
    World::Unregister(c.get());
  }
  g->destroyed_ = true;
  NoteUiChange(g);
  for (auto& child : g->children()) MarkDestroyed(child.get());
}

void World::DestroyObjectNow(GameObject* g) { DestroyObjectNow(g, nullptr); }

bool World::DestroyTreeNow(GameObject* g) {
  if (g->activeInHierarchy()) DisableTree(g);
  if (g->IsDestroyed()) return false;  // an OnDisable destroyed it already
  DestroyHooks(g);
  if (g->IsDestroyed()) return false;
  MarkDestroyed(g);
  return true;
}

void World::DestroyRootsNow(Scene* scene) {
  // Each root's owning pointer stays in the list until all are done: erasing them one by one,
  // each found from the front, made a big scene's teardown quadratic.
  for (GameObject* g : scene->GetRootGameObjects()) {
    if (g->IsDestroyed()) continue;
    auto hold = std::static_pointer_cast<GameObject>(g->shared_from_this());
    if (!DestroyTreeNow(g) || g->parent_ == nullptr) continue;
    // A hook made it another object's child: it leaves that list now, as DestroyObjectNow does.
    g->parent_->children_.EraseIf([g](const std::shared_ptr<GameObject>& p) { return p.get() == g; });
    g->parent_ = nullptr;
  }
  scene->roots_.EraseIf([](const std::shared_ptr<GameObject>& p) { return p->IsDestroyed(); });
}

void World::DestroyObjectNow(GameObject* g, std::vector<std::shared_ptr<GameObject>>* sweep) {
  if (g == nullptr || g->IsDestroyed()) return;
  auto hold = std::static_pointer_cast<GameObject>(g->shared_from_this());
  if (!DestroyTreeNow(g)) return;
  if (sweep != nullptr && g->parent_ != nullptr) {
    if (!g->parent_->sweepPending_) {
      g->parent_->sweepPending_ = true;
      sweep->push_back(std::static_pointer_cast<GameObject>(g->parent_->shared_from_this()));
    }
    return;
  }
  // Drop the owning pointer: from the parent's children or the scene's roots.
  auto drop = [&](ObjectList& v) {
    v.EraseIf([g](const std::shared_ptr<GameObject>& p) { return p.get() == g; });
  };
  if (g->parent_) drop(g->parent_->children_);
  else if (g->scene_) drop(g->scene_->roots_);
  g->parent_ = nullptr;
}

void World::DestroyComponentNow(Component* c) {
  if (c == nullptr || c->IsDestroyed()) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its object");
    return;
  }
  auto hold = std::static_pointer_cast<Component>(c->shared_from_this());
  Deactivate(c);
  if (c->IsDestroyed()) return;
  if (c->awoken_) c->OnDestroy();
  if (c->IsDestroyed()) return;
  c->destroyed_ = true;
  Routines::StopAllOf(c);
  Unregister(c);
  NoteUiChange(c->gameObject_);
  if (GameObject* g = c->gameObject_)
    g->components_.EraseIf([c](const std::shared_ptr<Component>& p) { return p.get() == c; });
}

void World::Reset() {
  WorldState& w = W();
  w.all.clear();
  w.allNulls = 0;
  for (auto& p : w.phases) p = PhaseList{};
  w.pendingStart.clear();
  w.running = nullptr;
  w.destroyObjects.clear();
  w.destroyComponents.clear();
  w.buildDepth = 0;
  w.buildPending.clear();
  buildScene = nullptr;
}

// ---- GameObject ----

GameObject* GameObject::Create(const std::string& name, Transform* parent) { return CreateWith<Transform>(name, parent); }

GameObject* GameObject::CreateWithTransform(const std::string& name, Transform* parent, std::shared_ptr<GameObject> g,
                                            Transform* t, const void* typeKey) {
  g->name_ = name;
  GameObject* raw = g.get();
  if (parent) {
    GameObject* p = parent->gameObject();
    raw->parent_ = p;
    raw->scene_ = p->scene_;
    p->children_.push_back(g);
  } else {
    Scene* s = World::buildScene ? World::buildScene : SceneManager::GetActiveScene();
    raw->scene_ = s;
    s->roots_.push_back(g);
  }
  raw->activeInHierarchy_ = raw->parent_ ? raw->parent_->activeInHierarchy_ : true;
  raw->transform_ = t;
  // The list's entry owns nothing: the transform lives in the object's own block.
  raw->AttachComponent(std::shared_ptr<Component>(std::shared_ptr<Component>(), t), typeKey, 0);
  return raw;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c, const void* typeKey, uint8_t phases, LayoutKind kind) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->typeKey_ = typeKey;
  raw->phases_ = phases;
  raw->layoutKind_ = kind;
  components_.push_back(std::move(c));
  NoteUiChange(this);
  World::Register(raw);
  if (activeInHierarchy_) World::Activate(raw);
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {

// A copy of a list for iterating while hooks change the original. Short lists (most objects have a
// few components and children) are copied into place, so switching an object costs no heap work.
template <class T, size_t N = 8>
class ListCopy {
 public:
  template <size_t M>
  explicit ListCopy(const SmallList<T, M>& from) : size_(from.size()) {
    if (size_ <= N) std::uninitialized_copy(from.begin(), from.end(), Small());
    else large_.assign(from.begin(), from.end());
  }
  ListCopy(const ListCopy&) = delete;
  ListCopy& operator=(const ListCopy&) = delete;
  ~ListCopy() {
    if (size_ <= N) std::destroy(Small(), Small() + size_);
  }
  T* begin() { return size_ <= N ? Small() : large_.data(); }
  T* end() { return begin() + size_; }

 private:
  T* Small() { return std::launder(reinterpret_cast<T*>(small_)); }
  size_t size_;
  alignas(T) std::byte small_[N * sizeof(T)];
  std::vector<T> large_;
};

}  // namespace

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  NoteUiChange(this);
  // Hooks may change the hierarchy: iterate over copies.
  ListCopy comps(components_);
  if (!now) {
    for (auto& c : comps) World::Deactivate(c.get());
  } else {
    for (auto& c : comps) World::Activate(c.get());
  }
  ListCopy kids(children_);
  for (auto& child : kids)
    if (!child->IsDestroyed()) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* g = parent_; g; g = g->parent_) path = g->name_ + "/" + path;
  return path;
}

GameObject* GameObject::Find(const std::string& path) {
  std::string first = path.substr(0, path.find('/'));
  std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
  std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  scenes.push_back(SceneManager::PersistentScene());
  for (Scene* s : scenes) {
    for (GameObject* root : s->GetRootGameObjects()) {
      if (root->name() != first || !root->activeInHierarchy()) continue;
      if (rest.empty()) return root;
      Transform* t = root->transform()->Find(rest);
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
  }
  return nullptr;
}

// ---- Component ----

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  if (dynamic_cast<Transform*>(this)) return;
  enabled_ = on;
  NoteUiChange(gameObject_);
  if (on) World::Activate(this);
  else World::Deactivate(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { Routines::Stop(handle); }
void Component::StopAllRoutines() { Routines::StopAllOf(this); }

// ---- templates and destruction ----

void RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  W().templates[name] = std::make_shared<const TemplateBuilder>(std::move(builder));
}
bool HasTemplate(const std::string& name) { return W().templates.count(name) != 0; }
std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : W().templates) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void BuildTogether(const std::function<void()>& build) {
  World::BeginBuild();
  try {
    build();
  } catch (const std::exception& e) {
    Log::Error(std::string("Building objects failed: ") + e.what());
  }
  World::EndBuild();
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
  auto it = W().templates.find(templateName);
  if (it == W().templates.end()) {
    Log::Error("No template named " + templateName);
    return nullptr;
  }
  GameObject* made = nullptr;
  std::shared_ptr<const TemplateBuilder> builder = it->second;
  auto build = [&] { made = (*builder)(parent); };
  BuildTogether(std::ref(build));  // by reference: std::function keeps it without allocating
  return made;
}

void Destroy(GameObject* object) { World::QueueDestroy(object); }
void Destroy(Component* component) { World::QueueDestroy(component); }
void DestroyImmediate(GameObject* object) { World::DestroyObjectNow(object); }
void DestroyImmediate(Component* component) { World::DestroyComponentNow(component); }

void DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  GameObject* root = object;
  while (root->parentObject()) root = root->parentObject();
  Scene* persistent = SceneManager::PersistentScene();
  if (root->scene_ == persistent) return;
  auto& roots = root->scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [root](auto& p) { return p.get() == root; });
  if (it == roots.end()) return;
  auto owned = *it;
  roots.erase(it);
  persistent->roots_.push_back(owned);
  std::function<void(GameObject*)> move = [&](GameObject* g) {
    g->scene_ = persistent;
    g->dontDestroyOnLoad_ = true;
    for (auto& c : g->children_) move(c.get());
  };
  move(root);
}

}  // namespace engine
