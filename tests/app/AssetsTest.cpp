// Every shipped settings asset and term table loads with its record type and passes its validity
// rules; a file without a loader here fails, so new assets come with their check. The defaults
// table's entries name known assets and parse as their types.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "shop/Gachapon.h"
#include "app/AdsData.h"
#include "app/Initialiser.h"
#include "app/SceneGameManager.h"
#include "busout/BusOutLevelRules.h"
#include "busout/BusOutTemplates.h"
#include "busout/BusStationController.h"
#include "city/ChangeCityDialog.h"
#include "city/CityDefinesData.h"
#include "city/CityScene.h"
#include "city/MovableDecordHome.h"
#include "core/DataTable.h"
#include "core/GameConfig.h"
#include "core/GameDefinesData.h"
#include "core/MultipleStageLevel.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "ui/TutorialController.h"
#include "game/AudioSettings.h"
#include "game/CameraController.h"
#include "game/SurroundingsLayout.h"
#include "game/CarSkinColor.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/GameConfigurations.h"
#include "swipeboard/EmojiUI.h"
#include "swipeboard/FindCarGoalBar.h"
#include "swipeboard/GameControllerFindCar.h"
#include "game/GameControllerSettings.h"
#include "levels/GeneratorConfig.h"
#include "app/Initialiser.h"
#include "levels/LevelCheck.h"
#include "game/AudioSettings.h"
#include "game/GameConfigurations.h"
#include "app/LevelClassicSystem.h"
#include "live/ChallengeDatabase.h"
#include "live/DailyRewardController.h"
#include "live/LeaderboardManager.h"
#include "live/LiveAssetCheck.h"
#include "live/LiveAssetCheck.h"
#include "game/LightManager.h"
#include "roadgrid/CameraQZController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/RuleTile3D.h"
#include "shop/CarPriceShift.h"
#include "shop/ShopDatabase.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;
namespace fs = std::filesystem;
using Check = std::function<std::string()>;  // "" when the asset is sound, else why not

/// A custom-data asset: its record read through the registry and tested.
template <class T>
Check Custom(const std::string& name, std::function<bool(const T&)> valid) {
  // Captures name and valid by copy, because the returned check runs long after Custom has
  // returned. The declared std::string return type lets the literals and record.error share one
  // lambda.
  return [name, valid]() -> std::string {
    // Three stages, each with its own failure text: "unreadable" when the registry yields no text,
    // the parser's error when the text does not become a T, and the generic message when the
    // parsed record breaks its rule. Each stage needs the one before it, as the optional text is
    // dereferenced only once it is known to be there.
    auto text = DataCustom::GetData(name);
    if (!text) return "unreadable";
    auto record = engine::FromJsonText<T>(*text);
    if (!record.ok()) return record.error;
    return valid(record.value) ? "" : "fails its validity test";
  };
}

// Shared by the boss, classic and escape level designs, which each pair an optional list of
// entries with one default entry. ValidateEntry yields a value when it finds a fault, so an empty
// result is the good case.
template <class Design, class Entry>
bool SoundDesign(const auto& list, const Entry& fallback) {
  // The default entry is tested first and unconditionally, so a bad default fails the asset even
  // when the list is sound or absent.
  if (ValidateEntry(fallback)) return false;
  // An absent list passes, and so does an empty one, since none_of over nothing is true. Otherwise
  // a single faulty entry is enough to fail the design.
  return !list || std::none_of(list->begin(), list->end(), [](auto& e) { return ValidateEntry(e).has_value(); });
}

// Follows the Check convention, so LevelClassicSystem can return its result directly. A set that
// loads but holds no level counts as a failure, reported with its path.
std::string RoadGridSet(const std::string& path) {
  std::string error;
  auto set = Quazzle::LoadLevelEscapeDatabase(engine::Resources::FullPath(path), error);
  if (!set) return error;
  return set->GetLength() > 0 ? "" : path + " is empty";
}

// Maps an asset's path below GameAssets, without extension and with forward slashes, to its check.
// Nothing is loaded while the map is built; the test runs a check when it meets the matching file.
// A new asset needs an entry whose key equals that path, such as "City/BuildCity1" for a file in
// the City folder.
std::map<std::string, Check> GameAssetChecks() {
  // One predicate for the three assets stored as HardLevelAppearRule: EscapeShowSO,
  // FindCarLevelRuleSO and HardLevelRuleSO.
  auto hardRule = [](const HardLevelAppearRule& r) { return r.IsValid(); };
  return {
      {"AssetIncomeSO", Custom<AssetIncome>("AssetIncomeSO", [](auto& r) { return !r.HasInvalidRule(); })},
      {"BoosterConfigSO", Custom<HoleBooster>("BoosterConfigSO", [](auto& r) { return r.IsInRange(); })},
      {"ClassicMoveCountSO", Custom<ClassicMoveCount>("ClassicMoveCountSO", [](auto& r) { return !r.IsInvalid(); })},
      {"CoinChallengeSO", Custom<CoinChallenge>("CoinChallengeSO", [](auto& r) { return !r.IsInvalid(); })},
      {"CoinRewardSO", Custom<Range>("CoinRewardSO", [](auto& r) { return r.From > 0 && r.To >= r.From; })},
      {"EnviUnlockShiftSO", Custom<EnviUnlockShiftRule>("EnviUnlockShiftSO", [](auto& r) { return r.IsValid(); })},
      {"EscapeShowSO", Custom<HardLevelAppearRule>("EscapeShowSO", hardRule)},
      {"FindCarLevelRuleSO", Custom<HardLevelAppearRule>("FindCarLevelRuleSO", hardRule)},
      {"FreeTheBusConfigSO", Custom<FreeTheBus>("FreeTheBusConfigSO", [](auto& r) { return !r.IsInvalid(); })},
      {"FreeTheEmergencySO", Custom<FreeTheEmergency>("FreeTheEmergencySO", [](auto& r) { return r.IsValid(); })},
      {"GachaRatioSO", Custom<GachaRatioAll>("GachaRatioSO", [](auto& r) { return r.GetRatio(0, 0) != -1; })},
      {"HardLevelRuleSO", Custom<HardLevelAppearRule>("HardLevelRuleSO", hardRule)},
      {"HardLevelsMoveDiffSO", Custom<MovesDifference>("HardLevelsMoveDiffSO", [](auto& r) { return r.IsInRange(); })},
      {"LeaderboardRemoteConfigSO",
       Custom<LeaderboardRemoteConfigData>("LeaderboardRemoteConfigSO", [](auto& r) { return r.IsInRange(); })},
      {"LevelBossSO", Custom<LevelBossDesign>("LevelBossSO", [](auto& d) {
         return SoundDesign<LevelBossDesign>(d.BossLevelRandomizes, d.DefaultBossRandomize);
       })},
      {"LevelClassicSO", Custom<LevelClassicDesign>("LevelClassicSO", [](auto& d) {
         return SoundDesign<LevelClassicDesign>(d.ClassicLevelRandomizes, d.DefaultClassicRandomize);
       })},
      {"LevelEscapeSO", Custom<LevelEscapeDesign>("LevelEscapeSO", [](auto& d) {
         return SoundDesign<LevelEscapeDesign>(d.EscapseLevelRandomizes, d.DefaultEscapseRandomize);
       })},
      {"LevelManualRemote", Custom<LevelRemoteConfig>("LevelManualRemote", [](auto& r) {
         // Both conditions must hold: the shipped record is disabled, and AndroidData is either
         // empty or passes HasSafeAddress. A bad address therefore fails even though the record is
         // off.
         return !r.IsEnabled() && (r.AndroidData.empty() || r.HasSafeAddress());  // off by default
       })},
      {"LevelShiftShowAdsSO",
       Custom<LevelShiftShowAds>("LevelShiftShowAdsSO", [](auto& r) { return !r.HasInvalidEntry() && !r.LevelShifts.empty(); })},
      {"LevelSystemSO", Custom<LevelSystemConfig>("LevelSystemSO", [](auto&) { return true; })},
      {"OddEvenPassengerConfigSO",
       Custom<OddEvenPassenger>("OddEvenPassengerConfigSO", [](auto& r) { return r.IsUsable(); })},
      {"RaceLevelSO", Custom<RaceLevel>("RaceLevelSO", [](auto& r) { return r.IsValid(); })},
      {"RaceSO", [] {
         // Settings outside the custom-data registry are loaded by resource path, which starts
         // with GameAssets and omits the extension, whereas Custom takes the bare asset name.
         auto so = engine::Resources::Load<RaceSO>("GameAssets/RaceSO");
         return so ? ValidateRaceSettings(*so) : std::string("unusable");
       }},
      {"RuleUnlockChallenge",
       Custom<RuleUnlockNormalChallenge>("RuleUnlockChallenge", [](auto& r) { return r.IsValid(); })},
      {"EnvironmentControllerSettings", [] {
         auto s = engine::Resources::Load<EnvironmentControllerSettings>("GameAssets/EnvironmentControllerSettings");
         return s && s->IsValid() ? "" : "unusable";
       }},
      {"RuleTileScriptableObject", [] {
         std::string error;
         // This loader opens the file itself, so it gets a full path including .json, unlike
         // Resources::Load.
         auto rules = Quazzle::LoadRuleTileAsset(engine::Resources::FullPath("GameAssets/RuleTileScriptableObject.json"), error);
         return rules && !rules->rules.empty() ? "" : "unusable: " + error;
       }},
      {"MapControllerSettings", [] {
         auto s = engine::Resources::Load<Quazzle::MapControllerSettings>("GameAssets/MapControllerSettings");
         // The null test comes first in the chain, so the fields are read only from a loaded
         // object; the other checks of this form rely on the same short circuit.
         return s && s->_emojData.size() >= 2 && !s->_roadTile.empty() ? "" : "unusable";
       }},
      {"ObstacleManagerSettings", [] {
         auto s = engine::Resources::Load<Quazzle::ObstacleManagerSettings>("GameAssets/ObstacleManagerSettings");
         return s && !s->_grandmaTemplate.empty() && !s->_trafficLightTemplate.empty() && !s->_endRoadTemplate.empty() &&
                        !s->_boulderTemplate.empty()
                    ? ""
                    : "a template name is missing";
       }},
      {"LightManagerSettings", [] {
         auto s = engine::Resources::Load<LightManagerSettings>("GameAssets/LightManagerSettings");
         // Exactly two light sets are required; a third would fail just as a missing one does.
         return s && s->Lights.size() == 2 ? "" : "not one set per light mode";
       }},
      {"GachaponSettings", [] {
         auto s = engine::Resources::Load<GachaponSettings>("GameAssets/GachaponSettings");
         return s && s->IsValid() ? "" : "unusable";
       }},
      {"DailyRewardDatabase", [] {
         auto d = engine::Resources::Load<DailyRewardDatabase>("GameAssets/DailyRewardDatabase");
         // Problem follows the same convention as a check, so its text is passed on unchanged and
         // an empty one means the database is sound.
         return d ? d->Problem() : std::string("unreadable");
       }},
      {"SpeedBoostSO", Custom<SpeedUpConfigData>("SpeedBoostSO", [](auto& r) { return r.IsInRange(); })},
      {"TimeCycleSO", Custom<TimeCycleConfig>("TimeCycleSO", [](auto& r) { return r.IsValid(); })},
      {"GameDefinesData", [] {
         auto d = engine::Resources::Load<GameDefinesData>("GameAssets/GameDefinesData");
         return d && d->MaxGiftProgress() > 0 && d->HumanTimeMovePerBlock() > 0.0f ? "" : "unusable";
       }},
      {"SceneGameManagerSettings", [] {
         auto s = engine::Resources::Load<SceneGameManagerSettings>("GameAssets/SceneGameManagerSettings");
         return s && !s->_sceneMainGameId.empty() && !s->_sceneGameQZ.empty() ? "" : "unusable";
       }},
      {"ProjectInitSettings", [] {
         auto text = engine::Resources::LoadText("GameAssets/ProjectInitSettings.json");
         // The fallback spells out the full result type because both branches of the conditional
         // must have the same type.
         auto json = text ? engine::ParseJson(*text) : engine::JsonResult<engine::Json>{};
         // Counts the modules named in the raw JSON, independently of the loader. A missing
         // initModules key gives 0, which the final test rejects.
         size_t listed = json.ok() && json.value.contains("initModules") ? json.value["initModules"].size() : 0;
         // Compares what the loader produced with what the file lists. With five names listed and
         // four modules made, the counts differ and the check fails, so a name that yields no
         // module cannot go unnoticed.
         size_t made = ProjectInitSettings::Load().InitModules().size();
         return listed > 0 && made == listed ? "" : "a module is unknown or the list is empty";
       }},
      {"ServiceSettings", [] {
         auto text = engine::Resources::LoadText("GameAssets/ServiceSettings.json");
         auto json = text ? engine::ParseJson(*text) : engine::JsonResult<engine::Json>{};
         // std::string is spelled out because a lambda without a declared return type must return
         // the same type on every path; a bare literal beside the std::string returned below would
         // not compile. The other checks with several returns do this too.
         if (!json.ok() || !json.value.is_object()) return std::string("not a JSON object");
         // Every setting is a text, or a list of texts (test-device ids).
         auto isText = [](const engine::Json& v) {
           // A plain text is accepted at once; anything that is neither a text nor an array, such
           // as a number, a boolean or a nested object, is rejected by the next test.
           if (v.is_string()) return true;
           if (!v.is_array()) return false;
           // The items must be texts themselves, so nested arrays fail. An empty array has nothing
           // to reject and passes.
           for (auto& item : v)
             if (!item.is_string()) return false;
           return true;
         };
         // Stops at the first setting of the wrong kind and names its key, so a file with two bad
         // settings shows the second only after the first is corrected.
         for (auto& [key, value] : json.value.items())
           if (!isText(value)) return key + " is not a text";
         return std::string();
       }},
      {"ProjectInitSettings", [] {
         return ProjectInitSettings::Load().InitModules().empty() ? "no bootstrap module" : "";
       }},
      {"CarPriceShiftSO", [] {
         auto price = engine::Resources::Load<CarPriceShiftSO>("GameAssets/CarPriceShiftSO");
         // The rule list is tested before GetPrice is called, so the price is asked only of a
         // table that has rules. The price for argument 1 must be above zero.
         return price && !price->Data.rule.empty() && price->Data.GetPrice(1) > 0 ? "" : "no price rule";
       }},
      {"CityDefinesData", [] {
         auto city = engine::Resources::Load<CityDefinesData>("GameAssets/CityDefinesData");
         if (!city || city->ListHouseData.empty()) return std::string("no houses");
         // The city is validated together with the default AssetIncome, so a change to that record
         // can make this check fail although the city asset is untouched.
         const auto faults = ValidateCityDefines(*city, DecorData::DefaultConfig_AssetIncome());
         // Only the first fault is reported, as its rule followed by its detail; later ones appear
         // once it is gone.
         return faults.empty() ? std::string() : faults.front().rule + " " + faults.front().detail;
       }},
      {"City/BuildCity1", [] {
         auto layout = engine::Resources::Load<CityLayout>("GameAssets/City/BuildCity1");
         // The layout is checked against the house definitions, so this entry needs both assets,
         // and editing either one can break it.
         auto city = engine::Resources::Load<CityDefinesData>("GameAssets/CityDefinesData");
         if (!layout || !city) return std::string("unreadable");
         // Must come before the loop, which uses the plot index on ListHouseData as well; with
         // more plots than houses it would read past the end of that list.
         if (layout->plots.size() != city->ListHouseData.size()) return std::string("not one plot per house");
         // Plot i belongs to house i by position, so their order in the two assets matters. Each
         // plot needs as many decor entries as its house has items: a house with 4 items and a
         // plot with 3 decors fails, naming the plot.
         for (size_t i = 0; i < layout->plots.size(); ++i)
           if (layout->plots[i].decor.size() != city->ListHouseData[i].listItem.size())
             return "plot " + std::to_string(i) + " holds another decor count than its house";
         // Both fields are plain lists in the asset, so their length of two has to be tested here.
         if (layout->ground.size.size() != 2 || layout->_speedCamera.size() != 2) return std::string("bad ground or speed");
         const auto movers = ValidateCityMovers(*layout);
         return movers.empty() ? std::string() : movers.front();
       }},
      {"ChangeCityDialogSettings", [] {
         const auto s = ChangeCityDialogSettings::Load();
         // Exactly one city record is expected, along with at least one scroller entry. Adding a
         // second city to the asset means changing this count too.
         return s._listCityInfoSO.size() == 1 && !s._listCityDatas.empty() ? "" : "not one city with its scroller pages";
       }},
      {"MovableDecordHomeSettings", [] {
         const auto s = MovableDecordHomeSettings::Load();
         // The counts are exact, so adding a walk, a drive or a slot to the asset requires
         // updating both the numbers and the message here.
         return s.manPaths.size() == 3 && s.carPaths.size() == 2 && s.displaySlots.size() == 3 ? "" : "not 3 walks, 2 drives, 3 slots";
       }},
      {"ShopDatabase", [] {
         auto db = engine::Resources::Load<ShopDatabase>("GameAssets/ShopDatabase");
         return db ? ValidateShopDatabase(*db) : "unusable";
       }},
      {"LevelClassicSystem", [] {
         auto s = engine::Resources::Load<LevelClassicSystem>("GameAssets/LevelClassicSystem");
         if (!s) return std::string("unusable");
         // Checks the escape, boss and tutorial sets in that order and returns the first
         // complaint. An empty string from RoadGridSet means the set is sound and the loop moves
         // on.
         for (const std::string* path : {&s->_levelEscapeDatabase, &s->_levelEscapeBossDatabase, &s->_levelClassicTutorial})
           if (auto why = RoadGridSet(*path); !why.empty()) return why;
         return std::string();
       }},
      {"GameControllerSettings", [] {
         auto content = LoadSwipeGeneratorContent(GameControllerSettings::Load());
         return content ? "" : "its assets are unusable";
       }},
      {"GameConfigurations", [] {
         auto c = engine::Resources::Load<GameConfigurations>("GameAssets/GameConfigurations");
         return c && c->MaxSpeed() > 0 && c->Acceleration() > 0 && !c->CollisionData().empty() ? "" : "unusable";
       }},
      {"Emoji", [] {
         auto e = engine::Resources::Load<Emoji>("GameAssets/Emoji");
         return e && !e->sprites.empty() && e->emojiDuration > 0 ? "" : "unusable";
       }},
      {"AudioSettings", [] {
         auto a = engine::Resources::Load<AudioSettings>("GameAssets/AudioSettings");
         return a && !a->_sounds.empty() && !a->_musics.empty() ? "" : "unusable";
       }},
      {"ChallengeDatabase", [] {
         auto db = ChallengeDatabase::Load();
         // The group count is tested first, and the null test keeps it from being read when
         // loading failed. After it, each challenge of both groups is examined.
         if (!db || db->challengeGroupData.size() != 2) return std::string("not two groups");
         // A challenge fails when it has no level data or when ValidateLevel returns a fault. The
         // null test stands first because the data is dereferenced for the validation.
         for (const ChallengeGroupDatabase& g : db->challengeGroupData)
           for (const ChallengeData& c : g.challengeData)
             if (!c.data || Dravolin::ValidateLevel(*c.data)) return "challenge " + std::to_string(c.level) + " unusable";
         return std::string();
       }},
      {"TutorialDatabase", [] {
         auto db = engine::Resources::Load<TutorialDatabase>("GameAssets/TutorialDatabase");
         if (!db || db->tutorials.empty()) return std::string("no tutorial");
         // Each tutorial must resolve its level and have at least one step; the first that does
         // not ends the check.
         for (const TutorialInfo& t : db->tutorials)
           if (t.Level() == nullptr || t.steps.empty()) return std::string("a tutorial without its level or steps");
         return std::string();
       }},
      {"PRandomizeConfigurations", [] { return PRandomizeConfigurations::Load() ? "" : "unusable"; }},
      {"GameConfigurations", [] {
         auto c = engine::Resources::Load<GameConfigurations>("GameAssets/GameConfigurations");
         return c && c->maxSpeed > 0 && c->acceleration > 0 && c->escapseDesignedLevel >= 0 ? "" : "unusable";
       }},
      {"CarSkinColorClassic", [] {
         auto set = LoadCarSkinColor("GameAssets/CarSkinColorClassic");
         // The set must hold exactly kCarColorCount colours, the same constant that bounds the
         // icon loop for FindCarCardUIAssetRepos. Changing it therefore affects the skin sets and
         // the card icons together.
         return set && set->Count() == kCarColorCount ? "" : "not 8 colours";
       }},
      {"AudioSettings", [] {
         auto a = engine::Resources::Load<AudioSettings>("GameAssets/AudioSettings");
         if (!a || a->_sounds.empty() || a->_musics.empty()) return std::string("no effects or no music");
         for (auto& sound : a->_sounds)
           if (sound.clip.empty()) return "effect without a clip: " + sound.name;
         return std::string();
       }},
      {"CameraControllerSettings", [] {
         auto s = engine::Resources::Load<CameraControllerSettings>("GameAssets/CameraControllerSettings");
         if (!s) return std::string("unusable");
         const CameraFramingSettings& f = s->framing;
         // Each minimum may equal its maximum but not exceed it, and the ordinary minimum width
         // must also be positive. For the iPad limits, the long-level width may not exceed the
         // general one.
         const bool bounds = f._minWidth > 0 && f._minWidth <= f._maxWidthForLongLevel &&
                             f._minBossWidth <= f._maxBossWidth && f._maxWidthForLongLevelForIpad <= f._maxWidthForIpad;
         // The field of view must lie strictly between 0 and 180, so both ends fail. The
         // std::string wrapper matches the type of the early return above.
         return std::string(s->fieldOfView > 0 && s->fieldOfView < 180 && bounds ? "" : "bad field of view or width bounds");
       }},
      {"BusOutLevelControllerSettings", [] {
         auto s = engine::Resources::Load<BusOutLevelControllerSettings>("GameAssets/BusOutLevelControllerSettings");
         if (!s) return std::string("unreadable");
         if (std::string fault = s->Fault(); !fault.empty()) return fault;
         // At least 8 colours, no two alike, so a level of up to 8 colours never repeats one.
         std::set<std::string> distinct(s->_carSkins.begin(), s->_carSkins.end());
         // Comparing the set with the list exposes repeats: nine skins with one listed twice leave
         // eight distinct names, which meets the minimum but differs from nine, so the check
         // fails.
         return distinct.size() >= 8 && distinct.size() == s->_carSkins.size() ? std::string() : std::string("too few colours");
       }},
      {"BusOutMapHandlerSettings", [] {
         auto s = engine::Resources::Load<BusOutMapHandlerSettings>("GameAssets/BusOutMapHandlerSettings");
         return s && s->tiles.size() >= static_cast<size_t>(kBusOutTopEdgeTiles) ? "" : "too few top-edge tiles";
       }},
      {"BusStationSettings", [] {
         auto s = engine::Resources::Load<BusStationSettings>("GameAssets/BusStationSettings");
         return s && s->IsValid() ? "" : "unusable: a slot beyond a passenger's walk or a bad spacing";
       }},
      {"CameraBusOutControllerSettings", [] {
         // This asset and CameraQZControllerSettings are both stored as CameraQZSettings and
         // tested by the same IsValid, so a change to that rule reaches both cameras.
         auto s = engine::Resources::Load<Quazzle::CameraQZSettings>("GameAssets/CameraBusOutControllerSettings");
         return s && s->IsValid() ? "" : "unusable";
       }},
      {"CameraQZControllerSettings", [] {
         auto s = engine::Resources::Load<Quazzle::CameraQZSettings>("GameAssets/CameraQZControllerSettings");
         if (!s) return std::string("unusable");
         return std::string(s->IsValid() ? "" : "bad field of view, ratio, blend or a camera not looking down");
       }},
      {"CameraConfigSO", [] {
         auto s = engine::Resources::Load<CameraConfigSO>("GameAssets/CameraConfigSO");
         if (!s) return std::string("unusable");
         // The condition is written as a negated "greater than zero", which rejects a NaN ratio as
         // well as zero and negative values. Each record must also name the levels it applies to.
         for (const CameraConfig& c : s->ListConfigsByResolution)
           if (!(c.fRatio() > 0 && c.MinLength > 0) || c.LevelsRatioToApply.empty())
             return std::string("a record without a shape, a length or levels");
         // The headless screen (1080x2400) must have its own record.
         const CameraConfig* tall = s->GetCameraConfigForResolution(1080, 2400);
         // 1080 / 2400 is 0.45, or 9:20. Getting some record back is not enough: one for 1080x1920
         // has the ratio 0.5625, is off by 0.1125 and fails. The small tolerance absorbs float
         // rounding.
         return std::string(tall && std::fabs(tall->fRatio() - 0.45f) < 1e-4f ? "" : "no 9:20 record");
       }},
      {"DualPanoramicSkyboxTimeCycleSettings", [] {
         auto s = engine::Resources::Load<SkySettings>("GameAssets/DualPanoramicSkyboxTimeCycleSettings");
         if (!s) return std::string("unusable");
         // The three hours must rise strictly within one day: 6, 17 and 19 pass, while 6, 19 and
         // 19 fail because sunset would have no length. Day may begin at 0, but night may not
         // begin at 24.
         const bool ordered = 0 <= s->dayBeginHour && s->dayBeginHour < s->sunsetBeginHour &&
                              s->sunsetBeginHour < s->nightBeginHour && s->nightBeginHour < 24;
         const bool sprites = !s->spriteDay.empty() && !s->spriteSunset.empty() && !s->spriteNight.empty();
         return std::string(ordered && sprites ? "" : "hours out of order or a panorama missing");
       }},
      {"AdsData", [] {
         auto ads = Dravolin::AdsData::Load();
         if (!ads) return std::string("unreadable");
         const auto& c = ads->applovinContainer;
         if (c.androidBannerID.empty() || c.androidInterstitialID.empty() || c.androidRewardedVideoID.empty())
           return std::string("an ad unit is missing");
         // A delay of zero is allowed; only negative values are refused.
         return ads->insterstitialFirstDelay >= 0 && ads->interstitialShowingDelay >= 0 ? std::string()
                                                                                       : std::string("negative delay");
       }},
      {"LeaderBoardSO", [] {
         auto table = engine::Resources::Load<LeaderBoardSO>("GameAssets/LeaderBoardSO");
         return table ? table->Problem() : std::string("unreadable");
       }},
      {"LeaderboardManagerSettings", [] {
         auto table = engine::Resources::Load<LeaderBoardSO>("GameAssets/LeaderBoardSO");
         auto s = engine::Resources::Load<LeaderboardManagerSettings>("GameAssets/LeaderboardManagerSettings");
         // The member names are validated against the league table, so both assets must load
         // before the comparison can run.
         return table && s ? ValidateLeagueNames(*table, s->_lsMemeberName) : std::string("unreadable");
       }},
      {"MultipleStageLevelSO", [] {
         // No remote key carries the record: its default is read from the asset alone.
         auto text = engine::Resources::LoadText("GameAssets/MultipleStageLevelSO.json");
         auto json = text ? engine::ParseJson(*text) : engine::JsonResult<engine::Json>{};
         // The key is tested before it is read, because operator[] on a mutable JSON object
         // inserts a null for an absent key instead of reporting it.
         if (!text || !json.ok() || !json.value.contains("Data")) return std::string("unreadable");
         return json.value["Data"].get<MultipleStageLevel>().IsValid() ? std::string() : std::string("an invalid rule");
       }},
      {"FindCarCardUIAssetRepos", [] {
         // The card of every colour of car skin 0 has its icon.
         const auto& icons = FindCarCardUIAssetRepos::Shipped();
         // Goes through IndexToColor, as the icons are looked up by the colour's id and not by its
         // index. The first index without an icon is the one reported.
         for (int32_t index = 0; index < kCarColorCount; ++index)
           if (icons.GetIconByCardId(GameControllerFindCar::IndexToColor(index)).empty())
             return "no icon for colour index " + std::to_string(index);
         return std::string();
       }},
      {"CarSkinColorChallenge", [] {
         auto set = LoadCarSkinColor("GameAssets/CarSkinColorChallenge");
         return set && set->Count() == kCarColorCount ? "" : "not 8 colours";
       }},
      // The developer aids' settings: read by no code, so their shape is the check.
      {"TestGachaRatioSO", [] {
         auto text = engine::Resources::LoadText("GameAssets/TestGachaRatioSO.json");
         // With exceptions switched off, malformed text gives a discarded value, for which
         // is_object() is false. A missing file gives a null value with the same outcome, so both
         // end in the failure message and neither throws.
         const auto j = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
         // The braces build a JSON array, so the three numbers must match in value, order and
         // count.
         return j.is_object() && j["Data"]["ratio"] == engine::Json({75, 10, 2}) ? "" : "not the ratios 75, 10, 2";
       }},
      {"TextureElement", [] {
         auto text = engine::Resources::LoadText("GameAssets/TextureElement.json");
         const auto j = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
         return j.is_object() && j["TextureElements"].is_object() ? "" : "no texture map";
       }},
  };
}

class AssetsTest : public testsupport::EngineTest {};

// Works in both directions: the walk finds files that have no check, and the final count finds
// checks that have no file.
TEST_F(AssetsTest, EveryGameAssetLoadsAndValidates) {
  const auto checks = GameAssetChecks();
  int seen = 0;
  const fs::path root = engine::Resources::FullPath("GameAssets");
  // The walk is recursive because some assets sit in subfolders; the folders themselves are also
  // visited and have to be skipped.
  for (const auto& file : fs::recursive_directory_iterator(root)) {
    if (file.is_directory()) continue;
    // A scene's layout lives in a folder of its own: "City/BuildCity1".
    const std::string stem = (fs::relative(file.path(), root).parent_path() / file.path().stem()).generic_string();
    // A file of another type ends the whole test here. Since the key drops the extension, two
    // files differing only in it would otherwise share one check.
    ASSERT_EQ(file.path().extension(), ".json") << stem;
    auto it = checks.find(stem);
    if (it == checks.end()) {
      // Records the failure and goes on, so one run lists all the assets that lack a check.
      ADD_FAILURE() << "no check for GameAssets/" << stem;
      continue;
    }
    // The check's text is compared with the empty string, so on failure the reason itself is
    // printed beside the asset's name, and the remaining files are still tested.
    EXPECT_EQ(it->second(), "") << stem;
    // Counts files that have a check, whether or not it passed, so a failing asset is not reported
    // again as missing.
    ++seen;
  }
  // Each file has its own key, so seen equals the number of keys met on disk. With 10 keys and 9
  // matching files it stays at 9 and the test fails.
  EXPECT_EQ(seen, static_cast<int>(checks.size())) << "a checked asset is missing";
}

TEST_F(AssetsTest, EveryTermTableIsFlatText) {
  int tables = 0;
  // Looks at the folder's direct entries only; each one is taken to be a table, so nothing else
  // may be stored beside them.
  for (const auto& file : fs::directory_iterator(engine::Resources::FullPath("Localization"))) {
    auto text = engine::Resources::LoadText("Localization/" + file.path().filename().string());
    // A fatal assertion, because the next line dereferences the text.
    ASSERT_TRUE(text);
    auto json = engine::ParseJson(*text);
    ASSERT_TRUE(json.ok() && json.value.is_object()) << file.path();
    for (auto& [key, value] : json.value.items()) {
      // Searching backwards from position 0 can match only at the start, so the result is 0 for
      // "TXT_PLAY" and npos for "MY_TXT_PLAY".
      EXPECT_EQ(key.rfind("TXT_", 0), 0u) << key;
      // Requiring a string for each value is what keeps the table flat: a nested object or a list
      // under a key fails.
      EXPECT_TRUE(value.is_string()) << key;
    }
    // The file name without its extension is the language name, so a table called English.json
    // needs "English" to be known to Localization.
    EXPECT_TRUE(engine::Localization::IsKnownLanguage(file.path().stem().string()));
    ++tables;
  }
  // An empty folder would skip the loop and pass without testing anything, so at least one table
  // is demanded.
  EXPECT_GE(tables, 1);
}

TEST_F(AssetsTest, DefaultsTableEntriesAreSound) {
  const DataTable table = DataTable::LoadRemoteDefaults();
  // Fatal, since with no entries the loop below would have nothing to check.
  ASSERT_FALSE(table.entries.empty());
  std::set<std::string> keys;
  for (const TableEntry& e : table.entries) {
    // Adds the entry's key to any failure raised in this iteration, so the expectations below need
    // not name it themselves.
    SCOPED_TRACE(e.key);
    // insert reports false in second when the key is already in the set, so the repeat is flagged,
    // not the first occurrence.
    EXPECT_TRUE(keys.insert(e.key).second) << "a key listed twice";
    switch (e.type) {
      case TableEntry::ValueType::Data:
        // A Data entry refers to its asset through CustomData, not through value, and must also
        // resolve to a text that is not empty.
        EXPECT_TRUE(DataCustom::IsKnown(e.CustomData)) << e.CustomData;
        EXPECT_NE(e.GetStringValue(), "");
        break;
      // The number is converted back to text and compared with the original, so only the canonical
      // spelling passes: "12" does, while "012", "+12" and "1.5" cannot.
      case TableEntry::ValueType::Int: EXPECT_EQ(std::to_string(e.GetIntValue()), e.value); break;
      // Only the two lowercase words are accepted; "True" or "1" fails.
      case TableEntry::ValueType::Bool: EXPECT_TRUE(e.value == "true" || e.value == "false"); break;
      // The value is handed to LoadText unchanged, so it must be a path that LoadText can read,
      // including the extension.
      case TableEntry::ValueType::Path: EXPECT_TRUE(engine::Resources::LoadText(e.value)); break;
      // Entries of other types get no check of their value; for them only the uniqueness of the
      // key is tested.
      default: break;
    }
  }
  // Every custom-data asset the registry knows is the default of a key.
  for (const std::string& name : DataCustom::AllNames())
    EXPECT_TRUE(std::any_of(table.entries.begin(), table.entries.end(), [&](auto& e) { return e.CustomData == name; }))
        << name;
}

}  // namespace
