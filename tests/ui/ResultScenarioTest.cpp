// The result dialogs in the booted game, driven like a player: a bus-out win claimed by tapping its
// button pays once and goes home; a road-grid classic win with nothing queued goes straight on to
// the next classic level in the same scene.
#include <gtest/gtest.h>

#include "app/AppTest.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/SaveFile.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "game/GameController.h"
#include "roadgrid/GameQZManager.h"
#include "shop/ShopSave.h"
#include "ui/UIDialogController.h"
#include "ui/WinDialog.h"

namespace resulttest {
namespace {

using namespace Vexlo;

// Object paths from the root of the dialogs, as Driver::Tap() expects them. Renaming or moving an
// object on the way breaks the tap. The bus-out win is claimed through the button in
// bossModeGroup, and the classic win through continueButton.
constexpr const char* kBossClaim = "UIDialogController/Dialogs/WinDialog/panel/bossModeGroup/bossClaimButton";
constexpr const char* kContinue = "UIDialogController/Dialogs/WinDialog/panel/continueButton";

class ResultScenarioTest : public apptest::AppTest {
 protected:
  // The resolution and scenes are set up before the load, and nine seconds of frames then carry
  // the game through its launch, so each test starts in a running game.
  void SetUp() override {
    AppTest::SetUp();
    engine::Screen::SetResolution(1000, 2000);
    RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
    engine::Driver::Seconds(9);
  }
  static int Count(const std::string& line) {
    int n = 0;
    for (const std::string& l : TranscriptKinds()) n += l == line;
    return n;
  }
  // For lines that may carry more text after the part of interest; Count() needs the whole line to
  // match.
  static int CountPrefix(const std::string& prefix) {
    int n = 0;
    for (const std::string& l : TranscriptKinds()) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  // Reads the record on disk and not the live profile, so a payment counts only once it has been
  // saved. Without a record it gives -1, which the test rejects before using the number.
  static int SavedCoins() {
    auto saved = engine::SaveFile::LoadRecord<UserProfileData>("UserProfileData");
    return saved ? saved->Coin : -1;
  }
  std::vector<std::string> CoinSourcePlacements() const {
    std::vector<std::string> out;
    for (auto& e : Events("analytics"))
      if (e["event"] == "coin_sources") out.push_back(e["params"]["placement"]);
    return out;
  }
};

TEST_F(ResultScenarioTest, ABusOutWinClaimedByItsButtonPaysOnceAndGoesHome) {
  ASSERT_EQ(SceneGameManager::Instance()->CurrentSceneEnum, SceneEnum::GamePlayBO);
  ASSERT_NE(GameBusOutManager::Ins(), nullptr);
  const int before = SavedCoins();
  ASSERT_GE(before, 0);
  // The level is ended by a direct call. From here on the test touches the game only by tapping.
  GameBusOutManager::Ins()->FinishLevel();
  engine::Driver::Seconds(3);
  ASSERT_EQ(Count("dialog show WinDialog"), 1);
  const int easy = GameConfig::GetFreeTheBusModeConfig().CoinEasy;
  ASSERT_TRUE(engine::Driver::Tap(kBossClaim));
  engine::Driver::Seconds(1);
  engine::Driver::Tap(kBossClaim);  // a second tap does nothing
  engine::Driver::Seconds(5);
  // The balance rises by exactly one reward; a second payment from the second tap would make it
  // twice CoinEasy. The single placement below checks the same in the analytics.
  EXPECT_EQ(SavedCoins(), before + easy);
  EXPECT_EQ(CoinSourcePlacements(), std::vector<std::string>{"busout_claim"});
  EXPECT_EQ(Count("dialog hide WinDialog"), 1);
  EXPECT_GE(Count("dialog show DialogMainMenu"), 1);
  const auto lines = TranscriptKinds();
  // The search for the home screen starts at the hide, so a menu shown earlier does not count. If
  // the hide is absent, the search covers nothing and the check fails.
  const auto hide = std::find(lines.begin(), lines.end(), "dialog hide WinDialog");
  EXPECT_NE(std::find(hide, lines.end(), "dialog show DialogMainMenu"), lines.end());
}

TEST_F(ResultScenarioTest, AClassicRoadGridWinWithNothingQueuedStartsTheNextLevelInTheSameScene) {
  UserProfileData* profile = UserProfileData::Ins();
  // The records are set before the level starts so that the win finds nothing due: a low classic
  // level, the first bus-out level and no gacha ticket. Anything queued would send the player
  // home.
  profile->CurrentlevelClassic = profile->CurrentLevelNormal = 2;
  profile->CurrentBusOutLevel = 1;
  profile->IsTutorialBusOutLevel1 = true;
  ShopSave::Ins()->GachaTickets = 0;
  SceneGameManager::Instance()->GoToGameplay(EGameMode::Classic, false);
  engine::Driver::Seconds(6);
  ASSERT_EQ(SceneGameManager::Instance()->CurrentSceneEnum, SceneEnum::GamePlayQZ);
  ASSERT_NE(GameQZManager::Ins(), nullptr);
  // Cleared once the level is running, so the counts below cover only the win and what follows it,
  // not the launch or the change of scene.
  engine::Transcript::Clear();
  GameQZManager::Ins()->FinishLevel();
  engine::Driver::Seconds(6);
  ASSERT_EQ(Count("dialog show WinDialog"), 1);
  ASSERT_TRUE(engine::Driver::Tap(kContinue));
  engine::Driver::Seconds(4);
  // Level 2 was won, so the next start must be level 3. With no unload of the scene and no main
  // menu shown, it began in place.
  EXPECT_EQ(Count("level start Classic 3"), 1);
  EXPECT_EQ(CountPrefix("scene unload GamePlayQZ"), 0);
  EXPECT_EQ(Count("dialog show DialogMainMenu"), 0);
  EXPECT_EQ(SceneGameManager::Instance()->CurrentSceneEnum, SceneEnum::GamePlayQZ);
}

}  // namespace
}  // namespace resulttest
