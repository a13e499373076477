#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NarrowPhase.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// A collider's state as of the last refresh: its world solid and its body.
struct Entry {
  Collider* collider = nullptr;
  uint64_t id = 0;
  bool hasShape = false;
  WorldShape shape;
  Rigidbody* body = nullptr;
  const Transform* transform = nullptr;
  uint64_t pose = 0;  // the transform's world pose stamp when measured
};

struct PairKey {
  uint64_t a = 0, b = 0;  // instance ids, a < b
  auto operator<=>(const PairKey&) const = default;
};

// A pair that overlapped at the last step. Its colliders are registered: removal drops the pair.
struct Pair {
  PairKey key;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  bool toldA = false, toldB = false;  // the side has heard of the pair (enter or stay)
  // The contact as found, with the world pose stamps and the geometry epoch it was found under:
  // while they stay, the colliders are where they were and the contact is the same.
  Manifold manifold;
  uint64_t poseA = 0, poseB = 0, shapeEpoch = 0;
};

enum class EventType : uint8_t { Exit, Enter, Stay };

// Colliders are named by pointer and id; before every callback they are checked against the
// registry, so one destroyed meanwhile is never touched.
struct Event {
  EventType type = EventType::Stay;
  bool trigger = false;
  bool done = false;
  bool toA = true, toB = true;  // which sides hear it: exits go only to sides that heard the pair
  PairKey key;
  Collider* a = nullptr;
  Collider* b = nullptr;
  Rigidbody* bodyA = nullptr;  // the colliders' bodies, checked against the body registry
  Rigidbody* bodyB = nullptr;
  uint64_t bodyIdA = 0, bodyIdB = 0;
  Manifold manifold;  // normal from b toward a
  Vector3 velocityA, velocityB;
};

struct State {
  // Creation order. A collider stays registered while its leaving exits are delivered, so
  // "registered" means "alive".
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;  // creation order
  std::vector<Entry> cache;        // the colliders in the world, as of the last refresh
  uint64_t epoch = 1, cacheEpoch = 0, cachePose = 0;
  // Bumped with epoch when bodies come or go, and when a collider's geometry changes: an entry
  // measured under the geometry as it is now, whose transform has not moved since, keeps its solid.
  uint64_t bodyEpoch = 1, shapeEpoch = 1, cacheBodyEpoch = 0, cacheShapeEpoch = 0;
  // The objects whose bodies joined or left the world since the cache was made (all of them when
  // too many to list): only colliders on or under them can have another body now.
  std::vector<const GameObject*> bodyMoves;
  bool bodyMovesOverflow = false;
  std::vector<Pair> pairs;              // sorted by key
  std::vector<Event>* batch = nullptr;  // the step's events while they are dispatched
  uint64_t batchEpoch = 0;              // the epoch the batch was made in
  uint32_t ignore[32] = {};
  std::string names[32];
};

// Back to a fresh world; with settings, gravity and the trigger default too (they start at their defaults).
void ResetState(State& s, bool settings) {
  s.colliders.clear();
  s.bodies.clear();
  s.cache.clear();
  ++s.epoch;
  ++s.bodyEpoch;
  ++s.shapeEpoch;
  s.pairs.clear();
  s.bodyMoves.clear();
  s.bodyMovesOverflow = false;
  s.batch = nullptr;
  for (auto& m : s.ignore) m = 0;
  for (auto& n : s.names) n.clear();
  s.names[0] = "Default";
  s.names[2] = "Ignore Raycast";
  if (!settings) return;
  Physics::gravity = {0.0f, -9.81f, 0.0f};
  Physics::queriesHitTriggers = true;
}

// Never freed: colliders that die during static destruction may still call in.
State& S() {
  static State* s = [] {
    auto* st = new State();
    ResetState(*st, false);
    Engine::AddHook(Engine::Hook::PhysicsStep, [] { Physics::Simulate(); });
    Engine::AddHook(Engine::Hook::Reset, [] { ResetState(S(), true); });
    return st;
  }();
  return *s;
}

template <class T>
auto FindById(const std::vector<T*>& v, uint64_t id) {
  return std::lower_bound(v.begin(), v.end(), id, [](const T* x, uint64_t i) { return x->GetInstanceID() < i; });
}

template <class T>
bool Registered(const std::vector<T*>& v, const T* p, uint64_t id) {
  auto it = FindById(v, id);
  return it != v.end() && *it == p;
}

// The objects that hold a body in the world, sorted, so that a collider's body is found by walking
// its ancestors instead of casting every component of each (kept between steps: no allocation).
const std::vector<const GameObject*>& BodyHolders(const State& s) {
  static std::vector<const GameObject*> holders;
  holders.clear();
  for (const Rigidbody* b : s.bodies)
    if (PhysicsWorld::InWorld(b)) holders.push_back(b->gameObject());
  std::sort(holders.begin(), holders.end());
  return holders;
}

// Collider::attachedRigidbody by the holders: the first body in the world on the nearest ancestor.
Rigidbody* AttachedBody(const Collider* c, const std::vector<const GameObject*>& holders) {
  if (holders.empty()) return nullptr;
  for (const GameObject* g = c->gameObject(); g; g = g->parentObject()) {
    if (!std::binary_search(holders.begin(), holders.end(), g)) continue;
    for (const auto& comp : g->components())
      if (auto* b = GameObject::As<Rigidbody>(comp.get()); b && PhysicsWorld::InWorld(b)) return b;
  }
  return nullptr;
}

// The listed moves of bodies are about this many objects at most; beyond it every body is looked up.
constexpr size_t kMaxBodyMoves = 64;

void NoteBodyMove(State& s, const Rigidbody* b) {
  if (b->gameObject() != nullptr && s.bodyMoves.size() < kMaxBodyMoves) s.bodyMoves.push_back(b->gameObject());
  else s.bodyMovesOverflow = true;
}

// Whether a collider that has not moved can have another body than when the cache was made: only
// when a body joined or left on its object or an ancestor (a new parent restamps its pose).
bool BodyMayHaveMoved(const State& s, const Collider* c) {
  if (s.bodyMovesOverflow) return true;
  for (const GameObject* g = c->gameObject(); g; g = g->parentObject())
    if (std::find(s.bodyMoves.begin(), s.bodyMoves.end(), g) != s.bodyMoves.end()) return true;
  return false;
}

// The previous cache while Rebuild reads it; kept between rebuilds, so they allocate nothing.
std::vector<Entry>& RebuildBuffer() {
  static std::vector<Entry> buffer;
  return buffer;
}

// The collider's solid and body as of now.
void Measure(Entry& e, const std::vector<const GameObject*>& holders) {
  const Collider* c = e.collider;
  e.pose = e.transform->WorldPoseStamp();
  e.hasShape = c->HasShape();
  if (e.hasShape) e.shape = c->Shape();
  e.body = AttachedBody(c, holders);
}

// The cache again for a new epoch, in creation order. While the geometry stays as it was, colliders
// or bodies that merely joined or left the world leave the other entries' solids right: those whose
// transform has not moved since keep theirs, and look for their body again only if bodies changed.
void Rebuild(State& s, const std::vector<const GameObject*>& holders) {
  const bool keepShapes = s.cacheShapeEpoch == s.shapeEpoch;
  const bool keepBodies = s.cacheBodyEpoch == s.bodyEpoch;
  std::vector<Entry>& old = RebuildBuffer();
  old.swap(s.cache);
  s.cache.clear();
  size_t o = 0;
  for (Collider* c : s.colliders) {
    if (!PhysicsWorld::InWorld(c)) continue;  // leaving: its exits are being delivered
    const uint64_t id = c->GetInstanceID();
    while (o < old.size() && old[o].id < id) ++o;  // both lists are in creation order
    if (keepShapes && o < old.size() && old[o].id == id && old[o].collider == c &&
        old[o].pose == old[o].transform->WorldPoseStamp()) {
      s.cache.push_back(old[o]);
      if (!keepBodies && BodyMayHaveMoved(s, c)) s.cache.back().body = AttachedBody(c, holders);
      continue;
    }
    Entry e;
    e.collider = c;
    e.id = id;
    e.transform = c->transform();
    Measure(e, holders);
    s.cache.push_back(e);
  }
}

// A new epoch (colliders, bodies or geometry changed) rebuilds the cache; within an epoch only the
// entries whose transform or an ancestor moved are measured again, so still colliders cost nothing.
const std::vector<Entry>& Refresh() {
  State& s = S();
  const uint64_t pose = Transform::PoseChangeCount();
  if (s.cacheEpoch == s.epoch && s.cachePose == pose) return s.cache;
  const std::vector<const GameObject*>& holders = BodyHolders(s);
  if (s.cacheEpoch == s.epoch) {
    for (Entry& e : s.cache)
      if (e.transform->WorldPoseStamp() != e.pose) Measure(e, holders);
  } else {
    Rebuild(s, holders);
  }
  s.cacheEpoch = s.epoch;
  s.cacheBodyEpoch = s.bodyEpoch;
  s.cacheShapeEpoch = s.shapeEpoch;
  s.cachePose = pose;
  s.bodyMoves.clear();
  s.bodyMovesOverflow = false;
  return s.cache;
}

bool InLayerMask(const Collider* c, int32_t mask) {
  return (static_cast<uint32_t>(mask) >> c->gameObject()->layer()) & 1u;
}

bool Queryable(const Entry& e, int32_t mask, QueryTriggerInteraction q) {
  if (!e.hasShape || !InLayerMask(e.collider, mask)) return false;
  if (!e.collider->isTrigger) return true;
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

WorldShape QueryBox(Vector3 center, Vector3 half, Quaternion orientation) {
  WorldShape s;
  s.center = center;
  Quaternion r = orientation.Normalized();
  s.axis[0] = r * Vector3::right();
  s.axis[1] = r * Vector3::up();
  s.axis[2] = r * Vector3::forward();
  s.half = half;
  Vector3 ext;
  for (int k = 0; k < 3; ++k)
    ext += Vector3(std::fabs(s.axis[k].x), std::fabs(s.axis[k].y), std::fabs(s.axis[k].z)) * half[k];
  s.bounds.center = center;
  s.bounds.extents = ext;
  return s;
}

void SortHits(std::vector<RaycastHit>& hits) {
  // Stable: equal distances keep the creation order they were found in.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

std::vector<Collider*> Overlap(const WorldShape& q, int32_t mask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  for (const Entry& e : Refresh())
    if (q.bounds.Intersects(e.shape.bounds) && Queryable(e, mask, triggers) && NarrowPhase::Overlaps(q, e.shape))
      out.push_back(e.collider);
  return out;
}

Vector3 BodyVelocity(const Rigidbody* b) { return b ? PhysicsWorld::StepVelocity(b) : Vector3::zero(); }

void SetBodies(Event& ev, Rigidbody* a, Rigidbody* b) {
  ev.bodyA = a;
  ev.bodyB = b;
  ev.bodyIdA = a ? a->GetInstanceID() : 0;
  ev.bodyIdB = b ? b->GetInstanceID() : 0;
  ev.velocityA = BodyVelocity(a);
  ev.velocityB = BodyVelocity(b);
}

// ---- the step ----

// A pair found this step; indexes into the cache, a < b.
struct Found {
  uint32_t a, b;
  bool trigger;
  Manifold manifold;
};

bool Meets(const Entry& x, const Entry& y, const State& s) {
  if (x.body == nullptr && y.body == nullptr) return false;
  if (x.body == y.body) return false;  // colliders of one body never meet
  // The bounds are at hand in the entries; the layers take two objects' memory: test them last.
  if (!x.shape.bounds.Intersects(y.shape.bounds)) return false;
  int lx = x.collider->gameObject()->layer(), ly = y.collider->gameObject()->layer();
  return ((s.ignore[lx] >> ly) & 1u) == 0;
}

// The last step's pair of two entries when neither has moved and the geometry is as it was then.
const Pair* Resting(const Entry& x, const Entry& y, bool trigger, const State& s) {
  if (!PhysicsWorld::keepRestingContacts) return nullptr;
  const PairKey key{x.id, y.id};
  auto it = std::lower_bound(s.pairs.begin(), s.pairs.end(), key, [](const Pair& p, const PairKey& k) { return p.key < k; });
  if (it == s.pairs.end() || !(it->key == key)) return nullptr;
  if (it->trigger != trigger || it->poseA != x.pose || it->poseB != y.pose || it->shapeEpoch != s.cacheShapeEpoch)
    return nullptr;
  return &*it;
}

void TestPair(const std::vector<Entry>& cache, uint32_t i, uint32_t j, const State& s, std::vector<Found>& out) {
  if (i > j) std::swap(i, j);
  const Entry& x = cache[i];
  const Entry& y = cache[j];
  if (!Meets(x, y, s)) return;
  Found f{i, j, x.collider->isTrigger || y.collider->isTrigger, {}};
  if (const Pair* rest = Resting(x, y, f.trigger, s)) {
    f.manifold = rest->manifold;
    out.push_back(f);
    return;
  }
  bool hit = f.trigger ? NarrowPhase::Overlaps(x.shape, y.shape) : NarrowPhase::Contact(x.shape, y.shape, f.manifold);
  if (hit) out.push_back(f);
}

// An entry's extent along the sweep axis, with its bounds and body at hand, so that most pairs the
// sweep meets are turned down without reading the entries.
struct SweepItem {
  float lo, hi;
  uint32_t index;
  const Rigidbody* body;
  Vector3 min, max;
};

// False only where Meets would be: bounds apart (touching counts as meeting) or one body.
bool MayMeet(const SweepItem& x, const SweepItem& y) {
  if (x.body == y.body) return false;
  return x.min.x <= y.max.x && x.max.x >= y.min.x && x.min.y <= y.max.y && x.max.y >= y.min.y &&
         x.min.z <= y.max.z && x.max.z >= y.min.z;
}

// The step's working lists, kept between steps so that a steady world steps without allocating
// (one step runs at a time: Simulate refuses to run inside its own callbacks).
struct StepLists {
  std::vector<SweepItem> items;
  std::vector<const SweepItem*> activeBodies, activeStatics;
  std::vector<Found> found;
  std::vector<Pair> next;
  std::vector<Event> events;
};

StepLists& Lists() {
  static StepLists lists;
  return lists;
}

// Sweep and prune along the axis where the colliders spread most; the pairs into lists.found.
void FindPairs(const std::vector<Entry>& cache, const State& s, StepLists& lists) {
  std::vector<SweepItem>& items = lists.items;
  items.clear();
  Vector3 cmin{Physics::Infinity, Physics::Infinity, Physics::Infinity}, cmax = -cmin;
  for (const Entry& e : cache) {
    if (!e.hasShape || (e.body && !e.body->detectCollisions)) continue;
    cmin = Vector3::Min(cmin, e.shape.bounds.center);
    cmax = Vector3::Max(cmax, e.shape.bounds.center);
  }
  Vector3 spread = cmax - cmin;
  int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  for (uint32_t i = 0; i < cache.size(); ++i) {
    const Entry& e = cache[i];
    if (!e.hasShape || (e.body && !e.body->detectCollisions)) continue;
    const Vector3 lo = e.shape.bounds.min(), hi = e.shape.bounds.max();
    items.push_back({lo[axis], hi[axis], i, e.body, lo, hi});
  }
  std::sort(items.begin(), items.end(), [](const SweepItem& x, const SweepItem& y) {
    return x.lo < y.lo || (x.lo == y.lo && x.index < y.index);
  });
  std::vector<Found>& found = lists.found;
  found.clear();
  std::vector<const SweepItem*>& activeBodies = lists.activeBodies;
  std::vector<const SweepItem*>& activeStatics = lists.activeStatics;
  activeBodies.clear();
  activeStatics.clear();
  // One pass over an active list drops the items the sweep has left behind and tests the others
  // against it, in the list's order.
  auto sweep = [&](std::vector<const SweepItem*>& active, const SweepItem& it, bool test) {
    size_t kept = 0;
    for (const SweepItem* o : active) {
      if (o->hi < it.lo) continue;
      active[kept++] = o;
      if (test && MayMeet(it, *o)) TestPair(cache, it.index, o->index, s, found);
    }
    active.resize(kept);
  };
  for (const SweepItem& it : items) {
    sweep(activeBodies, it, true);
    // Static colliders meet only colliders with bodies, so a static item leaves the static list as
    // it is: the next body's pass drops what the sweep has left behind by then, the same items.
    if (it.body != nullptr) sweep(activeStatics, it, true);
    (it.body ? activeBodies : activeStatics).push_back(&it);
  }
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return x.a < y.a || (x.a == y.a && x.b < y.b);
  });
}

Event ExitOf(const Pair& p) {
  Event ev;
  ev.type = EventType::Exit;
  ev.trigger = p.trigger;
  ev.key = p.key;
  ev.a = p.a;
  ev.b = p.b;
  ev.toA = p.toldA;
  ev.toB = p.toldB;
  SetBodies(ev, p.a->attachedRigidbody(), p.b->attachedRigidbody());
  return ev;
}

// Compares this step's pairs (lists.found) with the last step's into lists.events; the new pairs
// replace the old, whose list is kept for the next step.
void Merge(const std::vector<Entry>& cache, State& s, StepLists& lists) {
  const std::vector<Found>& found = lists.found;
  std::vector<Event>& events = lists.events;
  events.clear();
  std::vector<Pair>& next = lists.next;
  next.clear();
  next.reserve(found.size());
  size_t p = 0;
  auto exitOld = [&](const Pair& old) { events.push_back(ExitOf(old)); };
  for (const Found& f : found) {
    const Entry& x = cache[f.a];
    const Entry& y = cache[f.b];
    PairKey key{x.id, y.id};
    while (p < s.pairs.size() && s.pairs[p].key < key) exitOld(s.pairs[p++]);
    bool existed = p < s.pairs.size() && s.pairs[p].key == key;
    bool stays = existed && s.pairs[p].trigger == f.trigger;
    if (existed && !stays) exitOld(s.pairs[p]);
    next.push_back({key, x.collider, y.collider, f.trigger, stays && s.pairs[p].toldA, stays && s.pairs[p].toldB,
                    f.manifold, x.pose, y.pose, s.cacheShapeEpoch});
    if (existed) ++p;
    Event ev;
    ev.type = stays ? EventType::Stay : EventType::Enter;
    ev.trigger = f.trigger;
    ev.key = key;
    ev.a = x.collider;
    ev.b = y.collider;
    ev.manifold = f.manifold;
    SetBodies(ev, x.body, y.body);
    events.push_back(ev);
  }
  while (p < s.pairs.size()) exitOld(s.pairs[p++]);
  s.pairs.swap(next);
}

// ---- dispatch ----

// Every collider and body a batch event names was registered when the batch was made, and leaves the
// registries only with a new epoch: until then their look-ups can be skipped.
bool RegistriesAsBatched(const State& s) { return s.batch != nullptr && s.epoch == s.batchEpoch; }

// Both colliders alive and, except for exits, still in the world.
bool Deliverable(const State& s, const Event& ev) {
  if (!RegistriesAsBatched(s) && (!Registered(s.colliders, ev.a, ev.key.a) || !Registered(s.colliders, ev.b, ev.key.b)))
    return false;
  if (ev.a->IsDestroyed() || ev.b->IsDestroyed()) return false;
  return ev.type == EventType::Exit || (PhysicsWorld::InWorld(ev.a) && PhysicsWorld::InWorld(ev.b));
}

// The side's body (sideA: a's) while it is still in the world.
Rigidbody* BodyOf(const State& s, const Event& ev, bool sideA) {
  Rigidbody* b = sideA ? ev.bodyA : ev.bodyB;
  return b && (RegistriesAsBatched(s) || Registered(s.bodies, b, sideA ? ev.bodyIdA : ev.bodyIdB)) ? b : nullptr;
}

// The side's collision into c; its contact list keeps its buffer.
void FillCollision(const State& s, const Event& ev, Collider* other, bool selfIsA, Collision& c) {
  c.collider = other;
  c.rigidbody = BodyOf(s, ev, !selfIsA);
  c.relativeVelocity = selfIsA ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
  c.contacts.clear();
  c.normal = {};
  if (ev.type == EventType::Exit) return;
  c.normal = selfIsA ? ev.manifold.normal : -ev.manifold.normal;
  for (int i = 0; i < ev.manifold.count; ++i) c.contacts.push_back({ev.manifold.points[i], c.normal, ev.manifold.separation[i]});
}

void CallHook(Component* comp, const Event& ev, Collider& other, const Collision* collision) {
  switch (ev.type) {
    case EventType::Enter:
      if (ev.trigger) comp->OnTriggerEnter(other);
      else comp->OnCollisionEnter(*collision);
      break;
    case EventType::Stay:
      if (ev.trigger) comp->OnTriggerStay(other);
      else comp->OnCollisionStay(*collision);
      break;
    case EventType::Exit:
      if (ev.trigger) comp->OnTriggerExit(other);
      else comp->OnCollisionExit(*collision);
      break;
  }
}

bool Holds(const GameObject* g, const Component* c) {
  for (const auto& p : g->components())
    if (p.get() == c) return !c->IsDestroyed();
  return false;
}

// The receivers of a side: the collider's object (which == 0), then its body's object when another.
GameObject* Receiver(const State& s, const Event& ev, bool sideA, int which) {
  GameObject* own = (sideA ? ev.a : ev.b)->gameObject();
  if (which == 0) return own;
  Rigidbody* body = BodyOf(s, ev, sideA);
  return body && body->gameObject() != own ? body->gameObject() : nullptr;
}

// The receiver's components are listed before any is called; callbacks may deliver further events
// (exits of what they remove), so each depth of delivery has a list and a collision of its own, kept
// between steps so that delivering allocates nothing once they have grown.
class DeliveryScratch {
 public:
  struct Lists {
    std::vector<Component*> components;
    Collision collision;
  };
  DeliveryScratch() {
    if (lists_.size() <= depth_) lists_.push_back(std::make_unique<Lists>());
    list_ = lists_[depth_++].get();
  }
  ~DeliveryScratch() { --depth_; }
  DeliveryScratch(const DeliveryScratch&) = delete;
  DeliveryScratch& operator=(const DeliveryScratch&) = delete;
  Lists& operator*() { return *list_; }

 private:
  static inline std::vector<std::unique_ptr<Lists>> lists_;
  static inline size_t depth_ = 0;
  Lists* list_;
};

// One side hears the event on every live component of its active receivers; the caller has just
// found the event deliverable.
void DeliverSide(const State& s, const Event& ev, bool sideA) {
  Collider* other = sideA ? ev.b : ev.a;
  DeliveryScratch scratch;
  std::vector<Component*>& comps = (*scratch).components;
  Collision* collision = nullptr;
  // A stay goes only to the components that override its hook: the others would do nothing with it.
  const bool stay = ev.type == EventType::Stay;
  const StayHook hook = ev.trigger ? kHookTriggerStay : kHookCollisionStay;
  for (int which = 0; which < 2; ++which) {
    if (which > 0 && !Deliverable(s, ev)) return;
    GameObject* obj = Receiver(s, ev, sideA, which);
    if (!obj || !obj->activeInHierarchy()) continue;
    comps.clear();
    for (const auto& c : obj->components())
      if (!stay || c->Overrides(hook)) comps.push_back(c.get());
    if (comps.empty()) continue;
    if (!ev.trigger && collision == nullptr) {
      collision = &(*scratch).collision;
      FillCollision(s, ev, other, sideA, *collision);
    }
    // A callback may destroy the receiver: keep its memory while its components are called.
    std::shared_ptr<Object> keep = obj->shared_from_this();
    // Colliders and bodies leave the registries only with a new epoch: look them up again only then.
    // (A leaving collider may be destroyed without one, but it is kept alive until its exits are out.)
    uint64_t seen = s.epoch;
    for (Component* comp : comps) {
      if (s.epoch != seen) {
        if (!Deliverable(s, ev)) return;
        if (Receiver(s, ev, sideA, which) != obj) break;
        seen = s.epoch;
      }
      if (ev.a->IsDestroyed() || ev.b->IsDestroyed()) return;
      if (obj->IsDestroyed() || !obj->activeInHierarchy()) break;
      if (Holds(obj, comp)) CallHook(comp, ev, *other, collision);
    }
  }
}

void Deliver(Event& ev, State& s) {
  if (ev.done) return;
  ev.done = true;
  // A side counts as told before its callbacks run, so a removal they cause sends it the exit.
  auto tell = [&](bool sideA) {
    if (ev.type == EventType::Exit) return;
    auto it = std::lower_bound(s.pairs.begin(), s.pairs.end(), ev.key, [](const Pair& p, const PairKey& k) { return p.key < k; });
    if (it != s.pairs.end() && it->key == ev.key) (sideA ? it->toldA : it->toldB) = true;
  };
  if (ev.toA && Deliverable(s, ev)) {
    tell(true);
    DeliverSide(s, ev, true);
  }
  if (ev.toB && Deliverable(s, ev)) {
    tell(false);
    DeliverSide(s, ev, false);
  }
}

}  // namespace

// ---- RaycastHit ----

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.Get();
  return c ? c->attachedRigidbody() : nullptr;
}

// ---- LayerMask ----

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  State& s = S();
  for (int i = 0; i < 32; ++i)
    if (s.names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return "";
  return S().names[layer];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) Log::Warn("No layer named " + std::string(n));
    else mask |= 1u << layer;
  }
  return static_cast<int32_t>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31 || layer == 0 || layer == 2) {
    Log::Error("Layer " + std::to_string(layer) + " cannot be named");
    return false;
  }
  if (name.empty()) {
    Log::Error("A layer name cannot be empty");
    return false;
  }
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("Layer name " + name + " is already layer " + std::to_string(existing));
    return false;
  }
  S().names[layer] = std::move(name);
  return true;
}

// ---- Physics ----

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  State& s = S();
  if (ignore) {
    s.ignore[a] |= 1u << b;
    s.ignore[b] |= 1u << a;
  } else {
    s.ignore[a] &= ~(1u << b);
    s.ignore[b] &= ~(1u << a);
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (S().ignore[a] >> b) & 1u;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  Vector3 dir = direction.Normalized();
  if (dir == Vector3::zero() || !(maxDistance >= 0.0f) || !Finite(origin)) return hits;
  for (const Entry& e : Refresh()) {
    if (!Queryable(e, layerMask, triggers)) continue;
    if (auto h = NarrowPhase::Ray(e.shape, origin, dir, maxDistance))
      hits.push_back({Ref<Collider>(e.collider), origin + dir * h->distance, h->normal, h->distance});
  }
  SortHits(hits);
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                           QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (!(halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f) || !(maxDistance >= 0.0f) ||
      !Finite(center) || !Finite(halfExtents))
    return hits;
  Vector3 dir = direction.Normalized();
  WorldShape box = QueryBox(center, halfExtents, orientation);
  // Everything the box can reach lies in the bounds of its start and end (all space when unbounded).
  Bounds reach = box.bounds;
  bool bounded = std::isfinite(maxDistance);
  if (bounded) reach.Encapsulate(Bounds(box.bounds.center + dir * maxDistance, box.bounds.size()));
  for (const Entry& e : Refresh()) {
    if ((bounded && !reach.Intersects(e.shape.bounds)) || !Queryable(e, layerMask, triggers)) continue;
    auto h = NarrowPhase::SweepBox(box, dir, maxDistance, e.shape);
    if (!h) continue;
    Vector3 point = h->startedInside ? center : NarrowPhase::ClosestPoint(e.shape, center + dir * h->distance);
    hits.push_back({Ref<Collider>(e.collider), point, h->normal, h->distance});
  }
  SortHits(hits);
  return hits;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int32_t layerMask, QueryTriggerInteraction triggers) {
  if (!(halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f) || !Finite(center)) return {};
  return Overlap(QueryBox(center, halfExtents, orientation), layerMask, triggers);
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int32_t layerMask,
                       QueryTriggerInteraction triggers) {
  return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  if (!(radius >= 0.0f) || !Finite(center)) return {};
  WorldShape q;
  q.kind = WorldShape::Kind::Sphere;
  q.center = center;
  q.radius = radius;
  q.bounds.center = center;
  q.bounds.extents = {radius, radius, radius};
  return Overlap(q, layerMask, triggers);
}

void Physics::Simulate() {
  State& s = S();
  if (s.batch) {
    Log::Error("Physics::Simulate cannot run inside a physics callback");
    return;
  }
  const float dt = Time::fixedDeltaTime;
  for (Rigidbody* b : s.bodies) b->Step(dt);
  const std::vector<Entry>& cache = Refresh();
  StepLists& lists = Lists();
  FindPairs(cache, s, lists);
  Merge(cache, s, lists);
  std::vector<Event>& events = lists.events;
  s.batch = &events;
  s.batchEpoch = s.epoch;
  for (Event& ev : events) Deliver(ev, s);
  s.batch = nullptr;
}

// ---- PhysicsWorld ----

void PhysicsWorld::Add(Collider* c) {
  State& s = S();
  if (c->inWorld_) return;
  c->inWorld_ = true;
  ++s.epoch;
  // Re-enabled while its leaving exits are out: it is still registered.
  auto at = FindById(s.colliders, c->GetInstanceID());
  if (at == s.colliders.end() || *at != c) s.colliders.insert(at, c);
}

void PhysicsWorld::Remove(Collider* c, bool notify) {
  State& s = S();
  if (!c->inWorld_) return;
  c->inWorld_ = false;
  ++s.epoch;
  // Its exits may run callbacks that destroy it: keep the memory until they are out.
  std::shared_ptr<Object> keep = notify ? c->shared_from_this() : nullptr;
  const uint64_t id = c->GetInstanceID();
  auto involves = [id](const PairKey& k) { return k.a == id || k.b == id; };
  std::vector<Event> exits;
  if (notify) {
    // Exits of pairs that ended at the step being dispatched and are still to be told.
    if (s.batch)
      for (Event& ev : *s.batch)
        if (!ev.done && ev.type == EventType::Exit && involves(ev.key)) {
          exits.push_back(ev);
          ev.done = true;
        }
    for (const Pair& p : s.pairs)
      if (involves(p.key) && (p.toldA || p.toldB))
        exits.push_back(ExitOf(p));
  }
  std::erase_if(s.pairs, [&](const Pair& p) { return involves(p.key); });
  std::stable_sort(exits.begin(), exits.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  for (Event& ev : exits) {
    ev.done = false;
    Deliver(ev, s);
  }
  if (c->inWorld_) return;  // enabled again by one of those callbacks
  auto at = FindById(s.colliders, id);
  if (at != s.colliders.end() && *at == c) s.colliders.erase(at);
}

void PhysicsWorld::Add(Rigidbody* b) {
  State& s = S();
  if (b->inWorld_) return;
  b->inWorld_ = true;
  s.bodies.insert(FindById(s.bodies, b->GetInstanceID()), b);
  b->hasStepPosition_ = false;
  ++s.epoch;
  ++s.bodyEpoch;
  NoteBodyMove(s, b);
}

void PhysicsWorld::Remove(Rigidbody* b) {
  State& s = S();
  if (!b->inWorld_) return;
  b->inWorld_ = false;
  auto at = FindById(s.bodies, b->GetInstanceID());
  if (at != s.bodies.end() && *at == b) s.bodies.erase(at);
  ++s.epoch;
  ++s.bodyEpoch;
  NoteBodyMove(s, b);
}

void PhysicsWorld::Invalidate() {
  State& s = S();
  ++s.epoch;
  ++s.shapeEpoch;
}

bool PhysicsWorld::InWorld(const Collider* c) { return c->inWorld_; }
bool PhysicsWorld::InWorld(const Rigidbody* b) { return b->inWorld_; }
Vector3 PhysicsWorld::StepVelocity(const Rigidbody* b) { return b->stepVelocity_; }

std::vector<Collider*> PhysicsWorld::CollidersOf(const Rigidbody* b) {
  std::vector<Collider*> out;
  for (const Entry& e : Refresh())
    if (e.body == b && e.hasShape) out.push_back(e.collider);
  return out;
}

}  // namespace engine
