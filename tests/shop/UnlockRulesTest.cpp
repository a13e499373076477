// The rules that unlock skins: the start-up catch-up capped at the skins on offer, the per-win step,
// the shop's red dot, a random car on a new day, a grant's one write and change event, and a
// classic gift with no gift-box environment left.
#include <gtest/gtest.h>

#include "core/UserProfileData.h"
#include "live/ChallengeSave.h"
#include "shop/ShopController.h"
#include "shop/ShopSave.h"
#include "ShopFixture.h"

namespace {

using namespace Vexlo;


class UnlockRulesTest : public shoptest::ShopFixture {
 protected:
  static void WinNormalChallenges(int32_t wins) {
    ChallengeSave* challenges = ChallengeSave::Ins();
    for (int32_t n = 0; n < wins; ++n) challenges->DataNormalChallenge[n].state = Game::Challenge::State::Win;
  }
};

TEST_F(UnlockRulesTest, TheCatchUpStopsAtTheSkinsOnOffer) {
  struct Row {
    int32_t step, bossWins, challengeWins, trailStep, grannyStep;
  };
  // Trails and pedestrians: 3 on offer each; thresholds 3 5 7 12 ... and 3 7 12 25 ...
  const Row rows[] = {{1, 5, 0, 2, 1}, {1, 200, 0, 3, 1}, {1, 4, 7, 1, 2}, {2, 7, 300, 3, 3}, {3, 200, 0, 3, 1}, {1, 0, 0, 1, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "step " << row.step << " boss " << row.bossWins << " challenges " << row.challengeWins);
    ShopSave* shop = ShopSave::Ins();
    shop->TrailUnlockScreen = row.step;
    shop->GrannyUnlockScreen = 1;
    UserProfileData::Ins()->BossWins = row.bossWins;
    ChallengeSave::Ins()->DataNormalChallenge.clear();
    WinNormalChallenges(row.challengeWins);
    ShopController::CheckUnlockTrailAndGranny();
    EXPECT_EQ(shop->TrailUnlockScreen, row.trailStep);
    EXPECT_EQ(shop->GrannyUnlockScreen, row.grannyStep);
  }
  EXPECT_TRUE(Lines("dialog").empty());
}

TEST_F(UnlockRulesTest, AReachedTrailWaitsUntilItIsOwned) {
  UserProfileData::Ins()->BossWins = 5;
  ShopController::CheckUnlockTrailAndGranny();
  EXPECT_TRUE(ShopController::HaveItemCanUnlock(ShopItemType::Trail));
  ShopController::UnlockItem(ShopItemType::Trail, 1, true, "Shop");
  EXPECT_FALSE(ShopController::HaveItemCanUnlock(ShopItemType::Trail));
  // A step past the skins on offer (an older record's) keeps no skin waiting that the shop never shows.
  ShopSave* shop = ShopSave::Ins();
  shop->unlockedTrailIds = {0, 1, 2};
  shop->TrailUnlockScreen = 11;
  EXPECT_FALSE(ShopController::HaveItemCanUnlock(ShopItemType::Trail));
  shop->enviUnlockWaitlist = {3};
  EXPECT_TRUE(ShopController::HaveItemCanUnlock(ShopItemType::Environment));
  EXPECT_FALSE(ShopController::HaveItemCanUnlock(ShopItemType::Car));
}

TEST_F(UnlockRulesTest, AWinReachesTheNextTrailUntilTheLastOnOffer) {
  ShopSave* shop = ShopSave::Ins();
  UserProfileData::Ins()->BossWins = 7;
  shop->TrailUnlockScreen = 2;
  EXPECT_TRUE(ShopController::CheckUnlockTrailByLevelBoss());
  shop->TrailUnlockScreen = 3;
  UserProfileData::Ins()->BossWins = 500;
  EXPECT_FALSE(ShopController::CheckUnlockTrailByLevelBoss());
  WinNormalChallenges(6);
  EXPECT_FALSE(ShopController::CheckUnlockGrannyByNormalChallengeWins());
  WinNormalChallenges(7);  // pedestrian 1 at 7 won normal challenges
  EXPECT_TRUE(ShopController::CheckUnlockGrannyByNormalChallengeWins());
}

TEST_F(UnlockRulesTest, ADailyRewardCarOnANewDayCountsAloneInOneWrite) {
  ShopSave* shop = ShopSave::Ins();
  shop->LastDayOnline = DateTime::FromCivil(2026, 1, 4);
  shop->NumCarsUnlockToday = 3;
  if (!CountWrites()) GTEST_SKIP() << "built without the file seam";
  ASSERT_TRUE(ShopController::UnlockRandomCar("car_reward"));
  EXPECT_EQ(Writes(), 1);
  EXPECT_EQ(shop->NumCarsUnlockToday, 1);
  EXPECT_EQ(shop->LastDayOnline, DateTime::FromCivil(2026, 1, 5));
  ASSERT_EQ(shop->unlockedCarIds.size(), 2u);
  EXPECT_EQ(shop->CarSkinSelected, shop->unlockedCarIds[1]);
  EXPECT_EQ(Lines("skin").front().rfind("skin own Car ", 0), 0u);
}

TEST_F(UnlockRulesTest, NoRandomCarWhenEveryCarIsOwned) {
  ShopSave* shop = ShopSave::Ins();
  shop->unlockedCarIds = {0, 1, 2, 3};
  EXPECT_FALSE(ShopController::UnlockRandomCar("car_gacha"));
  EXPECT_EQ(shop->NumCarsUnlockToday, 0);
}

TEST_F(UnlockRulesTest, AGrantedPedestrianWithoutAShopScreenTakesEffectInOneWrite) {
  if (!CountWrites()) GTEST_SKIP() << "built without the file seam";
  ShopController::UnlockItem(ShopItemType::Granny, 2, true, "PlayScreen");
  EXPECT_EQ(Writes(), 1);
  EXPECT_EQ(ShopSave::Ins()->GrannySkinIdSelected, 2);
  EXPECT_EQ(Lines("event"), (std::vector<std::string>{"event GrannyChange"}));
  ShopController::UnlockItem(ShopItemType::Coin, 2, true, "PlayScreen");
  EXPECT_EQ(Writes(), 1);
}

TEST_F(UnlockRulesTest, AGiftWithEveryGiftBoxEnvironmentListedHasNoEnvironmentToGive) {
  UserProfileData::Ins()->CurrentlevelClassic = 20;  // the first gift target level
  ASSERT_TRUE(ShopController::CheckUnlockEnvi());
  ShopSave* shop = ShopSave::Ins();
  // Listed but none taken yet: the classic gift then pays coins.
  shop->enviUnlockWaitlist = {1, 2, 3, 4, 5};
  EXPECT_TRUE(shop->GetEnvironmentsLocked(EnviUnlockType::GiftBox).empty());
  shop->enviUnlockWaitlist = {1, 2, 4, 5};
  EXPECT_EQ(shop->GetEnvironmentsLocked(EnviUnlockType::GiftBox), (std::vector<int32_t>{3}));
  UserProfileData::Ins()->CurrentlevelClassic = 21;
  EXPECT_FALSE(ShopController::CheckUnlockEnvi());
}

}  // namespace
