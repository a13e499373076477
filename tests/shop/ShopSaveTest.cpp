// The shop record: a new record's file, the car count and its milestones, an owned grant's selection
// and its one write, the percent of cars owned, the environment gift list and the tickets line.
#include <gtest/gtest.h>

#include "core/LocalData.h"
#include "engine/SaveFile.h"
#include "shop/ShopSave.h"
#include "ShopFixture.h"

namespace {

using namespace Vexlo;

// Drives the shop record through its grant, count and list methods and checks the three places a
// change shows: the fields in memory, the saved file, and the logged events and transcript lines.
// The tests share ShopSave::Ins() with the code they exercise, and UseCatalogue sets how many cars
// exist where the shipped four do not suit. Write counts need the file seam, so those tests skip
// in a build without it.
class ShopSaveTest : public shoptest::ShopFixture {};

TEST_F(ShopSaveTest, ANewRecordIsWrittenWithItsDefaults) {
  ShopSave::Ins();
  const engine::SaveText saved = engine::SaveFile::Read("ShopSave");
  ASSERT_TRUE(saved.ok());
  // Both sides are compared as parsed JSON, so spacing in the file does not matter, but a field
  // added to the record has to be added here too.
  EXPECT_EQ(engine::ParseJson(saved.text).value, engine::ParseJson(
            R"({"unlockedCarIds":[0],"unlockedTrailIds":[0],"unlockedEnvironmentIds":[0],"unlockedGrannyIds":[0],)"
            R"("enviUnlockWaitlist":[],"CarSkinSelected":0,"EnvironmentSkinIdSelected":0,"TrailSkinIdSelected":0,)"
            R"("GrannySkinIdSelected":0,"TrailUnlockScreen":1,"GrannyUnlockScreen":1,"EnviUnlockScreen":1,)"
            R"("NumOfCarSkinUnlocked":1,"GachaTickets":1,"IsFirstTimeGacha":true,"IsPedestrianTutorialShowed":false,)"
            R"("IsTrafficLightTutorialShowed":false,"IsBoulderTutorialShowed":false,"IsDoubleTrackTutorialShowed":false,)"
            R"("NumCarsUnlockToday":0,"LastDayOnline":"0001-01-01 00:00:00","BlackHoleBooster":1,)"
            R"("IsFirstTimeUsingBooster":true,"GachaSpins":0,"claimLedger":{"paid":[]}})").value);
}

TEST_F(ShopSaveTest, TheFifthCarOwnedLogsItsMilestoneAndTheSixthNone) {
  // Car 0 is owned from the start, so ids 1 to 3 make four cars and id 4 makes the fifth. Eight
  // cars leave room for the sixth.
  UseCatalogue(8);
  ShopSave* shop = ShopSave::Ins();
  for (int32_t id = 1; id <= 3; ++id) shop->UnlockCar(id, "car_gacha", false);
  EXPECT_FALSE(Logged("unlock_car_4"));
  shop->UnlockCar(4, "car_gacha", false);
  EXPECT_EQ(shop->NumOfCarSkinUnlocked, 5);
  EXPECT_TRUE(Logged("unlock_car_5"));
  const size_t before = Events().size();
  shop->UnlockCar(5, "car_gacha", false);
  EXPECT_EQ(shop->NumOfCarSkinUnlocked, 6);
  // Only the plain grant event: no milestone at 6.
  EXPECT_EQ(Events().size(), before + 1);
  EXPECT_EQ(Lines("skin").back(), "skin own Car 5 car_gacha");
}

TEST_F(ShopSaveTest, AnOwnedSkinCountsNothingButIsSelectedInOneWrite) {
  ShopSave* shop = ShopSave::Ins();
  shop->UnlockTrail(2, false, "Shop");
  const size_t events = Events().size();
  // Counting starts after the first grant, so the one write expected below belongs to the second
  // call alone.
  if (!CountWrites()) GTEST_SKIP() << "built without the file seam";
  shop->UnlockTrail(2, true, "");
  EXPECT_EQ(Writes(), 1);
  EXPECT_EQ(shop->unlockedTrailIds, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(shop->TrailSkinIdSelected, 2);
  // Granting an owned trail again adds no id, event or "skin own" line; it still selects the trail
  // because the second argument asks for it.
  EXPECT_EQ(Events().size(), events);
  EXPECT_EQ(Lines("skin"), (std::vector<std::string>{"skin own Trail 2 Shop", "skin select Trail 2"}));
}

TEST_F(ShopSaveTest, ANewCarWithoutSelectionIsWrittenAtOnce) {
  if (!CountWrites()) GTEST_SKIP() << "built without the file seam";
  ShopSave::Ins()->UnlockCar(2, "car_reward", false);
  EXPECT_EQ(Writes(), 1);
  // Read back from the file, since the record in memory would show the car even if nothing had
  // been written.
  EXPECT_EQ(engine::SaveFile::LoadRecord<ShopSave>("ShopSave")->unlockedCarIds, (std::vector<int32_t>{0, 2}));
}

TEST_F(ShopSaveTest, PercentOfCarsOwned) {
  UseCatalogue(40);
  ShopSave* shop = ShopSave::Ins();
  shop->unlockedCarIds = {0, 1, 2};
  // 3 of 40 is 7.5 percent, and the fraction is dropped.
  EXPECT_EQ(shop->GetPercentCarUnlocked(), 7);
  // 41 entries against 40 cars would be 102 percent, so the answer is capped at 100. The filler
  // entries are all id 0, which shows that the list's length is what counts.
  shop->unlockedCarIds.resize(41);
  EXPECT_EQ(shop->GetPercentCarUnlocked(), 100);
  // With no cars on offer the answer is 0 rather than a division by zero.
  ShopDatabase::Ins()->NumOfCarSkinAvailable = 0;
  EXPECT_EQ(shop->GetPercentCarUnlocked(), 0);
}

TEST_F(ShopSaveTest, GiftEnvironmentsSkipTheFreeOneTheOwnedAndTheListed) {
  ShopSave* shop = ShopSave::Ins();
  EXPECT_EQ(shop->GetEnvironmentsLocked(EnviUnlockType::GiftBox), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(shop->GetEnvironmentsLocked(EnviUnlockType::WeeklyTask), (std::vector<int32_t>{6, 7, 8}));
  shop->AddEnviToUnlockWaitlist(2);
  shop->AddEnviToUnlockWaitlist(2);
  EXPECT_EQ(shop->enviUnlockWaitlist, (std::vector<int32_t>{2}));
  // Environment 4 is now owned and 2 is waitlisted, so 1, 3 and 5 remain of the five gift-box ids.
  shop->unlockedEnvironmentIds.push_back(4);
  EXPECT_EQ(shop->GetEnvironmentsLocked(EnviUnlockType::GiftBox), (std::vector<int32_t>{1, 3, 5}));
}

TEST_F(ShopSaveTest, TicketsAreWrittenToTheTranscript) {
  ShopSave* shop = ShopSave::Ins();
  shop->SetTicketGacha(shop->TicketGacha() + 2);
  EXPECT_EQ(shop->TicketGacha(), 3);
  EXPECT_EQ(Lines("tickets"), (std::vector<std::string>{"tickets 3"}));
}

TEST_F(ShopSaveTest, ARandomCarIsOneNotOwnedOrNone) {
  UseCatalogue(4);
  ShopSave* shop = ShopSave::Ins();
  shop->unlockedCarIds = {0, 1, 3};
  engine::Rng rng(7);
  // One car is left to draw, so the result holds for any seed.
  EXPECT_EQ(shop->GetRandomCarIdToUnlock(rng), 2);
  shop->unlockedCarIds.push_back(2);
  EXPECT_EQ(shop->GetRandomCarIdToUnlock(rng), -1);
}

}  // namespace
