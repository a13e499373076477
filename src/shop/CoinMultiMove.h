#pragma once
// The win multiplier pointer: it slides back and forth over a row of points, resting on each for
// its own time; the point it rests on is the multiplier a watched video applies.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace Vexlo {

class CoinMultiMove : public engine::Component {
 public:
  /// One stop of the pointer.
  struct Point {
    int32_t value = 1;
    /// Seconds the pointer rests here.
    float duration = 0.15f;
    /// Where the pointer stands (its local position is used).
    engine::Ref<engine::Transform> transform;
    int32_t index = 0;
  };

  std::vector<Point> points;

  /// The point the pointer rests on; a point of value 1 when there are none.
  const Point& PointCurr() const;
  /// Point 0, stepping up, not paused; raises "CoinMultiChange".
  void Init();
  /// Goes to point idx, turning at both ends; raises "CoinMultiChange".
  void Move(int32_t idx);
  /// A new stepping routine in place of a running one; its first step comes at once.
  void StartMove();
  /// Stops stepping, then point 0, stepping up, not paused.
  void StopAndResetMove();
  void PauseMove() { _isPaused = true; }
  void ResumeMove() { _isPaused = false; }
  bool IsPaused() const { return _isPaused; }
  /// Logs a warning when fewer than two points are set: the pointer then rests where it is.
  /// Returns whether it can step.
  bool CheckPoints() const;
  /// Unless paused, reset; then stepping starts.
  void OnEnable() override;

 private:
  engine::Routine Stepping();
  bool _isMoveToLeft = true;
  bool _isPaused = false;
  int32_t _idxCurr = 0;
  engine::RoutineHandle MoveCo;
};

}  // namespace Vexlo
