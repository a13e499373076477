// The gacha's daily reset of the cars won today, by the local calendar day.
#include <gtest/gtest.h>

#include "engine/WallClock.h"
#include "shop/Gachapon.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"

namespace {

using namespace Vexlo;

class GachaponTest : public testsupport::EngineTest {};

TEST_F(GachaponTest, ResetsTheCarsWonTodayOncePerLocalDay) {
  ShopSave* shop = ShopSave::Ins();
  shop->NumCarsUnlockToday = 2;
  Gachapon::CheckNewDayToResetGacha();  // the stored day is the first day ever
  EXPECT_EQ(shop->NumCarsUnlockToday, 0);
  EXPECT_EQ(shop->LastDayOnline, DateTime::FromCivil(2026, 1, 5));

  shop->NumCarsUnlockToday = 1;
  engine::WallClock::Advance(13 * 3600.0);  // 23:00, the same day
  Gachapon::CheckNewDayToResetGacha();
  EXPECT_EQ(shop->NumCarsUnlockToday, 1);

  engine::WallClock::Advance(2 * 3600.0);  // 01:00 the next day
  Gachapon::CheckNewDayToResetGacha();
  EXPECT_EQ(shop->NumCarsUnlockToday, 0);
  EXPECT_EQ(shop->LastDayOnline, DateTime::FromCivil(2026, 1, 6));
}

}  // namespace
