#pragma once
// The small remote records that steer move limits and level schedules: when classic levels start
// counting moves, how many spare moves a boss level gets, and the {From, Shift} rules that fire at
// a level and again every Shift levels. Each is the JSON text of a remote key (field names as
// here); its default is the same record in a custom-data settings asset of the defaults table.
#include <cstdint>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

/// The repeat test of the level schedules, with D = level - first: rate -1 fires on every level,
/// rate 0 only when D is 0, any other rate when D is a multiple of it.
bool IsRepeatLevel(int64_t level, int64_t first, int64_t rate);

/// A rule firing at level From and every Shift levels after it.
struct LevelShift {
  int32_t From = 0;
  int32_t Shift = 0;
  /// From <= 0 or Shift <= 0.
  bool IsInvalid() const { return From <= 0 || Shift <= 0; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelShift, From, Shift)
};

/// The same pair without a test, used inside the gift, challenge and price schedules.
struct LevelShifts {
  int32_t From = 0;
  int32_t Shift = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelShifts, From, Shift)
};

using LevelShiftList = std::vector<LevelShift>;

/// "LevelShiftShowAds": the classic levels after which an interstitial may show.
struct LevelShiftShowAds {
  /// Ascending From; each entry governs the levels up to the next entry's From.
  LevelShiftList LevelShifts;
  /// True when any entry is invalid (then the default list is used).
  bool HasInvalidEntry() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelShiftShowAds, LevelShifts)
};

/// "MovesCount_Begin": the first classic level (from 1) whose road-grid move budget is not 0.
struct ClassicMoveCount {
  int32_t Condition = 1;
  /// Condition <= 0.
  bool IsInvalid() const { return Condition <= 0; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ClassicMoveCount, Condition)
};

/// "HardLevelMoves": a boss level's budget is its cars plus a draw from [From, To).
struct MovesDifference {
  /// The largest To taken from a remote record: a budget stays a small count.
  static constexpr int32_t kMaxTo = 1000;
  int32_t From = 0;
  int32_t To = 0;
  /// From > 0 and To > 0.
  bool IsValid() const { return From > 0 && To > 0; }
  /// Valid, with a non-empty range (To > From) and To at most kMaxTo.
  bool IsInRange() const { return IsValid() && To > From && To <= kMaxTo; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MovesDifference, From, To)
};

}  // namespace Vexlo
