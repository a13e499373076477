/*
 * Keeps the registered scene builders, the loaded scenes and a queue of load and unload requests,
 * all in the one state behind S(). The async calls only queue a request; Tick, called repeatedly,
 * advances the front one and does the actual building or unloading. A scene name has to be
 * registered before a load of it is accepted. One loaded scene is active, while the persistent
 * scene is held apart from the loaded list.
 */
#include "engine/Scene.h"

#include <deque>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/World.h"

namespace engine {
namespace {
// Loads take two frames: the frame after the request reports progress, the next one builds.
constexpr int kLoadFrames = 2;

struct Pending {
  std::shared_ptr<AsyncOperation> op;
  std::string name;
  bool load = true;
  bool additive = false;
  int framesLeft = kLoadFrames;
};

struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::unique_ptr<Scene>> loaded;  // in load order
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
  std::deque<Pending> pending;
};
SceneState& S() {
  static SceneState s;
  return s;
}

void DestroyRoots(Scene* scene) { World::DestroyRootsNow(scene); }
}  // namespace

struct SceneOps {
  static Scene* Make(const std::string& name);
  static void Unload(Scene* scene);
  static void Build(Pending& p);
};

// Only creates and lists the scene; making it active and writing the transcript are left to the
// caller.
Scene* SceneOps::Make(const std::string& name) {
  auto scene = std::make_unique<Scene>();
  Scene* raw = scene.get();
  raw->name_ = name;
  raw->loaded_ = true;
  S().loaded.push_back(std::move(scene));
  return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->IsDestroyed()) out.push_back(r.get());
  return out;
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (!r->IsDestroyed() && r->name() == name) return r.get();
  return nullptr;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) != 0; }

// An unregistered name is logged and its operation is not queued, so Tick never advances it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, bool additive) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    return op;
  }
  S().pending.push_back({op, name, true, additive});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  if (GetSceneByName(name) == nullptr) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  // With framesLeft at 1, the unload runs in the first Tick that finds it at the front, with no
  // progress step.
  S().pending.push_back({op, name, false, true, 1});
  return op;
}

Scene* SceneManager::GetActiveScene() {
  SceneState& s = S();
  if (s.active == nullptr) {
    // Objects made before any load live in an untitled scene, like a fresh engine's.
    s.active = SceneOps::Make("Untitled");
  }
  return s.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (scene == nullptr || !scene->loaded_ || scene == S().persistent.get()) return false;
  if (S().active != scene) {
    S().active = scene;
    Transcript::Write("scene", "switch " + scene->name_);
  }
  return true;
}

// Additive loads can leave several scenes with one name; the earliest loaded wins, also when Tick
// unloads by name.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& sc : S().loaded)
    if (sc->name_ == name) return sc.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& sc : S().loaded) out.push_back(sc.get());
  return out;
}

// Being outside the loaded list, this scene survives non-additive loads and cannot be found by
// name.
Scene* SceneManager::PersistentScene() {
  SceneState& s = S();
  if (!s.persistent) {
    s.persistent = std::make_unique<Scene>();
    s.persistent->name_ = "DontDestroyOnLoad";
    s.persistent->loaded_ = true;
  }
  return s.persistent.get();
}

void SceneOps::Unload(Scene* scene) {
  SceneState& s = S();
  // Copied because the erase below frees the scene, and the transcript still needs its name.
  std::string name = scene->name();
  DestroyRoots(scene);
  scene->loaded_ = false;
  bool wasActive = s.active == scene;
  std::erase_if(s.loaded, [scene](auto& p) { return p.get() == scene; });
  if (name != "Untitled") Transcript::Write("scene", "unload " + name);
  if (wasActive) {
    s.active = nullptr;
    if (!s.loaded.empty()) SceneManager::SetActiveScene(s.loaded.front().get());
  }
}

void SceneOps::Build(Pending& p) {
  SceneState& s = S();
  if (!p.additive) {
    // Works on a copy of the list, since Unload erases from the original. With A active and B also
    // loaded, unloading A switches to B, then unloading B leaves none active.
    std::vector<Scene*> old = SceneManager::LoadedScenes();
    for (Scene* sc : old) Unload(sc);
  }
  Scene* scene = Make(p.name);
  Transcript::Write("scene", "load " + p.name);
  Scene* previousBuild = World::buildScene;
  World::buildScene = scene;
  // A copy, so the running builder stays alive even if it registers its own name again.
  SceneManager::Builder builder = s.builders[p.name];
  BuildTogether([&] { builder(*scene); });
  World::buildScene = previousBuild;
  if (!p.additive || s.active == nullptr) SceneManager::SetActiveScene(scene);
}

// A load starts with framesLeft 2: the first Tick lowers it to 1 and reports 0.9 * 1 / 2 = 0.45,
// the second reaches 0 and builds.
void SceneManager::Tick() {
  SceneState& s = S();
  // Operations run one at a time, in request order.
  while (!s.pending.empty()) {
    Pending& p = s.pending.front();
    if (--p.framesLeft > 0) {
      p.op->progress = 0.9f * static_cast<float>(kLoadFrames - p.framesLeft) / kLoadFrames;
      return;
    }
    // Taken off the queue before any work, so a builder or completed callback can queue further
    // requests without disturbing this one.
    Pending done = std::move(s.pending.front());
    s.pending.pop_front();
    if (done.load) {
      SceneOps::Build(done);
    } else if (Scene* sc = GetSceneByName(done.name)) {
      SceneOps::Unload(sc);
    }
    done.op->progress = 1.0f;
    done.op->isDone = true;
    if (done.op->completed) done.op->completed(*done.op);
    return;
  }
}

// Queued operations are dropped without their completed callback; registered builders stay.
void SceneManager::Reset() {
  SceneState& s = S();
  s.pending.clear();
  for (auto& sc : std::vector<Scene*>(LoadedScenes())) DestroyRoots(sc);
  s.loaded.clear();
  if (s.persistent) DestroyRoots(s.persistent.get());
  s.persistent.reset();
  s.active = nullptr;
}

}  // namespace engine
