// The bus-out mode manager in its real scene: the tap gate of a level start, the scripted first
// level step by step, the level that plays without the script, a replay, the jam and the revive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "busout/Tutorial_BusOut_Level1.h"
#include "busout/TutorialContentBusOut.h"
#include "core/UserProfileData.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Canvas.h"
#include "engine/Driver.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "levels/LevelDrawing.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TouchController.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/UIComponentMultiState.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace busouttest {

using namespace Vexlo;
using Quazzle::TouchController;

/// Seven cars shaped like the first level, but car 4 lies across the way of cars 0 and 1.
constexpr const char* kCarZeroBlocked = R"(level 4 6 colors 7
.... ee..
.... abcd
.... abcd
.... ....
.... ffgg
.... ....
car a up straight
car b up straight
car c up straight
car d up straight
car e left straight
car f left straight
car g right straight
)";

class BusOutManagerSceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
    RegisterGameScenes();
    UIDialogController::CreateManagerObject();
    scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    engine::GameObject::Create("Game")->AddComponent<GameController>();
    engine::GameObject::Create("Flow")->AddComponent<LevelController>();
    engine::Instantiate(GameUIController::kTemplateName);
    GameController::SetGameMode(EGameMode::BusOut);
    profile = UserProfileData::Ins();
  }
  /// Loads the scene for the counter and tutorial flag; its own level build starts at once.
  void Load(int32_t counter, bool tutorialDone) {
    profile->CurrentBusOutLevel = counter;
    profile->IsTutorialBusOutLevel1 = tutorialDone;
    engine::SceneManager::LoadSceneAsync("GamePlayBO", true);
    ASSERT_TRUE(RunUntil([] { return GameBusOutManager::Ins() != nullptr; }));
    scenes->CurrentSceneEnum = SceneEnum::GamePlayBO;
    manager = GameBusOutManager::Ins();
    station = manager->BusStation();
    ASSERT_NE(station, nullptr);
  }
  /// Runs until the first passenger of the level stands at the head and taps are on.
  void UntilOpen() {
    ASSERT_TRUE(RunUntil([this] { return !manager->SetUpGameProgress() && TouchController::IsEnableTouch; }));
  }
  static bool RunUntil(const std::function<bool()>& done, double seconds = 60.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (done()) return true;
      engine::Driver::Frames(1);
    }
    return done();
  }
  static void RunSeconds(double seconds) { engine::Driver::Frames(static_cast<int>(seconds * 60.0)); }
  static BOCarObject* Car(int32_t index) {
    return dynamic_cast<BOCarObject*>(Quazzle::MovableController::Ins()->GetCar(index));
  }
  /// A press on the car's tap collider as the scene camera shows it, as the touch input hands it on.
  void Press(const BOCarObject* car) {
    engine::PointerEventData data;
    const engine::Vector3 screen = scenes->GetCurrentCamera()->WorldToScreenPoint(car->TapCollider()->bounds().center);
    data.position = {screen.x, screen.y};
    TouchController().TouchBegan(data);
  }
  /// Presses the car once no car drives and taps are on; true when the press sent it off.
  bool Tap(int32_t index) {
    BOCarObject* car = Car(index);
    EXPECT_NE(car, nullptr) << index;
    if (car == nullptr) return false;
    const bool settled = RunUntil([] {
      for (const auto& ref : Quazzle::MovableController::Ins()->ListCars)
        if (ref && ref->TweenMove().IsPlaying()) return false;
      return TouchController::IsEnableTouch;
    });
    EXPECT_TRUE(settled);
    Press(car);
    return car->IsRemoved;
  }
  /// The first car of the shipped level whose way off the map is free now.
  int32_t FirstFreeCar() const {
    for (int32_t i = 0; Car(i) != nullptr; ++i)
      if (manager->GetGridSystem()->PlanTap(Car(i)->GetCarConfig()).Result == Quazzle::GridSystem::PathResult::Success)
        return i;
    return -1;
  }
  /// The script's allowed list holds that car.
  bool Allowed(int32_t index) const {
    return manager->_tutorialLevel && manager->_tutorialLevel->CheckCanBeMoveCar(Car(index));
  }
  /// The banner state of the step is showing.
  static bool BannerShows(int step) {
    TutorialContentBusOut* panel = GameUIController::Ins()->tutorialLevelBusOut();
    UIComponentState* state = panel->_tutorialMultiState->GetUI(TutorialContentBusOut::StateId(1, step));
    return panel->gameObject()->activeInHierarchy() && state != nullptr && state->gameObject()->activeSelf();
  }
  static int Count(const std::string& line) {
    const auto lines = TranscriptKinds();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  /// Builds the level of a drawing as hard 0 and plays the counter again.
  void PlayAsFirstLevel(const char* drawing) {
    std::string error;
    auto set = Quazzle::ParseLevelDrawing(drawing, error);
    ASSERT_TRUE(set) << error;
    manager->_levelHardConfig = *set;
    manager->PlayCurrentLevel();
  }

  UserProfileData* profile = nullptr;
  SceneGameManager* scenes = nullptr;
  GameBusOutManager* manager = nullptr;
  BusStationController* station = nullptr;
};

TEST_F(BusOutManagerSceneTest, NoCarGoesFromTheBuildsStartUntilTheFirstPassengerIsAtTheHead) {
  Load(1, true);
  const auto last = static_cast<int32_t>(manager->_levelConfig._listCars.size()) - 1;
  ASSERT_TRUE(RunUntil([last] { return Quazzle::MovableController::Ins()->GetCar(last) != nullptr; }));
  ASSERT_TRUE(manager->SetUpGameProgress());
  const int32_t free = FirstFreeCar();
  ASSERT_GE(free, 0);
  Press(Car(free));
  EXPECT_FALSE(Car(free)->IsRemoved);
  UntilOpen();
  EXPECT_EQ(manager->_tutorialLevel, nullptr);
  EXPECT_TRUE(Tap(free));
  EXPECT_EQ(Count("level start BusOut 1"), 1);
}

TEST_F(BusOutManagerSceneTest, TheScriptLetsOnlyItsCarGoAndOnlyOnceItsWaitIsOver) {
  Load(0, false);
  UntilOpen();
  ASSERT_NE(manager->_tutorialLevel, nullptr);
  const double started = engine::Time::time;
  Press(Car(1));  // not the step's car
  EXPECT_FALSE(Car(1)->IsRemoved);
  if (engine::Time::time - started < 2.7) {
    Press(Car(0));  // the step's car, before its wait is over
    EXPECT_FALSE(Car(0)->IsRemoved);
  }
  ASSERT_TRUE(RunUntil([this] { return Allowed(0); }));
  EXPECT_TRUE(BannerShows(0));
  EXPECT_EQ(Car(0)->gameObject()->layer(), Layers::kBusOutCarTutorial);
  EXPECT_TRUE(Tap(0));
  EXPECT_EQ(Car(0)->gameObject()->layer(), 0);
  // Each step waits before its car; meanwhile every tap is ignored.
  for (int32_t car = 1; car <= 3; ++car) {
    EXPECT_FALSE(Allowed(car));
    Press(Car(car));
    EXPECT_FALSE(Car(car)->IsRemoved) << car;
    ASSERT_TRUE(RunUntil([this, car] { return Allowed(car); })) << car;
    EXPECT_TRUE(BannerShows(car));
    EXPECT_TRUE(Tap(car)) << car;
  }
  // The last three in any order, without a hand.
  for (int32_t car : {6, 4, 5}) EXPECT_TRUE(Tap(car)) << car;
  ASSERT_TRUE(RunUntil([this] { return manager->GetGameState() == GameBusOutManager::GameState::Win; }));
  EXPECT_TRUE(profile->IsTutorialBusOutLevel1);
  EXPECT_EQ(profile->CurrentBusOutLevel, 1);
}

TEST_F(BusOutManagerSceneTest, AnAllowedCarThatBumpsLeavesTheScriptWhereItWas) {
  Load(0, false);
  UntilOpen();
  PlayAsFirstLevel(kCarZeroBlocked);
  UntilOpen();
  ASSERT_NE(manager->_tutorialLevel, nullptr);
  ASSERT_TRUE(RunUntil([this] { return Allowed(0); }));
  EXPECT_FALSE(Tap(0));  // car 4 stands in its way
  RunSeconds(2);
  EXPECT_TRUE(manager->_tutorialLevel->IsInTutorial(Quazzle::TutorialCore::CarStep(0)));
}

TEST_F(BusOutManagerSceneTest, AWinRightAfterTheLastStepShowsNoBannerForIt) {
  Load(0, false);
  UntilOpen();
  for (int32_t car = 0; car <= 3; ++car) {
    ASSERT_TRUE(RunUntil([this, car] { return Allowed(car); })) << car;
    ASSERT_TRUE(Tap(car)) << car;
  }
  ASSERT_TRUE(manager->_tutorialLevel->IsInTutorial(Tutorial_BusOut_Level1::END_TUTORIAL));
  manager->FinishLevel();
  RunSeconds(1);
  EXPECT_FALSE(BannerShows(4));
}

TEST_F(BusOutManagerSceneTest, TheFirstLevelPlaysWithoutTheScriptWhenDoneBeforeOrOfTheWrongShape) {
  Load(0, true);  // the flag set at counter 0
  UntilOpen();
  EXPECT_EQ(manager->_tutorialLevel, nullptr);
  EXPECT_TRUE(Tap(1) || Tap(0));

  profile->IsTutorialBusOutLevel1 = false;
  testsupport::LogCapture log;
  PlayAsFirstLevel(R"(level 3 4 colors 6
... a..
... a..
... bbc
... ddc
car a up straight
car b left straight
car c up straight
car d left straight
)");
  UntilOpen();
  EXPECT_EQ(manager->_tutorialLevel, nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "plays without the script"));
  EXPECT_TRUE(Tap(0));
}

TEST_F(BusOutManagerSceneTest, AReplayMidLevelReportsNoJamAndStartsTheScriptAfresh) {
  Load(0, false);
  UntilOpen();
  ASSERT_TRUE(RunUntil([this] { return Allowed(0); }));
  ASSERT_TRUE(Tap(0));
  ASSERT_FALSE(manager->_tutorialLevel->IsInTutorial(Quazzle::TutorialCore::CarStep(0)));
  GameController::ReplayLevel();
  UntilOpen();
  RunSeconds(3);
  // Back at the first car's step: the script starts over instead of carrying on.
  EXPECT_TRUE(manager->_tutorialLevel->IsInTutorial(Quazzle::TutorialCore::CarStep(0)));
  EXPECT_FALSE(manager->IsLoseGame);
  EXPECT_EQ(Count("dialog show FailDialog"), 0);
  EXPECT_EQ(Count("level replay BusOut 0"), 1);
}

TEST_F(BusOutManagerSceneTest, AJamOpensTheFailDialogInItsFrameAndTheReviveResumesMatching) {
  Load(1, true);
  UntilOpen();
  manager->ListenBusStationStuck();  // what the station reports when every usable slot is stuck
  EXPECT_TRUE(manager->IsLoseGame);
  EXPECT_EQ(Count("dialog show FailDialog"), 1);
  EXPECT_EQ(Count("level lose BusOut 1"), 1);
  // While the jam stands nobody leaves the queue for a car that parks.
  const int32_t waiting = station->passengerController()->PassengerLeft();
  const int32_t free = FirstFreeCar();
  ASSERT_TRUE(Tap(free));
  ASSERT_TRUE(RunUntil([this, free] {
    const BusSlot* slot = station->GetBusSlot(Car(free));
    return slot != nullptr && slot->IsWorking();
  }));
  RunSeconds(1);
  EXPECT_EQ(station->passengerController()->PassengerLeft(), waiting);
  UIDialogController::Instance()->GetDialog<FailDialog>(false)->OnReviveCallBack();
  EXPECT_FALSE(manager->IsLoseGame);
  engine::Driver::Frames(2);
  EXPECT_LT(station->passengerController()->PassengerLeft(), waiting);
}

// The script fades the HUD out; its side buttons, invisible, must not swallow a press on car 3.
TEST_F(BusOutManagerSceneTest, PressesThroughTheFadedHudReachTheScriptsCars) {
  Load(0, false);
  UntilOpen();
  for (int32_t car = 0; car <= 3; ++car) {
    ASSERT_TRUE(RunUntil([this, car] { return Allowed(car); })) << car;
    RunSeconds(0.5);
    const engine::Vector3 at = scenes->GetCurrentCamera()->WorldToScreenPoint(Car(car)->TapCollider()->bounds().center);
    engine::Driver::TapAt({at.x, at.y});
    ASSERT_TRUE(RunUntil([car] { return Car(car)->IsRemoved; }, 1.0)) << car;
  }
}

// The script fades the HUD out, yet its banner, marker and hand show over the board, and a press
// on any of them still reaches the board.
TEST_F(BusOutManagerSceneTest, TheScriptsBannerAndHandShowOverTheFadedHud) {
  Load(0, false);
  UntilOpen();
  ASSERT_TRUE(RunUntil([this] { return Allowed(0); }));
  RunSeconds(1.5);  // past the banner's fade-in
  GameUIController* hud = GameUIController::Ins();
  ASSERT_EQ(engine::CanvasGroup::EffectiveAlpha(hud->gameCanvas->gameObject()), 0.0f) << "the HUD is not faded out";
  TutorialContentBusOut* panel = hud->tutorialLevelBusOut();
  const engine::GameObject* banner = panel->_tutorialMultiState->GetUI(TutorialContentBusOut::StateId(1, 0))->gameObject();
  const engine::GameObject* marker = panel->markerTutorialBusOut()->gameObject();
  const engine::GameObject* hand = hud->TutorialHandTouch()->_hand->gameObject();
  for (const engine::GameObject* shown : {banner, marker, hand}) {
    ASSERT_TRUE(shown->activeInHierarchy()) << shown->name();
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(shown), 1.0f) << shown->name();
    const auto corners = engine::RectOf(shown)->GetWorldCorners();
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const engine::GameObject* top = engine::EventSystem::RaycastTop(centre);
    EXPECT_TRUE(top && top->GetComponent<UITouchHandler>()) << shown->name() << " takes the press";
  }
}

}  // namespace busouttest
