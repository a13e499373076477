// The bus station in the real bus-out scene with a fixture level: taps through the tap
// controller and the camera, the slot drive or jump, boarding and departure, the sign, the win,
// refusals, the locked slot's notice and dialog, and the revive's recolouring.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "busout/UnlockParkingSlotDialog.h"
#include "core/UserProfileData.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "levels/LevelCheck.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TouchController.h"
#include "support/EngineTest.h"
#include "levels/Drawn.h"
#include "support/RemoteValues.h"
#include "support/TaskCount.h"
#include "live/DailyTaskController.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace busouttest {

using namespace Vexlo;
using Quazzle::TouchController;

/// The fixture set beside this test (the asset root is the source tree's assets folder).
std::string FixturePath() {
  return (std::filesystem::path(VEXLO_ASSET_ROOT).parent_path() / "tests/busout/fixtures/station.json").string();
}

class BusStationSceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
    RegisterGameScenes();
    UIDialogController::CreateManagerObject();
    scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    GameController::SetGameMode(EGameMode::BusOut);
    UserProfileData* profile = UserProfileData::Ins();
    profile->CurrentBusOutLevel = 1;
    profile->IsTutorialBusOutLevel1 = true;
    engine::SceneManager::LoadSceneAsync("GamePlayBO", true);
    ASSERT_TRUE(RunUntil([] { return GameBusOutManager::Ins() != nullptr; }));
    scenes->CurrentSceneEnum = SceneEnum::GamePlayBO;
    manager = GameBusOutManager::Ins();
    station = manager->BusStation();
    ASSERT_NE(station, nullptr);
  }
  void TearDown() override {
    BlackHoleBooster::ChoosingGranny = false;
    EngineTest::TearDown();
  }
  /// Builds fixture level index and waits until the first passenger stands at the head.
  void Build(size_t index = 0) {
    std::string error;
    auto set = Quazzle::LoadLevelEscapeDatabase(FixturePath(), error);
    ASSERT_TRUE(set) << error;
    ASSERT_TRUE(set->levelData && index < set->levelData->size());
    Build((*set->levelData)[index]);
  }
  void Build(const Quazzle::LevelConfig& level) {
    manager->_SetupGameProgress = true;
    Quazzle::TouchController::IsEnableTouch = false;
    manager->GetLevelController()->StartBuild(level);
    ASSERT_TRUE(RunUntil([this] { return !manager->SetUpGameProgress() && TouchController::IsEnableTouch; }));
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 60.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (done()) return true;
      engine::Driver::Frames(1);
      if (watch) watch();
    }
    return done();
  }
  std::vector<BOCarObject*> Cars() const {
    std::vector<BOCarObject*> cars;
    for (const auto& ref : Quazzle::MovableController::Ins()->ListCars)
      if (auto* car = dynamic_cast<BOCarObject*>(ref.Get())) cars.push_back(car);
    return cars;
  }
  /// A press where the world point shows on the scene's camera, handed to the tap controller as
  /// the HUD's touch input hands it.
  void PressAt(engine::Vector3 world) {
    engine::PointerEventData data;
    const engine::Vector3 screen = scenes->GetCurrentCamera()->WorldToScreenPoint(world);
    data.position = {screen.x, screen.y};
    TouchController().TouchBegan(data);
  }
  void Tap(BOCarObject* car) {
    ASSERT_TRUE(RunUntil([this] { return station->IsQuiet() && TouchController::IsEnableTouch; }));
    PressAt(car->TapCollider()->bounds().center);
  }
  static std::string Notice() {
    auto* notice = UIDialogController::Instance()->GetDialog<MessageDialog>(false);
    return notice && notice->gameObject()->activeSelf() && notice->msgText ? notice->msgText->text() : "";
  }
  int32_t Sign() const { return station->passengerController()->PassengerLeft(); }
  /// Every free slot reserved by the rules for cars other than keep, as taps on them would.
  void TakeEverySlot(const BOCarObject* keep) {
    BusOutModel* model = manager->Model();
    for (BOCarObject* other : Cars()) {
      if (other == keep || !model->HasFreeSlot()) continue;
      BusOutSteps steps;
      model->TapCar(other->CarIdx(), steps);
      if (steps.front().kind == BusOutStep::Kind::Reserved) station->CarRequestJoin(other, steps.front().slot);
    }
    ASSERT_FALSE(model->HasFreeSlot());
  }

  /// Run after every frame a wait advances.
  std::function<void()> watch;
  SceneGameManager* scenes = nullptr;
  GameBusOutManager* manager = nullptr;
  BusStationController* station = nullptr;
};

TEST_F(BusStationSceneTest, EveryCarParksBoardsAndLeavesAndTheLevelIsWonOnce) {
  Build();
  const std::vector<BOCarObject*> cars = Cars();
  ASSERT_EQ(cars.size(), 7u);
  EXPECT_EQ(Sign(), manager->GetTotalSeatOnMap()) << "the sign starts at the seats on the map";
  const int32_t counter = UserProfileData::Ins()->CurrentBusOutLevel;
  // Watched every frame: when each car parks, when its last seat fills, when it leaves its slot.
  std::map<BOCarObject*, float> parkedAt, fullAt, leftAt;
  bool sawSixSeats = false;
  int wins = 0;
  auto previous = GameBusOutManager::GameState::Playing;
  watch = [&] {
    for (BOCarObject* car : cars) {
      const BusSlot* slot = station->GetBusSlot(car);
      if (slot != nullptr && slot->IsWorking() && !parkedAt.count(car)) parkedAt[car] = engine::Time::time;
      if (parkedAt.count(car) && slot == nullptr && !leftAt.count(car)) leftAt[car] = engine::Time::time;
      if (!fullAt.count(car) && car->IsFullPassenger()) {
        fullAt[car] = engine::Time::time;
        const auto& seats = car->NumSeat == BOCarObject::kMediumSeats ? car->_mediumSeatsList : car->_activeSeatsList;
        for (size_t k = 0; k < car->Passengers().size(); ++k)
          EXPECT_EQ(car->Passengers()[k]->transform()->parent(), seats[k].Get()) << "seat " << k;
        sawSixSeats = sawSixSeats || car->NumSeat == BOCarObject::kMediumSeats;
      }
    }
    if (manager->GetGameState() != previous && manager->GetGameState() == GameBusOutManager::GameState::Win) {
      ++wins;
      // Booked as the last full car starts to leave, before it has driven off.
      EXPECT_TRUE(std::any_of(cars.begin(), cars.end(), [](BOCarObject* c) { return c->TweenMove().IsPlaying(); }));
    }
    previous = manager->GetGameState();
  };
  for (BOCarObject* car : cars) {
    Tap(car);
    engine::Driver::Frames(1);
    EXPECT_TRUE(car->IsRemoved) << car->CarIdx();
    EXPECT_NE(station->GetBusSlot(car), nullptr) << "a free route reserves a slot at the tap";
  }
  ASSERT_TRUE(RunUntil([&] { return leftAt.size() == cars.size(); })) << leftAt.size() << " of 7 left";
  for (BOCarObject* car : cars) {
    ASSERT_TRUE(fullAt.count(car));
    EXPECT_EQ(car->NumPassengerOutOfWaitPathComeToCar(), car->NumSeat);
    EXPECT_NEAR(leftAt[car] - fullAt[car], BOCarObject::kLeaveDelay, 1.5f / 60.0f) << car->CarIdx();
  }
  EXPECT_TRUE(sawSixSeats) << "the later small cars seat six";
  EXPECT_TRUE(RunUntil([&] {
    return std::none_of(cars.begin(), cars.end(), [](BOCarObject* c) { return c->gameObject()->activeSelf(); });
  }, 20.0)) << "a departed car left the scene at the end of the station road";
  EXPECT_EQ(Sign(), 0);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(manager->GetGameState(), GameBusOutManager::GameState::Win);
  EXPECT_EQ(UserProfileData::Ins()->CurrentBusOutLevel, counter + 1) << "the win is booked once";
  manager->FinishLevel();
  EXPECT_EQ(UserProfileData::Ins()->CurrentBusOutLevel, counter + 1);
}

TEST_F(BusStationSceneTest, TheFirstPassengersEnterOneStepApartAndExactlyTheSeatsEnter) {
  std::string error;
  auto set = Quazzle::LoadLevelEscapeDatabase(FixturePath(), error);
  ASSERT_TRUE(set) << error;
  manager->GetLevelController()->StartBuild(set->levelData->at(0));
  BusPassengerController* queue = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    queue = station->passengerController();
    return queue != nullptr && !queue->waitTargets.empty();
  }));
  const float start = engine::Time::unscaledTime;
  std::vector<float> entries;
  size_t seen = 0;
  RunUntil([&] {
    if (queue->GetTotalPassengerWaiting() > seen) {
      seen = queue->GetTotalPassengerWaiting();
      entries.push_back(engine::Time::unscaledTime - start);
    }
    return entries.size() >= 3;
  }, 2.0);
  ASSERT_GE(entries.size(), 3u);
  // Entries at 0.18, 0.26, 0.34 s after the set-up, to within the frame they land in.
  for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(entries[k] - entries[0], 0.08f * static_cast<float>(k), 1.0f / 60.0f + 1e-4f);
  EXPECT_EQ(queue->TotalPassengerRequest() + static_cast<int32_t>(queue->waitTargets.size()), manager->GetTotalSeatOnMap());
}

TEST_F(BusStationSceneTest, FewerSeatsThanPlacesFillsOnlyTheSeatsAndStillWins) {
  Build(1);
  BusPassengerController* queue = station->passengerController();
  ASSERT_TRUE(RunUntil([&] { return queue->GetTotalPassengerWaiting() == 4u; }, 2.0));
  engine::Driver::Seconds(1.0);
  EXPECT_EQ(queue->GetTotalPassengerWaiting(), 4u) << "four seats: four passengers, not eight";
  EXPECT_EQ(queue->TotalPassengerRequest(), 0);
  BOCarObject* car = Cars().front();
  Tap(car);
  EXPECT_TRUE(RunUntil([&] { return manager->GetGameState() == GameBusOutManager::GameState::Win; }));
  EXPECT_EQ(Sign(), 0);
}

TEST_F(BusStationSceneTest, ACarIsRefusedWhenEverySlotIsTakenWithoutABump) {
  Build();
  BOCarObject* car = Cars().front();
  TakeEverySlot(car);
  PressAt(car->TapCollider()->bounds().center);
  engine::Driver::Frames(2);
  EXPECT_EQ(Notice(), MessageDialog::MESSAGE_FULL_SLOT);
  EXPECT_FALSE(car->IsStartMove());
  EXPECT_FALSE(car->IsRemoved);
  EXPECT_FALSE(manager->isLeveBumCar);
}

TEST_F(BusStationSceneTest, LockedSlotTapsShowTheNoticeOrOpenTheUnlockDialog) {
  Build();
  BusSlot* locked = nullptr;
  for (const auto& slot : station->BusSlots())
    if (slot->currentState == BusSlot::State::Locked) locked = slot.Get();
  ASSERT_NE(locked, nullptr);
  // With a free slot, even while the booster chooses a pedestrian, the tap opens the dialog.
  BlackHoleBooster::ChoosingGranny = true;
  PressAt(locked->GetPos());
  engine::Driver::Frames(2);
  auto* dialog = UIDialogController::Instance()->GetDialog<UnlockParkingSlotDialog>(false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(dialog->slotTarget.Get(), locked);
  dialog->OnVideoResult(false);
  EXPECT_EQ(locked->currentState, BusSlot::State::Locked) << "not watched: the slot stays locked";
  dialog->OnVideoResult(true);
  EXPECT_EQ(locked->currentState, BusSlot::State::Available);
  EXPECT_EQ(dialog->slotTarget.Get(), nullptr);
  BlackHoleBooster::ChoosingGranny = false;

  // With no free Available slot: the notice for 1 s and no dialog.
  BusSlot* other = nullptr;
  for (const auto& slot : station->BusSlots())
    if (slot->currentState == BusSlot::State::Locked) other = slot.Get();
  ASSERT_NE(other, nullptr);
  TakeEverySlot(nullptr);
  RunUntil([&] { return !dialog->gameObject()->activeSelf(); }, 2.0);
  PressAt(other->GetPos());
  engine::Driver::Frames(2);
  EXPECT_EQ(Notice(), MessageDialog::MESSAGE_FULL_SLOT_LOCKED);
  EXPECT_EQ(dialog->slotTarget.Get(), nullptr);
  EXPECT_TRUE(RunUntil([] { return Notice().empty(); }, 3.0)) << "the notice goes after its second";
}

TEST_F(BusStationSceneTest, TheReleaseKeyDoesNothingWithoutTheDeveloperSwitch) {
  Build();
  station->_releaseKeyEnabled = false;
  BOCarObject* car = Cars().front();
  Tap(car);
  ASSERT_TRUE(RunUntil([&] { return station->GetBusSlot(car) && station->GetBusSlot(car)->IsWorking(); }));
  const size_t reserved = car->Passengers().size();
  engine::Input::QueueKeyUp(engine::KeyCode::V);
  engine::Driver::Frames(1);
  EXPECT_GE(car->Passengers().size(), reserved) << "no release without the switch";
}

TEST_F(BusStationSceneTest, ABumpCountsOneHitCarsTask) {
  // a drives up into b, which leaves to the left.
  Build(leveltest::Drawn("level 3 4\n... ...\n... bb.\n... .a.\n... .a.\ncar a up straight\ncar b left straight\n"));
  engine::GameObject::Create("Tasks")->AddComponent<DailyTaskController>();
  testsupport::CountTask("hit_cars");
  ASSERT_EQ(Cars().size(), 2u);
  BOCarObject* bumper = Cars().front();
  Tap(bumper);
  engine::Driver::Frames(1);
  ASSERT_EQ(bumper->PathResult, Quazzle::GridSystem::PathResult::HitCar);
  ASSERT_TRUE(RunUntil([&] { return !bumper->IsStartMove() && TouchController::IsEnableTouch; }, 20.0));
  EXPECT_EQ(testsupport::TaskCounted(), 1);
}

TEST_F(BusStationSceneTest, AWallPlaysBackToItsCellWithoutASlot) {
  Build(2);
  BOCarObject* car = Cars().front();
  const engine::Vector3 start = car->transform()->position();
  bool reported = false;
  car->ActionMoveToEndPathSuccess = [&reported](BOCarObject*) { reported = true; };
  Tap(car);
  engine::Driver::Frames(1);
  EXPECT_EQ(car->PathResult, Quazzle::GridSystem::PathResult::HitWall);
  EXPECT_TRUE(car->IsStartMove());
  EXPECT_EQ(station->GetBusSlot(car), nullptr) << "a wall holds no slot";
  ASSERT_TRUE(RunUntil([&] { return !car->IsStartMove(); }, 10.0));
  EXPECT_EQ(car->CarStatus(), Quazzle::CarObject::CarMoveStatus::Idle);
  EXPECT_NEAR((car->transform()->position() - start).Magnitude(), 0.0f, 1e-3f) << "back on its cell";
  EXPECT_FALSE(car->IsRemoved);
  EXPECT_FALSE(reported) << "no arrival report without a slot";
  EXPECT_TRUE(TouchController::IsEnableTouch);
  EXPECT_EQ(station->GetBusSlotEmpty(), station->BusSlots().front().Get());
}

TEST_F(BusStationSceneTest, AReviveShowsTheRulesRecolouringOfTheWaitingPassengers) {
  Build();
  BOCarObject* car = Cars().front();
  Tap(car);
  ASSERT_TRUE(RunUntil([&] { return station->GetBusSlot(car) && station->GetBusSlot(car)->IsWorking(); }));
  station->ForceReleaseCarsOnBusSlots();
  const BusOutModel& model = *manager->Model();
  const std::vector<Passenger*> waiting = station->passengerController()->GetListPassengerWaiting();
  ASSERT_EQ(waiting.size(), model.WaitingCount());
  int32_t riders = 0;
  for (size_t k = 0; k < waiting.size(); ++k) {
    EXPECT_EQ(waiting[k]->ModelId, model.WaitingId(k)) << k;
    EXPECT_EQ(waiting[k]->SkinIndex(), model.WaitingColour(k)) << "the colour the rules gave place " << k;
    riders += waiting[k]->targetMatch.Get() == car;
  }
  // The parked car lacks what has not left the queue for it: the first waiting take its colour.
  const int32_t lacking = car->NumSeat - car->NumPassengerOutOfWaitPathComeToCar();
  ASSERT_GT(lacking, 0);
  for (int32_t k = 0; k < lacking && k < static_cast<int32_t>(waiting.size()); ++k)
    EXPECT_EQ(waiting[static_cast<size_t>(k)]->SkinIndex(), car->SkinIndex()) << k;
  EXPECT_EQ(riders, std::min<int32_t>(lacking, static_cast<int32_t>(waiting.size())));
  EXPECT_TRUE(RunUntil([&] { return station->GetBusSlot(car) == nullptr; })) << "the car fills and leaves";
}

/// Where the scene shows something the rules did not decide, a line naming it; empty when the slots,
/// the cars in them, the waiting passengers with their colours and seats, the sign and the outcome
/// all agree with the manager's board.
std::string Disagreement(const GameBusOutManager& manager, const BusStationController& station) {
  const BusOutModel& model = *manager.Model();
  for (const auto& slot : station.BusSlots()) {
    const BOCarObject* car = slot->GetCar();
    const int32_t held = car != nullptr ? model.SlotOf(car->CarIdx()) : -1;
    if (car != nullptr && held != slot->Id()) return "slot " + std::to_string(slot->Id()) + " shows a car the rules put elsewhere";
    if (car != nullptr && slot->IsWorking() != (model.Phase(car->CarIdx()) == BusOutModel::CarPhase::Parked))
      return "car " + std::to_string(car->CarIdx()) + " parked in the scene, not by the rules, or the reverse";
  }
  for (int32_t car = 0; car < model.CarCount(); ++car)
    if (model.SlotOf(car) >= 0 && station.BusSlots()[static_cast<size_t>(model.SlotOf(car))]->GetCar() == nullptr)
      return "the rules gave car " + std::to_string(car) + " a slot the scene shows empty";
  const std::vector<Passenger*> waiting = station.passengerController()->GetListPassengerWaiting();
  // The first passengers come into the scene one step apart: the scene may still lack the last ones.
  if (waiting.size() > model.WaitingCount()) return "more passengers wait in the scene than for the rules";
  for (size_t k = 0; k < waiting.size(); ++k) {
    const Passenger* p = waiting[k];
    if (p->ModelId != model.WaitingId(k) || p->SkinIndex() != model.WaitingColour(k))
      return "place " + std::to_string(k) + " shows another passenger or colour";
    const BusSlot* seat = p->targetMatch ? station.GetBusSlot(p->targetMatch.Get()) : nullptr;
    if ((seat != nullptr ? seat->Id() : -1) != model.ReservedSlot(p->ModelId))
      return "passenger " + std::to_string(p->ModelId) + " holds another seat than the rules gave";
  }
  if (station.passengerController()->PassengerLeft() != model.PassengersLeft()) return "the sign differs";
  const bool won = manager.GetGameState() == GameBusOutManager::GameState::Win;
  if (won != (model.GetOutcome() == BusOutModel::Outcome::Won)) return "the win differs";
  if (manager.IsLoseGame != (model.GetOutcome() == BusOutModel::Outcome::Jammed)) return "the jam differs";
  return {};
}

TEST_F(BusStationSceneTest, TheSceneShowsTheRulesAnswerFrameByFrameWhetherTheBoardSettlesOrNot) {
  // How long after the last tap the next comes: once the board is quiet, after one frame, or as
  // soon as a passenger walks to a car.
  enum class Pace { Settled, NextFrame, WhileWalking };
  struct Case {
    const char* name;
    Pace pace;
  };
  for (const Case& c : {Case{"settled", Pace::Settled}, Case{"a frame apart", Pace::NextFrame},
                        Case{"while passengers walk", Pace::WhileWalking}}) {
    SCOPED_TRACE(c.name);
    manager->SetGameState(GameBusOutManager::GameState::Playing);
    Build();
    std::string first;
    watch = [&] {
      if (first.empty()) first = Disagreement(*manager, *station);
    };
    // A tap that finds every slot taken is refused: the cars left are tapped again in the next pass.
    auto decided = [&] { return manager->GetGameState() == GameBusOutManager::GameState::Win || manager->IsLoseGame; };
    for (int pass = 0; pass < 8 && !decided(); ++pass) {
      if (pass > 0) RunUntil([&] { return station->IsQuiet() || decided(); });
      for (BOCarObject* car : Cars()) {
      if (!manager->Model()->OnGrid(car->CarIdx()) || decided()) continue;
      if (c.pace == Pace::Settled) Tap(car);
      if (c.pace == Pace::WhileWalking)
        RunUntil([&] {
          for (const auto& p : station->passengerController()->_passengers)
            if (p && p->IsMovingPath() && !p->IsWaiting && p->CurrentState == Passenger::State::Running) return true;
          return station->IsQuiet();
        }, 10.0);
      if (c.pace != Pace::Settled) {
        ASSERT_TRUE(RunUntil([] { return TouchController::IsEnableTouch; }));
        PressAt(car->TapCollider()->bounds().center);
      }
      engine::Driver::Frames(1);
      watch();
      }
    }
    RunUntil(decided);
    watch = nullptr;
    EXPECT_EQ(first, "");
    EXPECT_NE(manager->Model()->GetOutcome(), BusOutModel::Outcome::Playing) << "the level was decided";
  }
}

TEST_F(BusStationSceneTest, ACarParkedBeforeTheFirstPassengersAreInShowsTheirSeatsAsTheyEnter) {
  Build();
  // The level again at once, taps still on: the rules let the whole first queue in, the scene one
  // passenger a step, and a car parks before the last of them are shown.
  std::string error;
  auto set = Quazzle::LoadLevelEscapeDatabase(FixturePath(), error);
  ASSERT_TRUE(set) << error;
  manager->GetLevelController()->StartBuild(set->levelData->at(0));
  BusPassengerController* queue = station->passengerController();
  ASSERT_TRUE(RunUntil([&] { return queue->GetTotalPassengerWaiting() == 1u; }, 5.0));
  BOCarObject* car = Cars().front();
  const BusOutModel& model = *manager->Model();
  // The car stands in its slot at once, as if it had driven there.
  car->StartMove();
  ASSERT_NE(station->GetBusSlot(car), nullptr);
  station->GetBusSlot(car)->DetectCarJoinSlotSuccess();
  ASSERT_LT(queue->GetTotalPassengerWaiting(), model.WaitingCount());
  std::string first;
  watch = [&] {
    if (first.empty()) first = Disagreement(*manager, *station);
  };
  // Every place shown, each with the seat the rules gave it.
  ASSERT_TRUE(RunUntil([&] { return queue->GetTotalPassengerWaiting() >= model.WaitingCount(); }, 5.0));
  EXPECT_EQ(Disagreement(*manager, *station), "");
  EXPECT_EQ(first, "");
}

TEST(BusStationSettingsTest, TheShippedLayoutKeepsEverySlotWithinAPassengersWalk) {
  const BusStationSettings shipped = BusStationSettings::Load();
  EXPECT_TRUE(shipped.IsValid());
  EXPECT_EQ(shipped._numSlot, 8);
  EXPECT_EQ(shipped._numSlotVertical, 3);
  BusStationSettings far = shipped;
  far._slotsSpace = 3.0f;  // the outer slots beyond 11 steps left or 10 right
  EXPECT_FALSE(far.IsValid());
}

}  // namespace busouttest
