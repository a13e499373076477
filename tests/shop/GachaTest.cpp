// The gacha machine: its prize rule, its day of the game clock, and a spin paid exactly once: one
// write for a car, the claim for coins (taken at load when cut off between its writes), and a spin
// cut off by a quit paid at once.
#include <gtest/gtest.h>

#include "core/GameUtils.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/SaveFile.h"
#include "engine/Transcript.h"
#include "engine/WallClock.h"
#include "shop/Gachapon.h"
#include "shop/ShopSave.h"
#include "ShopFixture.h"

namespace shoptest {

using namespace Vexlo;

class GachaTest : public ShopFixture {
 protected:
  static void Restart() {
    engine::Engine::Reset();
    engine::Transcript::Clear();
  }
  static Gachapon* Machine() {
    auto* machine = engine::GameObject::Create("Gachapon")->AddComponent<Gachapon>();
    machine->settings = GachaponSettings::Load();
    return machine;
  }
  static std::optional<ShopSave> Saved() { return engine::SaveFile::LoadRecord<ShopSave>("ShopSave"); }
};

TEST_F(GachaTest, ThePrizeRule) {
  UseCatalogue(4);
  ShopSave* shop = ShopSave::Ins();
  // The first spin pays a car whatever the roll, while a car is left to win.
  shop->IsFirstTimeGacha = true;
  EXPECT_EQ(Gachapon::GetGachaRewardType(99), DailyGiftType::Gift);
  shop->unlockedCarIds = {0, 1, 2, 3};
  EXPECT_EQ(Gachapon::GetGachaRewardType(0), DailyGiftType::CoinRandom);  // all owned: coins, even first
  struct Roll {
    int32_t rnd, chance;
    DailyGiftType prize;
  };
  for (const Roll& r : {Roll{0, 0, DailyGiftType::CoinRandom}, Roll{0, -1, DailyGiftType::CoinRandom},
                        Roll{99, 100, DailyGiftType::Gift}, Roll{29, 30, DailyGiftType::Gift},
                        Roll{30, 30, DailyGiftType::CoinRandom}})
    EXPECT_EQ(Gachapon::PrizeOfRoll(r.rnd, r.chance), r.prize) << r.rnd << " against " << r.chance;
  // The shipped table: 1 of 4 owned is 25 % (row below 30), no car today: a chance of 60.
  shop->unlockedCarIds = {0};
  shop->IsFirstTimeGacha = false;
  EXPECT_EQ(Gachapon::GetGachaRewardType(59), DailyGiftType::Gift);
  EXPECT_EQ(Gachapon::GetGachaRewardType(60), DailyGiftType::CoinRandom);
  // The console's fixed rule.
  EXPECT_EQ(Gachapon::GetGachaRewardType(74, 0), DailyGiftType::Gift);
  EXPECT_EQ(Gachapon::GetGachaRewardType(10, 1), DailyGiftType::CoinRandom);
  EXPECT_EQ(Gachapon::GetGachaRewardType(1, 5), DailyGiftType::Gift);
  EXPECT_EQ(Gachapon::GetGachaRewardType(0, -1), DailyGiftType::CoinRandom);
}

TEST_F(GachaTest, TheGachaDayFollowsTheGameClock) {
  ShopSave* shop = ShopSave::Ins();
  Gachapon::CheckNewDayToResetGacha();  // the stored day is the first day ever
  EXPECT_EQ(shop->LastDayOnline, DateTime::FromCivil(2026, 1, 5));
  struct Row {
    const char* what;
    double advance;  // seconds of wall clock from 10:00
    double cheat;    // the profile's CheatTime, seconds
    bool newDay;
  };
  for (const Row& r : {Row{"same day", 13 * 3600.0, 0, false}, Row{"next day", 15 * 3600.0, 0, true},
                       Row{"a year later", 365 * 86400.0, 0, true}, Row{"a CheatTime offset", 0, 86400.0, true}}) {
    UserProfileData::Ins()->CheatTime = TimeSpan::FromSeconds(0);
    Gachapon::CheckNewDayToResetGacha();
    const DateTime shown = GameUtils::CurrentTime();
    shop->NumCarsUnlockToday = 2;
    engine::WallClock::Advance(r.advance);
    UserProfileData::Ins()->CheatTime = TimeSpan::FromSeconds(r.cheat);
    EXPECT_EQ(Gachapon::IsShownToday(shown), !r.newDay) << r.what;
    Gachapon::CheckNewDayToResetGacha();
    EXPECT_EQ(shop->NumCarsUnlockToday, r.newDay ? 0 : 2) << r.what;
    EXPECT_EQ(shop->LastDayOnline, GameUtils::CurrentTime().Date()) << r.what;
    engine::WallClock::Advance(-r.advance);
  }
}

TEST_F(GachaTest, ACarPrizeIsOneWriteOfTicketCarSelectionCountAndSpin) {
  UseCatalogue(4);
  const bool counting = CountWrites();
  ShopSave* shop = ShopSave::Ins();
  Gachapon::PaySpin(50, false, shop->GachaSpins);  // the first spin: a car
  if (counting) {
    EXPECT_EQ(Writes(), 1);
  }
  const std::optional<ShopSave> saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GachaTickets, 0);
  EXPECT_EQ(saved->unlockedCarIds.size(), 2u);
  EXPECT_EQ(saved->CarSkinSelected, saved->unlockedCarIds.back());
  EXPECT_EQ(saved->NumCarsUnlockToday, 1);
  EXPECT_EQ(saved->GachaSpins, 1);
  EXPECT_FALSE(saved->IsFirstTimeGacha);
  const auto gacha = Lines("gacha");
  ASSERT_EQ(gacha.size(), 1u);
  EXPECT_EQ(gacha[0], "gacha prize car " + std::to_string(saved->CarSkinSelected));
  // The same spin again pays nothing.
  Gachapon::PaySpin(50, false, 0);
  EXPECT_EQ(ShopSave::Ins()->unlockedCarIds.size(), 2u);
}

TEST_F(GachaTest, AVideoSpinKeepsTheTicketsAndPaysIntoOneRecord) {
  UseCatalogue(4);
  ShopSave* shop = ShopSave::Ins();
  shop->unlockedCarIds = {0, 1, 2, 3};  // coins
  const int32_t coins = UserProfileData::Ins()->Coin;
  Gachapon::PaySpin(0, true, shop->GachaSpins);
  const int32_t won = UserProfileData::Ins()->Coin - coins;
  EXPECT_GE(won, Gachapon::kCoinsMin);
  EXPECT_LT(won, Gachapon::kCoinsEnd);
  EXPECT_EQ(shop->GachaTickets, 1);
  EXPECT_TRUE(UserProfileData::Ins()->claimLedger.paid.empty());
  EXPECT_EQ(engine::SaveFile::LoadRecord<UserProfileData>("UserProfileData")->Coin, coins + won);
}

TEST_F(GachaTest, ACoinClaimHeldByTheProfileSpendsItsTicketAtLoadAndPaysNothing) {
  UseCatalogue(4);
  ShopSave* shop = ShopSave::Ins();
  shop->unlockedCarIds = {0, 1, 2, 3};
  shop->Save();
  // The profile's write of the claim reached the disk; the shop record's did not.
  UserProfileData* profile = UserProfileData::Ins();
  ASSERT_TRUE(profile->Pay("gacha:0", [](UserProfileData& p) { p.AddCoins(55, false); }, "ShopSave gacha 1"));
  const int32_t coins = profile->Coin;
  Restart();
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 0);
  EXPECT_EQ(ShopSave::Ins()->GachaSpins, 1);
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins);
  EXPECT_TRUE(Lines("coins").empty());
  EXPECT_EQ(Saved()->GachaTickets, 0);
  // The spin the player retries is counted: nothing more.
  Gachapon::PaySpin(0, false, 0);
  EXPECT_EQ(UserProfileData::Ins()->Coin, coins);
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 0);
}

TEST_F(GachaTest, AQuitOneSecondIntoASpinWritesPrizeAndTicket) {
  UseCatalogue(4);
  Gachapon* machine = Machine();
  bool completed = false;
  machine->Gacha(false, [&completed] { completed = true; });
  EXPECT_EQ(Lines("gacha"), (std::vector<std::string>{"gacha spin ticket"}));
  engine::Driver::Seconds(1.0);
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 1);
  machine->OnApplicationQuit();
  EXPECT_TRUE(completed);
  const std::optional<ShopSave> saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GachaTickets, 0);
  EXPECT_EQ(saved->unlockedCarIds.size(), 2u);
  // Nothing is left to pay when the machine goes away afterwards.
  engine::DestroyImmediate(machine->gameObject());
  EXPECT_EQ(ShopSave::Ins()->unlockedCarIds.size(), 2u);
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 0);
}

TEST_F(GachaTest, TheTicketFallsOnlyWhenTheBallHasShown) {
  UseCatalogue(4);
  ShopSave::Ins()->GachaTickets = 2;
  Gachapon* machine = Machine();
  machine->Gacha(false, nullptr);
  engine::Driver::Seconds(3.6);
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 2);
  EXPECT_TRUE(machine->Pending());
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(ShopSave::Ins()->GachaTickets, 1);
  EXPECT_FALSE(machine->Pending());
}

}  // namespace shoptest
