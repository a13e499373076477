// The coin counter: it counts up from the old balance an animated gain carries, restarts from a new
// event's old balance, jumps without one, and counts exactly as a dialog's counter does.
#include <gtest/gtest.h>

#include "core/EventDispatch.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "shop/CoinUI.h"
#include "shop/ShopDialogs.h"
#include "support/UiFixture.h"

namespace {

using namespace Vexlo;

class CoinCounterTest : public testsupport::UiFixture {
 protected:
  CoinUI* counter = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterShopDialogs();
    UserProfileData::Ins()->Coin = 150;
    engine::Canvas* canvas = MakeCanvas("Hud");
    engine::GameObject* object = engine::Instantiate(CoinUI::kTemplate, canvas->transform());
    ASSERT_NE(object, nullptr);
    counter = object->GetComponent<CoinUI>();
    ASSERT_NE(counter, nullptr);
  }
  std::string Shown() const { return counter->coinAmountTxt->text(); }
};

TEST_F(CoinCounterTest, AnOldBalanceCountsUpToTheBalanceInHalfASecond) {
  EXPECT_EQ(Shown(), "150");
  EventDispatch::RaiseEventWithData(int32_t{100}, "CoinChange");
  EXPECT_EQ(Shown(), "100");
  engine::Driver::Seconds(0.25);
  const int mid = std::stoi(Shown());
  EXPECT_GT(mid, 100);
  EXPECT_LT(mid, 150);
  engine::Driver::Seconds(0.3);
  EXPECT_EQ(Shown(), "150");
}

TEST_F(CoinCounterTest, ASecondEventRestartsFromItsOldBalance) {
  EventDispatch::RaiseEventWithData(int32_t{100}, "CoinChange");
  engine::Driver::Seconds(0.3);
  EventDispatch::RaiseEventWithData(int32_t{20}, "CoinChange");
  EXPECT_EQ(Shown(), "20");
  engine::Driver::Seconds(0.4);
  EXPECT_LT(std::stoi(Shown()), 150);  // the new count runs its full 0.5 s
  engine::Driver::Seconds(0.2);
  EXPECT_EQ(Shown(), "150");
}

TEST_F(CoinCounterTest, NoPayloadJumpsAndAReplayedGainCountsFromTheOldBalance) {
  UserProfileData::Ins()->Coin = 900;
  EventDispatch::RaiseEvent("CoinChange");
  EXPECT_EQ(Shown(), "900");
  // The replay of a gain credited earlier: the balance ends as it was and the label counts up to it.
  UserProfileData::Ins()->PlayAnimCoin(300);
  EXPECT_EQ(Shown(), "600");
  engine::Driver::Seconds(0.6);
  EXPECT_EQ(Shown(), "900");
  EXPECT_EQ(UserProfileData::Ins()->Coin, 900);
}

TEST_F(CoinCounterTest, AHiddenCounterStopsListeningAndShowsTheBalanceWhenItComesBack) {
  counter->gameObject()->SetActive(false);
  UserProfileData::Ins()->AddCoins(50);
  EXPECT_EQ(Shown(), "150");
  counter->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(), "200");
}

}  // namespace
