#pragma once
// Scenes: registered builders that make root objects; loaded over later frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SmallList.h"

namespace engine {

class GameObject;
/// Owned objects in order: a scene's roots, an object's children.
using ObjectList = SmallList<std::shared_ptr<GameObject>, 4>;
void DontDestroyOnLoad(GameObject* object);

class Scene {
 public:
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  /// Root objects in order (destroyed ones skipped).
  std::vector<GameObject*> GetRootGameObjects() const;
  /// The first root object with this name, active or not; nullptr when absent.
  GameObject* FindRoot(const std::string& name) const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class World;
  friend struct SceneOps;
  friend void DontDestroyOnLoad(GameObject* object);
  std::string name_;
  bool loaded_ = false;
  ObjectList roots_;
};

/// Progress of a scene load or unload; done at a later frame.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  std::string sceneName;
  /// Called once when done (on the main thread, in the frame it completes).
  std::function<void(AsyncOperation&)> completed;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  /// Starts a load; a single (non-additive) load unloads every other scene, keeping objects marked
  /// DontDestroyOnLoad. Unknown names log an error and return an operation that never completes.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool additive);
  /// Starts an unload; nullptr when the scene is not loaded.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  /// Makes a loaded scene active (new objects go there); false when not loaded.
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  /// Loaded scenes in load order, the persistent one excluded.
  static std::vector<Scene*> LoadedScenes();
  /// The scene holding objects marked DontDestroyOnLoad.
  static Scene* PersistentScene();
  /// Advances pending loads and unloads; the loop calls it at the end of each frame.
  static void Tick();
  static void Reset();
};

}  // namespace engine
