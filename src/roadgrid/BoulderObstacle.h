#pragma once
// Obstacles on road cells, among them boulders, which block ordinary routes and answer a bump with
// dust, and exit checkpoints, the trigger zones at the outer end of every road that leaves the map.
#include <cstdint>

#include "engine/Collider.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "game/ObstacleController.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

/// Plays the burst at the mean of the collision's contact points, 0.45 lower, looking at target;
/// nothing without a burst or contact points.
void PlayContactBurst(engine::ParticleSystem* burst, const engine::Collision& collision, engine::Transform* target);

/// An obstacle standing on a road cell: the grid finds it by its cell and acts on its kind's rule.
/// A bulldozer takes one whose kind is removable: it hides it on the way, turns its collider into a
/// zone meanwhile and gives it back when it backs up.
class CellObstacle : public Vexlo::ObstacleController {
 public:
  /// The visible body; hidden while a bulldozer carries it.
  engine::Ref<engine::GameObject> _boulderObject;
  engine::Ref<engine::Collider> _collision;
  /// The extended-grid cell of the obstacle.
  Cell coordinate;
  /// A bulldozer's current route will take it.
  bool _WillBeTaking = false;

  bool IsBoulderActive() const { return _boulderObject && _boulderObject->activeSelf(); }
  void ActivityBoulderObject(bool state) {
    if (_boulderObject) _boulderObject->SetActive(state);
  }
  void SetColliderTrigger(bool state) {
    if (_collision) _collision->isTrigger = state;
  }
  /// True when the collider's world bounds hold pos.
  bool IsInBound(engine::Vector3 pos) const { return _collision && _collision->bounds().Contains(pos); }
};

class BoulderObstacle : public CellObstacle {
 public:
  BoulderObstacle() { Kind = ObstacleKinds::kBoulder; }
  engine::Ref<engine::ParticleSystem> _hitParticle;

  /// A car's contact neither tilts a boulder nor starts any hit reaction.
  void Collide(CarObject*, engine::Vector3) override {}
  /// Dust at the contact points' average, 0.45 lower, looking at the target.
  void PlayHitParticle(const engine::Collision& collision, engine::Transform* target);
  /// Dust for a car whose route is not Success (a bulldozer passing through plays none).
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class EndRoadCheckPoinObstacle : public Vexlo::ObstacleController {
 public:
  EndRoadCheckPoinObstacle() { Kind = ObstacleKinds::kExitCheckPoint; }
  /// The side of the map the checkpoint stands on; the cars' screen-exit test uses the same values.
  enum class eRoadRirection : int32_t { none = 0, top = 1, Down = 2, Left = 3, Right = 4 };
  eRoadRirection DirectionToCenter = eRoadRirection::none;
};

}  // namespace Quazzle
