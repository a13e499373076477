// When a find level is offered: the find-car rule names classic levels, a boss due at the same
// level comes first, the offer advances the find counter once per classic level and a win keeps it.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameConfig.h"
#include "core/VariantSwitches.h"
#include "support/RemoteValues.h"
#include "swipeboard/GameControllerFindCar.h"
#include "ui/DialogMainMenu.h"
#include "ui/ResultFixture.h"

namespace findcaroffertest {

// The find-car variant is switched on only by the developer switches.
#ifdef VEXLO_DEV_TOOLS

using namespace Vexlo;

// The rule of tests/swipeboard/data/find-on.json, which the headless check plays with.
const nlohmann::json kFindOn = {{"FindLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 4}, {"RepeatRate", 5}}}};

class FindCarOfferTest : public resulttest::ResultFixture {
 protected:
  void SetUp() override {
    ResultFixture::SetUp();
    VariantSwitches::Reset();
    ASSERT_TRUE(VariantSwitches::TurnOn("findcar"));
  }
  void TearDown() override {
    VariantSwitches::Reset();
    ResultFixture::TearDown();
  }
  void Remote(nlohmann::json values) { testsupport::StartRemoteConfig(values, DataDir()); }
  static std::vector<int32_t> FindLevels(int32_t to) {
    std::vector<int32_t> out;
    for (int32_t level = 0; level <= to; ++level)
      if (GameConfig::IsShowFindCarMode(level)) out.push_back(level);
    return out;
  }
  /// Classic level with no boss due there.
  void AtClassic(int32_t level) {
    profile->CurrentlevelClassic = level;
    profile->LastLevelClassicCompletedBossMode = level;
    profile->IsPlayedCurrentBonusLevel = false;
  }
};

TEST_F(FindCarOfferTest, TheRuleNamesItsLevelsOnlyWithTheSwitchOn) {
  Remote(kFindOn);
  EXPECT_EQ(FindLevels(15), (std::vector<int32_t>{4, 9, 14}));
  Remote({{"FindLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 0}, {"RepeatRate", 5}}}});
  const std::vector<int32_t> byDefault = FindLevels(60);  // an invalid remote rule: the default
  Remote({});
  EXPECT_EQ(FindLevels(60), byDefault);
  VariantSwitches::Reset();
  Remote(kFindOn);
  EXPECT_TRUE(FindLevels(15).empty()) << "the switch is off";
}

TEST_F(FindCarOfferTest, TheOfferAdvancesTheCounterOncePerClassicLevelAndAWinKeepsIt) {
  Remote(kFindOn);
  AtClassic(4);
  profile->CurrentLevelFindCar = -1;
  ASSERT_EQ(GameConfig::GetNextGameMode(), EGameMode::FindCar);
  auto* offer = dialogs->ShowDialog<FindCarDialog>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(profile->CurrentLevelFindCar, 0);
  ASSERT_TRUE(offer->_txtLevel);
  EXPECT_EQ(offer->_txtLevel->text(), "Find Level 1");
  EXPECT_TRUE(profile->IsPlayedCurrentBonusLevel);
  EXPECT_EQ(GameConfig::GetNextGameMode(), EGameMode::Classic) << "one find level per classic level";
  offer->Show();  // shown again at the same classic level
  EXPECT_EQ(profile->CurrentLevelFindCar, 0);

  GameController::SetGameMode(EGameMode::FindCar);
  game->LevelUp();
  EXPECT_EQ(profile->CurrentLevelFindCar, 0) << "the win keeps the counter";
  AtClassic(9);
  EXPECT_EQ(GameConfig::GetNextGameMode(), EGameMode::FindCar);
}

TEST_F(FindCarOfferTest, PlayFromTheQueueLeavesHomeWithoutHomeTakingOverWhenTheQueueRunsEmpty) {
  Remote(kFindOn);
  AtClassic(4);
  // The home screen waits for its queue to run empty, as it does when it opens with pop-ups queued.
  auto* home = dialogs->GetDialog<DialogMainMenu>(true);
  ASSERT_NE(home, nullptr);
  int homeTookOver = 0;
  home->endStackToken = dialogs->ActionOnEndStackDialog.AddListener([&homeTookOver] { ++homeTookOver; });
  dialogs->AddToStack<FindCarDialog>();
  dialogs->ShowDialogsInStack();
  auto* offer = dialogs->GetDialog<FindCarDialog>(false);
  ASSERT_NE(offer, nullptr);
  // The buttons answer once the show sequence has brought them in.
  ASSERT_TRUE(RunUntil([offer] { return !offer->_btnPlay->interactable(); }));
  ASSERT_TRUE(RunUntil([offer] { return offer->_btnPlay->interactable(); }));
  offer->_btnPlay->onClick.Invoke();
  ASSERT_TRUE(RunUntil([offer] { return !offer->IsShowed(); }));
  RunFrames(5);
  EXPECT_EQ(homeTookOver, 0) << "the queue ran empty on the way to the find level";
  EXPECT_EQ(home->endStackToken, 0);
  EXPECT_EQ(Named("FindPlay").size(), 1u);
}

TEST_F(FindCarOfferTest, ABossDueAtTheSameLevelComesFirst) {
  Remote({{"FindLevelRule", kFindOn["FindLevelRule"]},
          {"HardLevelRule", {{"IsEnable", true}, {"FirstLevelAppear", 4}, {"RepeatRate", 7}}}});
  AtClassic(4);
  profile->LastLevelClassicCompletedBossMode = 0;
  EXPECT_EQ(GameConfig::GetNextGameMode(), EGameMode::Boss);
}

#endif

}  // namespace findcaroffertest
