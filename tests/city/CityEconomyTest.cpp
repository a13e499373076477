// The house economy on the shipped definitions: the income table, a house's income counted down on
// the game clock, collections credited at the tap, and the queries the red dots ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "CityFixture.h"
#include "city/UIBuildCityManager.h"
#include "core/GameConfig.h"
#include "core/TimerCountdownManager.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"
#include "game/GameController.h"
#include "shop/CurrencyCloudController.h"
#include "support/LogCapture.h"
#include "ui/UIDialogController.h"

namespace citytest {

using namespace Vexlo;

// These tests follow a house's money from the price of its decor to the player's balance, using
// the shipped definitions. Income rows turn decor prices into coins, a purchase makes the base
// income ready, and each collection credits the profile and restarts the countdown. Time passes
// for a house only when a test moves the game clock or writes a due time, so the expected numbers
// are exact. Analytics events and transcript lines are checked beside the balance, and their order
// matters in several tests.
class CityEconomyTest : public CityFixture {};

AssetIncome Table(std::vector<AssetIncomeRule> rows) {
  AssetIncome table;
  table.rule = std::move(rows);
  return table;
}

TEST_F(CityEconomyTest, TheIncomeRowIsTheHighestFromAtOrBelowThePrice) {
  struct Case {
    std::vector<AssetIncomeRule> rows;
    int32_t price;
    int32_t income;
  };
  const std::vector<AssetIncomeRule> mixed = {{0, 5}, {500, 20}, {200, 10}};
  const std::vector<AssetIncomeRule> equal = {{0, 5}, {100, 7}, {100, 9}};
  // For 499 in the mixed rows, From 0 and 200 qualify and 200 is the higher, giving 10. With two
  // rows at 100, the one listed first wins, so 150 gives 7. A price below every row gives -1.
  const Case cases[] = {{mixed, 200, 10}, {mixed, 499, 10}, {mixed, 500, 20}, {mixed, 199, 5},
                        {equal, 150, 7},  {equal, 99, 5},   {{{100, 3}}, 99, -1}};
  for (const Case& c : cases) {
    AssetIncome table = Table(c.rows);
    EXPECT_EQ(table.GetIncomePerTimeUnit(c.price), c.income) << c.price;
    // The same table is asked twice, so a lookup that rearranges the rows must still give the same
    // answer the second time.
    EXPECT_EQ(table.GetIncomePerTimeUnit(c.price), c.income) << c.price << " (sorted)";
  }
  // The lookup order never reaches the file.
  AssetIncome table = Table(mixed);
  table.GetIncomePerTimeUnit(1);
  // The expected text runs from the highest From to the lowest, 500, 200, 0, although the table
  // was built in the order 0, 500, 200.
  EXPECT_EQ(engine::ToJsonText(table), R"({"rule":[{"From":500,"Value":20},{"From":200,"Value":10},{"From":0,"Value":5}]})");
}

TEST_F(CityEconomyTest, APriceNoTableCoversAddsNothingWithOneWarning) {
  // The passed table starts at 1000, so it has no row for a price of 300 or of -1.
  AssetIncome remote = Table({{1000, 50}});
  DecorData cheap{"", "", 300};
  EXPECT_EQ(cheap.GetIncome(remote), 5);  // the default table answers
  testsupport::LogCapture log;
  DecorData broken{"", "", -1};
  // A price that no row covers counts as 0, not as the lookup's -1, which would take a coin off
  // the house's income. Two calls leave a single warning.
  EXPECT_EQ(broken.GetIncome(remote), 0);
  EXPECT_EQ(broken.GetIncome(remote), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no income row covers the decor price -1"));
}

TEST_F(CityEconomyTest, ABoughtHousePaysItsBaseAtOnceThenCountsDownAnHourForBasePlusDecor) {
  const HouseDataSO& definition = Defines().ListHouseData[0];
  City().UnlockHouse("0");
  HouseData& house = *City().FindHouse("0");
  EXPECT_EQ(house.CoinToCollect, definition.BaseCoinToCollect);
  EXPECT_TRUE(house.IsCanCollect());
  EXPECT_EQ(house.GetPercentCountDown(), 100);
  EXPECT_EQ(Lines("city").at(1), "city house 0 bought");  // after its first offers

  ASSERT_TRUE(house.CollectCoin());
  EXPECT_EQ(Profile().Coin, definition.BaseCoinToCollect);
  EXPECT_FALSE(house.CollectCoin());
  // The clock has not moved since the purchase, so the next income is due one hour after the start
  // time.
  EXPECT_EQ(house.TimeToGetCoin, kStart + 3600);
  EXPECT_EQ(house.GetPercentCountDown(), 0);

  City().UnlockDecorId("0", 5);
  City().UnlockDecorId("0", 0);
  // Refreshed after both purchases, so that the coming payout holds the base and the income of
  // decor 5 and 0.
  house.RefreshCoinToCollect();
  AssetIncome table = GameConfig::GetConfig_AssetIncome();
  const int32_t expected = definition.BaseCoinToCollect + definition.listItem[5].GetIncome(table) +
                           definition.listItem[0].GetIncome(table);
  EXPECT_EQ(house.CoinToCollect, expected);
  MoveClock(1800);
  // 1800 of 3600 seconds is half of the period; until it is over the collectable amount reads 0,
  // whatever the house will pay.
  EXPECT_EQ(house.GetPercentCountDown(), 50);
  EXPECT_EQ(house.GetCollectCoin(), 0);
  MoveClock(1800);
  EXPECT_FALSE(house.IsCanCollect());  // due strictly after the hour
  MoveClock(0.5);
  ASSERT_TRUE(house.CollectCoin());
  EXPECT_EQ(Profile().Coin, definition.BaseCoinToCollect + expected);
  const auto lines = Lines("city");
  EXPECT_EQ(lines.back(), "city collect 0 " + std::to_string(expected));
  // Searched for anywhere in the list, because the collection has written its own line since.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "city decor 0 5"), lines.end());
}

TEST_F(CityEconomyTest, AOneCoinHouseIsCreditedAtOnceWithoutACoinSource) {
  City().UnlockHouse("0");
  HouseData& house = *City().FindHouse("0");
  house.CoinToCollect = 1;
  ASSERT_TRUE(house.CollectCoin());
  EXPECT_EQ(Profile().Coin, 1);
  EXPECT_TRUE(CoinSources().empty());
  // The claim is entered in the ledger even though no coin source event was queued.
  EXPECT_TRUE(Profile().claimLedger.Holds("city:0:0"));
}

TEST_F(CityEconomyTest, CollectAllCreditsAtTheTapAndTheCounterReplaysAtTheLanding) {
  UIDialogController* dialogs = UIDialogController::CreateManagerObject();
  // The cloud has to exist before the collection, since the landing checked below depends on it.
  ASSERT_NE(CurrencyCloudController::currencyCloud(), nullptr);
  auto* cityUi = engine::GameObject::Create("CityUI")->AddComponent<UIBuildCityManager>();
  cityUi->coinUI = engine::RectOf(engine::CreateUi("Coins", dialogs->transform()));
  engine::RectTransform* button = engine::RectOf(engine::CreateUi("CollectAll", dialogs->transform()));
  for (const char* id : {"0", "1", "2"}) City().UnlockHouse(id);
  City().FindHouse("0")->CoinToCollect = 40;
  City().FindHouse("1")->CoinToCollect = 60;
  // House 2 is already counting down and must be left out. Its first income goes into the balance,
  // so the balance is read only after this, and the transcript is cleared last to drop the lines
  // of the setup.
  HouseData& waiting = BoughtAndCollected("2");
  const double waitingDue = waiting.TimeToGetCoin;
  const int32_t afterWaiting = Profile().Coin;
  engine::Transcript::Clear();

  City().CollectAllCoin(button, 2);
  // Houses 0 and 1 hold 40 and 60, and the factor 2 makes that 200.
  EXPECT_EQ(Profile().Coin, afterWaiting + 200);
  EXPECT_EQ(CoinSources(), (std::vector<std::pair<std::string, int64_t>>{{"building_claim_x2", 200}}));
  EXPECT_EQ(Lines("city"), (std::vector<std::string>{"city collect-all 200 x2"}));
  EXPECT_EQ(Lines("coins").size(), 1u);  // credited; the counter has not moved yet
  for (const char* id : {"0", "1"}) EXPECT_EQ(City().FindHouse(id)->TimeToGetCoin, kStart + 3600) << id;
  EXPECT_EQ(waiting.TimeToGetCoin, waitingDue);
  EXPECT_EQ(City().GetAllCoinToCollect(), 0);

  engine::Driver::Frames(120);
  EXPECT_EQ(Lines("coins").size(), 3u);  // the landing replays the gain: down, then up
  EXPECT_EQ(Profile().Coin, afterWaiting + 200);
  // Another 60 frames add no coin line, so the gain is replayed once and the balance is not
  // credited again.
  engine::Driver::Frames(60);
  EXPECT_EQ(Lines("coins").size(), 3u);
}

TEST_F(CityEconomyTest, TheShortestTimeToCollect) {
  // -1 means that no house is bought, which differs from 0, a house that is ready now.
  EXPECT_EQ(City().GetShortestTimeCanCollectCoins(), -1.0);
  City().UnlockHouse("0");
  EXPECT_EQ(City().GetShortestTimeCanCollectCoins(), 0.0);
  BoughtAndCollected("1");
  City().FindHouse("0")->CollectCoin();
  // Set after the collection, which writes a due time of its own. With 100 and 50 seconds left,
  // the nearer one is the answer.
  City().FindHouse("0")->TimeToGetCoin = kStart + 100;
  City().FindHouse("1")->TimeToGetCoin = kStart + 50;
  EXPECT_EQ(City().GetShortestTimeCanCollectCoins(), 50.0);
}

TEST_F(CityEconomyTest, TheCityIsCompleteOnlyWithEveryHouseBoughtAndDecorated) {
  const size_t houses = Defines().ListHouseData.size();
  // Stops one short of the end, so the last house stays unbought for the checks after the loop.
  for (size_t i = 0; i + 1 < houses; ++i) {
    const std::string id = std::to_string(i);
    City().UnlockHouse(id);
    for (size_t d = 0; d < Defines().ListHouseData[i].listItem.size(); ++d) City().UnlockDecorId(id, static_cast<int32_t>(d));
    EXPECT_TRUE(City().FindHouse(id)->IsFullUnlock());
    EXPECT_TRUE(City().FindHouse(id)->DecorHouseAvailable.empty());
  }
  EXPECT_FALSE(City().CheckUnlockedAll());
  EXPECT_EQ(City().GetHouseNotUnlock().size(), 1u);
  City().UnlockHouse(std::to_string(houses - 1));
  // Buying the last house is not enough while its decor is missing.
  EXPECT_FALSE(City().CheckUnlockedAll());
  for (size_t d = 0; d < Defines().ListHouseData.back().listItem.size(); ++d)
    City().UnlockDecorId(std::to_string(houses - 1), static_cast<int32_t>(d));
  EXPECT_TRUE(City().CheckUnlockedAll());
  EXPECT_EQ(City().ListHouseId().size(), houses);
}

TEST_F(CityEconomyTest, TheRedDotsReadTheRecordAndDrawNothing) {
  Profile().Coin = 0;
  EXPECT_FALSE(GameController::IsNotiBuildCityBuy());
  EXPECT_FALSE(GameController::IsNotiBuildCityClaim());
  Profile().Coin = Defines().ListHouseData[0].PriceToUnlock;
  EXPECT_TRUE(GameController::IsNotiBuildCityBuy());

  City().UnlockHouse("0");
  HouseData& house = *City().FindHouse("0");
  Profile().Coin = 0;
  house.DecorHouseAvailable = {1, 2, 3};
  // Without an ad decor and with no coins, none of the three offers can be taken.
  house.DecorIdAds = -1;
  EXPECT_FALSE(GameController::IsNotiBuildCityBuy());
  house.DecorIdAds = 2;  // a video takes it at any balance
  // The generator's state is compared around the queries, because a draw inside them would shift
  // every later seeded result.
  const uint64_t state = engine::Random::Global().state();
  EXPECT_TRUE(City().CheckCanUnlockAnyDecor());
  EXPECT_TRUE(GameController::IsNotiBuildCityBuy());
  EXPECT_EQ(engine::Random::Global().state(), state);
  // At a balance of 0 only the ad decor qualifies, so the pick can be nothing but decor 2. It
  // comes after the state check, so a draw made here cannot disturb that check.
  EXPECT_EQ(house.RandomDecorCanUnlock(), &Defines().ListHouseData[0].listItem[2]);
  EXPECT_TRUE(GameController::IsNotiBuildCityClaim());
  house.CollectCoin();
  EXPECT_FALSE(GameController::IsNotiBuildCityClaim());
}

TEST_F(CityEconomyTest, NoHouseBoughtStopsTheCollectTimer) {
  auto* timers = engine::GameObject::Create("Timers")->AddComponent<TimerCountdownManager>();
  engine::Driver::Frames(1);
  timers->UpdateTimerCollectCoins(30);
  ASSERT_TRUE(timers->CollectCoinsTimer->IsEnabled);
  EXPECT_FALSE(GameController::IsNotiBuildCityClaim());
  // The claim query itself switches the timer off when no house is bought, so this must be read
  // after the call.
  EXPECT_FALSE(timers->CollectCoinsTimer->IsEnabled);
  BoughtAndCollected("0");
  EXPECT_FALSE(GameController::IsNotiBuildCityClaim());
  EXPECT_TRUE(timers->CollectCoinsTimer->IsEnabled);
  // With a house counting down, the same query sets the timer to the full hour left, replacing the
  // 30 seconds from before.
  EXPECT_NEAR(timers->CollectCoinsTimer->GetTimeRemaining(), 3600.0, 1e-6);
}

}  // namespace citytest
