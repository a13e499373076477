#include "city/DecorData.h"

#include <optional>
#include <string>
#include <utility>

#include "app/FirebaseManager.h"
#include "core/RemoteDefines.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace Vexlo {
namespace {

// The default table sorted once for the run (an engine reset forgets it, as it does the assets).
std::optional<AssetIncome>& CachedDefault() {
  static std::optional<AssetIncome> cached;
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { cached.reset(); });
    return true;
  }();
  (void)hooked;
  return cached;
}

bool& UncoveredWarned() {
  static bool warned = false;
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { warned = false; });
    return true;
  }();
  (void)hooked;
  return warned;
}

}  // namespace

AssetIncome DecorData::DefaultConfig_AssetIncome() {
  std::optional<AssetIncome>& cached = CachedDefault();
  if (!cached) {
    auto record = RemoteConfig::GetValueDefault<AssetIncome>(RemoteDefines::ASSET_INCOME);
    cached = record ? *record : AssetIncome{};
  }
  return *cached;
}

int32_t DecorData::GetIncome(AssetIncome& config) const {
  int32_t income = config.GetIncomePerTimeUnit(itemPrice);
  if (income != -1) return income;
  DefaultConfig_AssetIncome();
  income = CachedDefault()->GetIncomePerTimeUnit(itemPrice);
  if (income != -1) return income;
  // A table without a From 0 row: adding -1 would shrink the house's income.
  if (!std::exchange(UncoveredWarned(), true))
    engine::Log::Warn("[City] no income row covers the decor price " + std::to_string(itemPrice) + "; it adds 0");
  return 0;
}

}  // namespace Vexlo
