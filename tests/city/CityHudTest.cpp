// The city HUD, the income rings and the buy bubbles over the city scene.
#include <gtest/gtest.h>

#include "city/CitySceneFixture.h"
#include "support/TestAds.h"

namespace citytest {
namespace {

using namespace Vexlo;

// These tests press the HUD's collect buttons and the income rings and watch the buy bubbles, all
// on a built city scene. A typical test changes the house records or the profile directly, raises
// an event so that the widgets read them again, and runs a frame or more before it looks. The game
// clock decides when a house is due, while running the engine lets animations, videos and
// scheduled notices proceed.
class CityHudTest : public CitySceneTest {
 protected:
  /// Houses 1 and 2 bought and ready with 40 and 60 coins.
  void TwoReady() {
    // The amounts are written after the purchases, and the event comes last, so the HUD adds up 40
    // and 60 and not the houses' own incomes.
    Own(1);
    Own(2);
    City().FindHouse("1")->CoinToCollect = 40;
    City().FindHouse("2")->CoinToCollect = 60;
    EventDispatch::RaiseEvent("CoinToCollect");
    engine::Driver::Frames(1);
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
};

TEST_F(CityHudTest, CollectAllPaysEveryReadyHouseOnceAndRestartsTheRings) {
  TwoReady();
  ASSERT_TRUE(Shown(Hud()._collectAllCoin));
  EXPECT_EQ(Hud()._txtAllCoin->text(), "100");
  EXPECT_EQ(Hud()._txtAllCoinX2->text(), "200");
  const int32_t before = Profile().Coin;
  Press(Hud()._collectAllCoin.Get());
  EXPECT_EQ(Profile().Coin, before + 100);
  EXPECT_FALSE(Shown(Hud()._collectAllCoin));
  engine::Driver::Frames(2);
  // A ring that had not restarted would still be full; the small margin leaves room for the frames
  // run since the tap.
  for (int id : {1, 2}) EXPECT_LT(House(id).GetRadialProgressBar()->_radialProgessBar->fillAmount(), 0.01f) << id;
}

TEST_F(CityHudTest, TheDoubledCollectionPaysOnlyForAWatchedVideo) {
  struct Case {
    const char* what;
    bool ads, watched;
    int32_t paid;
  };
  // Only the watched video pays, (40 + 60) * 2 = 200. The refused and the closed one must leave
  // the balance as it was.
  for (const Case& c : {Case{"refused: no ads", false, false, 0}, Case{"closed early", true, false, 0},
                        Case{"watched", true, true, 200}}) {
    SCOPED_TRACE(c.what);
    if (c.ads) testsupport::StartTestAds(c.watched);
    TwoReady();
    const int32_t before = Profile().Coin;
    Press(Hud()._collectAllX2Coin.Get());
    // Back is locked and the button disabled by the press itself, in the refused case too, so
    // every outcome has to release them again.
    EXPECT_TRUE(UIMainCity::IsLockBackToGame);
    EXPECT_FALSE(Hud()._collectAllX2Coin->interactable());
    engine::Driver::Seconds(3.0);
    EXPECT_FALSE(UIMainCity::IsLockBackToGame) << "back works again";
    EXPECT_TRUE(Hud()._collectAllCoin->interactable());
    EXPECT_TRUE(Hud()._collectAllX2Coin->interactable());
    EXPECT_EQ(Profile().Coin, before + c.paid);
    if (c.ads) testsupport::StopTestAds();
    // Pay out what is left so the next case starts from two ready houses again.
    if (City().GetAllCoinToCollect() > 0) City().CollectAllCoin(nullptr, 1);
    // One second more than the period, because a house is due only strictly after it.
    MoveClock(HouseData::TIME_TO_COLLECT_COIN + 1);
  }
}

TEST_F(CityHudTest, TheHudsOwnNoticeShowsCollectAllWhenAHouseComesDue) {
  Own(1);
  ASSERT_TRUE(City().FindHouse("1")->CollectCoin());
  // Neither the ring nor a due offer redraw may raise the notice: only the HUD's scheduled one.
  House(1).HideUI(false);
  // The offer redraw is pushed far beyond the time this test runs.
  City().TimeToRefreshDecor = Dravolin::TimeUtils::TotalSecondsUnixTime + 100000.0;
  City().FindHouse("1")->TimeToGetCoin = Dravolin::TimeUtils::TotalSecondsUnixTime + 2.0;
  // Raised after the new due time is written, so that the notice is scheduled for it.
  EventDispatch::RaiseEvent("CollectCoin");
  engine::Driver::Frames(1);
  ASSERT_FALSE(Shown(Hud()._collectAllCoin));
  // The house must be due by the game clock, 3 seconds against 2, before the engine runs long
  // enough for the notice to come.
  MoveClock(3.0);
  engine::Driver::Seconds(3.0);
  EXPECT_TRUE(Shown(Hud()._collectAllCoin));
  for (const std::string& line : Lines("log")) EXPECT_NE(line.rfind("log error", 0), 0u) << line;
}

TEST_F(CityHudTest, AFullRingPulsesStopsUpdatingAndATapRestartsIt) {
  Own(1);
  RadialProgressBar& ring = *House(1).GetRadialProgressBar();
  Press(ring._btnCollect.Get());  // the first income: the period starts now
  engine::Driver::Frames(2);
  EXPECT_LT(ring._radialProgessBar->fillAmount(), 0.01f);
  MoveClock(HouseData::TIME_TO_COLLECT_COIN / 2);
  engine::Driver::Frames(1);
  EXPECT_NEAR(ring._radialProgessBar->fillAmount(), 0.5f, 0.01f);
  // One and a half periods have now passed, yet the fill stops at 1.
  MoveClock(HouseData::TIME_TO_COLLECT_COIN);
  engine::Driver::Frames(1);
  EXPECT_FLOAT_EQ(ring._radialProgessBar->fillAmount(), 1.0f);
  EXPECT_TRUE(ring.seqCDGold.IsActive());
  const int32_t before = Profile().Coin;
  // The tap is made with the camera's zoom flags cleared.
  Cam().zoomingOut = Cam()._zooming = false;
  Press(ring._btnCollect.Get());
  EXPECT_GT(Profile().Coin, before);
  // No frame runs between the tap and this check, so the tap itself must empty the ring and end
  // the pulse.
  EXPECT_FLOAT_EQ(ring._radialProgessBar->fillAmount(), 0.0f);
  EXPECT_FALSE(ring.seqCDGold.IsActive());
}

TEST_F(CityHudTest, TheBuyBubbleShowsWhenThePlotIsAffordableOnEnabling) {
  const int32_t price = Defines().ListHouseData[2].PriceToUnlock;
  UIShowHintBuyHouse& hint = *House(2).uiShowHintBuyHouseBuyHouse();
  for (int32_t coins : {price, price - 1}) {
    SCOPED_TRACE(coins);
    // Hidden first, so that a bubble left from the case before cannot pass for a new one.
    hint.SetVisibleHintBuy(false);
    Profile().Coin = coins;
    // The price is compared when the object is enabled, so changing the balance alone would not
    // do; it is switched off and on again.
    hint.gameObject()->SetActive(false);
    hint.gameObject()->SetActive(true);
    EXPECT_EQ(hint._bgDecor->gameObject()->activeSelf(), coins == price);
  }
}

TEST_F(CityHudTest, DuringTheTutorialNoBubbleNorCollectButtonShows) {
  TwoReady();
  // The button has to be visible beforehand, or its absence below would prove nothing about the
  // tutorial.
  ASSERT_TRUE(Shown(Hud()._collectAllCoin));
  Manager()->GetTutorial()->IsEnabled = true;
  EventDispatch::RaiseEvent("CoinToCollect", "EnableHintBuyHouse");
  EXPECT_FALSE(Shown(Hud()._collectAllCoin));
  EXPECT_FALSE(Shown(Hud()._collectAllX2Coin));
  for (int id : {1, 2}) EXPECT_FALSE(House(id).GetRadialProgressBar()->_popupHintDecor->activeSelf()) << id;
  // House 0 is still unbought, so its plot is the one that could show a buy bubble.
  EXPECT_FALSE(House(0).uiShowHintBuyHouseBuyHouse()->_bgDecor->gameObject()->activeSelf());
}

}  // namespace
}  // namespace citytest
