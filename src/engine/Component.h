#pragma once
// The base of every behaviour on an object. Components opt into the loop phases they override;
// a component without FixedUpdate costs nothing in the fixed step.
#include <cstdint>
#include <string>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
class Collider;
struct Collision;

/// Loop phases a component takes part in; found at AddComponent from the hooks it overrides.
enum Phase : uint8_t {
  kPhaseFixedUpdate = 1,
  kPhaseUpdate = 2,
  kPhaseLateUpdate = 4,
};
/// The staying-contact hooks a component overrides, found the same way: physics tells only those.
enum StayHook : uint8_t {
  kHookCollisionStay = 8,
  kHookTriggerStay = 16,
};

/// What a component gives a UI layout: the sizes of a layout group, a text or an image; found at
/// AddComponent, so the layout pass reads it instead of casting every component.
enum class LayoutKind : uint8_t { None, Group, Text, Image };

/// A key of its own for each type (its address): an exact-type match is one pointer compare, where
/// comparing typeids compares the two names whenever the types differ.
template <class T>
inline constexpr char kTypeKey = 0;

class Component : public Object {
 public:
  ~Component() override = default;
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  /// The owning object's name.
  const std::string& name() const;
  bool enabled() const { return enabled_; }
  /// Switching enabled calls OnEnable / OnDisable when the effective state changes.
  void SetEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// True when the component overrides the hook (a StayHook).
  bool Overrides(StayHook hook) const { return (phases_ & hook) != 0; }
  LayoutKind layoutKind() const { return layoutKind_; }
  /// True when the component's own (most derived) type is T.
  template <class T>
  bool IsExactly() const { return typeKey_ == &kTypeKey<T>; }
  template <class T>
  T* GetComponent() const;

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  /// An inactive owner cannot start routines: the handle is returned already done.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Lifecycle hooks, in the order the engine calls them.
  /// Once, when the object is first active after creation; sibling components may not have had Awake.
  virtual void Awake() {}
  /// Each time the component becomes enabled and active; after Awake.
  virtual void OnEnable() {}
  /// Once, before its first FixedUpdate or Update; every component of the object has had Awake.
  virtual void Start() {}
  /// Every fixed step of 1/60 s of game time, before physics resolves.
  virtual void FixedUpdate() {}
  /// Every frame, after the main-thread queue was drained.
  virtual void Update() {}
  /// Every frame, after Update, routines, tweens and delayed calls.
  virtual void LateUpdate() {}
  /// Each time it stops being enabled and active; its routines are already stopped.
  virtual void OnDisable() {}
  /// Once, just before the component is removed; after OnDisable.
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics callbacks, after each fixed step in a stable order.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class GameObject;
  friend class World;
  friend class Routines;
  GameObject* gameObject_ = nullptr;
  const void* typeKey_ = nullptr;  // kTypeKey of the type it was made as
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool pendingDestroy_ = false;
  int32_t liveRoutines_ = 0;    // its routines not yet ended: StopAllOf looks only while some are
  bool inStartList_ = false;    // waiting in the start list (not parked on an inactive object)
  uint8_t phases_ = 0;
  LayoutKind layoutKind_ = LayoutKind::None;
  int32_t phaseSlot_[3] = {-1, -1, -1};
  int32_t registrySlot_ = -1;
  uint64_t startSeq_ = 0;  // when it first joined the start list (0: never): starts go in this order
};

}  // namespace engine
