#pragma once
// The engine's bookkeeping of live components: the creation-order registry, one list per
// loop phase, pending Start calls, deferred destroys and construction batches. The main loop and
// the scenes drive it; objects and components keep it current through the friends below.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {

class GameObject;
class Scene;

class World {
 public:
  /// Calls hook on every component in a phase list, skipping ones removed meanwhile.
  static void RunPhase(Phase phase);
  /// Calls Start on components that became active and enabled and have not started.
  static void RunPendingStarts();
  /// Destroys now what Destroy queued during the frame (objects and components).
  static void FlushDestroys();
  /// Runs the destroy hooks of the object's tree and removes it at once; nothing for null or destroyed.
  static void DestroyObjectNow(GameObject* g);
  /// DestroyObjectNow for each of the scene's roots in order; the list is swept once at the end.
  static void DestroyRootsNow(Scene* scene);
  /// Scene that new root objects go to while a scene builder runs; null otherwise.
  static Scene* buildScene;
  /// Every live component in creation order (destroyed ones are gone or null).
  static const std::vector<Component*>& All();
  /// Forgets every component and queue; the registered templates stay.
  static void Reset();

 private:
  friend class GameObject;
  friend class Component;
  friend void BuildTogether(const std::function<void()>& build);
  friend void Destroy(GameObject* object);
  friend void Destroy(Component* component);
  friend void DestroyImmediate(Component* component);

  static void Register(Component* c);
  static void Unregister(Component* c);
  static void QueueDestroy(GameObject* g);
  static void QueueDestroy(Component* c);
  static void DestroyComponentNow(Component* c);
  // Awake and OnEnable for a component whose object is active (or deferred while building).
  static void Activate(Component* c);
  static void Deactivate(Component* c);
  // Into the start list, at its first place when it has been there before.
  static void QueueStart(Component* c);
  static void DisableTree(GameObject* g);
  static void BeginBuild();
  static void EndBuild();
  static bool Building();
  // As the public one; with `sweep`, a child stays in its parent's list (destroyed) and the parent
  // is added to `sweep` once, for SweepDestroyedChildren after the batch.
  static void DestroyObjectNow(GameObject* g, std::vector<std::shared_ptr<GameObject>>* sweep);
  // The hooks and the marks of DestroyObjectNow, the owning pointer left in place; false when a
  // hook destroyed the object first. The caller holds it alive.
  static bool DestroyTreeNow(GameObject* g);
  static void SweepDestroyedChildren(GameObject* parent);
  static void DestroyHooks(GameObject* g);
  static void MarkDestroyed(GameObject* g);
  // Drops null slots, renumbering the slots kept (which: phase index, or -1 for the registry).
  static void Compact(std::vector<Component*>& v, int which);
};

}  // namespace engine
