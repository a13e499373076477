// Taps over the city scene: which flow a press and a release start, the purchases they lead to and
// what those write, and the waiting bubble of a ring tapped early.
#include <gtest/gtest.h>

#include <fstream>

#include "city/CitySceneFixture.h"
#include "engine/Json.h"
#include "game/Layers.h"

namespace citytest {
namespace {

using namespace Vexlo;

// Taps houses and buttons of the running city scene, then checks the camera, the panels, the
// record and the written files. PressRelease queues a press and a release at the houses' places on
// screen, while Press invokes a button's click directly and does nothing if the button is
// inactive. Settle runs between house taps where a flying camera or an open panel would get in the
// way. SavedFile reads a file back from disk: an absent one gives a null value and unreadable text
// a discarded one, so neither throws while it is read.
nlohmann::json SavedFile(const std::string& dir, const std::string& name) {
  std::ifstream in(dir + "/" + name);
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

class CityTapTest : public CitySceneTest {};

TEST_F(CityTapTest, TheSceneHoldsEveryPlotInViewOnItsLayer) {
  EXPECT_EQ(Manager()->ListHouseContainer.size(), Defines().ListHouseData.size());
  for (size_t i = 0; i < Manager()->ListHouseContainer.size(); ++i) {
    HouseContainer& house = House(static_cast<int>(i));
    EXPECT_EQ(house.gameObject()->name(), "House_" + std::to_string(i));
    EXPECT_EQ(house.gameObject()->layer(), Layers::kCityHouse);
    // A decor id serves as an index into this list, so the scene and the definitions must have the
    // same count.
    EXPECT_EQ(house.GetHouseDecorContainer()->_listDecor.size(), Defines().ListHouseData[i].listItem.size());
    ASSERT_NE(house.CanvasCountDownCoin(), nullptr);
    const engine::Vector2 at = ScreenOf(static_cast<int>(i));
    // ScreenOf gives (-1, -1) for a house that has no screen point, which fails this check too.
    EXPECT_TRUE(at.x > 0 && at.x < engine::Screen::width && at.y > 0 && at.y < engine::Screen::height) << i;
  }
  EXPECT_EQ(SceneGameManager::Instance(), nullptr);
}

TEST_F(CityTapTest, APressAndAReleaseChooseTheFlow) {
  Own(1);
  Own(2);
  struct Case {
    const char* what;
    int pressed, released;
    bool buildPanel, upgradePanel;
    int focused;
  };
  // Houses 1 and 2 are bought, 3 and 4 are empty, and the house under the release decides. A press
  // on 1 with a release on 2 only moves the camera, while a release on the empty plot 4 opens the
  // build panel although the press was on 1.
  const Case cases[] = {
      {"same bought house opens its decor panel", 1, 1, false, true, 1},
      {"another bought house only flies to it", 1, 2, false, false, 2},
      {"an empty plot opens the build panel", 3, 3, true, false, 3},
      {"from a bought house onto an empty plot builds there", 1, 4, true, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settle();
    PressRelease(c.pressed, c.released);
    EXPECT_EQ(BuildPanel().IsShowing(), c.buildPanel);
    EXPECT_EQ(UpgradePanel().IsShowing(), c.upgradePanel);
    EXPECT_TRUE(Cam().zoomingToObject || Cam().showingUI);
    EXPECT_EQ(Cam().targetPosition, House(c.focused).transform()->position());
  }
}

TEST_F(CityTapTest, TapsAreDroppedWhileTheCityIsBusy) {
  Manager()->IsInteractable = false;
  PressRelease(3, 3);
  EXPECT_FALSE(BuildPanel().IsShowing());
  // Taps are allowed again, so that the camera flag alone has to stop the next one.
  Manager()->IsInteractable = true;
  Cam().zoomingOut = true;  // the camera is still flying back
  PressRelease(3, 3);
  EXPECT_FALSE(BuildPanel().IsShowing());
}

TEST_F(CityTapTest, APurchaseWithTooFewCoinsChangesNothingAndAPaidOneWritesBothFiles) {
  const int32_t price = Defines().ListHouseData[1].PriceToUnlock;
  Profile().Coin = price - 1;
  Profile().Save();
  PressRelease(1, 1);
  ASSERT_TRUE(BuildPanel().IsShowing());
  Press(BuildPanel()._btnBuildHouse.Get());
  engine::Driver::Frames(2);
  EXPECT_EQ(Profile().Coin, price - 1);
  EXPECT_FALSE(City().IsHouseUnlocked("1"));
  EXPECT_TRUE(BuildPanel().IsShowing());
  EXPECT_TRUE(BuildPanel()._dialogNotEnoughCoin->_dialogTrans->activeInHierarchy());
  // No file, no list and an empty list all count as no house saved.
  EXPECT_FALSE(SavedFile(DataDir(), "CitySaveData").contains("ListHouseData") &&
               !SavedFile(DataDir(), "CitySaveData")["ListHouseData"].empty());

  Profile().Coin = 500;
  Press(BuildPanel()._btnBuildHouse.Get());
  // No frame runs between the click and these checks, so the purchase has to write both files,
  // close the panel and start the flight back within the click.
  EXPECT_EQ(Profile().Coin, 500 - price);
  EXPECT_EQ(SavedFile(DataDir(), "UserProfileData")["Coin"], 500 - price) << "the coins are written with the house";
  EXPECT_EQ(SavedFile(DataDir(), "CitySaveData")["ListHouseData"][0]["HouseId"], "1");
  EXPECT_EQ(House(1).GetCurrentHouseState(), HouseState::Bought);
  EXPECT_FALSE(BuildPanel().IsShowing());
  EXPECT_TRUE(Cam().zoomingOut);
  EXPECT_FALSE(Cam().showingUI);
  EXPECT_EQ(CoinSinks(), (std::vector<std::pair<std::string, int64_t>>{{"building_build", price}}));
}

TEST_F(CityTapTest, AFreeTutorialPurchaseTakesNoCoinAndStillReportsItsSink) {
  // The fixture marks the tutorial as played, so it is started by hand.
  Manager()->GetTutorial()->Init();
  Settle();  // the first step zooms to house 0
  Profile().Coin = 0;
  PressRelease(2, 2);
  EXPECT_FALSE(BuildPanel().IsShowing()) << "the tutorial takes only house 0";
  Settle();
  PressRelease(0, 0);
  ASSERT_TRUE(BuildPanel().IsShowing());
  EXPECT_TRUE(Manager()->IsInTutorial(TutorialCityManager::TutorialFlow::TabToBuild));
  Press(BuildPanel()._btnBuildHouse.Get());
  EXPECT_TRUE(City().IsHouseUnlocked("0"));
  EXPECT_EQ(Profile().Coin, 0);
  // The report carries the normal price although the balance stayed at 0.
  EXPECT_EQ(CoinSinks(), (std::vector<std::pair<std::string, int64_t>>{{"building_build", Defines().ListHouseData[0].PriceToUnlock}}));
  EXPECT_TRUE(Manager()->IsInTutorial(TutorialCityManager::TutorialFlow::ClaimCoin));
}

TEST_F(CityTapTest, ARingTappedEarlyShowsTheWaitingBubbleThenCollectsOnceDue) {
  Own(1);
  RadialProgressBar& ring = *House(1).GetRadialProgressBar();
  Cam().zoomingOut = false;
  const int32_t before = Profile().Coin;
  Press(ring._btnCollect.Get());  // the first income is due at once
  EXPECT_EQ(Profile().Coin, before + Defines().ListHouseData[1].BaseCoinToCollect);
  EXPECT_EQ(Lines("city").back(), "city collect 1 " + std::to_string(Defines().ListHouseData[1].BaseCoinToCollect));

  std::string told;
  House(1).EventNotYetToCollectCoin = [&](const std::string& s) { told = s; };
  MoveClock(600.4);
  Press(ring._btnCollect.Get());
  // The 600.4 s leave a fraction, yet the callback must get a whole number as text. This fits a
  // wait of one hour: 3600 - 600.4 = 2999.6, told as 3000.
  EXPECT_EQ(told, "3000");
  EXPECT_TRUE(ring.textChangeTimeZell->gameObject()->activeSelf());
  // The early tap pays nothing, so only the first income has been added.
  EXPECT_EQ(Profile().Coin, before + Defines().ListHouseData[1].BaseCoinToCollect);
  engine::Driver::Seconds(2.5);
  EXPECT_FALSE(ring.textChangeTimeZell->gameObject()->activeSelf()) << "the bubble hides after its display time";
}

TEST_F(CityTapTest, TheLastDecorOfTheCityFreezesItUntilTheComplimentCloses) {
  for (size_t i = 0; i < Defines().ListHouseData.size(); ++i) {
    const std::string id = std::to_string(i);
    City().UnlockHouse(id);
    const size_t decor = Defines().ListHouseData[i].listItem.size();
    // Everything is unlocked but the last decor of the last house, so that one purchase finishes
    // the city. With 3 houses of 6 decors each, only decor 5 of house 2 would be left.
    for (size_t d = 0; d < decor; ++d)
      if (i + 1 < Defines().ListHouseData.size() || d + 1 < decor) City().UnlockDecorId(id, static_cast<int32_t>(d));
    House(static_cast<int>(i)).LoadHouse(id);
  }
  const int last = static_cast<int>(Defines().ListHouseData.size()) - 1;
  const int32_t lastDecor = static_cast<int32_t>(Defines().ListHouseData.back().listItem.size()) - 1;
  Manager()->PurchaseDecor(&House(last), lastDecor);
  EXPECT_TRUE(City().IsUnlockedAll);
  EXPECT_FALSE(Manager()->IsInteractable);
  EXPECT_FALSE(Manager()->CanDrag);
  engine::Driver::Seconds(1.2);
  auto* compliment = UIDialogController::Instance()->GetDialog<DialogComplimentUnlockCity>(false);
  ASSERT_NE(compliment, nullptr);
  EXPECT_TRUE(compliment->IsShowed());
  compliment->Hide();
  engine::Driver::Seconds(1.0);
  EXPECT_TRUE(Manager()->IsInteractable);
  EXPECT_TRUE(Manager()->CanDrag);
  EXPECT_TRUE(Ui().gameObject()->activeSelf());
}

TEST(CityAnalyticsText, NamesCannotBreakTheKeyValueText) {
  EXPECT_EQ(EscapeAnalyticsValue("House_1"), "House_1");
  // The percent sign is escaped too, so that a name holding the text %3B cannot be read back as a
  // semicolon.
  EXPECT_EQ(EscapeAnalyticsValue("a;b=c%"), "a%3Bb%3Dc%25");
}

}  // namespace
}  // namespace citytest
