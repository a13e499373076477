// The in-game HUD built from its template: the layout per mode, the labels and clocks, the moves
// banner, the touch block, the top inset, the language listener, the hint markers and the pointers.
#include <gtest/gtest.h>

#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/GameController.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/VariantPanels.h"
#include "ui/GameUIController.h"
#include "ui/HintHandTouchPool.h"
#include "ui/TutorialPointers.h"
#include "ui/UIController.h"
#include "ui/UITouchHandler.h"
#include "support/UiFixture.h"

namespace {

using namespace Vexlo;

// Runs each case against one HUD, instantiated from its registered template on a 1080 x 1920
// screen and reached through the shared hud pointer. LayOut puts the mode into the session and
// then has the HUD lay itself out, after which the group setup calls fill the labels and clocks.
// Anything spread over time moves only when a test advances the engine driver by frames or
// seconds, so the expected values depend on those exact waits. The three aliases of the fixture
// only sort the tests into suites. Several cases change static state such as the time scale, the
// spawning flag or the language, and put it back.
class HudFixture : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // This size matches the canvas reference, so one pixel is one canvas unit; the marker
    // placement numbers below rely on it.
    engine::Screen::SetResolution(1080, 1920);
    GameUIController::RegisterTemplate();
    hud = engine::Instantiate(GameUIController::kTemplateName)->GetComponent<GameUIController>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use hud without
    // checking it.
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    // The time scale is static, and the bus-out test leaves it at 0; without this line, a later
    // test could start with scaled time frozen.
    engine::Time::timeScale = 1.0f;
    UiFixture::TearDown();
  }
  void LayOut(EGameMode mode) {
    GameController::Session().GameMode = mode;
    hud->SetupGameMode(mode);
  }
  // An unset reference counts as off, and only the object's own flag is read, not its parents'.
  static bool On(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
  GameUIController* hud = nullptr;
};

using HudLayoutTest = HudFixture;

TEST_F(HudLayoutTest, SetupGameModeShowsTheModesGroupOnly) {
  struct Case {
    EGameMode mode;
    bool classic, boss, challenge, busOut;
  };
  // Outside the bus-out scene the bus-out group stays off.
  for (const Case& c : {Case{EGameMode::Classic, true, false, false, false}, Case{EGameMode::Boss, false, true, false, false},
                        Case{EGameMode::Escapse, false, false, true, false}, Case{EGameMode::Custom, true, false, false, false},
                        Case{EGameMode::BusOut, false, false, false, false}}) {
    // The same HUD goes through all the modes, so each pass also shows that the group of the
    // previous mode was switched off. Custom shares the classic group.
    LayOut(c.mode);
    EXPECT_EQ(On(hud->classicGroup), c.classic) << static_cast<int>(c.mode);
    EXPECT_EQ(On(hud->bossGroup), c.boss) << static_cast<int>(c.mode);
    EXPECT_EQ(On(hud->challengeGroup), c.challenge) << static_cast<int>(c.mode);
    EXPECT_EQ(On(hud->busOutGroup), c.busOut) << static_cast<int>(c.mode);
    EXPECT_EQ(hud->LaidOutMode(), c.mode);
  }
}

TEST_F(HudLayoutTest, BusOutOutsideItsSceneLeavesTheBannerAreaAndStillHidesHintAndSkip) {
  // Banner off and buttons on are the opposite of what a careless layout would leave: the banner
  // must stay as set here, while the buttons must be hidden by the layout itself.
  hud->SetBannerAreaVisibility(false);
  hud->SetVisibleHintSkip(true);
  ASSERT_TRUE(hud->IsVisibleHintSkip());
  engine::Time::timeScale = 0.0f;  // the late step ignores the time scale
  LayOut(EGameMode::BusOut);
  // The hiding is delayed: the buttons are still there after 0.5 s and gone by 1.0 s, counted in
  // unscaled time.
  engine::Driver::Seconds(0.5);
  EXPECT_TRUE(hud->IsVisibleHintSkip());
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(hud->IsVisibleHintSkip());
  EXPECT_FALSE(hud->_btnHint->gameObject()->activeSelf());
  EXPECT_FALSE(hud->skipButton->gameObject()->activeSelf());
  EXPECT_FALSE(hud->_bannerArea->gameObject()->activeSelf());
}

TEST_F(HudLayoutTest, ClocksRoundTheirOwnWayAndShakeOncePerSetup) {
  LayOut(EGameMode::Boss);
  hud->SetupBossGroup(6, 20, 30.0f);
  EXPECT_EQ(hud->bossTimeLeftText->text(), "00:30");
  hud->SetTimerText(5.9f);  // the HUD rounds down
  EXPECT_EQ(hud->bossTimeLeftText->text(), "00:05");
  EXPECT_TRUE(hud->_seqClock.IsPlaying());
  EXPECT_EQ(hud->bossTimeLeftText->color(), hud->timeOutColor);
  // Keeps a handle to the running shake, so that the next timer call can be shown to leave the
  // same sequence in place instead of starting another.
  engine::Sequence first = hud->_seqClock;
  hud->SetTimerText(4.0f);
  EXPECT_EQ(hud->_seqClock.Get(), first.Get());  // started once, kept

  hud->SetupBossGroup(6, 20, 30.0f);  // a retry starts with a still clock in the free colour
  EXPECT_FALSE(hud->_seqClock.IsPlaying());
  EXPECT_FALSE(hud->isChangedTimeOutColor);
  EXPECT_EQ(hud->bossTimeLeftText->color(), hud->timeFreeColor);

  // The rounding decides when the warning starts: 5.1 s reads 00:06 here, with no colour change or
  // shake, while the HUD would cut it to 00:05.
  MslUI* panel = hud->MslUI.Get();
  panel->SetTimerText(5.1f);  // a panel rounds up
  EXPECT_EQ(panel->txtTimeLeft->text(), "00:06");
  EXPECT_FALSE(panel->isChangedTimeOutColor);
  EXPECT_FALSE(panel->_seqClock.IsPlaying());
}

TEST_F(HudLayoutTest, TimerWritesOneTranscriptLinePerShownSecond) {
  LayOut(EGameMode::Escapse);
  hud->SetupChallengeGroup(0, 10.0f);
  // About 120 calls at frame pace, yet the text changes only twice: 9.99 down to 9 reads 00:09,
  // and below 9 reads 00:08. The setup call has already written 00:10.
  for (float t = 9.99f; t > 8.0f; t -= 1.0f / 60) hud->SetTimerText(t);
  int lines = 0;
  for (const std::string& k : TranscriptKinds())
    if (k.rfind("hud challengeTimeLeftText ", 0) == 0) ++lines;
  EXPECT_EQ(lines, 3);  // "00:10", "00:09", "00:08"
}

TEST_F(HudLayoutTest, LabelsUseTheLocalisedTerms) {
  LayOut(EGameMode::Boss);
  // Boss and classic levels are passed from zero and shown from one, so 6 reads 7 and 12 reads 13.
  // The bus-out label below prints its argument unchanged.
  hud->SetBossLevelText(6);
  EXPECT_EQ(hud->bossLevelText->text(), "Hard Level  7");
  LayOut(EGameMode::Classic);
  // Zero moves means no limit, which is why the label reads Free Move and not 0 Moves.
  hud->SetupClassicGroup(12, 0);
  EXPECT_EQ(hud->levelWithMovesText->text(), "Level 13");
  EXPECT_EQ(hud->classicMovesText->text(), "- Free Move -");
  hud->SetTextMoveLeft(7);
  EXPECT_EQ(hud->classicMovesText->text(), "- 7 Moves -");
  LayOut(EGameMode::BusOut);
  hud->SetupBusOutLevelText(1);
  EXPECT_EQ(hud->_txtBusOutLevel->text(), "Level 1");
}

TEST_F(HudLayoutTest, MovesBannerShowsOnTheFirstMovesLevelAndItsReplayOnly) {
  UserProfileData& profile = *UserProfileData::Ins();
  struct Case {
    int classicLevel, moves, firstApplied;
    bool banner;
  };
  // Level 3 has no move limit, and level 12 has one but is not the introducing level. Level 5
  // shows the banner both when nothing is recorded (-1) and when 5 is recorded; level 6 with 5
  // recorded does not.
  for (const Case& c : {Case{3, 0, -1, false}, Case{12, 20, -1, false}, Case{5, 20, -1, true}, Case{5, 20, 5, true},
                        Case{6, 20, 5, false}}) {
    profile.CurrentlevelClassic = c.classicLevel;
    profile.FirstLevelApplyMove = c.firstApplied;
    // Hidden before each case, because a banner left up by the previous one would otherwise pass
    // for a new one, as between the two level 5 cases.
    hud->SetTutorialMoveVisibility(false);
    LayOut(EGameMode::Classic);
    hud->SetupClassicGroup(c.classicLevel, c.moves);
    EXPECT_EQ(hud->IsShowTutorialMove(), c.banner) << c.classicLevel << " " << c.firstApplied;
  }
  EXPECT_EQ(profile.FirstLevelApplyMove, 5);
}

TEST_F(HudLayoutTest, TouchBlockWaitsForEveryGateAndTheFirstOfTwoBlocksReleases) {
  bool a = false, b = false;
  // The gate captures a and b by reference, so the waiting block sees them change. With only a
  // true it still yields false, and touch stays off.
  hud->BlockTouchWhileSpawnCars([&] { return a && b; });
  engine::Driver::Frames(2);
  EXPECT_FALSE(UITouchHandler::Enabled);
  EXPECT_FALSE(hud->IsEnableTouch());
  a = true;
  engine::Driver::Frames(2);
  EXPECT_FALSE(UITouchHandler::Enabled);
  b = true;
  engine::Driver::Frames(2);
  EXPECT_TRUE(UITouchHandler::Enabled);
  EXPECT_TRUE(hud->IsEnableTouch());

  // Blocks are not counted: the first to finish re-enables input.
  bool late = false;
  hud->BlockTouchWhileSpawnCars([&] { return late; });
  // An empty gate adds no condition of its own, so this block ends within the three frames and
  // turns input on, although the one before it is still waiting on late.
  hud->BlockTouchWhileSpawnCars({});
  engine::Driver::Frames(3);
  EXPECT_TRUE(UITouchHandler::Enabled);
}

TEST_F(HudLayoutTest, TheTouchBlockWaitsForTheSpawner) {
  // With an empty gate, this static flag alone holds the block. It is cleared again below, both to
  // release the block and to leave nothing set behind.
  LevelObjectsSpawner::IsSpawningCar = true;
  hud->BlockTouchWhileSpawnCars({});
  engine::Driver::Frames(3);
  EXPECT_FALSE(UITouchHandler::Enabled);
  LevelObjectsSpawner::IsSpawningCar = false;
  engine::Driver::Frames(2);
  EXPECT_TRUE(UITouchHandler::Enabled);
}

TEST_F(HudLayoutTest, SafeAreaTopOffsetIsTheTopInsetInCanvasUnits) {
  struct Case {
    engine::Rect safe;
    float offset;
  };
  engine::Screen::SetResolution(540, 960);  // canvas scale 0.5 against 1080 x 1920
  // First case: the safe area ends at y = 860 of 960, so 100 pixels are lost at the top, and 100 /
  // 0.5 = 200 units. Second case: it starts at 100 and reaches 960, so only the bottom is inset
  // and the offset is 0.
  for (const Case& c : {Case{{0, 0, 540, 860}, 200.0f}, Case{{0, 100, 540, 860}, 0.0f}}) {
    engine::Screen::safeArea = c.safe;
    // Reset once the new safe area is in place, so that no static value from the previous case can
    // answer for this one.
    UIController::ResetStatics();
    EXPECT_FLOAT_EQ(UIController::SafeAreaTopOffset(), c.offset);
  }
}

TEST_F(HudLayoutTest, ALanguageChangeAfterTheHudIsDestroyedReachesNoHud) {
  const int before = UserProfileData::OnChangeLanguage.listenerCount();
  // Immediate destruction, so the listener must be gone by the very next line, with no frame in
  // between. The count is compared with its earlier value because other listeners may exist.
  engine::DestroyImmediate(hud->gameObject());
  EXPECT_EQ(UserProfileData::OnChangeLanguage.listenerCount(), before - 1);
  UserProfileData::Ins()->SetLanguage("Japanese");
  EXPECT_EQ(engine::Localization::Language(), "Japanese");
  UserProfileData::Ins()->SetLanguage("English");
}

TEST_F(HudLayoutTest, ALanguageChangeReloadsThePrefixes) {
  UserProfileData::Ins()->SetLanguage("Japanese");
  EXPECT_EQ(hud->txtLevel, engine::Localization::Get("TXT_LEVEL"));
  // Guards the line above, which would also hold if the language had not changed and both sides
  // were still English.
  EXPECT_NE(hud->txtLevel, "Level ");
  UserProfileData::Ins()->SetLanguage("English");
  EXPECT_EQ(hud->txtLevel, "Level ");
}

using HintPoolTest = HudFixture;

TEST_F(HintPoolTest, MarkersAreReusedAndTheLastReturnEndsTheHint) {
  auto* game = engine::GameObject::Create("Game")->AddComponent<GameController>();
  HintHandTouchPool* pool = hud->HintPool();
  game->isUsingHint = true;
  pool->ReturnAllHintUsing();  // nothing in use: nothing told
  EXPECT_TRUE(game->isUsingHint);

  HintHandTouch* first = pool->GetAvailableHint();
  // The pool finds a marker in use by this target name, which the caller sets after taking the
  // marker.
  first->IDTarget = "car1";
  HintHandTouch* second = pool->GetAvailableHint();
  second->IDTarget = "car2";
  ASSERT_NE(first, second);
  EXPECT_EQ(pool->GetHintUsing("car2"), second);
  EXPECT_EQ(pool->GetHintUsing("car3"), nullptr);
  // Returning one marker clears its target and switches it off, but the hint goes on because the
  // second marker is still in use.
  pool->ReTurnHint(first);
  EXPECT_TRUE(game->isUsingHint);
  EXPECT_EQ(first->IDTarget, "");
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(pool->GetAvailableHint(), first);  // reused
  EXPECT_EQ(pool->_hintHandTouches.size(), 2u);

  // Hiding is not returning: the second marker stays in use and keeps its target, so it can be
  // shown again for the same car.
  pool->SetVisibleAllHintUsing(false);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  pool->SetVisibleAllHintUsing(true);
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_EQ(second->IDTarget, "car2");
  pool->ReturnAllHintUsing();
  EXPECT_FALSE(game->isUsingHint);
  EXPECT_FALSE(pool->IsAnyHintUsing());
}

TEST_F(HintPoolTest, AMarkerIsPlacedOverItsCarThroughTheCamera) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  HintHandTouch* marker = hud->HintPool()->GetAvailableHint();
  const engine::Vector3 car = camera->ViewportToWorldPoint({0.25f, 0.75f, 10.0f});
  Utils::SetLocalPositionByWorldPosition(marker->transform(), car, *camera);
  const engine::Vector3 at = marker->transform()->localPosition();
  // The canvas origin is the centre of the screen: (0.25 - 0.5) * 1080 = -270 and (0.75 - 0.5) *
  // 1920 = 480. The depth of 10 is dropped, which leaves z at 0.
  EXPECT_NEAR(at.x, -270.0f, 0.01f);
  EXPECT_NEAR(at.y, 480.0f, 0.01f);
  EXPECT_NEAR(at.z, 0.0f, 0.01f);
}

using TutorialPointerTest = HudFixture;

TEST_F(TutorialPointerTest, ThePointerEndsAtTheCarsEndInTheSwipeDirection) {
  using Dir = TutorialInfo::SwipeDirection;
  const engine::Vector3 front{3, 1, 0}, back{1, 1, 0};  // lying along x, front at the larger x
  struct Case {
    Dir direction;
    engine::Vector3 end;
  };
  // The end farther along the swipe wins: Left takes x = 1, Right takes x = 3. Top and Down
  // compare z, which is equal here, and a tie goes to the front.
  for (const Case& c : {Case{Dir::Left, back}, Case{Dir::Right, front}, Case{Dir::Top, front}, Case{Dir::Down, front}})
    EXPECT_EQ(TutorialHand::EndPoint(front, back, c.direction), c.end) << static_cast<int>(c.direction);
  const engine::Vector3 up{0, 1, 4}, down{0, 1, 2};  // along z, front farther up the screen
  EXPECT_EQ(TutorialHand::EndPoint(up, down, Dir::Top), up);
  EXPECT_EQ(TutorialHand::EndPoint(up, down, Dir::Down), down);
}

TEST_F(TutorialPointerTest, TheHintHandSlidesAlongTheCarAndTheControllerStopsItWhereItIs) {
  engine::GameObject* carObject = engine::GameObject::Create("Car");
  carObject->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 3});  // 3 long along its forward axis (+z)
  auto* car = carObject->AddComponent<MovableController>();
  auto* game = engine::GameObject::Create("Game")->AddComponent<GameController>();
  // The static stop call further down reaches the hand through the game controller, so the hand
  // has to be assigned here.
  game->_tutorialHand = engine::Instantiate(TutorialHand::kTemplateName)->GetComponent<TutorialHand>();
  TutorialHand* hand = game->_tutorialHand.Get();
  hand->Show(true);
  hand->PlayAction(car, TutorialInfo::SwipeDirection::Top);
  // One frame, then 0.5 s at the centre and 0.5 s fading in; then the 1.1 s slide to the front.
  engine::Driver::Seconds(0.9);
  EXPECT_NEAR(hand->transform()->position().z, 0.0f, 1e-3f);
  EXPECT_GT(hand->pointerImage->color.a, 0.0f);
  // At 2.3 s in all, the first slide is over and the hand rests at the car's front, half its
  // length of 3 from the centre: z = 1.5.
  engine::Driver::Seconds(1.4);
  EXPECT_NEAR(hand->transform()->position().z, 1.5f, 1e-3f);
  EXPECT_NEAR(hand->transform()->position().y, 1.0f, 1e-3f);

  engine::Driver::Seconds(1.6);  // the next cycle's slide is under way
  GameController::StopAndDestroyHandHint();
  const engine::Vector3 stoppedAt = hand->transform()->position();
  EXPECT_GT(stoppedAt.z, 0.0f);
  EXPECT_LT(stoppedAt.z, 1.5f);
  EXPECT_EQ(hand->pointerImage->color, (engine::Color{1, 1, 1, 0}));
  // Longer than a full cycle: the first slide began near 1.0 s and the second was under way by 3.9
  // s, so a loop still alive would have moved the hand.
  engine::Driver::Seconds(3.0);
  EXPECT_EQ(hand->transform()->position(), stoppedAt);  // no further cycle
}

TEST_F(TutorialPointerTest, TheTapHandPulsesWhileActiveAndRestartsCleanly) {
  Vexlo::TutorialHandTouch* hand = hud->TutorialHandTouch();
  hand->gameObject()->SetActive(true);
  hand->PlayAnim();  // a second start must not double the loops
  engine::Driver::Seconds(0.25);
  const float pulsed = hand->_hand->localScale().x;
  EXPECT_GT(pulsed, hand->_initHandScale.x);
  EXPECT_LT(pulsed, hand->_initHandScale.x * Vexlo::TutorialHandTouch::kHandPulseScale + 1e-4f);
  engine::Driver::Seconds(1.0);
  EXPECT_GT(hand->_imgDecor->alpha(), 0.0f);  // the ring flashed after 1 s
  hand->gameObject()->SetActive(false);
  // Read after the deactivation and compared again 0.3 s later: a pulse loop that outlived the
  // object's active state would change the scale.
  const float stopped = hand->_hand->localScale().x;
  engine::Driver::Seconds(0.3);
  EXPECT_EQ(hand->_hand->localScale().x, stopped);
  // A tag that does not match leaves the hand hidden; only its own tag shows it.
  hand->SetVisibleByTag(hand->Tag + 1, true);
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  hand->SetVisibleByTag(hand->Tag, true);
  EXPECT_TRUE(hand->gameObject()->activeSelf());
}

TEST_F(TutorialPointerTest, ABubbleRestartsItsTypingWithTheNewText) {
  TutorialContent* bubble = hud->tutorialContent();
  bubble->Show("Tap to release the cars", 1.0f);
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(bubble->_txtMessage->text().empty());
  // Called halfway through the first message. The text must be empty at once, before any frame
  // runs, and the exact match after 1.1 s shows that the old typing no longer writes into it.
  bubble->Show("Slide", 1.0f);
  EXPECT_EQ(bubble->_txtMessage->text(), "");
  engine::Driver::Seconds(1.1);
  EXPECT_EQ(bubble->_txtMessage->text(), "Slide");
}

}  // namespace
