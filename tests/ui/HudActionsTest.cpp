// The HUD's button actions against the test ad network: the replay and home guards, skip and hint
// watched and not watched with every lock given back, the exit interstitials of challenge and
// bus-out levels, and hint and skip without a road-grid board. Also the booster dialog's buy
// button, which follows the coins while the dialog is open.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AdsManager.h"
#include "app/DummyHandler.h"
#include "app/InternetConnectionWatcher.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/Time.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "roadgrid/GameQZManager.h"
#include "support/TestAds.h"
#include "support/UiFixture.h"
#include "ui/DialogMainMenu.h"
#include "app/GameScenes.h"
#include "ui/GameUIController.h"
#include "ui/HintHandTouchPool.h"
#include "ui/MultiImageTargetGraphics.h"
#include "ui/UIDialogController.h"
#include "ui/WatchAdDialogs.h"

namespace {

using namespace Vexlo;
using Dravolin::AdsManager;
using Dravolin::AdvertisingModules;

// A board with one car that can leave.
class BoardWithCar : public GameQZManager {
 public:
  engine::Ref<engine::GameObject> car;
  engine::GameObject* FindCarToHint() override { return car.Get(); }
};

class HudActionsTest : public testsupport::UiFixture {
 protected:
  GameUIController* hud = nullptr;
  GameController* game = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    UIDialogController::CreateManagerObject();
    GameUIController::RegisterTemplate();
    game = engine::GameObject::Create("Game")->AddComponent<GameController>();
    hud = engine::Instantiate(GameUIController::kTemplateName)->GetComponent<GameUIController>();
    engine::Driver::Frames(2);
    hud->SetInteractableGenerateButton(true);
    hud->SetInteractGameCanvas(true);
    UserProfileData::Ins()->CurrentlevelClassic = 0;  // the interstitial rule says no
  }
  void TearDown() override {
    testsupport::StopTestAds();
    LevelController::isExiting = LevelController::isReplaying = false;
    BlackHoleBooster::ChoosingGranny = BlackHoleBooster::PlayingAnim = false;
    SceneGameManager::IsInSceneTransition = false;
    DialogMainMenu::IsBackFromChallenge = DialogMainMenu::IsBackFromClassic = DialogMainMenu::IsBackFromBoss = false;
    UiFixture::TearDown();
  }
  static void StartAds(bool watchToEnd) { testsupport::StartTestAds(watchToEnd); }
  template <class Board = GameQZManager>
  static Board* MakeBoard() {
    return engine::GameObject::Create("QZ")->AddComponent<Board>();
  }
  static int CountLines(const std::string& prefix) {
    auto kinds = TranscriptKinds();
    return static_cast<int>(std::count_if(kinds.begin(), kinds.end(),
                                          [&](const std::string& k) { return k.rfind(prefix, 0) == 0; }));
  }
  void SetMode(EGameMode mode) {
    GameController::Session().GameMode = mode;
    hud->_curMode = mode;
  }
  bool HudInteractable() const { return hud->gameCanvas->interactable(); }
};

TEST_F(HudActionsTest, EachReplayRefusalAloneChangesNothing) {
  GameQZManager* board = MakeBoard();
  struct Case {
    const char* name;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"exiting", [](bool on) { LevelController::isExiting = on; }},
      {"touch locked", [this](bool on) { hud->SetInteractableGenerateButton(!on); }},
      {"booster choosing", [](bool on) { BlackHoleBooster::ChoosingGranny = on; }},
      {"booster animating", [](bool on) { BlackHoleBooster::PlayingAnim = on; }},
      {"pedestrian hit", [board](bool on) { board->detectCarHitHuman = on; }},
      {"car hit resolving", [board](bool on) { board->detectCarHitCarForOneHit = on; }},
  };
  for (const Case& c : cases) {
    c.set(true);
    EXPECT_FALSE(hud->ReplayRefusal().empty()) << c.name;
    hud->_btnReplay->onClick.Invoke();
    EXPECT_EQ(CountLines("level replay"), 0) << c.name;
    EXPECT_TRUE(hud->IsEnableTouch() || std::string(c.name) == "touch locked") << c.name;
    c.set(false);
  }
  EXPECT_TRUE(hud->ReplayRefusal().empty());
  hud->_btnReplay->onClick.Invoke();
  EXPECT_EQ(CountLines("level replay Classic"), 1);
  EXPECT_FALSE(hud->IsEnableTouch());  // every HUD button locked while the level restarts
}

TEST_F(HudActionsTest, EachHomeRefusalAloneChangesNothing) {
  SetMode(EGameMode::Classic);
  GameQZManager* board = MakeBoard();
  board->RuleGame().MoveLeft = 3;
  const int condition = GameConfig::GetClassicMoveCountCondition();
  struct Case {
    const char* name;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"scene change", [](bool on) { SceneGameManager::IsInSceneTransition = on; }},
      {"replaying", [](bool on) { LevelController::isReplaying = on; }},
      {"booster choosing", [](bool on) { BlackHoleBooster::ChoosingGranny = on; }},
      {"booster animating", [](bool on) { BlackHoleBooster::PlayingAnim = on; }},
      {"not playing", [board](bool on) { board->SetGameState(on ? GameQZManager::GameState::Lose : GameQZManager::GameState::Playing); }},
      {"pedestrian hit", [board](bool on) { board->detectCarHitHuman = on; }},
      {"out of moves", [board, condition](bool on) {
         UserProfileData::Ins()->CurrentlevelClassic = on ? condition - 1 : 0;
         board->RuleGame().MoveLeft = on ? 0 : 3;
       }},
  };
  for (const Case& c : cases) {
    c.set(true);
    hud->_btnClose->onClick.Invoke();
    EXPECT_FALSE(LevelController::isExiting) << c.name;
    EXPECT_FALSE(DialogMainMenu::IsBackFromClassic) << c.name;
    c.set(false);
  }
  // Out of moves below the condition level is no refusal: the level has no move limit yet.
  board->RuleGame().MoveLeft = 0;
  bool leftThroughManager = false;
  hud->OnBackFromGP = [&] { leftThroughManager = true; };
  hud->_btnClose->onClick.Invoke();
  EXPECT_TRUE(LevelController::isExiting);
  EXPECT_TRUE(DialogMainMenu::IsBackFromClassic);
  EXPECT_TRUE(leftThroughManager);
}

TEST_F(HudActionsTest, SkipWatchedWinsTheLevelOnceAndLeavesTheHudLocked) {
  SetMode(EGameMode::Classic);
  GameQZManager* board = MakeBoard();
  StartAds(true);
  hud->skipButton->onClick.Invoke();
  EXPECT_TRUE(GameController::Session().IsInWatchingAds);
  EXPECT_TRUE(GameController::Session().isSKipLevel);
  EXPECT_FALSE(HudInteractable());
  engine::Driver::Seconds(1.5);
  EXPECT_EQ(CountLines("ad rewarded rv_skip watched"), 1);
  EXPECT_EQ(board->GetGameState(), GameQZManager::GameState::Win);
  EXPECT_FALSE(GameController::Session().IsInWatchingAds);
  EXPECT_FALSE(GameController::Session().isSKipLevel);
  EXPECT_TRUE(GameController::Session().IsStopCheckingLose);
  EXPECT_FALSE(HudInteractable());  // the win flow takes over
}

TEST_F(HudActionsTest, SkipNotWatchedGivesBackEveryLock) {
  SetMode(EGameMode::Classic);
  GameQZManager* board = MakeBoard();
  StartAds(false);
  hud->skipButton->onClick.Invoke();
  engine::Driver::Seconds(1.5);
  EXPECT_EQ(CountLines("ad rewarded rv_skip closed"), 1);
  EXPECT_EQ(board->GetGameState(), GameQZManager::GameState::Playing);
  EXPECT_FALSE(GameController::Session().IsInWatchingAds);
  EXPECT_FALSE(GameController::Session().isSKipLevel);
  EXPECT_FALSE(GameController::Session().IsStopCheckingLose);
  EXPECT_TRUE(HudInteractable());
}

TEST_F(HudActionsTest, HintPlacesAMarkerWhenWatchedAndGivesTheLocksBackWhenNot) {
  SetMode(EGameMode::Classic);
  auto* board = MakeBoard<BoardWithCar>();
  board->car = engine::GameObject::Create("Car_3");
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    StartAds(watched);
    hud->_btnHint->onClick.Invoke();
    EXPECT_TRUE(game->isUsingHint);
    EXPECT_FALSE(HudInteractable());
    engine::Driver::Seconds(1.5);
    EXPECT_TRUE(HudInteractable());
    EXPECT_EQ(game->isUsingHint, watched);  // a watched hint stays in use while its marker is out
    EXPECT_EQ(hud->HintPool()->GetHintUsing("Car_3") != nullptr, watched);
  }
  hud->_btnHint->onClick.Invoke();  // a marker is still out: nothing more
  EXPECT_EQ(CountLines("ad rewarded rv_hint closed") + CountLines("ad rewarded rv_hint watched"), 2);
}

TEST_F(HudActionsTest, HintAndSkipWithoutABoardOrACarAskForNoVideo) {
  SetMode(EGameMode::Classic);
  StartAds(true);
  hud->_btnHint->onClick.Invoke();
  hud->skipButton->onClick.Invoke();
  MakeBoard();  // a board whose cars are all blocked
  hud->_btnHint->onClick.Invoke();
  engine::Driver::Seconds(1.5);
  EXPECT_EQ(CountLines("ad rewarded"), 0);
  EXPECT_FALSE(game->isUsingHint);
  EXPECT_FALSE(GameController::Session().isSKipLevel);
  EXPECT_TRUE(HudInteractable());
}

TEST_F(HudActionsTest, HomeInAChallengeAsksItsInterstitialHalfASecondAfterThePress) {
  SetMode(EGameMode::Escapse);
  StartAds(true);
  engine::Time::timeScale = 0.0f;  // the delay ignores the time scale
  hud->_btnClose->onClick.Invoke();
  EXPECT_TRUE(LevelController::isExiting);
  engine::Driver::Seconds(0.4);
  EXPECT_EQ(CountLines("ad interstitial iv_backfromchallenge"), 0);
  EXPECT_FALSE(DialogMainMenu::IsBackFromChallenge);
  engine::Driver::Seconds(0.2);
  EXPECT_EQ(CountLines("ad interstitial iv_backfromchallenge"), 1);
  EXPECT_TRUE(DialogMainMenu::IsBackFromChallenge);
  engine::Time::timeScale = 1.0f;
}

TEST_F(HudActionsTest, HomeInBusOutAsksItsInterstitialFromTheThirdLevelOn) {
  StartAds(true);
  for (int shown : {2, 3}) {
    SCOPED_TRACE(shown);
    SetMode(EGameMode::BusOut);
    LevelController::isExiting = false;
    UserProfileData::Ins()->CurrentBusOutLevel = shown - 1;
    hud->_btnClose->onClick.Invoke();
    engine::Driver::Seconds(0.6);
    EXPECT_EQ(CountLines("ad interstitial iv_exit_busout"), shown == 3 ? 1 : 0);
  }
}

using BoosterDialogTest = HudActionsTest;

TEST_F(BoosterDialogTest, BuyButtonFollowsTheCoinsWhileTheDialogIsOpen) {
  ASSERT_EQ(GameConfig::GetBoosterConfig().BoosterCost, 100);
  UserProfileData::Ins()->Coin = 50;
  auto* dialog = UIDialogController::Instance()->ShowDialog<RewardAdsBoosterDialog>();
  ASSERT_NE(dialog, nullptr);
  auto* grey = dialog->_multiImageTargetGraphicsGrayscaleBtnBuy.Get();
  ASSERT_NE(grey, nullptr);
  auto* face = dialog->_btnBuyBooster->gameObject()->GetComponent<engine::Image>();
  const std::string greySprite = grey->_graySprite;
  EXPECT_EQ(face->sprite(), greySprite);
  UserProfileData::Ins()->AddCoins(60);
  engine::Driver::Frames(2);
  EXPECT_NE(face->sprite(), greySprite);
  UserProfileData::Ins()->AddCoins(-60);
  engine::Driver::Frames(2);
  EXPECT_EQ(face->sprite(), greySprite);
}

}  // namespace
