// The HUD's developer panel: built only when asked for, its toggle, and the command table in its
// order (substring rows before equality rows, numbers beyond 32 bits ignored).
#include <gtest/gtest.h>

#ifdef VEXLO_DEV_TOOLS
#include <algorithm>

#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "game/GameController.h"
#include "roadgrid/GameQZManager.h"
#include "support/UiFixture.h"
#include "app/GameScenes.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;

// Types commands into the panel's input field, presses its button and reads the effect from the
// profile, the board and the transcript. Dialogs and the HUD template are registered before
// anything is created from them. The profile is shared by the commands of one test, so each
// command starts from what the last one left.
class CheatPanelTest : public testsupport::UiFixture {
 protected:
  GameUIController* hud = nullptr;
  UserProfileData* profile = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    UIDialogController::CreateManagerObject();
    GameUIController::RegisterTemplate();
    engine::GameObject::Create("Game")->AddComponent<GameController>();
    hud = engine::Instantiate(GameUIController::kTemplateName)->GetComponent<GameUIController>();
    profile = UserProfileData::Ins();
    engine::Driver::Frames(2);
  }
  // Goes through the field and the button's click event, so the real command table decides. Two
  // frames let the effects play out before a test looks.
  void Run(const std::string& command) {
    hud->_inputFieldCheatLevelClassic->SetText(command);
    hud->_btnGoLevelClaasicCheat->onClick.Invoke();
    engine::Driver::Frames(2);
  }
  static std::vector<std::string> Lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& k : TranscriptKinds())
      if (k.rfind(prefix, 0) == 0) out.push_back(k);
    return out;
  }
};

TEST_F(CheatPanelTest, OnlyAHudBuiltWithThePanelHasItAndItsToggleOpensAndClosesIt) {
  // Builds its own root each time and destroys it at once, so the HUD from SetUp is not involved.
  for (bool with : {false, true}) {
    engine::GameObject* root = GameUIController::Build(nullptr, with);
    EXPECT_EQ(root->transform()->Find("_holderCheat") != nullptr, with);
    EXPECT_EQ(root->transform()->Find("_btnEnableCheat") != nullptr, with);
    engine::DestroyImmediate(root);
  }
  EXPECT_FALSE(hud->_holderCheat->activeSelf());
  hud->_btnEnableCheat->onClick.Invoke();
  EXPECT_TRUE(hud->_holderCheat->activeSelf());
  hud->_btnEnableCheat->onClick.Invoke();
  EXPECT_FALSE(hud->_holderCheat->activeSelf());
}

TEST_F(CheatPanelTest, LevelJumpsFollowTheTableOrder) {
  struct Case {
    const char* command;
    int classic, busOut;  // stored levels afterwards, from 0
  };
  // classic 4 -> "classic" starts the level after it; "boss" is the bus-out row.
  const Case cases[] = {{"classic", 5, 0}, {"bo7", 5, 6}, {"boss", 5, 7}, {"12", 11, 7}, {"99999999999", 11, 7},
                        {"config", 11, 7}, {"classic99999999999", 11, 7}};
  profile->CurrentlevelClassic = 4;
  profile->CurrentBusOutLevel = 0;
  // The rows build on each other. From 4, "classic" gives 5; "bo7" stores 6, counted from 0;
  // "boss" adds one for 7; "12" stores 11. The last three leave both numbers alone.
  for (const Case& c : cases) {
    Run(c.command);
    EXPECT_EQ(profile->CurrentlevelClassic, c.classic) << c.command;
    EXPECT_EQ(profile->CurrentBusOutLevel, c.busOut) << c.command;
  }
  // The plain number "12" sets the normal level together with the classic one.
  EXPECT_EQ(profile->CurrentLevelNormal, 11);
  EXPECT_EQ(Lines("level replay").size(), 2u);  // bo7 and boss replay the level
  EXPECT_NE(GameController::Session().GameMode, EGameMode::FindCar);  // "config" never reaches "fi"
  EXPECT_TRUE(Lines("notice").empty());
}

TEST_F(CheatPanelTest, CoinsNeverGoBelowZeroAndTheNoticeShowsTheNumberGiven) {
  profile->Coin = 30;
  // 30 - 50 would be -20, so the balance stops at 0, while the notice still reports the -50 that
  // was typed.
  Run("coin-50");
  EXPECT_EQ(profile->Coin, 0);
  Run("ftecskip coin 7");  // the diagnostic only logs, then the rows below still apply
  EXPECT_EQ(profile->Coin, 7);
  // A number too large for 32 bits changes nothing and gives no notice, so two notices remain in
  // the list below.
  Run("coin99999999999");
  EXPECT_EQ(profile->Coin, 7);
  EXPECT_EQ(Lines("notice"), (std::vector<std::string>{"notice \"-50 coin(s) added! ^^\"", "notice \"7 coin(s) added! ^^\""}));
}

TEST_F(CheatPanelTest, HouseRowsClearTheInputAndNoticeTheirUnlock) {
  Run("house");
  EXPECT_EQ(hud->_inputFieldCheatLevelClassic->text(), "");
  // Though "house1" contains "house", it has its own row and unlocks less; the two notices tell
  // them apart.
  Run("house1");
  EXPECT_EQ(hud->_inputFieldCheatLevelClassic->text(), "");
  EXPECT_EQ(Lines("notice"), (std::vector<std::string>{"notice \"Cheat unlock all success!!\"",
                                                        "notice \"Unlocked all expect the last decor!!\""}));
}

TEST_F(CheatPanelTest, GiftInAnyCaseWinsTheLevelWhoseStepCompletesTheGift) {
  for (const char* command : {"gift", "GIFT"}) {
    auto* board = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
    GameController::Session().GameMode = EGameMode::Classic;
    profile->giftProgress = 0;
    // Read afresh for each command, because the win before it has already raised the count.
    const int32_t gifts = profile->NumGiftReceived;
    Run(command);
    EXPECT_EQ(board->GetGameState(), GameQZManager::GameState::Win) << command;
    // One win takes the gift from no progress to received, and the progress then starts again at
    // 0.
    EXPECT_EQ(profile->NumGiftReceived, gifts + 1) << command;  // the win's step completes the gift
    EXPECT_EQ(profile->giftProgress, 0) << command;
    // Removed at once, so the next round's board is the one that the command finds.
    engine::DestroyImmediate(board->gameObject());
  }
  auto* board = engine::GameObject::Create("QZ")->AddComponent<GameQZManager>();
  // A match on part of the text would win the level here; the board still playing shows that the
  // whole text is compared.
  Run("gift2");  // an equality row: no gift with a number after it
  EXPECT_EQ(board->GetGameState(), GameQZManager::GameState::Playing);
}

}  // namespace
#endif
