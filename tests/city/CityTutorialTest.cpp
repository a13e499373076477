// The first-visit city tutorial over the shipped city scene: the six steps walked by a player
// without coins, the reports it ignores, and the visits on which it must not run.
#include <gtest/gtest.h>

#include <algorithm>

#include "city/CitySceneFixture.h"
#include "ui/TutorialPointers.h"

namespace citytest {
namespace {

using namespace Vexlo;
using Flow = TutorialCityManager::TutorialFlow;

// Walks the city tutorial as a new player and checks which step is current, which hands and
// buttons are active, and what is bought and reported. FirstVisit returns true, so the base SetUp
// enters the scene with the tutorial not yet played and it starts there; the tests then move it on
// with house taps and button presses, and Wait lets the camera finish between steps. A derived
// suite buys house 0 in BeforeEnter, so that the same entry skips the tutorial instead.
class CityTutorialTest : public CitySceneTest {
 protected:
  bool FirstVisit() const override { return true; }
  void SetUp() override {
    CitySceneTest::SetUp();
    // Has to follow the base SetUp, which gives 500 coins; at 0, a step that is not free would
    // stop the walk.
    Profile().Coin = 0;
  }
  static TutorialCityManager& Tutorial() { return *Manager()->GetTutorial(); }
  static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  static engine::GameObject* CollectHand() { return House(0).GetRadialProgressBar()->_tutorialCollectHand.Get(); }
  // Null unless the panel shows exactly one cell, so a second offer fails the test as well.
  static DecorItem* OnlyCell() {
    const auto cells = UpgradePanel().Cells();
    return cells.size() == 1 ? cells.front() : nullptr;
  }
  /// Waits out the camera's zoom, as a player would before the next tap.
  static void Wait() { engine::Driver::Seconds(2.0); }
};

TEST_F(CityTutorialTest, APlayerWithoutCoinsWalksTheSixStepsOnHouseZeroForFree) {
  const HouseDataSO& house0 = *Defines().GetHouseData("0");
  EXPECT_TRUE(Profile().IsPlayedTutorialCity) << "marked when it starts";
  ASSERT_TRUE(Tutorial().IsInTutorial(Flow::SelectBuildHouse));
  EXPECT_FALSE(Hud()._btnBack->IsInteractable());
  EXPECT_TRUE(Active(House(0)._tutorialBuildHand));
  auto* dialog = UIDialogController::Instance()->GetDialog<TutorialDialog>(false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShowed());
  Wait();

  PressRelease(0, 0);
  ASSERT_TRUE(BuildPanel().IsShowing());
  EXPECT_TRUE(Tutorial().IsInTutorial(Flow::TabToBuild));
  EXPECT_FALSE(Active(House(0)._tutorialBuildHand));
  EXPECT_TRUE(BuildPanel()._contentBuy[1]->activeSelf()) << "the free content";
  // The result of Press is left unchecked: whether the button is locked or its click has no
  // effect, the panel must stay open.
  Press(BuildPanel()._btnBack.Get());
  EXPECT_TRUE(BuildPanel().IsShowing()) << "its back button is ignored";

  ASSERT_TRUE(Press(BuildPanel()._btnBuildHouse.Get()));
  EXPECT_NE(City().FindHouse("0"), nullptr);
  EXPECT_EQ(Profile().Coin, 0);
  EXPECT_TRUE(Tutorial().IsInTutorial(Flow::ClaimCoin));
  EXPECT_TRUE(CollectHand()->activeInHierarchy());
  Wait();

  ASSERT_TRUE(Press(House(0).GetRadialProgressBar()->_btnCollect.Get()));
  EXPECT_EQ(Profile().Coin, house0.BaseCoinToCollect) << "the first income is due at once";
  EXPECT_TRUE(Tutorial().IsInTutorial(Flow::WaitCoinFly));
  EXPECT_FALSE(CollectHand()->activeInHierarchy());
  Press(Hud()._btnBack.Get());
  // The step ends by time: it still holds 1.9 s after the taps and is over at 2.1 s, and the press
  // on the back button must not cut it short.
  engine::Driver::Seconds(1.9);
  EXPECT_TRUE(Tutorial().IsInTutorial(Flow::WaitCoinFly)) << "whatever the player does";
  engine::Driver::Seconds(0.2);
  EXPECT_TRUE(Tutorial().IsInTutorial(Flow::OpenDecorInterface));
  EXPECT_TRUE(Active(House(0)._tutorialSelectHand));

  PressRelease(0, 0);
  ASSERT_TRUE(UpgradePanel().IsShowing());
  EXPECT_TRUE(Tutorial().IsInTutorial(Flow::BuyDecor));
  EXPECT_FALSE(Active(House(0)._tutorialSelectHand));
  DecorItem* cell = OnlyCell();
  ASSERT_NE(cell, nullptr) << "a single offer";
  EXPECT_EQ(cell->_itemId, TutorialCityManager::DECOR_FORCE_UPGRADE);
  Press(UpgradePanel()._btnCancel.Get());
  EXPECT_TRUE(UpgradePanel().IsShowing()) << "cancel is ignored";

  ASSERT_TRUE(Press(cell->_btnBuyItem.Get()));
  engine::Driver::Frames(2);
  EXPECT_TRUE(City().FindHouse("0")->IsDecorUnlocked(TutorialCityManager::DECOR_FORCE_UPGRADE));
  EXPECT_EQ(Profile().Coin, house0.BaseCoinToCollect) << "decor 5 is free";
  EXPECT_FALSE(Tutorial().IsEnabled);
  EXPECT_TRUE(Tutorial().IsDone());
  EXPECT_TRUE(Hud()._btnBack->IsInteractable());
  EXPECT_FALSE(BuildPanel()._contentBuy[1]->activeSelf());

  std::vector<std::string> steps;
  // The "city" lines also include others, such as those of a collection, so only the tutorial's
  // are kept; rfind from position 0 matches at the start of a line alone. Comparing the whole list
  // then proves the order and that no step is reported twice.
  for (const std::string& line : Lines("city"))
    if (line.rfind("city tutorial ", 0) == 0) steps.push_back(line);
  EXPECT_EQ(steps, (std::vector<std::string>{"city tutorial SelectBuildHouse", "city tutorial TabToBuild",
                                             "city tutorial ClaimCoin", "city tutorial WaitCoinFly",
                                             "city tutorial OpenDecorInterface", "city tutorial BuyDecor",
                                             "city tutorial done"}));
  // The free purchases still report what they would have cost.
  const auto sinks = CoinSinks();
  const int32_t decorPrice = house0.GetDecorData(TutorialCityManager::DECOR_FORCE_UPGRADE)->itemPrice;
  EXPECT_NE(std::find(sinks.begin(), sinks.end(), std::pair<std::string, int64_t>{"building_build", house0.PriceToUnlock}), sinks.end());
  EXPECT_NE(std::find(sinks.begin(), sinks.end(), std::pair<std::string, int64_t>{"building_upgrade", decorPrice}), sinks.end());
}

TEST_F(CityTutorialTest, ReportsOfAnotherStepAndTapsOutsideTheStepAreIgnored) {
  // These are the five steps that are not current, and None. Reporting one of them as done must
  // not move the tutorial on, and checking after each report shows which one did.
  for (Flow other : {Flow::TabToBuild, Flow::ClaimCoin, Flow::WaitCoinFly, Flow::OpenDecorInterface, Flow::BuyDecor, Flow::None}) {
    Manager()->CheckDoneTutorial(other);
    EXPECT_TRUE(Tutorial().IsInTutorial(Flow::SelectBuildHouse)) << static_cast<int>(other);
  }
  Wait();
  PressRelease(1, 1);
  EXPECT_FALSE(BuildPanel().IsShowing()) << "only house 0 can be built";
  EXPECT_FALSE(Hud()._collectAllCoin->gameObject()->activeSelf());
}

class CityTutorialSkipTest : public CityTutorialTest {
 protected:
  // The purchase falls after the scene is loaded and before it is entered, because the tutorial
  // finds out at entry whether it can run.
  void BeforeEnter() override { Own(0); }
};

TEST_F(CityTutorialSkipTest, WithHouseZeroBoughtTheTutorialIsSkippedAndEveryControlWorks) {
  EXPECT_FALSE(Tutorial().IsEnabled);
  // A skipped tutorial is marked as played too, so a later visit does not try it again.
  EXPECT_TRUE(Profile().IsPlayedTutorialCity);
  const auto warnings = Lines("log");
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "log warn [TutorialCityManager] first-visit tutorial skipped: house 0 is bought already"),
            warnings.end());
  EXPECT_TRUE(Lines("city tutorial").empty());
  EXPECT_TRUE(Hud()._btnBack->IsInteractable());
  Profile().Coin = 500000;
  // The coins were set straight in the profile, so the event is raised by hand to announce the new
  // balance before the tap.
  EventDispatch::RaiseEvent("CoinChange");
  engine::Driver::Frames(1);
  PressRelease(1, 1);
  ASSERT_TRUE(BuildPanel().IsShowing()) << "any house can be built";
  Press(BuildPanel()._btnBack.Get());
  EXPECT_FALSE(BuildPanel().IsShowing()) << "and its panel closed";
}

TEST_F(CityTutorialSkipTest, ATutorialIsOnlyRunWhereItCanFinish) {
  EXPECT_EQ(TutorialCityManager::CannotRun(*Manager()), "house 0 is bought already");
  // House 0 leaves the record and its plot is set to empty, after which nothing speaks against the
  // tutorial: an empty text means that it can run.
  City().ListHouseData.clear();
  House(0).SetState(HouseState::Empty);
  EXPECT_EQ(TutorialCityManager::CannotRun(*Manager()), "");
  // Cut to 5 entries, the list ends at index 4, so decor 5 is missing.
  House(0).GetHouseDecorContainer()->_listDecor.resize(TutorialCityManager::DECOR_FORCE_UPGRADE);
  EXPECT_EQ(TutorialCityManager::CannotRun(*Manager()), "house 0 has no decor 5");
}

// Uses the base suite itself, whose FirstVisit is false, so the profile has the tutorial as played
// before the scene is entered.
TEST_F(CitySceneTest, ASecondVisitShowsNoTutorial) {
  EXPECT_FALSE(Manager()->IsInTutorial());
  EXPECT_TRUE(Lines("city tutorial").empty());
  EXPECT_TRUE(Hud()._btnBack->IsInteractable());
}

}  // namespace
}  // namespace citytest
