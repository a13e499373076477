#pragma once
// The engine's bookkeeping of live components: the creation-order registry, one list per
// loop phase, pending Start calls, deferred destroys and construction batches.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {

class GameObject;
class Scene;

class World {
 public:
  static void Register(Component* c);
  static void Unregister(Component* c);
  /// Calls hook on every component in a phase list, skipping ones removed meanwhile.
  static void RunPhase(Phase phase);
  /// Calls Start on components that became active and enabled and have not started.
  static void RunPendingStarts();
  static void QueueDestroy(GameObject* g);
  static void QueueDestroy(Component* c);
  static void FlushDestroys();
  static void DestroyObjectNow(GameObject* g);
  static void DestroyComponentNow(Component* c);
  /// Awake and OnEnable for a component whose object is active (or deferred while building).
  static void Activate(Component* c);
  static void Deactivate(Component* c);
  static void BeginBuild();
  static void EndBuild();
  static bool Building();
  /// Scene that new root objects go to while a scene builder runs.
  static Scene* buildScene;
  static const std::vector<Component*>& All();
  static void DestroyHooks(GameObject* g);
  static void MarkDestroyed(GameObject* g);
  /// Drops null slots, renumbering the slots kept (which: phase index, or -1 for the registry).
  static void Compact(std::vector<Component*>& v, int which);
  static void Reset();
};

}  // namespace engine
