#pragma once
// The swipe board's pedestrian: it walks back and forth along its record's path one cell at a time,
// turns back at the path's ends and before a cell a car stands on, stops while a swipe was blocked
// by a pedestrian, and stops for good when a sliding car hits it: the car is knocked away, the body
// tilts and the pair is booked for the revive.
#include <cstdint>
#include <vector>

#include "engine/Animator.h"
#include "engine/Rigidbody.h"
#include "engine/Tween.h"
#include "game/ObstacleController.h"

namespace Vexlo {

class HumanController : public ObstacleController {
 public:
  /// The walk animation's bool parameter.
  static constexpr const char* kMoveParameter = "isMoveBatton";
  /// The blocking box a pedestrian gets at creation.
  static constexpr float kBlockingWidth = 0.7f, kBlockingHeight = 0.8f;
  /// The pause on each cell, and what a step lasts longer without one.
  static constexpr float kIdlePause = 0.4f;

  /// A snapshot of a pedestrian.
  struct State {
    engine::Vector3 position, euler, offset;
    bool isMoving = false;
    std::vector<MovementData> movementData;
  };

  engine::Ref<engine::Animator> animator;
  /// Positive: a pause of 0.4 s on each cell; zero or less: no pause and each step 0.4 s longer.
  float _idleDuration = kIdlePause;
  /// The walk waits (a swipe was blocked by a pedestrian).
  bool isPaused = false;
  engine::Ref<engine::Rigidbody> rb;
  /// The record it was placed from, path included (the revive places it again from it).
  Dravolin::HumanData humanData;
  /// A sliding car hit it: it stays down until it is placed again.
  bool isHit = false;
  /// The path index last reached.
  int32_t lastIndex = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The base placements stay callable beside this class's own.
  using ObstacleController::Init;
  /// Placement from the record and the start of the walk at its first point.
  void Init(const Dravolin::HumanData& data);
  /// Restore from a snapshot: the generic obstacle movement runs over the stored walk points.
  void Init(const State& state, const Dravolin::HumanData& data);
  State CreateState() const;
  /// One walk point per path cell, in order, at the cell's centre.
  static std::vector<MovementData> CoverPathToMovementData(const Dravolin::HumanData& data, engine::Vector3 offset);
  /// The walk from that index, forward or in reverse.
  engine::Routine Move(int32_t startIndex, bool reverse);
  /// A car stands on the point (only finishing cars that drive on are ignored).
  bool WillHitSomething(const MovementData& point) const;
  engine::Routine Collision(MovableController* movable, float xRotation, float zRotation) override;
  void StartMoving();
  void StopMoving();
  void Disable() override;
  /// The "Move" event: the walk starts again from the first point (not after a hit).
  void OnSceneShown();
  /// The walk runs.
  bool IsWalking() const { return moveCorou.IsRunning(); }
  /// What walks: the body part when there is one (the root stays on the record's cell).
  engine::Transform* Walker() const;

 private:
  void RestartWalk();
  void SetMoveAnimation(bool on);
  engine::RoutineHandle moveCorou;
  engine::Tween _tweenLookForward;
};

}  // namespace Vexlo
