// The game's custom-data settings assets: each holds one remote rule's default record in its
// field "Data" (or "data"), read through the record type so the text is the record's own JSON.
#include <functional>
#include <map>

#include "core/BusOutRules.h"
#include "core/AssetIncome.h"
#include "core/DataTable.h"
#include "core/GameDefinesData.h"
#include "engine/Resources.h"
#include "core/HoleBooster.h"
#include "core/SpeedUpConfig.h"
#include "core/TimeCycleConfig.h"
#include "levels/GeneratorConfig.h"
#include "levels/LevelRemoteConfig.h"
#include "levels/MoveLimitRules.h"
#include "core/LiveRules.h"
#include "core/GachaRatio.h"
#include "core/FreeTheEmergency.h"

namespace Vexlo {

namespace {
using Reader = std::function<std::optional<std::string>(const std::string& assetName)>;

/// Reads "GameAssets/<name>.json", takes its record member and re-writes it through the record type.
template <class T>
Reader RecordOf(const char* member) {
  // The reader keeps the pointer, not a copy of the text, so member must outlive it; the table
  // below passes string literals.
  return [member](const std::string& assetName) -> std::optional<std::string> {
    auto text = engine::Resources::LoadText("GameAssets/" + assetName + ".json");
    // A missing asset ends here without a log line of this function, unlike the two unusable cases
    // below.
    if (!text) return std::nullopt;
    auto holder = engine::ParseJson(*text);
    // The member is tested before it is indexed, because operator[] on a mutable Json object would
    // insert a null for a missing name. The name is case-sensitive: "data" does not match "Data".
    if (!holder.ok() || !holder.value.is_object() || !holder.value.contains(member)) {
      engine::Log::Error("Asset " + assetName + " holds no \"" + member + "\" record");
      return std::nullopt;
    }
    auto record = engine::FromJson<T>(holder.value[member]);
    if (!record.ok()) {
      engine::Log::Error("Asset " + assetName + " is unusable: " + record.error);
      return std::nullopt;
    }
    // Writing the typed record back, rather than the member as found, drops members the type does
    // not declare and fills in defaults. A FreeTheBus record of {"CoinEasy": 5} comes out with
    // IsEnabled true and CoinHard 0 as well.
    return engine::ToJsonText(record.value);
  };
}

// Built on the first call and shared afterwards. Building it reads no asset, since each reader
// runs only when GetData calls it. The member name must match the asset's own spelling, hence the
// lower-case "data" of RaceLevelSO.
const std::map<std::string, Reader>& Assets() {
  static const std::map<std::string, Reader> assets = {
      {"AssetIncomeSO", RecordOf<AssetIncome>("Data")},
      {"BoosterConfigSO", RecordOf<HoleBooster>("Data")},
      {"ClassicMoveCountSO", RecordOf<ClassicMoveCount>("Data")},
      {"CoinChallengeSO", RecordOf<CoinChallenge>("Data")},
      {"CoinRewardSO", RecordOf<Range>("Data")},
      {"EnviUnlockShiftSO", RecordOf<EnviUnlockShiftRule>("Data")},
      {"EscapeShowSO", RecordOf<HardLevelAppearRule>("Data")},
      {"FindCarLevelRuleSO", RecordOf<HardLevelAppearRule>("Data")},
      {"FreeTheBusConfigSO", RecordOf<FreeTheBus>("Data")},
      {"FreeTheEmergencySO", RecordOf<FreeTheEmergency>("Data")},
      {"GachaRatioSO", RecordOf<GachaRatioAll>("Data")},
      {"HardLevelRuleSO", RecordOf<HardLevelAppearRule>("Data")},
      {"HardLevelsMoveDiffSO", RecordOf<MovesDifference>("Data")},
      {"LevelBossSO", RecordOf<LevelBossDesign>("Data")},
      {"LevelClassicSO", RecordOf<LevelClassicDesign>("Data")},
      {"LevelEscapeSO", RecordOf<LevelEscapeDesign>("Data")},
      {"LeaderboardRemoteConfigSO", RecordOf<LeaderboardRemoteConfigData>("Data")},
      {"LevelManualRemote", RecordOf<LevelRemoteConfig>("Data")},
      {"LevelShiftShowAdsSO", RecordOf<LevelShiftShowAds>("Data")},
      {"LevelSystemSO", RecordOf<LevelSystemConfig>("Data")},
      {"OddEvenPassengerConfigSO", RecordOf<OddEvenPassenger>("Data")},
      {"RaceLevelSO", RecordOf<RaceLevel>("data")},
      {"RuleUnlockChallenge", RecordOf<RuleUnlockNormalChallenge>("Data")},
      {"SpeedBoostSO", RecordOf<SpeedUpConfigData>("Data")},
      {"TimeCycleSO", RecordOf<TimeCycleConfig>("Data")},
  };
  return assets;
}
}  // namespace

std::optional<std::string> DataCustom::GetData(const std::string& assetName) {
  auto it = Assets().find(assetName);
  if (it == Assets().end()) return std::nullopt;
  // Nothing is cached here: each call loads, parses and rewrites the asset again.
  return it->second(assetName);
}

// Looks only at the table, so a known name can still get nothing from GetData when its asset is
// missing or unusable.
bool DataCustom::IsKnown(const std::string& assetName) { return Assets().count(assetName) != 0; }

std::vector<std::string> DataCustom::AllNames() {
  std::vector<std::string> names;
  // The map yields the names in byte order, not in the order listed above:
  // LeaderboardRemoteConfigSO comes before LevelBossSO.
  for (auto& [name, reader] : Assets()) names.push_back(name);
  return names;
}

}  // namespace Vexlo
