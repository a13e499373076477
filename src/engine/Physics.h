#pragma once
// The physics world: layers and their collision matrix, queries, and the step that runs after
// every fixed step. The step moves rigid bodies, finds overlapping pairs (sweep and prune, then
// exact tests: separating axes for oriented boxes, spheres, box-sphere), and compares them with the
// previous step's pairs. A pair counts only when at least one side has an enabled rigid body that
// detects collisions, the two sides belong to different bodies, and the layer matrix lets their
// layers meet; it is a trigger pair when either side is a trigger, a contact otherwise. Touching
// without penetrating is not an overlap.
//
// Events are gathered during the step and dispatched after it, ordered by the pair's colliders'
// creation order (earlier collider first, then the later one; within a pair exit, enter, stay).
// Each event goes to the earlier collider's side, then the later one's. A side is the collider's
// object and, when different, its rigid body's object; every live component of an active side
// object hears it, enabled or not. An event naming a collider that left the world meanwhile is
// skipped. A collider that leaves the world (disabled, deactivated, destroyed) ends its pairs at
// once: both sides hear the exit then, except a side whose object is no longer active.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rigidbody.h"

namespace engine {

/// Whether a query reports triggers: by Physics::queriesHitTriggers, never, or always.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

/// One hit of a ray or box cast.
struct RaycastHit {
  Ref<Collider> collider;
  /// World point of first touch; for a box cast that starts overlapping, the cast's centre.
  Vector3 point;
  /// Unit surface normal of the hit collider at the point, facing the caster.
  Vector3 normal;
  /// Distance travelled along the direction before the touch, world units (0 for a start inside).
  float distance = 0.0f;
  /// The hit collider's transform; nullptr once it is gone.
  Transform* transform() const;
  /// The hit collider's rigid body; nullptr for a static collider or once it is gone.
  Rigidbody* rigidbody() const;
};

/// A set of layers as a bit mask (bit n: layer n), and the layer names.
struct LayerMask {
  int32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(int32_t v) : value(v) {}
  constexpr operator int32_t() const { return value; }
  /// The layer of that name, or -1. "Default" is 0 and "Ignore Raycast" 2; the game names the rest.
  static int NameToLayer(std::string_view name);
  /// The name of layer 0..31, or "" when it has none.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; an unknown name adds nothing and is logged as a warning.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  /// Names layer 1 or 3..31 (0 and 2 keep theirs); false (logged) for another index, an empty name or a name another layer has.
  static bool SetLayerName(int layer, std::string name);
};

class Physics {
 public:
  static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
  /// Every layer but "Ignore Raycast": the default mask of queries.
  static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int32_t AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  /// Acceleration of dynamic bodies with useGravity, units/s^2; back to (0, -9.81, 0) on engine reset.
  static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
  /// Whether queries with UseGlobal report triggers; true after engine reset.
  static inline bool queriesHitTriggers = true;

  /// Stops (or lets again) colliders on layers a and b from forming pairs; layers 0..31, others ignored.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when pairs between layers a and b are off; false for layers out of range.
  static bool GetIgnoreLayerCollision(int a, int b);

  /// The nearest collider the ray enters within maxDistance; a collider holding the origin is not hit.
  /// No hit for a zero direction or a negative distance.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                           int32_t layerMask = DefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider the ray enters within maxDistance, nearest first (ties in creation order).
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            int32_t layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider an oriented box meets when swept along direction up to maxDistance, nearest first
  /// (ties in creation order). Colliders it overlaps at the start are hits at distance 0. A sphere meets
  /// the cast as its bounding cube turned like the cast box. No hits for a negative half extent or distance.
  static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation = Quaternion::identity(),
                                            float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider penetrating the oriented box, in creation order.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(),
                                           int32_t layerMask = AllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// True when OverlapBox would find something.
  static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                       int32_t layerMask = AllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider penetrating the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// One physics step of Time::fixedDeltaTime now: bodies move, pairs are found, callbacks run.
  /// The loop calls it after every fixed step's FixedUpdate, routines and tweens.
  static void Simulate();
};

/// The world's bookkeeping, used by colliders and bodies as they come and go.
class PhysicsWorld {
 public:
  /// A pair whose colliders have not moved since the last step keeps its contact; off, every
  /// contact is found again (what the reuse is checked against).
  static inline bool keepRestingContacts = true;
  static void Add(Collider* c);
  /// Removes c; with notify, its pairs end with exits delivered at once.
  static void Remove(Collider* c, bool notify);
  static void Add(Rigidbody* b);
  static void Remove(Rigidbody* b);
  /// Cached world shapes are stale (a size, centre or mesh changed).
  static void Invalidate();
  /// Every collider of the world attached to body b, in creation order.
  static std::vector<Collider*> CollidersOf(const Rigidbody* b);
  /// True while the collider or body takes part in the world (enabled and active).
  static bool InWorld(const Collider* c);
  static bool InWorld(const Rigidbody* b);
  /// The body's displacement over the last step divided by the step time, units/s.
  static Vector3 StepVelocity(const Rigidbody* b);
};

}  // namespace engine
