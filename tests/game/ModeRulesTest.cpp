// The table of game modes: every row against the values the game's modes are known by (reward
// key, coin sources, placements, HUD counters, scene and board, the loss's timing), the lookup by
// the session's mode and variant, the neutral row of a mode without one, and a mode that exists
// only in this file, registered as one row and played through the win dialog's claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "game/ModeRules.h"
#include "support/TestAds.h"
#include "ui/ResultFixture.h"
#include "ui/WinDialog.h"

namespace moderulestest {
namespace {

using namespace Vexlo;

// Expected values for one mode and variant, written out by hand so the table under test is not
// compared with itself. The rows fill it by position: level, time and moves share one type, as do
// the neighbouring strings, so swapping two members here still compiles and only shows up as
// failing comparisons.
struct Expected {
  EGameMode mode;
  EGameType type;
  const char* name;
  const char* rewardKey;
  const char* claim;
  const char* hardClaim;
  const char* multiSource;
  const char* multiPlacement;
  const char* winInterstitial;
  const char* claimInterstitial;
  WinPay pay;
  HudGroup hud;
  HudLabel level, time, moves;
  ModeScene scene;
  ModeBoard board;
  bool timed;
  int32_t reviveSeconds;
  bool losesAtOnce;
  std::vector<LoseReason> loses;
};

using LR = LoseReason;
// Order counts, because the reasons are compared as vectors, element by element. Both lists must
// stay above kRows: objects in one source file are initialised from top to bottom, and the rows
// copy these vectors.
const std::vector<LR> kRoadGridLosses{LR::HitHuman, LR::OutOfMove};
const std::vector<LR> kTimedLosses{LR::HitHuman, LR::TimeOut, LR::OutOfMove};

constexpr auto N = EGameType::Normal;
// One entry per mode and variant. Classic takes three, for Normal, FTEC and MSL, and the other
// modes have a Normal one only. Escapse is the one mode whose normal and hard claims differ, so it
// is the entry that proves the difficulty reaches ClaimSource.
const Expected kRows[] = {
    {EGameMode::Classic, N, "Classic", "CoinReward", "classic_claim", "classic_claim", "classic_claim_multi",
     "rv_classic_multi", "iv_nextlevel_classic", "", WinPay::GiftBar, HudGroup::Classic, HudLabel::Classic,
     HudLabel::None, HudLabel::Classic, ModeScene::RoadGrid, ModeBoard::RoadGrid, false, 0, false, kRoadGridLosses},
    {EGameMode::Classic, EGameType::FTEC, "Classic", "CoinReward", "classic_claim", "classic_claim",
     "classic_claim_multi", "rv_classic_multi", "iv_nextlevel_classic", "", WinPay::GiftBar, HudGroup::Classic,
     HudLabel::None, HudLabel::None, HudLabel::Classic, ModeScene::SwipeBoard, ModeBoard::SwipeBoard, false, 15, false, kTimedLosses},
    {EGameMode::Classic, EGameType::MSL, "Classic", "CoinReward", "classic_claim", "classic_claim",
     "classic_claim_multi", "rv_classic_multi", "iv_nextlevel_classic", "", WinPay::GiftBar, HudGroup::Classic,
     HudLabel::Msl, HudLabel::Msl, HudLabel::Classic, ModeScene::SwipeBoard, ModeBoard::SwipeBoard, false, 15, false, kTimedLosses},
    {EGameMode::Escapse, N, "Escapse", "CoinChallenge", "normalchallenge_claim", "hardchallenge_claim",
     "boss_claim_multi", "", "iv_nextlevel_escape", "", WinPay::Flat, HudGroup::Challenge, HudLabel::Challenge,
     HudLabel::Challenge, HudLabel::None, ModeScene::SwipeBoard, ModeBoard::SwipeBoard, true, 60, false, kTimedLosses},
    {EGameMode::Boss, N, "Boss", "", "boss_claim", "boss_claim", "boss_claim_multi", "rv_boss_multi",
     "iv_nextlevel_boss", "", WinPay::Multiplied, HudGroup::Boss, HudLabel::Boss, HudLabel::Boss, HudLabel::Boss,
     ModeScene::RoadGrid, ModeBoard::RoadGrid, true, 60, false, {LR::HitHuman, LR::TimeOut, LR::OutOfMove, LR::HitCar}},
    {EGameMode::FindCar, N, "FindCar", "", "findcar_claim", "findcar_claim", "boss_claim_multi", "rv_find_multi",
     "iv_nextlevel_find", "", WinPay::Multiplied, HudGroup::FindCar, HudLabel::FindCar, HudLabel::FindCar,
     HudLabel::FindCar, ModeScene::SwipeBoard, ModeBoard::SwipeBoard, false, 15, false, kTimedLosses},
    {EGameMode::BusOut, N, "BusOut", "FreeTheBus", "busout_claim", "busout_claim", "boss_claim_multi", "",
     "iv_nextlevel_classic", "iv_nextlevel_busout", WinPay::Flat, HudGroup::BusOut, HudLabel::BusOut,
     HudLabel::None, HudLabel::None, ModeScene::BusOut, ModeBoard::BusOut, false, 0, true, {LR::ParkingSpaceFull}},
    {EGameMode::Custom, N, "Custom", "", "", "", "boss_claim_multi", "", "iv_nextlevel_classic", "", WinPay::None,
     HudGroup::Custom, HudLabel::None, HudLabel::None, HudLabel::None, ModeScene::RoadGrid, ModeBoard::None, false, 0,
     false, kRoadGridLosses},
};

// Looks up each expected entry by mode and type and compares it field by field. The expectations
// do not abort, so one run lists every field that differs in every row.
TEST(ModeRowsTest, EveryRowAgreesWithItsModesValues) {
  for (const Expected& e : kRows) {
    const ModeRules& r = ModeRules::Of(e.mode, e.type);
    // The three Classic entries share a name, so the type number is needed to tell which of them
    // failed.
    SCOPED_TRACE(std::string(e.name) + " type " + std::to_string(static_cast<int>(e.type)));
    EXPECT_EQ(r.mode, e.mode);
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two C strings would compare the pointers,
    // which can differ for equal text.
    EXPECT_STREQ(r.name, e.name);
    EXPECT_STREQ(ModeName(e.mode), e.name);
    EXPECT_STREQ(r.rewardKey, e.rewardKey);
    // The claim source is asked through a method because it depends on the difficulty. For Escapse
    // the two calls must give normalchallenge_claim and hardchallenge_claim; for the other modes
    // both give the same source.
    EXPECT_STREQ(r.ClaimSource(ChallengeDifficulty::Normal), e.claim);
    EXPECT_STREQ(r.ClaimSource(ChallengeDifficulty::Hard), e.hardClaim);
    EXPECT_STREQ(r.multiSource, e.multiSource);
    EXPECT_STREQ(r.multiPlacement, e.multiPlacement);
    EXPECT_STREQ(r.winInterstitial, e.winInterstitial);
    EXPECT_STREQ(r.claimInterstitial, e.claimInterstitial);
    EXPECT_EQ(r.pay, e.pay);
    EXPECT_EQ(r.hudGroup, e.hud);
    EXPECT_EQ(r.levelLabel, e.level);
    EXPECT_EQ(r.timeLabel, e.time);
    EXPECT_EQ(r.movesLabel, e.moves);
    EXPECT_EQ(r.scene, e.scene);
    EXPECT_EQ(r.board, e.board);
    EXPECT_EQ(r.timed, e.timed);
    EXPECT_EQ(r.reviveSeconds, e.reviveSeconds);
    EXPECT_EQ(r.losesAtOnce, e.losesAtOnce);
    EXPECT_EQ(r.loseReasons, e.loses);
    // The fail dialog restarts the clock of the timed modes and of the multi-stage variant only.
    EXPECT_EQ(r.failRestartsCountdown, e.timed || e.type == EGameType::MSL);
    // Only the classic variants bring an extra HUD panel in place of the level panel.
    EXPECT_EQ(r.hudExtra != HudExtra::None, e.type != EGameType::Normal);
    // Every mode but bus-out hands board taps to the road-grid car; bus-out to its own manager.
    EXPECT_NE(r.tap, nullptr);
    // Compares the handlers themselves: a row may share bus-out's tap handler exactly when it is
    // the bus-out row. This fails both when another mode picks up that handler and when bus-out
    // loses it.
    EXPECT_EQ(r.tap == ModeRules::Of(EGameMode::BusOut).tap, e.mode == EGameMode::BusOut);
  }
}

// Pairs each mode and variant with its level source. Classic shows why the variant belongs to the
// key: Normal reads the collection, while FTEC and MSL read the database.
TEST(ModeRowsTest, EachModeTakesItsLevelsFromItsOwnSource) {
  const std::pair<std::pair<EGameMode, EGameType>, LevelSource> sources[] = {
      {{EGameMode::Classic, N}, LevelSource::Collection},         {{EGameMode::Classic, EGameType::FTEC}, LevelSource::Database},
      {{EGameMode::Classic, EGameType::MSL}, LevelSource::Database}, {{EGameMode::Escapse, N}, LevelSource::Challenge},
      {{EGameMode::Boss, N}, LevelSource::Boss},                   {{EGameMode::FindCar, N}, LevelSource::Database},
      {{EGameMode::BusOut, N}, LevelSource::OwnScene},             {{EGameMode::Custom, N}, LevelSource::DesignedOrGenerated}};
  for (const auto& [key, source] : sources) {
    const ModeRules& r = ModeRules::Of(key.first, key.second);
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.levelSource, source);
    // Only the classic rows generate a missing designed level; boss and find-car levels leave the
    // puzzle-model driver alone.
    EXPECT_EQ(r.generatesMissingLevels, key.first == EGameMode::Classic);
    EXPECT_EQ(r.drivesPuzzleModel, key.first != EGameMode::Boss && key.first != EGameMode::FindCar);
  }
}

// Current() has no arguments and follows the global session, so each step changes the session
// first and then looks the row up again.
TEST(ModeRowsTest, TheRowFollowsTheSessionsModeAndVariant) {
  GameController::SetGameMode(EGameMode::Classic, EGameType::MSL);
  EXPECT_EQ(ModeRules::Current().type, EGameType::MSL);
  EXPECT_EQ(ModeRules::Current().hudExtra, HudExtra::Msl);
  // Boss has no MSL row. The lookup has to fall back to Boss's only row and must not return an MSL
  // row of another mode.
  GameController::SetGameMode(EGameMode::Boss, EGameType::MSL);
  // A mode without variants has one row whatever variant the session still holds.
  EXPECT_EQ(ModeRules::Current().mode, EGameMode::Boss);
  // The variant is still MSL in the session, so the fallback happens in the lookup alone and does
  // not rewrite the session.
  EXPECT_EQ(GameController::Session().GameType, EGameType::MSL);
  // Resetting returns the session to Classic, which the last check confirms. It also keeps the
  // Boss setting from reaching tests that run later in the same process.
  GameController::ResetSession();
  EXPECT_EQ(ModeRules::Current().mode, EGameMode::Classic);
}

// A mode number without a row must still give a usable row that pays nothing. Falling back to
// Classic would bring Classic's coins, claim source and HUD to a mode that never asked for them.
TEST(ModeRowsTest, AModeWithoutARowGetsTheNeutralRowNotClassic) {
  const auto unknown = static_cast<EGameMode>(97);
  const ModeRules& r = ModeRules::Of(unknown);
  EXPECT_STREQ(r.name, "Custom");
  EXPECT_EQ(r.pay, WinPay::None);
  // The row and the win dialog's static helper must both answer -1, so the dialog takes its amount
  // from the same fallback. Zero would be a different answer from -1 here.
  EXPECT_EQ(r.baseCoins(), -1);
  EXPECT_EQ(WinDialog::BaseCoinReward(unknown), -1);
  EXPECT_STREQ(r.ClaimSource(ChallengeDifficulty::Normal), "");
  EXPECT_STREQ(r.multiPlacement, "");
  EXPECT_EQ(r.board, ModeBoard::None);
  EXPECT_EQ(r.hudGroup, HudGroup::Custom);
  // The neutral row has no level counter to call, so code that reaches a counter through a row has
  // to test it for null first.
  EXPECT_EQ(r.levelCounter, nullptr);
  EXPECT_FALSE(r.continuesInPlace);
  EXPECT_FALSE(r.classicTutorial);
}

// ---- a mode that lives only here ----

constexpr auto kRally = static_cast<EGameMode>(40);
// This name ties the row to the scene: RallyRow puts it in ownScene and RegisterRallyScene
// registers the scene under it. With two different strings the mode would point at a scene nobody
// registered.
constexpr const char* kRallyScene = "GamePlayRally";
// Lives at namespace scope so that the row's onWin lambda can set it without a capture. The test
// clears it just before the win.
bool rallyStepRan = false;

// Starts from a default ModeRules and sets only what this mode needs; everything else keeps the
// default. That makes it a check that a new mode can be added as one row.
ModeRules RallyRow() {
  ModeRules r;
  r.mode = kRally;
  r.name = "Rally";
  // The same function serves for reading and for writing the counter. It borrows the find-car
  // counter, so the test sets CurrentLevelFindCar to 4 and expects 4 as Rally's level id.
  r.levelCounter = r.levelCounterWritten = [](UserProfileData& p) { return &p.CurrentLevelFindCar; };
  // An amount that differs from the neutral row's -1 and is easy to trace: starting from 100
  // coins, the win must leave 177.
  r.baseCoins = [] { return 77; };
  r.pay = WinPay::Flat;
  r.claimSource = "rally_claim";
  // ModeScene::Own and ownScene belong together: the first says the mode brings its own scene, the
  // second names which one.
  r.scene = ModeScene::Own;
  r.ownScene = kRallyScene;
  r.onWin = [] { rallyStepRan = true; };
  r.loseReasons = {LoseReason::TimeOut};
  r.claimInterstitial = "iv_nextlevel_rally";
  r.levelStartMode = "Rally";
  return r;
}

// The mode's scene: its root on "Managers", with the camera the canvases render with.
void RegisterRallyScene() {
  // Registering only stores the builder. The objects appear when the scene is loaded, so this has
  // to run before GoToGameplay.
  engine::SceneManager::RegisterScene(kRallyScene, [](engine::Scene&) {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    SceneGame* root = managers->AddComponent<SceneGame>();
    // The root must be given its camera here, since the test reads it back through the manager's
    // GetCurrentCamera. Parenting it to "Managers" keeps both in one hierarchy.
    root->_camera = engine::GameObject::Create("RallyCamera", managers->transform())->AddComponent<engine::Camera>();
  });
}

class TestOnlyModeTest : public resulttest::ResultFixture {
 protected:
  // rfind with start position 0 can only match at the very beginning, so this is a prefix test. It
  // lets a check name the ad and its placement without fixing what follows on the line.
  static bool HasLineStarting(const std::string& prefix) {
    const auto lines = TranscriptKinds();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  static SceneGameManager& Scenes() { return *SceneGameManager::Instance(); }
};

// The two counters hold different numbers, 3 and 7, so a row that reads the wrong one is caught.
// The loop covers whatever rows the table holds, and a mode other than Boss is expected to report
// the classic level.
TEST_F(TestOnlyModeTest, TheHintEventsCountTheBossLevelOnlyInBossMode) {
  profile->CurrentlevelClassic = 3;
  profile->CurrentLevelBoss = 7;
  for (const ModeRules& r : ModeRules::All())
    EXPECT_EQ(r.HintEventLevel(*profile), r.mode == EGameMode::Boss ? 7 : 3) << r.name;
}

// Follows one added mode from registration through scene load, level start and win to the claim
// and the way out. The steps build on each other: the row and scene must exist before the mode is
// entered, and the coins and level are set before play reads them.
TEST_F(TestOnlyModeTest, ARegisteredRowEntersItsOwnSceneAndIsPlayedThroughTheWinDialogsClaim) {
  ModeRules::Register(RallyRow());
  RegisterRallyScene();
  testsupport::StartTestAds(true);
  // A mode with its own scene is filed under the shared value GamePlayMode; the actual scene name
  // comes from the row.
  EXPECT_EQ(SceneGameManager::GameplaySceneOf(kRally), SceneEnum::GamePlayMode);
  EXPECT_STREQ(ModeName(kRally), "Rally");
  profile->Coin = 100;
  profile->CurrentLevelFindCar = 4;
  Scenes().GoToGameplay(kRally, false);
  // Lets a second of frames pass so the requested load can finish before the scene, root and
  // camera are examined.
  Seconds(1);
  EXPECT_TRUE(Has("scene load GamePlayRally"));
  EXPECT_EQ(Scenes().CurrentSceneEnum, SceneEnum::GamePlayMode);
  // The next lines dereference the current scene, so the test has to stop here if it is null.
  ASSERT_NE(Scenes().GetCurrentScene(), nullptr);
  EXPECT_EQ(Scenes().GetCurrentScene()->gameObject()->name(), "Managers");
  EXPECT_STREQ(Scenes().GetCurrentCamera()->gameObject()->name().c_str(), "RallyCamera");
  EXPECT_TRUE(Scenes().IsInGameplay());
  EXPECT_EQ(GameController::Session().GameMode, kRally);
  EXPECT_EQ(GameController::GetCurrentLevelId(), 4);
  FirebaseAnalyticsController::LogEventLevelStart(-1, "");
  // level_mode must come from the row's levelStartMode. back() picks the newest level_start event.
  EXPECT_EQ(Named("level_start").back()["params"]["level_mode"], "Rally");

  // Cleared here, so that a true value afterwards can only come from the win below.
  rallyStepRan = false;
  LevelController::OnWin_CurrentMode();
  Seconds(3);
  WinDialog* win = dialogs->GetDialog<WinDialog>();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(rallyStepRan);
  EXPECT_EQ(win->coinBase, 77);
  // 100 + 77 = 177 before any button is pressed: the flat reward is already paid by the time the
  // dialog is up.
  EXPECT_EQ(profile->Coin, 177);
  EXPECT_EQ(CoinSources().back(), (std::pair<std::string, int64_t>{"rally_claim", 77}));
  // The flat claim's panel: no continue button to tap past it.
  EXPECT_TRUE(win->bossModeGroup->activeSelf());
  EXPECT_FALSE(win->giftGroup->activeSelf());
  win->OnClick_BtnBossClaim();
  Seconds(3);
  // The claim click must not pay again; a second payment would make this 254. What the click adds
  // is the interstitial named by the row, the closed dialog and the exit from the scene.
  EXPECT_EQ(profile->Coin, 177);
  EXPECT_TRUE(HasLineStarting("ad interstitial iv_nextlevel_rally"));
  EXPECT_FALSE(win->IsShowed());
  // Leaving the mode unloads its scene.
  EXPECT_TRUE(Has("scene unload GamePlayRally"));
  EXPECT_NE(Scenes().CurrentSceneEnum, SceneEnum::GamePlayMode);
}

}  // namespace
}  // namespace moderulestest
