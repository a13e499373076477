/*
 * Reads and writes the chance table as JSON and looks up the chance of a spin. An absent list
 * stays absent both ways, so the lookup can tell a missing table, answered with -1, from an empty
 * one, answered with 0.
 */
#include "core/GachaRatio.h"

#include <algorithm>

namespace Vexlo {

void to_json(engine::Json& j, const GachaRatio& row) {
  j = engine::Json{{"PercentUnlock", row.PercentUnlock}};
  if (row.ratio) j["ratio"] = *row.ratio;
}

void from_json(const engine::Json& j, GachaRatio& row) {
  row = GachaRatio{};
  row.PercentUnlock = j.value("PercentUnlock", 0);
  if (auto it = j.find("ratio"); it != j.end()) row.ratio = it->get<std::vector<int32_t>>();
}

void to_json(engine::Json& j, const GachaRatioAll& table) {
  j = engine::Json::object();
  if (table.GachaRatio) j["GachaRatio"] = *table.GachaRatio;
}

void from_json(const engine::Json& j, GachaRatioAll& table) {
  table = GachaRatioAll{};
  if (auto it = j.find("GachaRatio"); it != j.end()) table.GachaRatio = it->get<std::vector<GachaRatio>>();
}

int32_t GachaRatioAll::GetRatio(int32_t carsUnlockedToday, int32_t percentCarUnlocked) const {
  if (!GachaRatio) return -1;
  std::vector<::Vexlo::GachaRatio> rows = *GachaRatio;
  // Ascending bounds make the first row above the percent the tightest one: with bounds 50 and
  // 100, a percent of 50 uses the second row.
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.PercentUnlock < b.PercentUnlock; });
  // All rows are checked before one is chosen, so a bad row fails the table even when it would not
  // apply.
  for (const auto& row : rows) {
    if (row.PercentUnlock < 0 || !row.ratio) return -1;
    if (std::any_of(row.ratio->begin(), row.ratio->end(), [](int32_t r) { return r < 0; })) return -1;
  }
  for (const auto& row : rows) {
    if (percentCarUnlocked >= row.PercentUnlock) continue;
    if (row.ratio->size() != 3 || carsUnlockedToday < 0) return -1;  // an index outside the row fails
    return (*row.ratio)[static_cast<size_t>(std::min(carsUnlockedToday, 2))];
  }
  return 0;
}

}  // namespace Vexlo
