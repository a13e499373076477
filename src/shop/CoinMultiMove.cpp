/*
 * Moves a pointer back and forth along a list of points, resting on each for that point's
 * duration. The Stepping routine picks the next index, and Move places the pointer, turns it round
 * at the ends and raises CoinMultiChange. StartMove and StopAndResetMove share the MoveCo handle,
 * so at most one routine steps the pointer.
 */
#include "shop/CoinMultiMove.h"

#include <algorithm>

#include <string>

#include "core/EventDispatch.h"
#include "engine/Log.h"

namespace Vexlo {

// An index outside the list, as with no points, yields a default Point instead of reading past the
// end.
const CoinMultiMove::Point& CoinMultiMove::PointCurr() const {
  static const Point kNone{};
  if (_idxCurr < 0 || _idxCurr >= static_cast<int32_t>(points.size())) return kNone;
  return points[static_cast<size_t>(_idxCurr)];
}

void CoinMultiMove::Init() {
  _isPaused = false;
  _isMoveToLeft = true;
  Move(0);
}

void CoinMultiMove::Move(int32_t idx) {
  const int32_t count = static_cast<int32_t>(points.size());
  _idxCurr = count == 0 ? 0 : std::clamp(idx, 0, count - 1);
  if (count > 0) {
    Point& point = points[static_cast<size_t>(_idxCurr)];
    point.index = _idxCurr;
    if (point.transform) transform()->SetLocalPosition(point.transform->localPosition());
  }
  // A true _isMoveToLeft means rising indices. With three points the pointer visits 0, 1, 2, 1, 0:
  // the flag turns false at 2 and true at 0.
  if (_idxCurr == 0) _isMoveToLeft = true;
  else if (_idxCurr == count - 1) _isMoveToLeft = false;
  EventDispatch::RaiseEvent("CoinMultiChange");
}

void CoinMultiMove::StartMove() {
  // Two routines would step the pointer twice per rest.
  engine::Routines::Stop(MoveCo);
  MoveCo = StartRoutine(Stepping());
}

bool CoinMultiMove::CheckPoints() const {
  if (points.size() >= 2) return true;
  engine::Log::Warn("[CoinMultiMove] " + std::to_string(points.size()) +
                    " multiplier point(s): the pointer needs two to move and rests on its point");
  return false;
}

void CoinMultiMove::StopAndResetMove() {
  engine::Routines::Stop(MoveCo);
  _isPaused = false;
  Move(0);
  _isMoveToLeft = true;
}

void CoinMultiMove::OnEnable() {
  // A paused pointer keeps its place when enabled again; otherwise it starts over from point 0.
  if (!_isPaused) StopAndResetMove();
  StartMove();
}

engine::Routine CoinMultiMove::Stepping() {
  // One point cannot be stepped along: the pointer rests on it.
  while (points.size() > 1) {
    // The flag is read between rests, so a pause set during one takes hold when that rest ends.
    if (_isPaused) {
      co_await engine::NextFrame();
      continue;
    }
    Move(_idxCurr + (_isMoveToLeft ? 1 : -1));
    co_await engine::Seconds(PointCurr().duration);
  }
}

}  // namespace Vexlo
