#pragma once
// The black hole that opens under a pedestrian: its swirl, the ground outline with the hole cut out and
// the collider made from it, and the kill zone beneath. Colliders of meshes and 2D outlines answer by
// their bounds; the fall itself is cosmetic.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace Vexlo {

class OnChangingHolePosition : public engine::Component {
 public:
  /// The template the booster instantiates: a root ("hole parent") whose child carries this component.
  static constexpr const char* kTemplateName = "BlackHole";
  /// Seconds of one turn of the swirl.
  static constexpr float kSwirlTurnSeconds = 3.0f;

  engine::Ref<engine::PolygonCollider2D> _holeCollider2D, _groundCollider2D;
  engine::Ref<engine::MeshCollider> _generatedMeshCollider;
  /// Layer masks the hole lets fall through.
  std::vector<int32_t> _layerMaskCollide;
  engine::Ref<engine::Transform> _holeEffect;
  /// The local bounds of the mesh built last.
  std::optional<engine::Bounds> _generatedMesh;

  /// Registers the hole template; safe to call again.
  static void RegisterTemplate();
  /// Cuts the hole into the ground, builds the ground collider and starts the swirl.
  void OnEnable() override;
  /// Stops the swirl.
  void OnDisable() override { _swirl.Kill(); }
  /// The hole's first outline, in world x and y, becomes the ground's second path (path count 2).
  void MakeHole2D();
  /// Replaces the generated mesh with one made from the ground outline and hands it to the mesh collider.
  void Make3DMeshCollider();
  /// Some mask of _layerMaskCollide includes the layer.
  bool IsLayerMaskContains(int layer) const;

 private:
  engine::Tween _swirl;
};

/// A kill zone: whatever collider enters its trigger loses its object.
class DestroyerCollider : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Vexlo
