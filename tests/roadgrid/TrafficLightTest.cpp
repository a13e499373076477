// Traffic lights: the heads a record switches on with their zones, one head's clock over two
// cycles, and the red-light penalty a moving car pays in a level being played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTest.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "levels/Drawn.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MapTemplates.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TrafficLightObstacle.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"
#include "support/RemoteValues.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace trafficlighttest {

using namespace Quazzle;
using D = TrafficLightObstacle::eLightDirection;
using State = TrafficLightObstacle::LightState;

// False for an empty reference as well as for an object switched off itself or through a parent.
// Where only the object's own switch matters, the tests read activeSelf instead.
bool On(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Tests a light by itself, with no scene or car: the record alone decides which heads are on, and
// the frames the test runs drive their clocks.
class TrafficLightHeadTest : public testsupport::EngineTest {
 protected:
  TrafficLightObstacle* Make(const TrafficLightConfig& record) {
    // The template has to be registered before Instantiate can find it by name.
    RegisterMapTemplates(nullptr);
    auto* light = engine::Instantiate("TrafficLight")->GetComponent<TrafficLightObstacle>();
    light->SetUpLightDirection(record);
    return light;
  }
};

TEST_F(TrafficLightHeadTest, ARecordWithCellsUpOnlyShowsAnUpZoneAndAFaceWithLampsOnly) {
  TrafficLightConfig record;
  // The cells run from y = 3 down to y = 1 while the light stands at y = 4, so Up means toward
  // smaller y, nearest cell first.
  record.GridPos = {2, 4};
  record.ListRedLightUp = {{2, 3}, {2, 2}, {2, 1}};
  TrafficLightObstacle* light = Make(record);
  TrafficLightDirection* up = light->GetLightDirection(D::Up);
  TrafficLightDirection* face = light->GetLightDirection(D::Down);
  ASSERT_NE(up, nullptr);
  // The record lists no cells for Down, yet that head is switched on: it is the one opposite the
  // guarded stretch, and _facingLight points to it.
  ASSERT_EQ(face, light->_facingLight.Get());
  EXPECT_TRUE(up->gameObject()->activeSelf());
  EXPECT_TRUE(face->gameObject()->activeSelf());
  EXPECT_FALSE(light->GetLightDirection(D::Left)->gameObject()->activeSelf());
  EXPECT_FALSE(light->GetLightDirection(D::Right)->gameObject()->activeSelf());
  // Three cells from half a cell in front of the head, the countdown over their middle.
  EXPECT_EQ(up->_lightColider->transform()->localScale().z, 3.0f);
  // The zone begins 0.5 in front of the head and is 3 long, so it ends at 3.5 and its middle is
  // 0.5 + 1.5 = 2.0. The countdown uses the same middle.
  EXPECT_EQ(up->_lightColider->transform()->localPosition().z, 2.0f);
  EXPECT_EQ(up->_timerText->transform()->localPosition(), engine::Vector3(0, 0, 2.0f));
  EXPECT_EQ(up->_lightColider->layer(), Vexlo::Layers::kObstacle);
  // The zone object carries the collision interface, and root leads from it back to the head that
  // owns the zone. The penalty tests enter a zone through this same component.
  auto* linker = up->_lightColider->GetComponent<Vexlo::iObstacleCollition>();
  ASSERT_NE(linker, nullptr);
  EXPECT_EQ(static_cast<TrafficLightDirectionLinker*>(linker)->root.Get(), up);

  engine::Driver::Frames(2);
  EXPECT_EQ(up->CurLightState(), State::Go);
  EXPECT_TRUE(On(up->_lightGroupGo[0]));
  EXPECT_FALSE(On(up->_lightGroupStop[0]));
  // The face guards no stretch: no zone, no countdown, no side lamps; only its face lamps switch.
  EXPECT_FALSE(On(face->_lightColider));
  EXPECT_FALSE(face->_timerText->gameObject()->activeSelf());
  EXPECT_FALSE(On(face->_lightGroupGo[0]));
  EXPECT_TRUE(On(face->_facingLightGo));
  EXPECT_FALSE(On(face->_facingLightStop));
  // 5.5 s falls in the red stretch. A cycle lasts about eight seconds, and its fifth text is
  // "STOP!" and its eighth "GO!", as the countdown test below lists them.
  engine::Driver::Seconds(5.5);
  EXPECT_EQ(face->CurLightState(), State::Stop);
  EXPECT_FALSE(On(face->_facingLightGo));
  EXPECT_TRUE(On(face->_facingLightStop));
  EXPECT_EQ(up->CurLightState(), State::Stop);  // heads switched on together stay in step
  EXPECT_TRUE(On(up->_lightGroupStop[0]));
}

TEST_F(TrafficLightHeadTest, OneHeadOver16SecondsCountsDownTwoCycles) {
  TrafficLightConfig record;
  record.ListRedLightLeft = {{1, 0}};
  TrafficLightObstacle* light = Make(record);
  TrafficLightDirection* head = light->GetLightDirection(D::Left);
  engine::Text* text = head->_timerText.Get();
  std::vector<std::string> shown;
  std::vector<State> states;
  const std::string before = text->text();
  // 990 frames at 60 a second make 16.5 s. The half second past two cycles leaves room for the
  // sixteenth text without reaching a seventeenth.
  for (int frame = 0; frame < 990; ++frame) {  // 16.5 s
    engine::Driver::Frames(1);
    // Only changes are recorded. The text from before the first frame is the baseline and is not
    // part of the list. The state is read in the same frame as the new text, so states[i] belongs
    // to shown[i].
    if (text->text() != (shown.empty() ? before : shown.back())) {
      shown.push_back(text->text());
      states.push_back(head->CurLightState());
    }
  }
  // Five texts lead to red and three more back to green, and the second cycle has to repeat the
  // first exactly.
  const std::vector<std::string> cycle = {"4", "3", "2", "1", "STOP!", "2", "1", "GO!"};
  std::vector<std::string> twice = cycle;
  twice.insert(twice.end(), cycle.begin(), cycle.end());
  EXPECT_EQ(shown, twice);
  // "STOP!" turns the head red with the red outline, "GO!" green with the green one.
  EXPECT_EQ(states[4], State::Stop);
  EXPECT_EQ(states[7], State::Go);
  // The last text recorded is the second "GO!", so the green outline is the one left on the text
  // when the loop ends.
  EXPECT_EQ(text->material(), head->_matGreenOutlineText);
}

/// A level in play with one car and a light guarding the cell above it and the cell to its left.
constexpr const char* kLightLevel = R"(level 3 4
... ...
..# ..!
... .a.
... .a.
car a up straight
light 2,1 2,0 1,1
)";

// Plays a small drawn level in the full game scene with its HUD. The car is never driven into a
// zone: a test sets its status, sets the lights and hands the zone entry over directly, so each
// condition of the penalty can be varied alone.
class RedLightPenaltyTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
    Vexlo::RegisterGameScenes();
    Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
    profile->CurrentlevelClassic = profile->CurrentLevelNormal = Vexlo::GameConfig::GetClassicMoveCountCondition() + 4;
    Vexlo::ShopSave* shop = Vexlo::ShopSave::Ins();
    shop->IsDoubleTrackTutorialShowed = shop->IsPedestrianTutorialShowed = shop->IsTrafficLightTutorialShowed =
        shop->IsBoulderTutorialShowed = true;
    engine::GameObject::Create("Scenes")->AddComponent<Vexlo::SceneGameManager>()->CurrentSceneEnum =
        Vexlo::SceneEnum::GamePlayQZ;
    Vexlo::UIDialogController::CreateManagerObject();
    game = engine::GameObject::Create("Game")->AddComponent<Vexlo::GameController>();
    engine::GameObject::Create("Flow")->AddComponent<Vexlo::LevelController>();
    Vexlo::GameController::SetGameMode(Vexlo::EGameMode::Classic);
    Vexlo::GameUIController::RegisterTemplate();
    hud = engine::Instantiate(Vexlo::GameUIController::kTemplateName)->GetComponent<Vexlo::GameUIController>();
    engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
    // The load call returns before the scene's manager has to exist, so the manager is waited for
    // before its pointer is kept.
    ASSERT_TRUE(RunUntil([] { return Vexlo::GameQZManager::Ins() != nullptr; }, 30));
    manager = Vexlo::GameQZManager::Ins();
    Settle();  // the scene's own first level
  }
  // The 40 extra frames are about two thirds of a second, well inside the green stretch of a new
  // light, so the heads are still green when a test begins.
  void Settle() {
    ASSERT_TRUE(RunUntil([this] { return manager->ReadyToMove; }, 600));
    RunFrames(40);
  }
  /// Builds the light level with a budget of `moves` (0: no limit); the light's heads are green.
  void Play(int32_t moves) {
    // The record is kept in a member because currentLevel holds a pointer to it; a local would be
    // gone while the manager still pointed at it.
    level = leveltest::Drawn(kLightLevel);
    manager->currentLevel = &level;
    manager->GetLevelController()->GetLevel(level);
    manager->SetupGame();
    Settle();
    game->StopCheckingLose();
    // The budget is set after SetupGame and Settle, so the number the test asks for is the one in
    // force. The flag on the next line has to agree with it: 0 moves means a level without a
    // limit.
    manager->RuleGame().SetMove(moves);
    game->isUseMovesLevel = moves > 0;
    ASSERT_EQ(ObstacleManager::Ins()->_lsTrafficLight.size(), 1u);
    // Read again on every Play, since the level has just been rebuilt; a light or head kept from
    // an earlier Play must not be used.
    light = ObstacleManager::Ins()->_lsTrafficLight[0].Get();
  }
  // The drawn level has a single car, so its id is 0.
  CarObject* Car() const { return MovableController::Ins()->GetCar(0); }
  TrafficLightDirection* Head(D direction) const { return light->GetLightDirection(direction); }
  // SwitchLightState toggles, so it is called only on a green head; a second SetRed leaves a red
  // head red.
  static void SetRed(TrafficLightDirection* head) {
    if (head->CurLightState() == State::Go) head->SwitchLightState();
  }
  /// The car enters the head's zone, as its trigger entry hands it over.
  void Enter(TrafficLightDirection* head) {
    // Goes through the interface on the zone object, so the link from zone to head is tested along
    // with the penalty.
    head->_lightColider->GetComponent<Vexlo::iObstacleCollition>()->Trigger(Car(), {0, 0, -1});
  }
  // Each notice is a child of the head's container and counts until it is taken out of it.
  static size_t Notices(TrafficLightDirection* head) { return head->ToastContainer()->transform()->childCount(); }
  // Lets the HUD write the text for that count and reads it back, so the tests do not repeat its
  // wording. The text shown before is put back, which allows a call right beside a check of the
  // current text.
  std::string CounterFor(int moves) {
    const std::string now = hud->TxtMoveLeft()->text();
    hud->SetTextMoveLeft(moves);
    const std::string expected = hud->TxtMoveLeft()->text();
    hud->TxtMoveLeft()->SetText(now);
    return expected;
  }
  // Searches the whole list, because the reason may stand beside others.
  bool OutOfMoves() const {
    for (auto reason : game->loseReasons)
      if (reason == Vexlo::FailDialog::LoseReason::OutOfMove) return true;
    return false;
  }

  Vexlo::GameController* game = nullptr;
  Vexlo::GameUIController* hud = nullptr;
  Vexlo::GameQZManager* manager = nullptr;
  TrafficLightObstacle* light = nullptr;
  LevelConfig level;
};

TEST_F(RedLightPenaltyTest, ThePenaltyTable) {
  using Status = CarObject::CarMoveStatus;
  struct Case {
    const char* name;
    int32_t moves;
    Status status;
    bool hitHuman, carTapped, green, bothZones;
    int32_t charged;
    size_t notices;
  };
  // The charge and the notice are separate results: without a move limit, or with every car gone,
  // a notice still appears though nothing is charged. Two red zones are charged one by one, 2 + 2
  // = 4, with a notice on each head.
  const Case cases[] = {
      {"a moving car on red", 10, Status::MoveStraight, false, false, false, false, 2, 1},
      {"backing up after a bump", 10, Status::MoveBack, false, false, false, false, 0, 0},
      {"standing", 10, Status::Idle, false, false, false, false, 0, 0},
      {"a pedestrian hit pending", 10, Status::MoveStraight, true, false, false, false, 0, 0},
      {"no move limit", 0, Status::MoveStraight, false, false, false, false, 0, 1},
      {"every car gone", 10, Status::MoveStraight, false, true, false, false, 0, 1},
      {"two red zones", 10, Status::MoveStraight, false, false, false, true, 4, 2},
      {"entered on green", 10, Status::MoveStraight, false, false, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Every row builds the level anew, so no charge or notice carries over from the row before.
    Play(c.moves);
    if (c.carTapped) {
      Car()->StartMove();  // the only car leaves: every car is gone
      ASSERT_TRUE(Car()->IsRemoved) << c.name;
    }
    // Set after the tap above, so the status from the table is the one in force even for a car
    // that has just been started.
    Car()->SetCarStatus(c.status);
    manager->detectCarHitHuman = c.hitHuman;
    // The light stands at 2,1 and guards 2,0 and 1,1, the cells above it and to its left, so these
    // are the two heads with zones.
    TrafficLightDirection* up = Head(D::Up);
    TrafficLightDirection* left = Head(D::Left);
    // Both heads turn red even where only Up is entered, so the single-zone rows also show that a
    // red head nobody enters costs nothing.
    if (!c.green) SetRed(up), SetRed(left);
    // Read after the tap, so a move the tap itself may cost is not taken for a penalty. In the
    // first row the count goes from 10 to 8, a charge of 2.
    const int32_t before = manager->RuleGame().MoveLeft;
    Enter(up);
    if (c.bothZones) Enter(left);
    EXPECT_EQ(before - manager->RuleGame().MoveLeft, c.charged) << c.name;
    EXPECT_EQ(Notices(up) + Notices(left), c.notices) << c.name;
    // The flag sits on the manager, which lives on through the next Play, so it is cleared for the
    // rows that follow.
    manager->detectCarHitHuman = false;
  }
}

TEST_F(RedLightPenaltyTest, ACarThatEnteredOnGreenPaysNothingWhenItTurnsRed) {
  Play(10);
  Car()->SetCarStatus(CarObject::CarMoveStatus::MoveStraight);
  TrafficLightDirection* up = Head(D::Up);
  ASSERT_EQ(up->CurLightState(), State::Go);
  Enter(up);
  // Here the head's own clock turns it red, not SetRed. The assertion that follows catches a wait
  // that ran out while the head was still green.
  RunUntil([up] { return up->CurLightState() == State::Stop; }, 400);
  ASSERT_EQ(up->CurLightState(), State::Stop);
  RunFrames(30);  // still inside the zone
  // The light is judged at the moment of entry: the change to red and the frames spent inside
  // afterwards leave all 10 moves.
  EXPECT_EQ(manager->RuleGame().MoveLeft, 10);
}

TEST_F(RedLightPenaltyTest, TheNoticeRisesAndGoesAwayAndTheCounterNeverShowsBelowNone) {
  Play(1);
  Car()->SetCarStatus(CarObject::CarMoveStatus::MoveStraight);
  TrafficLightDirection* up = Head(D::Up);
  SetRed(up);
  Enter(up);
  // 1 - 2 = -1: the count itself may fall below zero, and that is enough for the out-of-moves
  // reason. Only the text of the counter stops at none.
  EXPECT_EQ(manager->RuleGame().MoveLeft, -1);
  EXPECT_TRUE(OutOfMoves());
  // With one move left the penalty leaves -1: the counter says none left, not "Free Move".
  EXPECT_EQ(hud->TxtMoveLeft()->text(), CounterFor(0));
  ASSERT_EQ(Notices(up), 1u);
  // The assertion above makes sure there is exactly one child, so index 0 is this notice.
  engine::Transform* notice = up->ToastContainer()->transform()->GetChild(0);
  EXPECT_EQ(notice->gameObject()->GetComponent<engine::Text>()->text(), "-2 Moves");
  // After 20 frames the notice has risen and is still fully opaque; after 20 more it is gone, so
  // the pointer must not be used past that point.
  RunFrames(20);
  EXPECT_GT(notice->localPosition().y, 0.0f);
  EXPECT_EQ(notice->gameObject()->GetComponent<engine::Text>()->color().a, 1.0f);
  RunFrames(20);
  EXPECT_EQ(Notices(up), 0u);

  Play(0);  // a level without a limit shows "Free Move" after a red light
  Car()->SetCarStatus(CarObject::CarMoveStatus::MoveStraight);
  SetRed(Head(D::Up));
  Enter(Head(D::Up));
  // For the HUD -1 stands for no limit, which is why the -1 left by the penalty above has to be
  // shown as 0 instead.
  EXPECT_EQ(hud->TxtMoveLeft()->text(), CounterFor(-1));
}

}  // namespace trafficlighttest
