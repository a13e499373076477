#pragma once
// The gacha's chance table, the record of the remote key "GachaRatio": the car chance of a spin
// by the share of car skins owned and the number of cars won today.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

/// One row: applies while the owned percent is below PercentUnlock.
struct GachaRatio {
  int32_t PercentUnlock = 0;
  /// Car chance in percent for 0, 1, and 2 or more cars won today; nothing when absent.
  std::optional<std::vector<int32_t>> ratio;
};

void to_json(engine::Json& j, const GachaRatio& row);
void from_json(const engine::Json& j, GachaRatio& row);

struct GachaRatioAll {
  /// The rows in any order; nothing when absent.
  std::optional<std::vector<::Vexlo::GachaRatio>> GachaRatio;

  /// The car chance in percent; 0 when no row applies; -1 for an invalid table (a row with a
  /// negative bound, no ratio list or a negative value; the chosen row without exactly 3 values).
  int32_t GetRatio(int32_t carsUnlockedToday, int32_t percentCarUnlocked) const;
};

void to_json(engine::Json& j, const GachaRatioAll& table);
void from_json(const engine::Json& j, GachaRatioAll& table);

}  // namespace Vexlo
