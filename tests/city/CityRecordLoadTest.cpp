// The city record at load: edited files are repaired on a staging copy (a warning per repair) and
// never crash the game, and a collection the profile's ledger holds is settled without paying again.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "CityFixture.h"
#include "engine/SaveFile.h"
#include "support/LogCapture.h"

namespace citytest {

using namespace Vexlo;

// Checks what becomes of a city record that is damaged, sound, or behind the profile's ledger. The
// file tests write the text first and only then call City(), whose load does the repair, while the
// test for times calls Repair on a record in memory. The ledger tests pay a claim through the
// profile without telling the city, then check that the house restarts its countdown and that the
// coins are not added twice. Restart begins a new run, so that the saved files are read again.
class CityRecordLoadTest : public CityFixture {};

TEST_F(CityRecordLoadTest, EachEditedValueIsRepairedWithAWarning) {
  struct Case {
    const char* file;
    const char* warning;
    std::function<void(const CitySaveData&)> check;
  };
  // Each file holds one fault, so exactly one warning is expected. Of two entries for house 1 the
  // first is kept, with its 5 coins, and the one with 9 goes. Decor 3, both bought and offered,
  // stays bought and leaves only 4 on offer. Ad decor 4 is not among the offers 1 and 2, so it
  // becomes -1.
  const Case cases[] = {
      {R"({"ListHouseData": [{"HouseId": "x"}, {"HouseId": "0"}]})", "dropped house \"x\": its id names no house",
       [](const CitySaveData& c) { ASSERT_EQ(c.ListHouseData.size(), 1u); EXPECT_EQ(c.ListHouseData[0].HouseId, "0"); }},
      {R"({"ListHouseData": [{"HouseId": "07"}]})", "dropped house \"07\"",
       [](const CitySaveData& c) { EXPECT_TRUE(c.ListHouseData.empty()); }},
      {R"({"ListHouseData": [{"HouseId": "99"}]})", "dropped house \"99\"",
       [](const CitySaveData& c) { EXPECT_TRUE(c.ListHouseData.empty()); }},
      {R"({"ListHouseData": [{"HouseId": "1", "CoinToCollect": 5}, {"HouseId": "1", "CoinToCollect": 9}]})",
       "dropped house \"1\": it is listed twice",
       [](const CitySaveData& c) { ASSERT_EQ(c.ListHouseData.size(), 1u); EXPECT_EQ(c.ListHouseData[0].CoinToCollect, 5); }},
      {R"({"ListHouseData": [{"HouseId": "0", "DecorHouseUnlocked": [42, 1]}]})", "dropped decor 42 from DecorHouseUnlocked",
       [](const CitySaveData& c) { EXPECT_EQ(c.ListHouseData[0].DecorHouseUnlocked, std::vector<int32_t>{1}); }},
      {R"({"ListHouseData": [{"HouseId": "0", "DecorHouseAvailable": [-1, 2]}]})", "dropped decor -1 from DecorHouseAvailable",
       [](const CitySaveData& c) { EXPECT_EQ(c.ListHouseData[0].DecorHouseAvailable, std::vector<int32_t>{2}); }},
      {R"({"ListHouseData": [{"HouseId": "0", "DecorHouseUnlocked": [3], "DecorHouseAvailable": [3, 4]}]})",
       "dropped decor 3 from DecorHouseAvailable: it is bought",
       [](const CitySaveData& c) { EXPECT_EQ(c.ListHouseData[0].DecorHouseAvailable, std::vector<int32_t>{4}); }},
      {R"({"ListHouseData": [{"HouseId": "0", "DecorHouseAvailable": [1, 2], "DecorIdAds": 4}]})", "DecorIdAds 4 is no offer",
       [](const CitySaveData& c) { EXPECT_EQ(c.ListHouseData[0].DecorIdAds, -1); }},
      {R"({"ListHouseData": [{"HouseId": "0", "CoinToCollect": -30}]})", "CoinToCollect -30 set to 0",
       [](const CitySaveData& c) { EXPECT_EQ(c.ListHouseData[0].CoinToCollect, 0); }},
  };
  for (const Case& c : cases) {
    // The city loaded by the previous case has to go before the next file is written. The log
    // capture below must also start before City(), or it would miss the warnings of the load.
    Restart();
    ASSERT_TRUE(engine::SaveFile::Write("CitySaveData", c.file));
    testsupport::LogCapture log(engine::LogLevel::Warning);
    const CitySaveData& city = City();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.file;
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, c.warning)) << c.file;
    c.check(city);
    // The repair was written back: the next run loads it without a word.
    Restart();
    testsupport::LogCapture again(engine::LogLevel::Warning);
    City();
    EXPECT_EQ(again.Count(engine::LogLevel::Warning), 0) << c.file;
  }
}

// The file's JSON cannot spell an infinity (such a file is unreadable and set aside), but a record
// changed in memory can hold one; the repair sets it to 0 either way.
TEST_F(CityRecordLoadTest, TimesThatAreNotFiniteBecomeZero) {
  CitySaveData record;
  record.TimeToRefreshDecor = std::numeric_limits<double>::infinity();
  record.ListHouseData.push_back({});
  // The house needs a valid id, or the repair would drop it as a whole and its times could not be
  // checked.
  record.ListHouseData[0].HouseId = "0";
  record.ListHouseData[0].TimeToGetCoin = std::numeric_limits<double>::quiet_NaN();
  record.ListHouseData[0].TimeStartCountDown = -std::numeric_limits<double>::infinity();
  const auto fixes = record.Repair(&Defines());
  EXPECT_EQ(fixes.size(), 3u);
  EXPECT_EQ(record.TimeToRefreshDecor, 0.0);
  EXPECT_EQ(record.ListHouseData[0].TimeToGetCoin, 0.0);
  EXPECT_EQ(record.ListHouseData[0].TimeStartCountDown, 0.0);
}

TEST_F(CityRecordLoadTest, ASoundRecordLoadsUntouched) {
  // Nothing here breaks a rule: bought decor 5 is not among the offers 0 and 2, ad decor 2 is one
  // of them, and the times are finite.
  const char* text = R"({"ListHouseData":[{"HouseId":"0","DecorHouseUnlocked":[5],"DecorHouseAvailable":[0,2],"DecorIdAds":2,"TimeToGetCoin":1767610800.5,"TimeStartCountDown":1767607200.5,"CoinToCollect":35}],"IsUnlockedAll":false,"TimeToRefreshDecor":1767607800.0})";
  ASSERT_TRUE(engine::SaveFile::Write("CitySaveData", text));
  testsupport::LogCapture log(engine::LogLevel::Warning);
  // The expected text is the same input parsed and written again, so spacing and number format
  // cannot cause a difference; only a changed value can.
  EXPECT_EQ(City().ToJsonText(), engine::ToJsonText(engine::FromJsonText<CitySaveData>(text).value));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(CityRecordLoadTest, ACollectionTheLedgerHoldsIsSettledWithoutPayingAgain) {
  City().UnlockHouse("0");
  City().UnlockHouse("1");
  UserProfileData& profile = Profile();
  profile.Coin = 500;
  // The profile's write of a collection landed; the city's did not.
  ASSERT_TRUE(profile.Pay("city:0:0", [](UserProfileData& p) { p.AddCoins(30, false, true, true); }));
  // The profile now holds the claim while the city record still has house 0 as uncollected, as if
  // the run had stopped between the two writes.
  Restart();
  MoveClock(10);
  // 500 + 30: the coins that came with the claim are kept and no second payment is added.
  EXPECT_EQ(Profile().Coin, 530);
  const HouseData& settled = *City().FindHouse("0");
  EXPECT_EQ(Lines("claim"), (std::vector<std::string>{"claim recovered city:0:0"}));
  EXPECT_FALSE(settled.IsCanCollect());
  // The countdown begins anew at the settling, ten seconds after the start, and not at the time of
  // the payment.
  EXPECT_EQ(settled.TimeStartCountDown, kStart + 10);
  EXPECT_TRUE(City().FindHouse("1")->IsCanCollect());
  // Collecting now pays house 1 alone; house 0's new period is a new claim.
  City().CollectAllCoin(nullptr, 1);
  EXPECT_EQ(Profile().Coin, 530 + Defines().ListHouseData[1].BaseCoinToCollect);
  MoveClock(3601);
  const int32_t before = Profile().Coin;
  ASSERT_TRUE(City().FindHouse("0")->CollectCoin());
  EXPECT_EQ(Profile().Coin, before + Defines().ListHouseData[0].BaseCoinToCollect);
}

TEST_F(CityRecordLoadTest, ACollectionWhoseIdTheLedgerHoldsPaysNothingAndRestartsTheHouse) {
  City().UnlockHouse("0");
  // This payment adds nothing, so any coin seen below would come from CollectCoin itself.
  ASSERT_TRUE(Profile().Pay("city:0:0", [](UserProfileData&) {}));
  HouseData& house = *City().FindHouse("0");
  // A claim already held still counts as a success, though no coin moves; the house has to
  // restart, or it would stay due.
  ASSERT_TRUE(house.CollectCoin());
  EXPECT_EQ(Profile().Coin, 0);
  EXPECT_FALSE(house.IsCanCollect());
  EXPECT_EQ(Lines("city").back(), "city collect 0 0");
}

}  // namespace citytest
