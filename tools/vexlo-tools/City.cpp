// vexlo-tools city: the house definitions checked by the rules the city relies on, and a greedy
// player simulated on the city record's own rules to pick prices by.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Commands.h"
#include "app/SceneGameManager.h"
#include "city/ChangeCityDialog.h"
#include "city/CityDefinesData.h"
#include "city/CityScene.h"
#include "city/CitySaveData.h"
#include "core/DataTable.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using Vexlo::CityDefinesData;
using Vexlo::CitySaveData;

constexpr const char* kHelp =
    "usage: vexlo-tools city check [--assets DIR]\n"
    "       vexlo-tools city sim --play-income C --hours H [--assets DIR]\n"
    "       vexlo-tools city play [options] (see city play --help)\n"
    "  check: the house definitions (GameAssets/CityDefinesData.json) and the default income table\n"
    "    (GameAssets/AssetIncomeSO.json) of the shipped assets or DIR's; prints\n"
    "    with the city layout's movers (GameAssets/City/BuildCity1.json) and the city list\n"
    "    (GameAssets/ChangeCityDialogSettings.json); prints \"city houses <n> decor <n> tutorial-decor ok\n"
    "    income-rows <n> path-groups <n> cities <n>\", or one \"city bad <rule> <detail>\" per broken rule\n"
    "    (id, price, income, size, decor, tutorial-decor, income-table, path-group, path, city-list) and exits 1.\n"
    "  sim: a new city after the free tutorial (house 0 and its decor 5), played for H hours of game\n"
    "    clock by a player who earns C coins an hour in levels, comes by every minute, collects every\n"
    "    income as soon as it is due, buys the next house as soon as it can, else the cheapest offer it\n"
    "    can pay for (it watches no video); prints \"hour <h> coins <c> houses <n> decor <n>\" each hour,\n"
    "    then \"complete at <hour>\" (exit 0) or \"incomplete after <H>\" (exit 1).\n";

// One year of game clock, 8760 hours. It also bounds the work of a run: Simulate steps once a
// minute, so at most 525600 steps.
constexpr int kMaxHours = 24 * 365;
constexpr int32_t kTutorialDecor = 5;

// Empty both when the text is missing and when it does not parse, so the caller cannot tell the
// two apart and reports either as unreadable.
std::optional<Vexlo::AssetIncome> DefaultTable() {
  std::optional<std::string> text = Vexlo::DataCustom::GetData("AssetIncomeSO");
  if (!text) return std::nullopt;
  auto table = engine::FromJsonText<Vexlo::AssetIncome>(*text);
  return table.ok() ? std::optional<Vexlo::AssetIncome>(table.value) : std::nullopt;
}

// One city until cities keep records of their own: a second would share the first one's houses.
std::string CityListFault() {
  const auto cities = Vexlo::ChangeCityDialogSettings::Load()._listCityInfoSO;
  // This test also guards the front() calls below: an empty list returns here.
  if (cities.size() != 1) return "lists " + std::to_string(cities.size()) + " cities, the game keeps one city record";
  // Settings that do not load are no fault of their own here; the comparison then runs against the
  // default-constructed scene id.
  const std::string scene = engine::Resources::Load<Vexlo::SceneGameManagerSettings>("GameAssets/SceneGameManagerSettings")
                                .value_or(Vexlo::SceneGameManagerSettings{})._sceneCityId;
  if (cities.front().SceneCityName != scene) return "the first city's scene " + cities.front().SceneCityName + " is not " + scene;
  return {};
}

// Runs every rule before deciding the exit code, so one call lists all the faults instead of
// stopping at the first. Only unreadable definitions or an unreadable income table end it early,
// because the validators need both.
int Check() {
  const auto defines = engine::Resources::Load<CityDefinesData>("GameAssets/CityDefinesData");
  const auto table = DefaultTable();
  if (!defines || !table) {
    // When neither loads, only CityDefinesData is named.
    std::printf("city bad unreadable %s\n", defines ? "AssetIncomeSO" : "CityDefinesData");
    return 1;
  }
  const auto faults = Vexlo::ValidateCityDefines(*defines, *table);
  for (const auto& fault : faults) std::printf("city bad %s %s\n", fault.rule.c_str(), fault.detail.c_str());
  const Vexlo::CityLayout layout = Vexlo::CityLayout::Load();
  const auto moverFaults = Vexlo::ValidateCityMovers(layout);
  for (const std::string& fault : moverFaults) std::printf("city bad %s\n", fault.c_str());
  const std::string list = CityListFault();
  if (!list.empty()) std::printf("city bad city-list %s\n", list.c_str());
  if (!faults.empty() || !moverFaults.empty() || !list.empty()) return 1;
  size_t decor = 0;
  for (const auto& house : defines->ListHouseData) decor += house.listItem.size();
  // Reached only with no fault found, which is why "tutorial-decor ok" and "cities 1" can be fixed
  // text: CityListFault has already required exactly one city.
  std::printf("city houses %zu decor %zu tutorial-decor ok income-rows %zu path-groups %zu cities 1\n",
              defines->ListHouseData.size(), decor, table->rule.size(), layout.pathGroups.size());
  return 0;
}

size_t DecorBought(const CitySaveData& city) {
  size_t n = 0;
  for (const auto& house : city.ListHouseData) n += house.DecorHouseUnlocked.size();
  return n;
}

// Buys what the greedy player buys now: the next house, else the cheapest payable offer; false when
// nothing is payable.
bool BuyOne(CitySaveData& city, Vexlo::UserProfileData& profile) {
  // The first locked house is the only one considered. If it costs too much the player does not
  // look at later houses but falls through to the decor offers, so decor can use up coins a house
  // would need.
  const auto left = city.GetHouseNotUnlock();
  if (!left.empty() && left.front().PriceToUnlock <= profile.Coin) {
    profile.AddCoins(-left.front().PriceToUnlock, false, false, true);
    city.UnlockHouse(left.front().HouseId);
    return true;
  }
  Vexlo::HouseData* cheapestHouse = nullptr;
  int32_t cheapestId = -1, cheapestPrice = 0;
  for (auto& house : city.ListHouseData) {
    const Vexlo::HouseDataSO* definition = house.Definition();
    for (int32_t id : house.DecorHouseAvailable) {
      const Vexlo::DecorData* decor = definition ? definition->GetDecorData(id) : nullptr;
      // An offer whose house or decor has no definition has no price to compare, so it is passed
      // over.
      if (decor == nullptr || decor->itemPrice > profile.Coin) continue;
      // The strict comparison leaves a tie with the offer met first, in house order and then offer
      // order. With 250 coins and offers at 300, 200 and 200, the 300 is skipped and the first 200
      // is bought.
      if (cheapestHouse == nullptr || decor->itemPrice < cheapestPrice) {
        cheapestHouse = &house;
        cheapestId = id;
        cheapestPrice = decor->itemPrice;
      }
    }
  }
  if (cheapestHouse == nullptr) return false;
  profile.AddCoins(-cheapestPrice, false, false, true);
  city.UnlockDecorId(cheapestHouse->HouseId, cheapestId);
  // The same unlock and refresh pair as in the tutorial part of Simulate; keep the two alike so
  // that bought decor and tutorial decor are treated the same way.
  cheapestHouse->RefreshCoinToCollect();
  return true;
}

// Works on the process-wide city and profile records, so it expects them to be fresh: the caller
// must have chosen an empty data folder first.
int Simulate(int32_t playIncome, int hours) {
  using Dravolin::TimeUtils;
  CitySaveData& city = *CitySaveData::Ins();
  Vexlo::UserProfileData& profile = *Vexlo::UserProfileData::Ins();
  // The clock starts at a constant, not at the system time, so runs with the same arguments begin
  // at the same moment. It is set before the first unlock so that the whole run stays on the
  // simulated clock.
  TimeUtils::TotalSecondsUnixTime = 1767607200.0;
  // The tutorial: house 0 and its decor 5 for free, and the first income collected.
  city.UnlockHouse("0");
  city.UnlockDecorId("0", kTutorialDecor);
  city.FindHouse("0")->RefreshCoinToCollect();
  city.CollectAllCoin(nullptr, 1);
  double earned = 0.0;
  for (int minute = 1; minute <= hours * 60; ++minute) {
    TimeUtils::TotalSecondsUnixTime += 60.0;
    // Coins are whole but the income per minute need not be, so the fraction is carried over. At
    // 90 coins an hour, minute 1 pays 1 and keeps 0.5; minute 2 then holds 2.0 and pays 2.
    earned += playIncome / 60.0;
    const int32_t whole = static_cast<int32_t>(std::floor(earned));
    earned -= whole;
    profile.AddCoins(whole, false, false, true);
    // The period is in seconds and the loop counts minutes. It must be at least 60, or the modulo
    // would divide by zero.
    if (minute % (CitySaveData::TIME_TO_REFRESH_DECOR / 60) == 0) city.RefreshDecorUnlock();
    // Collected before the purchases, so income due this minute can be spent in the same minute.
    if (city.GetAllCoinToCollect() > 0) city.CollectAllCoin(nullptr, 1);
    // The condition does the buying. Each purchase changes the balance and may change the offers,
    // so the next one is chosen afresh until nothing is payable.
    while (BuyOne(city, profile)) {
    }
    if (minute % 60 == 0)
      std::printf("hour %d coins %d houses %zu decor %zu\n", minute / 60, profile.Coin, city.ListHouseData.size(),
                  DecorBought(city));
    // Tested after the hourly line, so a city completed on a full hour prints both. Minute 90
    // gives "complete at 1.5".
    if (city.CheckUnlockedAll()) {
      std::printf("complete at %.1f\n", minute / 60.0);
      return 0;
    }
  }
  std::printf("incomplete after %d\n", hours);
  return 1;
}

// Leaves `out` untouched on failure. Trailing text such as "12h" stops strtol early and is
// refused, and a number too large for long comes back clamped, which is still above `max`.
bool ParseCount(const std::string& text, int max, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value <= 0 || value > max) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int RunCity(const Args& args) {
  // Handed over before the help check, so that "city play --help" reaches the help text of play.
  if (!args.empty() && args[0] == "play") return RunCityPlay(args);
  if (PrintedHelp(args, kHelp)) return 0;
  if (args.empty() || (args[0] != "check" && args[0] != "sim")) return UsageFailure("city", "expected 'check', 'sim' or 'play'");
  const bool sim = args[0] == "sim";
  const std::vector<std::string> valued = sim ? std::vector<std::string>{"--assets", "--play-income", "--hours"}
                                              : std::vector<std::string>{"--assets"};
  if (std::string error = UsageError(args, 1, valued, 0); !error.empty()) return UsageFailure("city", error);
  int failure = 0;
  if (!UseAssets("city", args, failure)) return failure;
  if (!sim) return Check();
  bool ok = true;
  int income = 0, hours = 0;
  if (!ParseCount(OptionValue(args, "--play-income", ok), 1'000'000, income))
    return UsageFailure("city", "--play-income wants a whole number of coins an hour above 0");
  if (!ParseCount(OptionValue(args, "--hours", ok), kMaxHours, hours))
    return UsageFailure("city", "--hours wants a whole number of hours from 1 to " + std::to_string(kMaxHours));
  // A fresh profile and city in a folder of their own: the player's saved data is never touched.
  const fs::path data = fs::temp_directory_path() / ("vexlo-city-sim-" + std::to_string(::getpid()));
  // Must come before Simulate, which makes the first use here of the city and profile records. The
  // process id in the folder name keeps two sims running at once apart.
  engine::Paths::SetDataDir(data.string());
  engine::Engine::SetHeadless(true);
  const int rc = Simulate(income, hours);
  engine::Engine::Reset();
  std::error_code ec;
  // The overload with an error code does not throw on a failed delete, so the result of the
  // simulation is still returned.
  fs::remove_all(data, ec);
  return rc;
}

}  // namespace tools
