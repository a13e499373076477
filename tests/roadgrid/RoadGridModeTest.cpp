// The road-grid mode in its scene: a level built step by step, the move charged by each tap, the
// red-light penalty, replays, the tutorial and first-time dialog choice, the win in its order, the
// revives, and a second visit of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/LocalData.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/Collider.h"
#include "engine/RectTransform.h"
#include "engine/SaveFile.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "levels/Drawn.h"
#include "levels/LevelCheck.h"
#include "levels/LevelSources.h"
#include "engine/Paths.h"
#include "roadgrid/BoulderObstacle.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "roadgrid/TutorialCore.h"
#include "roadgrid/TutorialDialogs.h"
#include "shop/ShopSave.h"
#include "roadgrid/RoadGridFixture.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace roadgridmodetest {

using namespace Vexlo;
using Quazzle::CarObject;
using Result = Quazzle::GridSystem::PathResult;
using Reason = FailDialog::LoseReason;

/// One car per route result: a and b leave the top, e bumps into c, d into a boulder, f into a block.
constexpr const char* kEveryResult = R"(level 5 6
....# .....
..... abcdf
..... abcdf
..... ..e*.
..... ..e..
..... .....
car a up straight
car b up straight
car c up straight
car d down straight
car e up straight
car f up straight
)";

// The smallest board whose emptying can be watched: three columns, four rows, no blocks in the
// left drawing and car a on (1, 1) and (1, 2) in the right one. A successful tap on a leaves no
// other car, so it takes the last-car branches: no loss at zero moves, and a win once the car is
// out.
constexpr const char* kOneCar = R"(level 3 4
... ...
... .a.
... .a.
... ...
car a up straight
)";

/// Two cars that leave and one pedestrian walking the bottom row.
constexpr const char* kWithPedestrian = R"(level 4 5
.... ....
.... ab..
.... ab..
.... ....
.... ....
car a up straight
car b up straight
walk 0,4 1,4 2,4
)";

/// Two cars beside a traffic light that stands on a block and turns the road cell next to it red.
constexpr const char* kWithLight = R"(level 4 5
#... !...
.... ..ab
.... ..ab
.... ....
.... ....
car a up straight
car b up straight
light 0,0 1,0
)";

// Adds nothing to the fixture; it gives the suite its name and is the base of the two fixtures
// further down, whose SetUp calls run this one first.
class RoadGridModeTest : public roadgridtest::RoadGridFixture {};

using roadgridtest::Zone;

// Indices count from 0 in the order of the drawing's car lines while IDs count from 1, so car a is
// index 0 and "car_1". Later tests address cars by these indices, which makes this order a
// precondition for them.
TEST_F(RoadGridModeTest, TheBuildSpawnsTheCarsInOrderAndHandsTheLevelOver) {
  Play(kEveryResult);
  ASSERT_EQ(Spawner()->ListCars.size(), 6u);
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(Car(i)->CarIdx(), i);
    EXPECT_EQ(Car(i)->ID(), "car_" + std::to_string(i + 1));
    EXPECT_EQ(Car(i)->Size(), 2);
    EXPECT_NE(Car(i)->TapCollider(), nullptr);
  }
  // An index past the end gives null instead of failing. StepTutorialTest::PointedCar relies on
  // this to end its loop over the cars.
  EXPECT_EQ(Car(6), nullptr);
  // Car d faces down from (3, 1): its centre is half a cell further down the board.
  EXPECT_EQ(Car(3)->transform()->position(), builder->ConvertPosGridToWorldPos(3, 1.5f));
  // No car has been tapped yet, so the level's budget and the rule's remaining moves still agree;
  // the first charged tap would part them.
  EXPECT_EQ(manager->GetCurrentLevelMoves(), manager->RuleGame().MoveLeft);
  EXPECT_TRUE(manager->ReadyToMove);
  EXPECT_TRUE(manager->IsPlaying());
}

TEST_F(RoadGridModeTest, TheHudShowsTheModesGroupWithTheDrawnBudget) {
  // The HUD has to exist before Play, because the lines looked for below are written while the
  // level is set up.
  engine::Instantiate(GameUIController::kTemplateName);
  RunFrames(2);
  for (EGameMode mode : {EGameMode::Classic, EGameMode::Boss}) {
    GameController::SetGameMode(mode);
    // Drops what the previous mode wrote, so the line found can only come from the Play that
    // follows.
    engine::Transcript::Clear();
    Play(kEveryResult);
    const std::string moves = mode == EGameMode::Boss ? "hud bossMoveLeftText" : "hud classicMovesText";
    const auto lines = TranscriptKinds();
    // rfind with position 0 is a prefix test: the line must begin with the text's name, and the
    // number after it is checked separately.
    const auto shown = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(moves, 0) == 0; });
    ASSERT_NE(shown, lines.end()) << ModeName(mode);
    EXPECT_NE(shown->find(std::to_string(manager->GetCurrentLevelMoves())), std::string::npos) << *shown;
  }
}

TEST_F(RoadGridModeTest, ALevelThatFailsItsChecksIsNeverBuilt) {
  Play(kOneCar);
  // A Ref turns false once its object is destroyed, so this one tells whether the standing board
  // was torn down. Counting cars alone would not show that car a is still the same object.
  engine::Ref<CarObject> standing(Car(0));
  // The drawing itself is valid; the single change is the length of car a, drawn as 2 cells and
  // set to 7 on a board of five columns and six rows.
  Quazzle::LevelConfig bad = leveltest::Drawn(kEveryResult);
  bad._listCars[0].Size = 7;  // as a damaged download could bring it
  testsupport::LogCapture log;
  builder->GetLevel(bad);
  // Building is spread over frames, so a wrongly accepted level would show itself within this
  // second and not necessarily inside the GetLevel call.
  RunFrames(60);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "level not built"));
  EXPECT_TRUE(standing);  // the board in play is left alone
  EXPECT_EQ(Spawner()->ListCars.size(), 1u);
}

/// An all-road level, `cars` columns wide, with one upright car per column.
Quazzle::LevelConfig CarsInARow(int32_t cars) {
  Quazzle::LevelConfig row;
  row.SetSize(cars, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < cars; ++x) row._listRoad.emplace_back(Quazzle::Cell{x, y}, Quazzle::Tile::Type::Road, Quazzle::RoadTileConfigData::eRoadDirectionType::None);
  for (int32_t x = 0; x < cars; ++x) {
    Quazzle::CarConfig car;
    // Rows count downwards, so y = 2 is the bottom of the three. Everything but the position keeps
    // CarConfig's defaults.
    car.GridPos = {x, 2};
    row._listCars.push_back(car);
  }
  return row;
}

// Measures the build on the frame clock: the gap between two cars, the pause before the level is
// handed over, and the time a replay takes to clear the board. Each is bounded from both sides, so
// a wait that is skipped fails as surely as one that is too long.
TEST_F(RoadGridModeTest, SpawningAndHidingArePacedByTheCarCount) {
  struct Case {
    int32_t cars;
    float spawnWait, hideWait;
  };
  // Four and five cars lie on either side of a change of pace, and twelve have a shorter wait
  // again. In frames of 1/60 s, a wait of 0.05 s is three frames, 0.03 s is two and 0.016 s is
  // one.
  const Case cases[] = {{4, 0.05f, 0.05f}, {5, 0.03f, 0.02f}, {12, 0.016f, 0.016f}};
  constexpr double kFrame = 1.0 / 60;
  // The time each car of the build appears, and when the level is ready.
  const auto watch = [this](std::vector<double>& spawned) {
    // Clearing here lets the replay below reuse the vector that held the first build's times.
    spawned.clear();
    // The cap of 600 frames, ten seconds, turns a build that never finishes into failed checks
    // instead of an endless loop.
    for (int i = 0; i < 600 && !manager->ReadyToMove; ++i) {
      const size_t before = Spawner()->ListCars.size();
      RunFrames(1);
      // The list is compared before and after a single frame, so two cars arriving in the same
      // frame would be noted as one time, and the count check after the build would fail.
      if (Spawner()->ListCars.size() > before) spawned.push_back(engine::Time::time);
    }
    return engine::Time::time;
  };
  for (const Case& c : cases) {
    // The level is kept in the fixture's member because the manager holds a pointer to it, and the
    // replay further down builds from that pointer again.
    level = CarsInARow(c.cars);
    manager->currentLevel = &level;
    builder->GetLevel(level);  // the first car comes at once
    // The first car is already in the list when GetLevel returns. The watch sees only growth
    // during a frame, so this time has to be entered by hand.
    std::vector<double> spawned{engine::Time::time};
    // The watch empties the vector it is given; a separate one keeps the first car's time from
    // being lost before the two are joined.
    std::vector<double> rest;
    const double ready = watch(rest);
    spawned.insert(spawned.end(), rest.begin(), rest.end());
    ASSERT_EQ(spawned.size(), static_cast<size_t>(c.cars));
    for (size_t i = 1; i < spawned.size(); ++i) {  // waits end on the first frame past them
      // The slack of 1e-4 absorbs rounding in the summed frame times. For four cars the accepted
      // gap runs from 0.05 s up to about 0.0667 s, one frame more.
      EXPECT_GE(spawned[i] - spawned[i - 1], c.spawnWait - 1e-4) << c.cars << " car " << i;
      EXPECT_LT(spawned[i] - spawned[i - 1], c.spawnWait + kFrame + 1e-4) << c.cars << " car " << i;
    }
    // 0.5 s after the last car the spawner ends, and the build hands the level over a frame later.
    EXPECT_GE(ready - spawned.back(), 0.5 - 1e-4) << c.cars;
    // One frame for the wait to end, one for the hand-over and half a frame of margin, so the
    // limit is about 0.542 s.
    EXPECT_LT(ready - spawned.back(), 0.5 + 2.5 * kFrame) << c.cars;
    // A replay: every car bounces out, the count's wait per car plus 0.3 s, a frame, then the build.
    const double replayed = engine::Time::time;
    manager->ReplayGame();
    // This works only because ReplayGame takes ReadyToMove away at once: were it still true, the
    // loop would not run and no spawn time would be noted.
    watch(spawned);
    ASSERT_FALSE(spawned.empty());
    // Four cars give 0.05 x 4 + 0.3 + 0.0167 = 0.517 s and five give 0.02 x 5 + 0.3 + 0.0167 =
    // 0.417 s, so the fuller board can clear sooner.
    const double hide = c.hideWait * c.cars + 0.3 + kFrame;
    EXPECT_GE(spawned.front() - replayed, hide - 1e-4) << c.cars;
    EXPECT_LT(spawned.front() - replayed, hide + 2 * kFrame) << c.cars;
  }
}

// What a tap costs is decided inside StartMove from the planned route, before the car has driven.
// The checks therefore follow the tap without running a frame, and read the charge, the loss and
// the tap lock as the tap itself left them.
TEST_F(RoadGridModeTest, TheMoveTableWithOneMoveLeft) {
  struct Case {
    const char* name;
    int32_t car;
    Result route;
    bool classic;
    int32_t movesAfter;
    bool lossAtOnce, tapsOn;
  };
  // A car that leaves and a car that bumps both spend the move, but only the first loses at once,
  // since others still stand. The bumps lock further taps and leave the loss open for now. A block
  // costs nothing, so its row keeps the move and the taps.
  const Case cases[] = {
      {"a car leaves, others stay", 0, Result::Success, false, 0, true, true},
      {"bumps into a car", 4, Result::HitCar, false, 0, false, false},
      {"bumps into a boulder", 3, Result::HitBoulder, false, 0, false, false},
      {"runs into a block", 5, Result::HitWall, false, 1, false, true},
      {"no limit", 0, Result::Success, true, 0, false, true},
  };
  // Each row builds the board anew, because a tap changes cars, taps and loss reasons that the
  // next row would otherwise inherit.
  for (const Case& c : cases) {
    Play(kEveryResult);
    // SetMove(0) stands for a level without a limit, not for one that has run out. That is why the
    // last row ends at 0 moves with no loss.
    manager->RuleGame().SetMove(c.classic ? 0 : 1);
    Car(c.car)->StartMove();
    EXPECT_EQ(Car(c.car)->PathResult, c.route) << c.name;
    EXPECT_EQ(manager->RuleGame().MoveLeft, c.movesAfter) << c.name;
    EXPECT_EQ(OutOfMovesCalled(), c.lossAtOnce) << c.name;
    EXPECT_EQ(Quazzle::TouchController::IsEnableTouch, c.tapsOn) << c.name;
    // IsRemoved is set by the tap: the board counts the car as gone while it is still visibly
    // driving out.
    EXPECT_EQ(Car(c.car)->IsRemoved, c.route == Result::Success) << c.name;
    // This holds for car f as well, although its block is in the very next cell: it still gets a
    // drive towards the block and back.
    EXPECT_GT(Car(c.car)->MoveDuration(), 0.0f) << c.name;
  }
  // The last car: no move left afterwards, and still no loss.
  Play(kOneCar);
  // The same budget and the same charge as in the table's first row, which lost; the difference
  // here is that no car stays behind.
  manager->RuleGame().SetMove(1);
  Car(0)->StartMove();
  EXPECT_EQ(manager->RuleGame().MoveLeft, 0);
  EXPECT_TRUE(Car(0)->IsLastCarOnMap);
  EXPECT_FALSE(OutOfMovesCalled());
  EXPECT_FALSE(game->IsGatheringLose());
}

TEST_F(RoadGridModeTest, TapsAreRefusedUntilTheCarMayMove) {
  Play(kEveryResult);
  manager->RuleGame().SetMove(5);
  struct Case {
    const char* name;
    // True puts the obstacle to tapping in place and false takes it away again. Some of these
    // flags are static or belong to the scene, so each row has to undo its own before the next one
    // is tried.
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"bump playing", [this](bool on) { Spawner()->CarTilting = on; }},
      {"level building", [this](bool on) { manager->ReadyToMove = !on; }},
      {"booster choosing", [](bool on) { BlackHoleBooster::ChoosingGranny = on; }},
      {"other scene", [this](bool on) { scenes->CurrentSceneEnum = on ? SceneEnum::Gameplay : SceneEnum::GamePlayQZ; }},
  };
  for (const Case& c : cases) {
    c.set(true);
    // A refused tap must be free: neither the car's state nor the five moves may change, or a
    // player would pay for taps made while the game is not listening.
    Car(0)->StartMove();
    EXPECT_FALSE(Car(0)->IsRemoved) << c.name;
    EXPECT_EQ(manager->RuleGame().MoveLeft, 5) << c.name;
    c.set(false);
  }
  Car(0)->StartMove();
  ASSERT_TRUE(Car(0)->IsRemoved);
  Car(0)->StartMove();  // a second tap on a car that left changes nothing
  // Six calls of StartMove have been made: four refused, one that drives and one on a car already
  // gone. One move is spent, so 5 becomes 4.
  EXPECT_EQ(manager->RuleGame().MoveLeft, 4);
}

TEST_F(RoadGridModeTest, TheRedLightPenalty) {
  struct Case {
    const char* name;
    int32_t moves;
    bool allGone;
    int32_t movesAfter;
    bool loss;
  };
  // The penalty is two moves: 2 becomes 0 and loses, 3 becomes 1 and plays on. Without a limit
  // there is nothing to take. In the last row the tap spends one of two moves, and the penalty
  // then leaves the remaining one alone because no car is left on the board.
  const Case cases[] = {{"two left", 2, false, 0, true},
                        {"three left", 3, false, 1, false},
                        {"no limit", 0, false, 0, false},
                        {"every car gone", 2, true, 1, false}};
  for (const Case& c : cases) {
    Play(kOneCar);
    manager->RuleGame().SetMove(c.moves);
    // The tap has to come before the penalty, since it is the emptied board that spares the
    // player.
    if (c.allGone) Car(0)->StartMove();
    manager->ApplyRedLightPenalty();
    EXPECT_EQ(manager->RuleGame().MoveLeft, c.movesAfter) << c.name;
    EXPECT_EQ(OutOfMovesCalled(), c.loss) << c.name;
  }
}

TEST_F(RoadGridModeTest, AResetCarGrantsOneMoveAndTheLossCheckReadsTheRule) {
  Play(kOneCar);
  manager->RuleGame().SetMove(0);  // a level without a budget
  Car(0)->Reset();
  // The granted move turns 0 into 1, and with it a level without a limit into one that counts
  // moves, as the next check shows.
  EXPECT_EQ(manager->RuleGame().MoveLeft, 1);
  EXPECT_EQ(manager->RuleGame().RuleGame, GameQZRule::Rule::Moves);
  // Spends the granted move again. MoveLeft is back at 0, but now under the Moves rule, where 0
  // means used up and not unlimited.
  manager->RuleGame().ReduceMove({}, 1);
  // The drawn budget was 0, yet the rule now counts moves: out-of-moves joins the loss.
  game->GameOver(Reason::HitHuman);
  // 125 frames are a little over two seconds, time enough for the loss to be gathered and its
  // dialog to open.
  RunFrames(125);
  FailDialog* fail = UIDialogController::Instance()->GetDialog<FailDialog>(false);
  ASSERT_NE(fail, nullptr);
  // The order matters: the reason reported comes first and the one found by the check is added
  // behind it.
  EXPECT_EQ(fail->reasons, (std::vector<Reason>{Reason::HitHuman, Reason::OutOfMove}));
}

TEST_F(RoadGridModeTest, AReplayHidesTheOldCarsThenBuildsTheSameLevelAgain) {
  Play(kEveryResult);
  engine::Ref<CarObject> old(Car(0));
  // Sends one car off first, so the replay has something to restore: below, index 0 must be a
  // standing car again.
  Car(0)->StartMove();
  const int32_t budget = manager->GetCurrentLevelMoves();
  // Clears the transcript after the build, so that the count of replay lines below belongs to this
  // replay alone.
  engine::Transcript::Clear();
  game->ReplayLevel();
  EXPECT_TRUE(builder->isReplaying);
  // Ten frames are 0.17 s, well inside the hiding phase, which lasts more than 0.3 s whatever the
  // number of cars.
  RunFrames(10);
  EXPECT_TRUE(old);  // bouncing away before the board is rebuilt
  Settle();
  // Index 0 is filled again by now, but with a new object; the old car is destroyed, not reused.
  EXPECT_FALSE(old);
  EXPECT_FALSE(builder->isReplaying);
  ASSERT_EQ(Spawner()->ListCars.size(), 6u);
  EXPECT_FALSE(Car(0)->IsRemoved);
  EXPECT_EQ(manager->GetCurrentLevelMoves(), budget);  // the classic budget lives in the profile
  EXPECT_EQ(Count("level replay Classic " + std::to_string(profile->CurrentLevelNormal)), 1);
  auto names = EventNames("analytics");
  EXPECT_EQ(std::count(names.begin(), names.end(), "level_replay"), 1);
}

/// A pedestrian dialog as a template would make it: a canvas group and a close button.
engine::GameObject* BuildPedestrianDialog(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi("PedestrianTutorialDialog", parent);
  // The object stays inactive until the close button has been assigned, so the dialog never
  // becomes active with a null _btnClose.
  root->SetActive(false);
  root->AddComponent<engine::CanvasGroup>();
  auto* dialog = root->AddComponent<Quazzle::PedestrianTutorialDialog>();
  engine::GameObject* close = engine::CreateUi("_btnClose", root->transform());
  close->AddComponent<engine::Image>();
  dialog->_btnClose = close->AddComponent<engine::Button>();
  root->SetActive(true);
  return root;
}

// A replay asked for while another is under way must replace it. If both ran to their end, two
// sets of cars and roads would share one scene, so cars, scene objects and road tiles are each
// counted.
TEST_F(RoadGridModeTest, ASecondReplayDuringTheFirstLeavesOneBoard) {
  Play(kEveryResult);
  // Taken from the single board that Play built; a second board on top of it would raise the
  // number.
  const size_t roads = Quazzle::MapController::Ins()->_lsRoadTile.size();
  for (int frames : {10, 45}) {  // while the old cars bounce away, and while the new ones spawn
    game->ReplayLevel();
    RunFrames(frames);
    // The second request comes 0.17 s or 0.75 s after the first, and Settle then waits for
    // whichever build hands the level over.
    game->ReplayLevel();
    Settle();
    EXPECT_EQ(Spawner()->ListCars.size(), 6u) << frames;
    // Counts the scene objects too: cars of the abandoned build could be missing from ListCars and
    // still stand under the container.
    EXPECT_EQ(Spawner()->_carContainer->childCount(), 6) << frames;
    EXPECT_EQ(Quazzle::MapController::Ins()->_lsRoadTile.size(), roads) << frames;
    EXPECT_FALSE(builder->isReplaying) << frames;
  }
}

TEST_F(RoadGridModeTest, TheTutorialOrFirstTimeDialogDueIsOpenedOnce) {
  struct Case {
    const char* name;
    int32_t classic;
    bool pedestrianSeen;
    bool opened;
    bool pedestrianFlagAfter;
  };
  // Below classic 2 the step tutorial is due and the pedestrian flag stays as it was, so that
  // dialog can still come later. At classic 5 the flag decides: unset opens the dialog and sets
  // it, set opens nothing.
  const Case cases[] = {
      {"classic 0: step tutorial", 0, false, true, false},
      {"classic 1: step tutorial", 1, false, true, false},
      {"pedestrians first seen", 5, false, true, true},
      {"pedestrians seen before", 5, true, false, true},
  };
  // Registered before the first Play, since the build itself may open the dialog.
  engine::RegisterTemplate("PedestrianTutorialDialog", BuildPedestrianDialog);
  for (const Case& c : cases) {
    profile->CurrentlevelClassic = c.classic;
    ShopSave::Ins()->IsPedestrianTutorialShowed = c.pedestrianSeen;
    Play(kWithPedestrian);
    // Puts away what the build opened, so the call of CheckTutorial below starts from a closed
    // dialog.
    if (auto* shown = UIDialogController::Instance()->GetDialog<Quazzle::PedestrianTutorialDialog>(false)) shown->Hide();
    ShopSave::Ins()->IsPedestrianTutorialShowed = c.pedestrianSeen;  // the build itself may have shown it
    // Set to false on purpose: CheckTutorial must make the level ready whether or not it opens
    // something, and that shows only if the flag was down before.
    manager->ReadyToMove = false;
    EXPECT_EQ(manager->CheckTutorial(), c.opened) << c.name;
    EXPECT_TRUE(manager->ReadyToMove) << c.name;
    EXPECT_EQ(ShopSave::Ins()->IsPedestrianTutorialShowed, c.pedestrianFlagAfter) << c.name;
    EXPECT_EQ(manager->Tutorial() != nullptr, c.classic < 2) << c.name;
  }
  // The pedestrian dialog seen, a traffic-light level opens its own dialog, once.
  ShopSave::Ins()->IsTrafficLightTutorialShowed = false;
  // The profile is still at classic 5 and the pedestrian flag is set by the table's last row, so
  // neither of those comes ahead of the traffic light's dialog.
  Play(kWithLight);
  auto* light = UIDialogController::Instance()->GetDialog<Quazzle::TrafficLightTutorialDialog>(false);
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->IsShowed());
  EXPECT_TRUE(ShopSave::Ins()->IsTrafficLightTutorialShowed);
  // The build has opened the dialog and set its flag, so asking again finds nothing due.
  EXPECT_FALSE(manager->CheckTutorial());
}

TEST_F(RoadGridModeTest, TheFirstTimeDialogsCloseButtonWorksOnceItHasPoppedIn) {
  engine::RegisterTemplate("PedestrianTutorialDialog", BuildPedestrianDialog);
  ShopSave::Ins()->IsPedestrianTutorialShowed = false;
  Play(kWithPedestrian);  // the build opens the dialog; its close button pops in over 0.75 s
  auto* dialog = UIDialogController::Instance()->GetDialog<Quazzle::PedestrianTutorialDialog>(false);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsShowed());
  EXPECT_TRUE(ShopSave::Ins()->IsPedestrianTutorialShowed);
  // Play ends with 40 settling frames, about 0.67 s, which is short of the 0.75 s pop-in, so the
  // button is still disabled.
  EXPECT_FALSE(dialog->_btnClose->IsInteractable());
  // Thirty more frames bring the total to about 1.17 s, past the end of the pop-in.
  RunFrames(30);
  ASSERT_TRUE(dialog->_btnClose->IsInteractable());
  // Invoke runs the handlers without asking whether the button is enabled, so that has to be
  // asserted first.
  dialog->_btnClose->onClick.Invoke();
  EXPECT_FALSE(dialog->IsShowed());
  EXPECT_EQ(Count("dialog hide PedestrianTutorialDialog"), 1);
}

TEST_F(RoadGridModeTest, TheLevelOneTutorialFollowsCarsOneTwoZero) {
  // The level number has to be set before Play, because the tutorial is chosen while the level is
  // being set up.
  profile->CurrentlevelClassic = 0;
  Play(kEveryResult);
  Quazzle::TutorialCore* tutorial = manager->Tutorial();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->IsInTutorial("TouchCar1"));
  Car(0)->StartMove();  // not the pointed car: allowed, the step stays
  EXPECT_TRUE(tutorial->IsInTutorial("TouchCar1"));
  // The pointed car leaves and reports itself, and the script moves to its next step, car 2.
  Car(1)->StartMove();
  EXPECT_TRUE(tutorial->IsInTutorial("TouchCar2"));
  Car(4)->StartMove();  // a bump reports nothing
  EXPECT_TRUE(tutorial->IsInTutorial("TouchCar2"));
  // The bump leaves CarTilting set, and a tap is refused as long as it is. Clearing it by hand
  // saves waiting for the bump to play out.
  Spawner()->CarTilting = false;
  Car(2)->StartMove();
  EXPECT_TRUE(tutorial->IsInTutorial(Quazzle::TutorialCore::kEndStep));  // car 0 already left: passed
}

/// The step scripts with the HUD in: cars leave by report (IsRemoved set as the drive would), so the
/// script is checked apart from the car's own drive.
class StepTutorialTest : public RoadGridModeTest {
 protected:
  // The base comes first, as it loads the scene; the HUD is then added and given two frames before
  // its instance is read.
  void SetUp() override {
    RoadGridModeTest::SetUp();
    engine::Instantiate(GameUIController::kTemplateName);
    RunFrames(2);
    hud = GameUIController::Ins();
    ASSERT_NE(hud, nullptr);
  }
  void Start(int32_t classic) {
    // Has to precede Play: values 0 and 1 select the script, and a higher one would leave
    // Tutorial() null.
    profile->CurrentlevelClassic = classic;
    Play(kEveryResult);
    ASSERT_NE(manager->Tutorial(), nullptr);
  }
  /// The car leaves the board and reports itself, as a successful tap does.
  void Leave(int32_t car) {
    // The car is marked as gone before it reports, because the script skips cars that are gone
    // when it looks for the next one to point at.
    Car(car)->IsRemoved = true;
    manager->CheckDoneTask(Quazzle::TutorialCore::CarStep(car));
  }
  /// The car the hand is over, -1 when hidden, -2 when over no car.
  int32_t PointedCar() const {
    Vexlo::TutorialHandTouch* hand = hud->TutorialHandTouch();
    if (!hand->gameObject()->activeSelf()) return -1;
    const engine::Camera* camera = scenes->GetCurrentCamera();
    for (int32_t i = 0; Car(i) != nullptr; ++i) {
      // The hand lives on the screen and the car in the world, so the car's centre is projected
      // through the scene's current camera before the two are compared. Depth is left out of the
      // comparison.
      const engine::Vector3 screen = camera->WorldToScreenPoint(Car(i)->transform()->position());
      const engine::Vector3 at = hand->transform()->position();
      if (std::abs(at.x - screen.x) < 0.01f && std::abs(at.y - screen.y) < 0.01f) return i;
    }
    // Kept apart from -1, so a hand that is visible in the wrong place cannot pass for a hidden
    // one.
    return -2;
  }
  GameUIController* hud = nullptr;
};

TEST_F(StepTutorialTest, TheHandFollowsTheCarsAndSkipsThoseAlreadyGone) {
  struct Case {
    const char* name;
    int32_t classic;
    std::vector<int32_t> leaves;   // cars leaving in this order
    std::vector<int32_t> pointed;  // the hand after each, -1 hidden
  };
  // The level 0 script goes 1, 2, 0. In the third row car 0 leaves first and the hand stays on 1;
  // after 1 it goes to 2; after 2 the next would be 0, which is gone, so it hides. In the last
  // row, cars 2 and 3 leave early, the hand waits on 0, then moves to 1, and after that nothing is
  // left to point at.
  const Case cases[] = {
      {"level 0 in order", 0, {1, 2, 0}, {2, 0, -1}},
      {"level 0, car 2 gone early", 0, {2, 1, 0}, {1, 0, -1}},
      {"level 0, a car out of order", 0, {0, 1, 2}, {1, 2, -1}},
      {"level 1, car 2 gone early", 1, {2, 0, 1, 3}, {0, 1, 3, -1}},
      {"level 1, cars 2 and 3 gone", 1, {2, 3, 0, 1}, {0, 0, 1, -1}},
  };
  for (const Case& c : cases) {
    Start(c.classic);
    // Before any car has left, the level 0 script points at car 1 and the level 1 script at car 0.
    EXPECT_EQ(PointedCar(), c.classic == 0 ? 1 : 0) << c.name;
    for (size_t i = 0; i < c.leaves.size(); ++i) {
      Leave(c.leaves[i]);
      EXPECT_EQ(PointedCar(), c.pointed[i]) << c.name << " after car " << c.leaves[i];
    }
  }
}

TEST_F(StepTutorialTest, TheBannerShowsAfterTheStartAndHidesAtTheFirstReport) {
  Start(0);
  engine::GameObject* banner = hud->tutorialContent()->gameObject();
  // The settling frames of Start may already have brought the banner up. Switching it off makes
  // the next appearance the work of the script restarted below.
  banner->SetActive(false);
  ASSERT_TRUE(manager->CheckTutorial());  // the script started anew
  const double started = engine::Time::time;
  ASSERT_TRUE(RunUntil([banner] { return banner->activeSelf(); }, 120));
  // Only the lower bound is checked here; the cap of 120 frames in the wait above serves as the
  // upper one.
  EXPECT_GE(engine::Time::time - started, Quazzle::TutorialLevel1::kBannerDelay - 1e-3);
  Leave(0);  // not the pointed car, but any report takes the banner away
  // The banner may take some frames to go, so its end is waited for and not read right after the
  // report.
  EXPECT_TRUE(RunUntil([banner] { return !banner->activeSelf(); }, 120));
}

TEST_F(StepTutorialTest, OnlyAMatchingReportOfAnEnabledScriptAdvances) {
  Start(0);
  Car(4)->StartMove();  // car e bumps into c: no report
  EXPECT_EQ(PointedCar(), 1);
  EXPECT_TRUE(manager->Tutorial()->IsInTutorial("TouchCar1"));
  Quazzle::TutorialCore idle;  // steps in place but never enabled
  idle.AddTask("TouchCar1", {}, {});
  // Makes the first step the current one, so the report below carries exactly the name the script
  // would wait for. What is missing is the enabling, and without it the script neither advances
  // nor counts as being in a tutorial.
  idle.SetTaskId(0);
  idle.CheckDoneTask("TouchCar1");
  EXPECT_FALSE(idle.IsDone());
  EXPECT_FALSE(idle.IsInTutorial("TouchCar1"));
}

/// Two vertical lanes (so a centre line) and a pedestrian on the bottom row.
constexpr const char* kTwoLaneWithPedestrian = R"(level 4 5
#||# ....
#||# .ab.
#||# .ab.
#||# ....
.... ....
car a up straight
car b up straight
walk 0,4 1,4 2,4
)";

/// The first-time dialogs as the game registers them, with every flag cleared.
class FirstTimeDialogTest : public RoadGridModeTest {
 protected:
  void SetUp() override {
    // The base fixture sets the first-time flags to true while the scene builds its own level,
    // which keeps these dialogs closed then. They are cleared at the end of this SetUp, so a
    // dialog can only come from the level a test plays.
    RoadGridModeTest::SetUp();
    Quazzle::RegisterTutorialDialogTemplates();
    engine::Instantiate(GameUIController::kTemplateName);
    RunFrames(2);
    ShopSave* shop = ShopSave::Ins();
    shop->IsDoubleTrackTutorialShowed = shop->IsPedestrianTutorialShowed = shop->IsTrafficLightTutorialShowed =
        shop->IsBoulderTutorialShowed = false;
  }
  template <class T>
  T* Shown() const {
    T* dialog = UIDialogController::Instance()->GetDialog<T>(false);
    // A dialog can exist without being open, so being found is not enough: one that is hidden
    // counts as not shown.
    return dialog != nullptr && dialog->IsShowed() ? dialog : nullptr;
  }
  /// Presses the dialog's close button by its object name, as a script does.
  static void PressClose(Vexlo::UIDialogBase* dialog) {
    // A missing button ends this helper alone, not the calling test, because the assertion returns
    // from the function it stands in.
    engine::Transform* close = dialog->transform()->Find("BtnClose");
    ASSERT_NE(close, nullptr);
    engine::Button* button = close->gameObject()->GetComponent<engine::Button>();
    if (button->IsInteractable()) button->onClick.Invoke();  // as a tap: a disabled button takes none
  }
};

TEST_F(FirstTimeDialogTest, TwoLaneRoadsComeFirstAndPedestriansOnTheNextLevel) {
  // This level would qualify for both dialogs: the two lanes give it a centre line and a
  // pedestrian walks its bottom row. Just one may open per level.
  Play(kTwoLaneWithPedestrian);
  ASSERT_NE(Shown<Quazzle::TutorialTwoLaneRoadDialog>(), nullptr);
  EXPECT_EQ(Shown<Quazzle::PedestrianTutorialDialog>(), nullptr);
  EXPECT_TRUE(ShopSave::Ins()->IsDoubleTrackTutorialShowed);
  // The dialog that had to wait keeps its flag unset, and that is what lets it open on the next
  // level.
  EXPECT_FALSE(ShopSave::Ins()->IsPedestrianTutorialShowed);
  // Closed by hand so that the check after the next Play cannot find it still open.
  Shown<Quazzle::TutorialTwoLaneRoadDialog>()->Hide();
  Play(kWithPedestrian);
  EXPECT_NE(Shown<Quazzle::PedestrianTutorialDialog>(), nullptr);
  EXPECT_EQ(Shown<Quazzle::TutorialTwoLaneRoadDialog>(), nullptr);
}

// The order protects the "once" of a first-time dialog: with the flag written first, a game that
// ends while the dialog is open does not show it again. The test reads the save file at the very
// moment the show is announced.
TEST_F(FirstTimeDialogTest, TheFlagIsSavedBeforeTheDialogShows) {
  if (LocalData::Ins() == nullptr) engine::GameObject::Create("Data")->AddComponent<LocalData>();  // the store writes files
  // sawShow is kept separately, so a dialog that never opened is reported as that and not as an
  // unsaved flag.
  bool sawShow = false, savedAtShow = false;
  // The sink runs while the line is being written, in the middle of the show, so it sees the file
  // as it is then. It refers to local variables of this test.
  engine::Transcript::SetSink([&](const std::string& line) {
    if (line.find("dialog show PedestrianTutorialDialog") == std::string::npos) return;
    sawShow = true;
    const auto saved = engine::SaveFile::LoadRecord<ShopSave>("ShopSave");
    // A record that could not be loaded counts as not saved.
    savedAtShow = saved && saved->IsPedestrianTutorialShowed;
  });
  Play(kWithPedestrian);
  // Removed before the assertions, as a failed one returns at once and would leave a sink pointing
  // at variables that no longer exist.
  engine::Transcript::SetSink(nullptr);
  ASSERT_TRUE(sawShow);
  EXPECT_TRUE(savedAtShow);
}

TEST_F(FirstTimeDialogTest, CloseWaitsForTheShowThenTheHudFadesBackIn) {
  Play(kTwoLaneWithPedestrian);
  auto* dialog = Shown<Quazzle::TutorialTwoLaneRoadDialog>();
  ASSERT_NE(dialog, nullptr);
  PressClose(dialog);  // the build's settling frames are still inside the 0.75 s show
  EXPECT_TRUE(dialog->IsShowed());
  EXPECT_FALSE(dialog->_canLoopAnimLineTutorial);
  // The button is enabled only when the show has ended, and the loop of the path drawing starts at
  // the same point, as the next check confirms.
  ASSERT_TRUE(RunUntil([dialog] { return dialog->_btnClose->IsInteractable(); }, 200));
  EXPECT_TRUE(dialog->_canLoopAnimLineTutorial);
  PressClose(dialog);
  EXPECT_FALSE(dialog->IsShowed());
  EXPECT_FALSE(dialog->_canLoopAnimLineTutorial);
  EXPECT_EQ(Count("dialog hide TutorialTwoLaneRoadDialog"), 1);
  // The canvas group is picked up after the dialog has closed; its alpha is then followed back to
  // full.
  engine::CanvasGroup* hud = GameUIController::Ins()->gameCanvas.Get();
  ASSERT_NE(hud, nullptr);
  const double hidden = engine::Time::time;
  ASSERT_TRUE(RunUntil([hud] { return hud->alpha() >= 1.0f; }, 200));
  // The fade lasts a quarter of a second. The tolerance of 0.05 s is three frames.
  EXPECT_NEAR(engine::Time::time - hidden, 0.25, 0.05);
}

TEST_F(FirstTimeDialogTest, TheDotLoopShowsTheWrongPathFirstInTwoSecondHalves) {
  Play(kTwoLaneWithPedestrian);
  auto* dialog = Shown<Quazzle::TutorialTwoLaneRoadDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->_truePathSteps.size(), 5u);
  ASSERT_EQ(dialog->_wrongPathSteps.size(), 5u);
  ASSERT_TRUE(RunUntil([dialog] { return dialog->_canLoopAnimLineTutorial; }, 200));
  // Reads a dot's opacity. Dots are never switched off here; an alpha of 0 is what hides them.
  auto alpha = [](const std::vector<engine::Ref<engine::Image>>& path, size_t i) { return path[i]->color().a; };
  RunFrames(1);  // the first half starts
  // Taken one frame after the loop was allowed to start, so it can lie about a frame off the true
  // beginning; the tolerances of 0.05 s below allow for that.
  const double half = engine::Time::time;
  EXPECT_EQ(alpha(dialog->_truePathSteps, 4), 0.0f);
  engine::Image* last = dialog->_wrongPathSteps[4].Get();
  // The last of five dots waits 0.14 + 4 x 0.07 = 0.42 s, then fades in and grows to 1.3.
  ASSERT_TRUE(RunUntil([last] { return last->color().a > 0.0f; }, 200));
  EXPECT_NEAR(engine::Time::time - half, 0.42, 0.05);
  // The wait of 0.42 s, the fade of 0.5 s and a margin add up to 0.97 s, still inside the first
  // half.
  ASSERT_TRUE(RunUntil([half] { return engine::Time::time - half > 0.42 + 0.5 + 0.05; }, 200));
  EXPECT_EQ(last->color().a, 1.0f);
  EXPECT_NEAR(last->transform()->localScale().x, 1.3f, 1e-3f);
  // Even the right path's first dot must be dark at this point: the two paths take turns and do
  // not overlap.
  EXPECT_EQ(alpha(dialog->_truePathSteps, 0), 0.0f);
  // The second half, 2 s after the first began, swaps to the right path.
  ASSERT_TRUE(RunUntil([&] { return alpha(dialog->_truePathSteps, 0) > 0.0f; }, 400));
  // The first dot of a path waits 0.14 s after its half begins, so it is due at 2.14 s.
  EXPECT_NEAR(engine::Time::time - half, 2.0 + 0.14, 0.05);
  EXPECT_EQ(alpha(dialog->_wrongPathSteps, 4), 0.0f);
}

TEST_F(RoadGridModeTest, TheWinRunsOnceInItsOrder) {
  Play(kOneCar);
  const int32_t before = profile->CurrentlevelClassic;
  // Read before the win, which moves the profile on; the transcript line has to name the level
  // that was won.
  const std::string index = std::to_string(profile->CurrentLevelNormal);
  engine::Transcript::Clear();
  manager->FinishLevel();
  // The second call must do nothing: the level number rises by one, not two, and one level_end is
  // sent.
  manager->FinishLevel();
  EXPECT_EQ(manager->GetGameState(), GameQZManager::GameState::Win);
  EXPECT_EQ(profile->CurrentlevelClassic, before + 1);
  auto names = EventNames("analytics");
  const auto levelUp = std::find(names.begin(), names.end(), "level_up");
  const auto levelEnd = std::find(names.begin(), names.end(), "level_end");
  ASSERT_NE(levelUp, names.end());
  ASSERT_NE(levelEnd, names.end());
  // Both iterators point into the same list of events, so the smaller one was sent earlier.
  EXPECT_LT(levelUp, levelEnd);
  EXPECT_EQ(std::count(names.begin(), names.end(), "level_end"), 1);
  EXPECT_EQ(Count("level win Classic " + index), 1);
  RunFrames(30);
  EXPECT_EQ(Count("dialog show WinDialog"), 1);
}

TEST_F(RoadGridModeTest, APedestrianHitAfterTheWinLosesNothing) {
  Play(kOneCar);
  manager->FinishLevel();
  const int32_t won = profile->CurrentlevelClassic;
  engine::Transcript::Clear();
  manager->CheckLose();  // the leaving car knocks a pedestrian over past the edge
  // Four seconds, nearly twice the 125 frames that
  // AResetCarGrantsOneMoveAndTheLossCheckReadsTheRule gives a fail dialog to appear, so a late one
  // would be noticed.
  RunFrames(240);
  EXPECT_EQ(manager->GetGameState(), GameQZManager::GameState::Win);
  EXPECT_EQ(Count("dialog show FailDialog"), 0);
  EXPECT_EQ(profile->CurrentlevelClassic, won);
  auto names = EventNames("analytics");
  EXPECT_EQ(std::count(names.begin(), names.end(), "level_end"), 1) << "the win's only";
}

TEST_F(RoadGridModeTest, OnlyTheLastCarsExitWinsAndNotAfterAPedestrianHit) {
  struct Case {
    const char* name;
    bool lastCar, hitHuman;
    EGameMode mode;
    bool wins;
  };
  // The first row wins and each other row changes one condition of it: the car is not the last, a
  // pedestrian has been hit, or the session is in another mode.
  const Case cases[] = {{"last car", true, false, EGameMode::Classic, true},
                        {"not the last car", false, false, EGameMode::Classic, false},
                        {"after a pedestrian hit", true, true, EGameMode::Classic, false},
                        {"bus-out", true, false, EGameMode::BusOut, false}};
  for (const Case& c : cases) {
    Play(kOneCar);
    // Changed after Play, so the level is built as classic and only the exit is judged under the
    // row's mode. It is set back at the end of the row for the next build.
    GameController::Session().GameMode = c.mode;
    Car(0)->IsLastCarOnMap = c.lastCar;
    manager->detectCarHitHuman = c.hitHuman;
    // Calls the exit handler directly, without a drive, so the flags set above are exactly what it
    // reads.
    Car(0)->ActionMoveOutOfRealMap(Car(0));
    EXPECT_EQ(manager->GetGameState() == GameQZManager::GameState::Win, c.wins) << c.name;
    GameController::Session().GameMode = EGameMode::Classic;
  }
}

TEST_F(RoadGridModeTest, ThePedestrianHitReviveKeepsOrRemovesTheHitCarAndPedestrian) {
  const int32_t condition = GameConfig::GetClassicMoveCountCondition();
  struct Case {
    const char* name;
    bool otherCarGone;
    int32_t moves, classic;
    bool kept;
  };
  // The hit pair stays if the car is the last one, or if no move is left on a level that has
  // reached the move condition. With moves to spare, or below that condition, car and pedestrian
  // are taken away. The last two rows both have 0 moves and differ only in the level number.
  const Case cases[] = {{"the last car", true, 3, condition + 4, true},
                        {"cars remain, moves left", false, 3, condition + 4, false},
                        {"cars remain, no move left", false, 0, condition + 4, true},
                        {"no move left before the move levels", false, 0, condition - 3, false}};
  for (const Case& c : cases) {
    profile->CurrentlevelClassic = c.classic;
    Play(kWithPedestrian);
    // Enough for two taps, so the set-up does not run into an out-of-moves loss of its own.
    manager->RuleGame().SetMove(5);
    if (c.otherCarGone) Car(1)->StartMove();
    Car(0)->StartMove();
    // Written directly, because SetMove(0) would switch the limit off instead of leaving none.
    manager->RuleGame().MoveLeft = c.moves;
    // The hit is put together by hand from three parts: the car's status, the manager's flag and
    // the pedestrian's state. No real contact is needed, and the outcome does not depend on where
    // the pedestrian happens to walk.
    Car(0)->SetCarStatus(CarObject::CarMoveStatus::HitHuman);
    manager->detectCarHitHuman = true;
    Quazzle::HumanControllerQZ* human = Quazzle::ObstacleManager::Ins()->_lsHuman[0].Get();
    human->_humanState = Quazzle::HumanControllerQZ::HumanState::HitCar;
    engine::Ref<CarObject> car(Car(0));
    manager->SetGameState(GameQZManager::GameState::Lose);
    manager->ReviveHitHuman();
    // The checks below come a frame later, when a destroyed car has made its Ref false.
    RunFrames(1);
    EXPECT_FALSE(manager->detectCarHitHuman) << c.name;
    EXPECT_TRUE(manager->IsPlaying()) << c.name;
    EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch) << c.name;
    EXPECT_EQ(static_cast<bool>(car), c.kept) << c.name;
    // A car that drove off stays in the list with IsRemoved set, so the first row still has two
    // entries. A removed hit car leaves the list, which brings it to one.
    EXPECT_EQ(Spawner()->ListCars.size(), c.kept ? 2u : 1u) << c.name;
    EXPECT_EQ(Quazzle::ObstacleManager::Ins()->_lsHuman.size(), c.kept ? 1u : 0u) << c.name;
    if (c.kept) {
      EXPECT_FALSE(car->IsRemoved) << c.name;
    }
  }
}

TEST_F(RoadGridModeTest, TheCarHitRevivePutsTheCrashedPairBack) {
  Play(kEveryResult);
  manager->RuleGame().SetMove(5);
  Car(4)->StartMove();  // bumps into car c
  ASSERT_TRUE(Spawner()->CarTilting);
  // The crash itself has not happened yet, so the pair is entered by hand: the driving car and the
  // one it runs into.
  Spawner()->CollisionPair = {Car(4), Car(2)};
  manager->detectCarHitCarForOneHit = true;
  manager->SetGameState(GameQZManager::GameState::Lose);
  manager->ReviveHitCar();
  EXPECT_TRUE(Spawner()->CollisionPair.empty());
  EXPECT_FALSE(Spawner()->CarTilting);
  EXPECT_FALSE(manager->detectCarHitCarForOneHit);
  EXPECT_TRUE(manager->IsPlaying());
  // The bump had locked the taps, so this shows that the revive opens them again.
  EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch);
  EXPECT_EQ(Car(4)->CarStatus(), CarObject::CarMoveStatus::Idle);
  // Nothing to put back: the state and the taps come back all the same.
  manager->SetGameState(GameQZManager::GameState::Lose);
  // The pair is empty after the first revive. Locking the taps again proves that the second call
  // unlocks them without any car to put back.
  Quazzle::TouchController::IsEnableTouch = false;
  manager->ReviveHitCar();
  EXPECT_TRUE(manager->IsPlaying());
  EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch);
}

TEST_F(RoadGridModeTest, ASecondVisitHasItsOwnSpawnerAndMarksItsLevel) {
  engine::Ref<Quazzle::MovableController> first(Spawner());
  engine::SceneManager::UnloadSceneAsync("GamePlayQZ");
  // Unloading takes frames; the old manager must be gone before LoadScene runs, as that waits for
  // a manager to exist and would otherwise accept the old one.
  ASSERT_TRUE(RunUntil([] { return GameQZManager::Ins() == nullptr; }, 30));
  EXPECT_FALSE(first);
  // Without this, the second visit could spawn its cars through an object of the unloaded scene.
  EXPECT_EQ(Quazzle::MovableController::Ins(), nullptr);
  engine::Transcript::Clear();
  LoadScene();
  ASSERT_NE(Spawner(), nullptr);
  // LoadScene plays the scene's own level and not a drawn one, so the expected count comes from
  // the manager's current level.
  EXPECT_EQ(Spawner()->ListCars.size(), manager->currentLevel->_listCars.size());
  for (const auto& car : Spawner()->ListCars) EXPECT_TRUE(car);
  const std::string index = std::to_string(profile->CurrentLevelNormal);
  EXPECT_EQ(Count("level start Classic " + index), 1);
  manager->FinishLevel();
  EXPECT_EQ(Count("level win Classic " + index), 1);
}


TEST_F(RoadGridModeTest, ASuccessDriveTakesItsPointsTimesTheFactorAndTheLastCarWins) {
  // The plain drive has to come first: the speed-up runs for an hour from the moment it is set and
  // is not taken back.
  for (bool speedUp : {false, true}) {
    if (speedUp) profile->SetSpeedUpDateTime(GameUtils::CurrentTime() + TimeSpan::FromSeconds(3600), "free");
    Play(kOneCar);
    manager->RuleGame().SetMove(5);
    engine::Ref<CarObject> car(Car(0));
    car->StartMove();
    // The drive time is the route's length times a time per unit, divided by 1.5 with the speed-up
    // on: a drive of 3 s would take 2 s.
    const float expected = static_cast<float>(car->_pathLenght) * Spawner()->SpeedCar1x2Successs / (speedUp ? 1.5f : 1.0f);
    EXPECT_FLOAT_EQ(car->MoveDuration(), expected) << speedUp;
    // The animation must take the time the car announces; a factor applied to one of them alone
    // would show here.
    EXPECT_FLOAT_EQ(car->TweenMove().Duration(), expected) << speedUp;
    ASSERT_TRUE(RunUntil([this] { return manager->GetGameState() == GameQZManager::GameState::Win; }, 2000)) << speedUp;
    EXPECT_TRUE(car);
  }
}

/// The board's bounds in world x and z, half a cell beyond the outer cells' centres.
struct MapBounds {
  float minX, maxX, minZ, maxZ;
  // The comparisons are strict, so a point exactly on the edge no longer counts as on the board.
  bool Holds(engine::Vector3 p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
};

MapBounds BoundsOfMap() {
  const Quazzle::MapController* map = Quazzle::MapController::Ins();
  const auto world = [map](Quazzle::Cell c) {
    // A cell knows its place relative to the grid, so the grid's transform is applied to get world
    // coordinates that compare with a car's position.
    return map->GetGridPlace()->transform()->TransformPoint(map->GetGridCell(c)->GetLocalPos());
  };
  // Opposite corners are enough for a rectangle. Which of them is the smaller depends on how the
  // grid lies in the world, hence the min and max below.
  const engine::Vector3 a = world({0, 0}), b = world({map->MapSize.x - 1, map->MapSize.y - 1});
  // Half the distance between two neighbouring columns, used for both axes. It reads cell (1, 0),
  // so the map needs at least two columns.
  const float half = std::abs(world({1, 0}).x - a.x) / 2.0f;
  return {std::min(a.x, b.x) - half, std::max(a.x, b.x) + half, std::min(a.z, b.z) - half, std::max(a.z, b.z) + half};
}

TEST_F(RoadGridModeTest, ATopRowLastCarWinsOnlyOnceItHasLeftTheMap) {
  // A top checkpoint stands on the top row: leaving its zone into the board is no way out.
  struct Case {
    const char* name;
    const char* drawing;
  };
  const Case cases[] = {{"up", "level 4 4\n.... .a..\n.... .a..\n.... ....\n.... ....\ncar a up straight\n"},
                        {"down", "level 4 4\n.... .a..\n.... .a..\n.... ....\n.... ....\ncar a down straight\n"},
                        {"sideways", "level 4 4\n.... .aa.\n.... ....\n.... ....\n.... ....\ncar a left straight\n"},
                        {"down, then along the bottom strip", "level 4 4\n.... .a..\n.... .a..\n.... ....\n.... ....\ncar a down right\n"}};
  for (const Case& c : cases) {
    Play(c.drawing);
    manager->RuleGame().SetMove(5);
    // Measured after Play, because each level brings its own map.
    const MapBounds board = BoundsOfMap();
    engine::Ref<CarObject> car(Car(0));
    car->StartMove();
    // The condition is tested as the frames run, so the position below is the one at which the win
    // was declared.
    ASSERT_TRUE(RunUntil([&] { return manager->GetGameState() == GameQZManager::GameState::Win; }, 2000)) << c.name;
    EXPECT_FALSE(board.Holds(car->transform()->position())) << c.name << ": won while still on the board";
  }
}

TEST_F(RoadGridModeTest, ATopRowLastCarThatRunsOverAPedestrianLoses) {
  // The walker is past the top row's zone: a car counted out on leaving that zone would win first.
  Play("level 4 6\n.... .a..\n.... .a..\n.... ....\n.... ....\n.... ....\n.... ....\ncar a down straight\nwalk 1,4 1,5\n");
  // Moves to spare: the loss waited for must come from the pedestrian, not from the budget.
  manager->RuleGame().SetMove(5);
  Car(0)->StartMove();
  // Waits for either ending, so the test stops at whichever comes first and then says which it
  // should have been. The pedestrian walks (1, 4) to (1, 5), in the column the car drives down.
  const auto ended = [this] {
    return manager->GetGameState() == GameQZManager::GameState::Win ||
           std::count(game->loseReasons.begin(), game->loseReasons.end(), Reason::HitHuman) > 0;
  };
  ASSERT_TRUE(RunUntil(ended, 2000));
  EXPECT_NE(manager->GetGameState(), GameQZManager::GameState::Win);
  EXPECT_TRUE(manager->detectCarHitHuman);
}

TEST_F(RoadGridModeTest, ShippedLevelsAreWonOnlyAfterTheirLastCarHasLeft) {
  // Classic 13's last car leaves by a side; classic 34's drives along the top row to the right edge.
  struct Case {
    int32_t classic;
    std::vector<int32_t> order;
  };
  // Each order lists car indices so that every car finds its way free when its turn comes; a
  // different order could send one into another car.
  const Case cases[] = {{13, {4, 1, 6, 2, 3, 0, 5}}, {34, {0, 2, 3, 4, 6, 1, 8, 9, 5, 7}}};
  std::string error;
  const std::string sets = engine::Paths::AssetRoot() + "/Levels/RoadGrid/";
  const auto tutorial = Quazzle::LoadLevelEscapeDatabase(sets + "tutorial.json", error);
  const auto main = Quazzle::LoadLevelEscapeDatabase(sets + "main.json", error);
  ASSERT_TRUE(tutorial && main) << error;
  for (const Case& c : cases) {
    // Maps the classic number to a place in the main set, taking the length of the tutorial set
    // into account, and gives the cars their indices, which the orders above are written in. The
    // member is filled before its address goes to the manager.
    level = Quazzle::WithCarIndices(*main->GetLevel(ClassicLevelIndex(c.classic, tutorial->GetLength()).Index));
    manager->currentLevel = &level;
    builder->GetLevel(level);
    manager->SetupGame();
    Settle();
    game->StopCheckingLose();
    // Far more than the ten taps of the longer order, so the budget plays no part.
    manager->RuleGame().SetMove(50);
    const MapBounds board = BoundsOfMap();
    for (int32_t idx : c.order) {
      // A tap is refused while a bump plays, and taps may be locked for a time. Waiting for both
      // keeps a refusal from being mistaken for a blocked route.
      ASSERT_TRUE(RunUntil([this] { return Quazzle::TouchController::IsEnableTouch && !Spawner()->CarTilting; }, 600));
      ASSERT_FALSE(Car(idx)->IsRemoved) << c.classic << " car " << idx;
      Car(idx)->StartMove();
      ASSERT_TRUE(Car(idx)->IsRemoved) << c.classic << " car " << idx << " did not leave";
      // Half a second between taps lets the car get under way; several can be driving at once.
      RunFrames(30);
    }
    engine::Ref<CarObject> last(Car(c.order.back()));
    ASSERT_TRUE(RunUntil([&] { return manager->GetGameState() == GameQZManager::GameState::Win; }, 2000)) << c.classic;
    EXPECT_FALSE(board.Holds(last->transform()->position())) << c.classic << ": won while its last car still crossed the board";
  }
}

TEST_F(RoadGridModeTest, APedestrianTurnsBackBeforeAStandingCarAndWalksOnOnceItHasGone) {
  // The walk ends on car a's rear cell; car b keeps the level going once a has left.
  Play("level 4 4\n.... b...\n.... b...\n.... ..a.\n.... ..a.\ncar a up straight\ncar b up straight\n"
       "walk 0,3 1,3 2,3\n");
  const Quazzle::MapController* map = Quazzle::MapController::Ins();
  // The world x of a column's centre. Row 0 will do, since the walk runs along a row and only x is
  // compared.
  const auto columnX = [map](int32_t x) {
    return map->GetGridPlace()->transform()->TransformPoint(map->GetGridCell({x, 0})->GetLocalPos()).x;
  };
  // The line between columns 1 and 2, which is the near edge of the cell where car a's rear
  // stands.
  const float carSide = (columnX(1) + columnX(2)) / 2.0f;
  Quazzle::HumanControllerQZ* walker = Quazzle::ObstacleManager::Ins()->_lsHuman[0].Get();
  // Starts below any position on the board, so the first frame already replaces it.
  float farthest = -1e9f;
  // Six seconds. The farthest point is kept over the whole time, so a brief step into the car's
  // cell would be caught even if the pedestrian had turned back by the end.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    RunFrames(1);
    farthest = std::max(farthest, walker->movablePart->transform()->position().x);
  }
  // Guards the check below it: a pedestrian who never moved would also have stayed out of the
  // car's cell.
  EXPECT_GT(farthest, columnX(1) - 0.01f) << "it walked";
  EXPECT_LT(farthest, carSide) << "it walked into the standing car's cell";
  Car(0)->StartMove();
  ASSERT_TRUE(RunUntil([this] { return Car(0)->IsRemoved; }, 600));
  EXPECT_TRUE(RunUntil([&] { return walker->movablePart->transform()->position().x > columnX(2) - 0.01f; }, 60 * 6))
      << "the cell the car left stayed shut";
  // Car b still stands, so a's exit is no win, and the pedestrian was not hit, so it is no loss.
  EXPECT_EQ(manager->GetGameState(), GameQZManager::GameState::Playing);
}

TEST_F(RoadGridModeTest, ReplayIsRefusedWhileACarDrives) {
  engine::Instantiate(GameUIController::kTemplateName);
  RunFrames(2);
  GameUIController* hud = GameUIController::Ins();
  ASSERT_NE(hud, nullptr);
  Play(kEveryResult);
  manager->RuleGame().SetMove(20);
  // The button is switched on so that an empty refusal can be expected before each tap, and the
  // driving car is the one thing that changes it.
  hud->SetInteractableGenerateButton(true);
  for (int32_t idx : {0, 5}) {  // leaving the board; driving into a block and back
    // The second round must not start while the first car is still driving, or its empty refusal
    // would fail for the wrong reason.
    ASSERT_TRUE(RunUntil([this] { return Quazzle::TouchController::IsEnableTouch && !Spawner()->IsAnyCarDriving(); }, 600));
    EXPECT_EQ(hud->ReplayRefusal(), "") << idx;
    Car(idx)->StartMove();
    RunFrames(2);
    EXPECT_EQ(hud->ReplayRefusal(), "a car is driving") << idx;
    // The click is sent although the HUD would refuse it: the handler has to apply the refusal
    // itself, and no replay line may be written.
    hud->OnClickReplay();
    const auto lines = TranscriptKinds();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("level replay", 0) == 0; }), 0)
        << idx;
  }
}

TEST_F(RoadGridModeTest, TheScreenExitSideReadsBottomAndTopBeforeTheSides) {
  using Side = Quazzle::CarExitSide;
  // The points are in view coordinates from 0 to 1. (0.02, 0.1) is near both the left and the
  // bottom edge and reads as Down; (0.97, 0.95) is near the right and the top and reads as Top. A
  // side is named only for a point at mid height, and the centre is no exit at all.
  const std::pair<engine::Vector3, Side> cases[] = {
      {{0.02f, 0.1f, 5.0f}, Side::Down}, {{0.97f, 0.95f, 5.0f}, Side::Top}, {{0.02f, 0.5f, 5.0f}, Side::Left},
      {{0.97f, 0.5f, 5.0f}, Side::Right}, {{0.5f, 0.5f, 5.0f}, Side::None}};
  for (const auto& [view, side] : cases) EXPECT_EQ(CarObject::ExitSideAt(view), side) << view.x << "," << view.y;
}

TEST_F(RoadGridModeTest, OnlyAMovingUnknockedCarArmsItsExitOnTheObstacleLayer) {
  struct Case {
    const char* name;
    int layer;
    bool tapped, knocked, armed;
  };
  // Each row after the first changes one of the three conditions, so each is shown to be needed:
  // the obstacle layer, a car under way and no knock.
  const Case cases[] = {{"leaving", Layers::kObstacle, true, false, true},
                        {"knocked by a pedestrian", Layers::kObstacle, true, true, false},
                        {"zone off the obstacle layer", Layers::kCar, true, false, false},
                        {"standing", Layers::kObstacle, false, false, false}};
  for (const Case& c : cases) {
    Play(kOneCar);
    manager->RuleGame().SetMove(5);
    if (c.tapped) Car(0)->StartMove();
    Car(0)->isHitByGrandma = c.knocked;
    // The zone stands far off the board, so no contact arises by itself; the trigger is delivered
    // by hand, once.
    Car(0)->OnTriggerEnter(*Zone<Quazzle::EndRoadCheckPoinObstacle>(c.layer));
    EXPECT_EQ(Car(0)->CanCheckOutOfScreen(), c.armed) << c.name;
  }
}

TEST_F(RoadGridModeTest, AWallOrACarBumpDrivesBackToTheStart) {
  struct Case {
    const char* name;
    int32_t car;
    Result route;
    int32_t movesAfter;
  };
  // Starting from five moves, the block is free and the bump costs one.
  const Case cases[] = {{"runs into a block", 5, Result::HitWall, 5}, {"bumps into a car", 4, Result::HitCar, 4}};
  for (const Case& c : cases) {
    Play(kEveryResult);
    manager->RuleGame().SetMove(5);
    CarObject* car = Car(c.car);
    // Position and rotation are noted before the tap, as the car must return to exactly these.
    const engine::Vector3 start = car->transform()->position(), euler = car->Euler();
    car->StartMove();
    ASSERT_EQ(car->PathResult, c.route) << c.name;
    EXPECT_EQ(manager->RuleGame().MoveLeft, c.movesAfter) << c.name;
    // Makes sure the car has really driven out; a car that never moved would satisfy the checks
    // for being back.
    ASSERT_TRUE(RunUntil([&] { return (car->transform()->position() - start).Magnitude() > 0.1f; })) << c.name;
    // The end of the drive is not enough after a bump: the hit animation must be over too before
    // taps and flags are back.
    ASSERT_TRUE(RunUntil([&] { return !car->IsStartMove() && !GameController::IsMultiHitCar(); }, 2000)) << c.name;
    EXPECT_LT((car->transform()->position() - start).Magnitude(), 1e-3f) << c.name;
    EXPECT_EQ(car->Euler(), euler) << c.name;
    EXPECT_EQ(car->CarStatus(), CarObject::CarMoveStatus::Idle) << c.name;
    EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch) << c.name;
    EXPECT_FALSE(Spawner()->CarTilting) << c.name;
    EXPECT_EQ(car->PlanRoute().Result, c.route) << c.name;  // its cells are still its own
    // Checked a second time because the way back must not charge again, nor refund the move the
    // bump cost.
    EXPECT_EQ(manager->RuleGame().MoveLeft, c.movesAfter) << c.name;
  }
}

TEST_F(RoadGridModeTest, AResetRemovedCarTakesItsCellsAgain) {
  Play(kEveryResult);
  manager->RuleGame().SetMove(5);
  Car(2)->StartMove();  // c leaves, so e's way up is clear
  ASSERT_TRUE(Car(2)->IsRemoved);
  // Establishes the starting point: with c gone, e has a free way up, so the HitCar further down
  // can only come from the reset.
  ASSERT_EQ(Car(4)->PlanRoute().Result, Result::Success);
  // Set by hand, so that Reset has a flag to clear. If it stayed, this car's next exit could win
  // with others still standing.
  Car(2)->IsLastCarOnMap = true;
  Car(2)->Reset();
  EXPECT_FALSE(Car(2)->IsRemoved);
  EXPECT_FALSE(Car(2)->IsLastCarOnMap);
  const auto tap = Car(4)->PlanRoute();
  EXPECT_EQ(tap.Result, Result::HitCar);
  // The route names what it hit by index: 2 is car c.
  EXPECT_EQ(tap.CarHitId, 2);
}

TEST_F(RoadGridModeTest, ObstaclesGetTheMotionSnappedToAnAxis) {
  Play(kOneCar);
  // The larger of the two parts wins and becomes 1 or -1, the other 0: (-0.2, 0.05) gives (-1, 0).
  // Size does not matter, so even -0.004 gives a full step, while no motion stays zero instead of
  // picking an axis.
  const std::pair<engine::Vector3, engine::Vector3> cases[] = {{{0.01f, 0.0f, 0.3f}, {0.0f, 0.0f, 1.0f}},
                                                               {{-0.2f, 0.0f, 0.05f}, {-1.0f, 0.0f, 0.0f}},
                                                               {{0.0f, 0.0f, -0.004f}, {0.0f, 0.0f, -1.0f}},
                                                               {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}};
  for (const auto& [motion, axis] : cases) {
    Car(0)->_movementDirection = motion;
    EXPECT_EQ(Car(0)->AxisOfMotion(), axis) << motion.x << "," << motion.z;
  }
}

/// An obstacle that notes the directions cars hand it.
class DirectionSpy : public ObstacleController {
 public:
  // Both ways of meeting an obstacle write to the same list, so one comparison covers their values
  // and their order.
  std::vector<engine::Vector3> got;
  void Collide(CarObject*, engine::Vector3 direction) override { got.push_back(direction); }
  void Trigger(CarObject*, engine::Vector3 direction) override { got.push_back(direction); }
};

TEST_F(RoadGridModeTest, ObstaclesAreHandedTheSideTheyAreHitFrom) {
  Play(kOneCar);
  manager->RuleGame().SetMove(5);
  CarObject* car = Car(0);
  car->StartMove();
  // Given directly, so the expected direction does not hang on how far the drive has come.
  car->_movementDirection = {0.0f, 0.0f, 0.3f};  // driving up the board
  engine::BoxCollider* zone = Zone<DirectionSpy>(Layers::kObstacle);
  auto* spy = zone->gameObject()->GetComponent<DirectionSpy>();
  car->OnTriggerEnter(*zone);
  engine::Collision contact;
  contact.collider = zone;
  // Triggers and solid contacts reach the obstacle by different methods and must hand over the
  // same direction.
  car->OnCollisionEnter(contact);
  // The car moves towards positive z, and the obstacle is told the opposite: the side of the car
  // it was met from.
  const engine::Vector3 fromAhead{0.0f, 0.0f, -1.0f};
  EXPECT_EQ(spy->got, (std::vector<engine::Vector3>{fromAhead, fromAhead}));
}

TEST_F(RoadGridModeTest, ABoulderZoneBumpsOncePerDriveThenTheCarDrivesBack) {
  Play(kEveryResult);
  manager->RuleGame().SetMove(5);
  CarObject* car = Car(3);
  const engine::Vector3 start = car->transform()->position();
  car->StartMove();
  ASSERT_EQ(car->PathResult, Result::HitBoulder);
  // The car should be well under way, so that the way back at the end is a real one.
  ASSERT_TRUE(RunUntil([&] { return (car->transform()->position() - start).Magnitude() > 0.1f; }));
  engine::BoxCollider* zone = Zone<Quazzle::BoulderObstacle>(Layers::kObstacle);
  car->OnTriggerEnter(*zone);
  car->OnTriggerEnter(*zone);  // met again, as a zone or a contact: no second bump
  // The number of cars playing a hit. A second bump would make it 2, and the count would then not
  // be back at 0 when this one car has finished.
  EXPECT_EQ(GameController::Session().numCarPlayAnimHit, 1);
  // The bump stops the forward drive; the way back is a separate movement.
  EXPECT_FALSE(car->TweenMove().IsPlaying());
  EXPECT_TRUE(game->isLeveBumCar);
  ASSERT_TRUE(RunUntil([&] { return !car->IsStartMove(); }, 2000));
  EXPECT_EQ(GameController::Session().numCarPlayAnimHit, 0);
  EXPECT_TRUE(Quazzle::TouchController::IsEnableTouch);
  // Cleared at the end of the drive, so the next drive can bump again.
  EXPECT_FALSE(car->IsHitCollision);
  EXPECT_LT((car->transform()->position() - start).Magnitude(), 1e-3f);
}

/// An obstacle of a kind only this test adds to the table.
class TestKindObstacle : public ObstacleController {};

TEST_F(RoadGridModeTest, CarsReadTheRuleOfAKindAddedToTheTable) {
  struct Case {
    const char* name;
    Quazzle::ObstacleRule rule;
    bool bumps, armsTheExit;
  };
  const Case cases[] = {{"blocks", {.Blocks = true}, true, false},
                        {"an exit", {.ExitCheckPoint = true}, false, true},
                        {"no rule", {}, false, false}};
  for (const Case& c : cases) {
    Play(kEveryResult);
    manager->RuleGame().SetMove(5);
    engine::BoxCollider* zone = Zone<TestKindObstacle>(Layers::kObstacle);
    // Add returns the kind for the rule, and the zone's obstacle carries it. The cars then read
    // the rule through the table and need no knowledge of the class.
    zone->gameObject()->GetComponent<TestKindObstacle>()->Kind = Quazzle::ObstacleManager::Ins()->Kinds.Add(c.rule);
    CarObject* blocked = Car(3);
    blocked->StartMove();  // met before the boulder it drives at
    ASSERT_EQ(blocked->PathResult, Result::HitBoulder) << c.name;
    // The car has not reached its own boulder yet, so a hit seen after the next line comes from
    // the zone.
    ASSERT_FALSE(blocked->IsHitCollision) << c.name;
    blocked->OnTriggerEnter(*zone);
    EXPECT_EQ(blocked->IsHitCollision, c.bumps) << c.name;
    // A second car is needed for the exit half: arming requires a car on its way out, and the
    // first one's route ends at a boulder.
    CarObject* leaving = Car(0);
    leaving->StartMove();
    ASSERT_TRUE(leaving->IsRemoved) << c.name;
    leaving->OnTriggerEnter(*zone);
    EXPECT_EQ(leaving->CanCheckOutOfScreen(), c.armsTheExit) << c.name;
  }
}

}  // namespace roadgridmodetest
namespace roadgridmodetest {

/// A car whose U-turn route turns sharply once past its 5th point, as it leaves on the left.
constexpr const char* kUTurn = R"(level 6 10
...... ......
...... ......
...... ......
...... ......
...... ......
...... ......
...... ......
...... ......
...... .....a
...... .....a
car a up uleft
)";

int ClipPlays(const std::string& clip) {
  int n = 0;
  // The comparison adds 1 or 0, so other kinds of record of the same clip, such as a stop, do not
  // count.
  for (const engine::AudioRecord& r : engine::AudioLog::Records()) n += r.kind == engine::AudioRecord::Kind::Play && r.clip == clip;
  return n;
}

TEST_F(RoadGridModeTest, ASpedUpTapShowsTheFlamesForAMomentWithTheJetSound) {
  for (bool speedUp : {false, true}) {
    if (speedUp) profile->SetSpeedUpDateTime(GameUtils::CurrentTime() + TimeSpan::FromSeconds(3600), "free");
    Play(kOneCar);
    manager->RuleGame().SetMove(5);
    CarObject* car = Car(0);
    ASSERT_TRUE(car->_speedUpEffect && car->Trail);
    // Clears away the sounds of the build, so the counts below belong to this tap.
    engine::AudioLog::Clear();
    // The flames are timed on the unscaled clock, so their duration does not depend on the game's
    // time scale.
    const double start = engine::Time::unscaledTime;
    car->StartMove();
    EXPECT_EQ(car->_speedUpEffect->IsPlaying(), speedUp);
    EXPECT_EQ(ClipPlays("sfx_jet_engine"), speedUp ? 1 : 0);
    // The jet sound replaces the ordinary one; the two are not played together.
    EXPECT_EQ(ClipPlays("sfx_driving_away"), speedUp ? 0 : 1);
    ASSERT_TRUE(car->Trail->_particleTrail);
    EXPECT_TRUE(car->Trail->_particleTrail->isPlaying()) << "the trail shows while the car drives";
    if (!speedUp) continue;
    ASSERT_TRUE(RunUntil([car] { return !car->_speedUpEffect->IsPlaying(); }, 120));
    const double shown = engine::Time::unscaledTime - start;
    EXPECT_GE(shown, 0.3 - 1e-4);
    // 0.3 s is 18 frames, and one more is allowed for the wait to be noticed.
    EXPECT_LT(shown, 0.3 + engine::Driver::kFrameTime + 1e-4);
  }
}

TEST_F(RoadGridModeTest, ASharpCornerOfTheRouteGetsSkidMarksThatDrawThenGo) {
  Play(kUTurn);
  manager->RuleGame().SetMove(5);
  CarObject* car = Car(0);
  car->StartMove();
  ASSERT_EQ(car->_skidMarks.size(), 1u);
  // Copied out of the car's list, so the marks can be followed by themselves until they are
  // destroyed.
  engine::Ref<Quazzle::SkidmarksController> marks = car->_skidMarks[0];
  ASSERT_TRUE(marks);
  // The corners are worked out again from the route the car is driving, which ties the marks to
  // the very point where it turns.
  const auto corners = Quazzle::SkidCornerIndices(car->pathMove);
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_EQ(marks->_targetTurnPoint, car->pathMove[corners[0]]);
  bool drew = false;
  for (int i = 0; i < 600 && marks; ++i) {
    RunFrames(1);
    // Tested again after the frame, since the marks may have been destroyed in it; isSteering may
    // not be read from them then.
    drew = drew || (marks && marks->isSteering);
  }
  EXPECT_TRUE(drew);
  EXPECT_FALSE(marks) << "faded and removed after the corner";
}

TEST_F(RoadGridModeTest, APedestrianKnockTumblesTheBodyAndTheLossFollowsATenthLater) {
  for (bool skipping : {false, true}) {
    Play(kOneCar);
    // Set after the level is built, so that it bears on the knock alone.
    GameController::Session().isSKipLevel = skipping;
    game->loseReasons.clear();
    CarObject* car = Car(0);
    car->StartMove();
    // A few frames of driving, so that there is a running movement for the knock to hold.
    RunFrames(3);
    engine::Rigidbody* body = car->_carPhysic->_rigidbody.Get();
    // The resting height is noted before the knock, to compare with once the body is in the air.
    const float restY = body->transform()->position().y;
    const double knocked = engine::Time::time;
    car->HitGranny(car->transform()->position());
    EXPECT_FALSE(car->TweenMove().IsPlaying()) << "the drive holds while the body tumbles";
    // Contacts are off at first, so the tumbling body cannot knock into anything else.
    EXPECT_FALSE(body->detectCollisions);
    const auto lost = [this] { return std::count(game->loseReasons.begin(), game->loseReasons.end(), Reason::HitHuman) > 0; };
    if (skipping) {
      // Half a second, five times the delay after which the loss would otherwise come.
      RunFrames(30);
      EXPECT_FALSE(lost()) << "a skipped level is not lost";
      GameController::Session().isSKipLevel = false;
      continue;
    }
    ASSERT_TRUE(RunUntil(lost, 60));
    EXPECT_GE(engine::Time::time - knocked, 0.1 - 1e-4);
    // Two frames of allowance on a delay of 0.1 s, six frames long.
    EXPECT_LT(engine::Time::time - knocked, 0.1 + 2 * engine::Driver::kFrameTime);
    EXPECT_GT(body->transform()->position().y, restY) << "thrown up";
    EXPECT_TRUE(body->useGravity);
    // One second after the loss, so about 1.1 s after the knock and past the 0.75 s.
    RunFrames(60);
    EXPECT_TRUE(body->detectCollisions) << "contacts come back after 0.75 s";
    // Together with the 60 above, this is 140 frames, about 2.33 s after the loss.
    RunFrames(80);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll) << "frozen 2 s after the loss";
    EXPECT_FALSE(body->useGravity);
    // The tumble has moved and frozen the body apart from its car, so Reset has to bring it back
    // to the car's origin and leave the car open to taps.
    car->Reset();
    EXPECT_EQ(body->transform()->localPosition(), engine::Vector3());
    EXPECT_TRUE(car->TapCollider()->enabled());
  }
}

}  // namespace roadgridmodetest
