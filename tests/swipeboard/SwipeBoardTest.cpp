// The swipe car on the board: where a record puts it, how a swipe slides it and snaps it back at a
// blocker, the spawner's pools and pop-in, and the emoji bubble. Real templates and colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/AppTest.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "shop/CatalogueLooks.h"
#include "swipeboard/EmojiUI.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/LevelPoolHandler.h"
#include "swipeboard/SwipeBoardTemplates.h"

namespace swipeboardtest {

using namespace Vexlo;
using engine::Vector3;

// Builds a 9 by 10 level record by record, lets the spawner turn the records into live cars and
// obstacles, then swipes them and steps frames to see where they end. Order matters: templates are
// registered before the pools are made, and the level is published as the current one before a
// test spawns from it. A test adds its records first, then calls SpawnCars and SpawnObstacles, and
// reads the cars back through LevelObjectsSpawner, whose lists are static and so outlive one call.
class SwipeBoardTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Layers::Register();
    RegisterSwipeBoardTemplates();
    RegisterCatalogueLooks();
    game = engine::GameObject::Create("Game")->AddComponent<GameController>();
    GameController::SetGameMode(EGameMode::Escapse);
    LevelPoolHandler::InitPools();
    db = GameController::LevelDatabase();
    ASSERT_NE(db, nullptr);
    level = std::make_shared<Dravolin::Level>();
    level->size = {9, 10};
    // Both lists are optionals and must hold a value before AddCar and AddObstacle reach through
    // them.
    level->movableObjects.emplace();
    level->obstacles.emplace();
    // The level is shared, not copied, so records a test adds later and a changed size are what
    // the spawner sees.
    LevelController::CurrentLevel = level;
  }
  // The position is the record's anchor, not the top left cell. At 180 it is the bottom right
  // cell, so a 2 by 3 car at (1, 9) covers columns 0..1 and rows 7..9; at 90 it is the top right
  // cell, so (5, 1) covers columns 3..5 and rows 1..2. Use the returned reference before adding
  // another car, as the list may move its records when it grows.
  Dravolin::MovableObjectData& AddCar(int32_t kind, int32_t angle, Vector2Int at) {
    Dravolin::MovableObjectData data;
    data.element = db->movableObjects[static_cast<size_t>(kind)];
    data.angle = angle;
    data.position = at;
    return level->movableObjects->emplace_back(data);
  }
  void AddObstacle(Vector2Int at) {
    Dravolin::ObstacleData data;
    data.element = db->obstacles[0];
    data.position = at;
    level->obstacles->push_back(data);
  }
  // Orders by row, then column, so two lists of the same cells compare equal whatever order they
  // were gathered in.
  static std::vector<Vector2Int> Sorted(std::vector<Vector2Int> cells) {
    std::sort(cells.begin(), cells.end(), [](Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return cells;
  }
  /// The cells a car's collider covers: cell (x, y) spans x..x+1 and z H-y-1..H-y.
  std::vector<Vector2Int> ColliderCells(const MovableController& car) const {
    // Rows count down the board while z grows up it. On a 10-row board, bounds of x 0 to 2 and z 0
    // to 3 give columns 0 and 1 and rows 9, 8 and 7. Rounding absorbs edges that lie slightly off
    // the grid lines.
    const engine::Bounds b = car.ColliderBounds();
    std::vector<Vector2Int> cells;
    for (int x = static_cast<int>(std::lround(b.min().x)); x < std::lround(b.max().x); ++x)
      for (int z = static_cast<int>(std::lround(b.min().z)); z < std::lround(b.max().z); ++z)
        cells.push_back({x, level->size.y - z - 1});
    return Sorted(cells);
  }
  GameController* game = nullptr;
  const Dravolin::LevelDatabase* db = nullptr;
  std::shared_ptr<Dravolin::Level> level;
};

// A record may be turned any of four ways, but a placed car keeps just 180 or 90: 0 becomes 180,
// and 270 or -90 becomes 90. The anchor moves to the opposite corner to make up for the half turn,
// so the covered cells stay the same.
TEST_F(SwipeBoardTest, PlacementNormalisesTheRecordAndCentresTheCarOnItsCells) {
  struct Case {
    int32_t kind, angle;
    Vector2Int at;
    int32_t angleAfter;
    Vector2Int atAfter;
    EMoveDirection direction;
    PPoint topLeft;
  };
  // First row traced: kind 0 is 2 by 3 cells, so at angle 0 from (1, 1) it covers columns 1..2 and
  // rows 1..3. Turned to 180, the same cells are anchored at their bottom right, (2, 3), while the
  // top left stays (1, 1).
  const Case cases[] = {
      {0, 0, {1, 1}, 180, {2, 3}, EMoveDirection::Down, {1, 1}},
      {1, 180, {4, 6}, 180, {4, 6}, EMoveDirection::Down, {3, 3}},
      {0, 90, {5, 1}, 90, {5, 1}, EMoveDirection::Right, {3, 1}},
      {2, 270, {1, 5}, 90, {5, 4}, EMoveDirection::Right, {1, 4}},
      {1, -90, {0, 8}, 90, {3, 7}, EMoveDirection::Right, {0, 7}},
  };
  for (const Case& c : cases) {
    // One record at a time, so that front() below is this case's record.
    level->movableObjects->clear();
    const Dravolin::MovableObjectData record = AddCar(c.kind, c.angle, c.at);
    // Made straight from the pool's template and not taken from the pool, which is why the loop
    // destroys the car itself.
    auto* car = engine::Instantiate(LevelPoolHandler::GetMovablePool(record.element.NameType())->templateName)
                    ->GetComponent<MovableController>();
    ASSERT_NE(car, nullptr);
    car->Init(record);
    EXPECT_EQ(car->Data.angle, c.angleAfter) << c.angle;
    EXPECT_EQ(car->Data.position, c.atAfter) << c.angle;
    EXPECT_EQ(car->Data.MoveDirection, c.direction) << c.angle;
    EXPECT_EQ(car->PositionInGridLevel2D(), c.topLeft) << c.angle;
    // The expected cells come from the record as loaded, before its angle and anchor are
    // rewritten, so a turn that shifted the car would show here.
    EXPECT_EQ(ColliderCells(*car), Sorted(record.Cells())) << c.angle;
    const Vector3 first = car->Position();
    car->Init(car->Data);  // placing the normalised record again changes nothing
    EXPECT_EQ(car->Position(), first) << c.angle;
    EXPECT_EQ(level->movableObjects->front().angle, c.angle) << "the level keeps its record as loaded";
    engine::Destroy(car->gameObject());
  }
}

TEST_F(SwipeBoardTest, ABlockedSlideSnapsToAWholeCellAndBouncesBack) {
  AddCar(0, 180, {1, 9});  // x 0..1, rows 7..9
  AddObstacle({1, 2});
  LevelObjectsSpawner::SpawnCars(true);
  LevelObjectsSpawner::SpawnObstacles(true);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
  ASSERT_EQ(LevelObjectsSpawner::obstacles.size(), 1u);
  MovableController* car = LevelObjectsSpawner::GetCar(0);
  bool stopped = false;
  car->OnStopMoving = [&stopped] { stopped = true; };
  // A false result means that the lane is not free to the edge, not that the swipe was ignored:
  // the car still sets off and runs up to the blocker. Negative y is up the board, towards row 0.
  EXPECT_FALSE(car->TryMove({0.0f, -50.0f}));  // up the board, the hydrant in its lane
  EXPECT_TRUE(car->isMoving);
  EXPECT_FALSE(car->TryMove({0.0f, -50.0f})) << "refused while moving";
  ASSERT_TRUE(RunUntil([car] { return car->isCollisionMovement; }, 300));
  EXPECT_TRUE(RunUntil([&stopped] { return stopped; }, 5));
  // Read after the stop callback, when the car has snapped to its cell; the bounce is measured
  // from here and has to end here.
  const Vector3 home = car->Position();
  int frames = 0;
  float farthest = 0.0f;
  // The cap of 30 frames turns a bounce that does not end into a failed count instead of a hang.
  while (car->isCollisionMovement && frames < 30) {
    RunFrames(1);
    ++frames;
    farthest = std::max(farthest, car->Position().z - home.z);
  }
  // Ten frames are a sixth of a second at 60 frames a second. The swing peaks a third of a cell
  // towards the hydrant, since z grows up the board.
  EXPECT_EQ(frames, 10);
  EXPECT_NEAR(farthest, 0.33f, 0.01f);
  EXPECT_EQ(car->Position(), home);
  EXPECT_EQ(car->PositionInGridLevel2D(), PPoint(0, 3)) << "rows 3..5, just below the hydrant on row 2";
  EXPECT_FALSE(car->isMoving);
  EXPECT_TRUE(car->TryMove({0.0f, 50.0f})) << "down the board the lane is free";
}

// The two cars share the line x = 2 and rows 8..9, but no area. If touching sides counted as a
// hit, the first car would stop at once on rows 7..9 and not reach rows 3..5.
TEST_F(SwipeBoardTest, ASlidePastATurnedNeighbourInTheNextLaneReachesItsObstacle) {
  AddCar(0, 180, {1, 9});  // x 0..1, rows 7..9
  AddCar(0, 90, {4, 8});   // crosswise on x 2..4, rows 8..9: its side against the first car's
  AddObstacle({1, 2});
  LevelObjectsSpawner::SpawnCars(true);
  LevelObjectsSpawner::SpawnObstacles(true);
  MovableController* car = LevelObjectsSpawner::GetCar(0);
  EXPECT_FALSE(car->TryMove({0.0f, -50.0f}));  // up the board, the hydrant in its lane
  ASSERT_TRUE(RunUntil([car] { return car->isCollisionMovement; }, 300));
  // The bounce has to finish first, because during it the car stands off its cell.
  ASSERT_TRUE(RunUntil([car] { return !car->isCollisionMovement; }, 60));
  EXPECT_EQ(car->PositionInGridLevel2D(), PPoint(0, 3)) << "stopped by its neighbour instead of the hydrant";
  EXPECT_EQ(LevelObjectsSpawner::GetCar(1)->PositionInGridLevel2D(), PPoint(2, 8)) << "the neighbour stays";
}

// Row 6 of one car meets row 7 of the other, so both cars start in contact. Each is swiped away
// from the other, and the contact behind it must not count as a blocker; true means a free lane to
// the edge.
TEST_F(SwipeBoardTest, NeighboursRestingAgainstEachOtherLeaveFreely) {
  AddCar(0, 180, {1, 9});  // x 0..1, rows 7..9
  AddCar(0, 180, {1, 6});  // the same lane, rows 4..6: touching the first from above
  LevelObjectsSpawner::SpawnCars(true);
  EXPECT_TRUE(LevelObjectsSpawner::GetCar(0)->TryMove({0.0f, 50.0f})) << "down and off the board";
  EXPECT_TRUE(LevelObjectsSpawner::GetCar(1)->TryMove({0.0f, -50.0f})) << "up and off the board";
}

TEST_F(SwipeBoardTest, AHitIdleCarTiltsOnceAndMarksTheBump) {
  AddCar(0, 180, {1, 9});  // x 0..1, rows 7..9
  AddCar(0, 180, {1, 4});  // the same lane, rows 2..4
  LevelObjectsSpawner::SpawnCars(true);
  MovableController* mover = LevelObjectsSpawner::GetCar(0);
  MovableController* idle = LevelObjectsSpawner::GetCar(1);
  EXPECT_FALSE(mover->TryMove({0.0f, -50.0f}));
  ASSERT_TRUE(RunUntil([idle] { return idle->IsTilting; }, 300));
  EXPECT_TRUE(game->isLeveBumCar);
  EXPECT_FALSE(idle->TryMove({0.0f, -50.0f})) << "a tilting car refuses swipes";
  EXPECT_TRUE(RunUntil([idle] { return !idle->IsTilting; }, 120));
  // The idle car's lowest row is 4, so the three-cell mover comes to rest on rows 5..7 with its
  // top left on row 5.
  EXPECT_EQ(mover->PositionInGridLevel2D(), PPoint(0, 5));
}

TEST_F(SwipeBoardTest, PoolsAreReusedAcrossBuildsAndARecordWithoutAPoolIsSkipped) {
  // Anchors on columns 1, 3, 5 and 7 put four two-wide cars side by side on columns 0..7.
  for (int i = 0; i < 4; ++i) AddCar(0, 180, {2 * i + 1, 9});
  AddObstacle({0, 0});
  LevelObjectsSpawner::SpawnCars(false);
  LevelObjectsSpawner::SpawnObstacles(false);
  const int32_t made = LevelPoolHandler::MadeCount();
  // Four cars and one obstacle. The count of made objects must then stay at five through the
  // hundred rebuilds, while the live count drops to zero between them.
  EXPECT_EQ(made, 5);
  for (int build = 0; build < 100; ++build) {
    LevelObjectsSpawner::ReturnEverythingToPool();
    EXPECT_EQ(LevelPoolHandler::LiveCount(), 0);
    LevelObjectsSpawner::SpawnCars(false);
    LevelObjectsSpawner::SpawnObstacles(false);
  }
  EXPECT_EQ(LevelPoolHandler::MadeCount(), made);
  EXPECT_EQ(LevelPoolHandler::LiveCount(), 5);

  Dravolin::MovableObjectData& odd = AddCar(0, 180, {8, 9});
  odd.element._nameType = "CarUnknown";
  LevelObjectsSpawner::ReturnEverythingToPool();
  LevelObjectsSpawner::SpawnCars(false);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 4);
  EXPECT_NE(std::find(TranscriptKinds().begin(), TranscriptKinds().end(), "log warn [Spawner] no pool for CarUnknown"),
            TranscriptKinds().end());
  // Ids follow the index of the record, so the skipped fifth record leaves id 4 unused instead of
  // passing it on.
  EXPECT_EQ(LevelObjectsSpawner::GetCarById(3)->gameObject()->name(), "Car3");
  EXPECT_EQ(LevelObjectsSpawner::GetCarById(4), nullptr) << "the skipped record's id";
  EXPECT_EQ(LevelObjectsSpawner::GetCarById(99), nullptr);
  // Id 3 now appears three times: on the first car, on the fourth, and on the fourth's second
  // entry. The look-up must settle on the earliest.
  LevelObjectsSpawner::movables.push_back(LevelObjectsSpawner::movables.back());
  LevelObjectsSpawner::GetCar(0)->CarId = 3;
  EXPECT_EQ(LevelObjectsSpawner::GetCarById(3), LevelObjectsSpawner::GetCar(0)) << "the first in list order";
}

TEST_F(SwipeBoardTest, CarsPopInWithTheirPauseAndTheBuildCompletesHalfASecondAfterTheLast) {
  struct Case {
    int cars;
    float pause;
  };
  for (const Case& c : {Case{4, 0.05f}, Case{7, 0.03f}, Case{12, 0.016f}}) {
    // Twelve two-wide cars need columns 0..23, more than the usual nine.
    level->size = {24, 10};
    level->movableObjects->clear();
    for (int i = 0; i < c.cars; ++i) AddCar(0, 180, {2 * i + 1, 9});
    LevelObjectsSpawner::ReturnEverythingToPool();
    LevelObjectsSpawner::SpawnCars(false);
    EXPECT_FLOAT_EQ(LevelObjectsSpawner::CarStagger(c.cars), c.pause);
    const float start = engine::Time::time;
    float done = -1.0f;
    game->StartRoutine(LevelObjectsSpawner::SpawnBounceCars(false, {}, [&done] { done = engine::Time::time; }));
    ASSERT_TRUE(RunUntil([&done] { return done >= 0.0f; }, 300));
    // The last car starts after one pause for each car before it. Four cars give 3 x 0.05 + 0.5 =
    // 0.65 s, seven give 6 x 0.03 + 0.5 = 0.68 s and twelve give 11 x 0.016 + 0.5 = 0.676 s. The
    // tolerance is one and a half frames.
    EXPECT_NEAR(done - start, c.pause * static_cast<float>(c.cars - 1) + 0.5f, 1.5f / 60.0f) << c.cars;
    EXPECT_EQ(LevelObjectsSpawner::GetCar(c.cars - 1)->transform()->localScale(), Vector3(1, 1, 1));
  }
}

TEST_F(SwipeBoardTest, ARemovedCarGoesBackToItsPoolAndAResetOneJoinsTheListNextFrame) {
  AddCar(0, 180, {1, 9});
  AddCar(0, 180, {3, 9});
  LevelObjectsSpawner::SpawnCars(true);
  MovableController* gone = LevelObjectsSpawner::GetCar(0);
  // With false the car leaves the list and the board at once; with true, further down, it stays
  // listed until its pop-out ends.
  LevelObjectsSpawner::RemoveCar(gone, false);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
  EXPECT_EQ(LevelPoolHandler::LiveCount(), 1);
  EXPECT_FALSE(gone->gameObject()->activeSelf());
  EXPECT_EQ(LevelPoolHandler::MadeCount(), 2) << "kept for the next build, not destroyed";

  MovableController* old = LevelObjectsSpawner::GetCar(0);
  // The fresh car takes over the id and name, but the old one is not removed: one frame later both
  // are in the list.
  MovableController* fresh = LevelObjectsSpawner::ResetCar(old);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject(), gone->gameObject()) << "taken from the pool";
  EXPECT_EQ(fresh->CarId, old->CarId);
  EXPECT_EQ(fresh->gameObject()->name(), old->gameObject()->name());
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 1);
  RunFrames(1);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  EXPECT_TRUE(RunUntil([fresh] { return fresh->transform()->localScale() == Vector3(1, 1, 1); }, 120)) << "it pops in";

  LevelObjectsSpawner::RemoveCar(fresh, true);
  EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 2) << "still listed while it pops out";
  EXPECT_TRUE(RunUntil([] { return LevelObjectsSpawner::MovablesCount() == 1; }, 120));
}

// The pedestrian's hit reaction starts the knock; here it is started as that reaction does.
TEST_F(SwipeBoardTest, TheKnockThrowsTheCarUpLocksTheBoardAndLosesTheLevel) {
  AddCar(0, 180, {1, 9});
  AddCar(0, 180, {3, 9});  // a bystander in the next lane
  LevelObjectsSpawner::SpawnCars(true);
  MovableController* car = LevelObjectsSpawner::GetCar(0);
  // The flag goes up before the knock, and the point of impact lies 1.5 units up the board from
  // the car.
  car->isHitByGrandma = true;
  car->PlayCarPhysicAffected(car->Position() + Vector3(0, 0, 1.5f));
  ASSERT_TRUE(RunUntil([this] { return !game->loseReasons.empty(); }, 60));
  EXPECT_EQ(game->loseReasons.front(), LoseReason::HitHuman);
  // The bystander is checked too: the knock locks the cars it did not touch.
  for (auto& ref : LevelObjectsSpawner::movables) EXPECT_FALSE(ref->IsInteractable) << ref->gameObject()->name();
  EXPECT_TRUE(LevelObjectsSpawner::IsAnyCarHitHuman());
  float highest = 0.0f;
  // The condition also records the peak at each check. It counts as a fall once the car has been
  // above 0.5 and has dropped half a unit below its peak, so a car left hanging in the air fails.
  const bool fell = RunUntil([car, &highest] {
    highest = std::max(highest, car->Position().y);
    return highest > 0.5f && car->Position().y < highest - 0.5f;
  }, 240);
  EXPECT_GT(highest, 0.5f) << "knocked up";
  EXPECT_TRUE(fell) << "and falling back under gravity";
}

TEST_F(SwipeBoardTest, SwipesAreRefusedWhileTheBoosterChoosesAPedestrian) {
  AddCar(0, 180, {1, 9});
  LevelObjectsSpawner::SpawnCars(true);
  MovableController* car = LevelObjectsSpawner::GetCar(0);
  BlackHoleBooster::ChoosingGranny = true;
  EXPECT_FALSE(car->TryMove({0.0f, 50.0f}));
  EXPECT_FALSE(car->isMoving);
  // The same swipe is accepted once the flag is down, which shows that the flag alone caused the
  // refusal.
  BlackHoleBooster::ChoosingGranny = false;
  EXPECT_TRUE(car->TryMove({0.0f, 50.0f}));
}

TEST_F(SwipeBoardTest, ChallengeCarsTakeColourZeroAndASnapshotRoundTrips) {
  AddCar(0, 180, {1, 9});
  AddCar(1, 90, {8, 0});
  LevelObjectsSpawner::SpawnCars(true);
  for (auto& ref : LevelObjectsSpawner::movables) EXPECT_EQ(ref->Data.ColorIndex, 0);
  const auto* body = LevelObjectsSpawner::GetCar(0)->movableRenderer.Get();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->sharedMaterial()->name, "CarChallenge_Red");
  // Moved to a spot its record would not give, so the position after the restore can come only
  // from the snapshot.
  LevelObjectsSpawner::GetCar(1)->transform()->SetPosition({4.5f, 0, 3});
  LevelObjectsSpawner::SaveCars();
  LevelObjectsSpawner::RestoreCarsFromSave();
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  EXPECT_EQ(LevelObjectsSpawner::GetCar(1)->Position(), Vector3(4.5f, 0, 3));
  EXPECT_EQ(LevelObjectsSpawner::GetCar(1)->CarId, 1);
}

TEST_F(SwipeBoardTest, TheEmojiBubbleRestartsWithANewPictureAndAnEmptySetShowsNothing) {
  AddCar(0, 180, {1, 9});
  LevelObjectsSpawner::SpawnCars(true);
  EmojiUI* bubble = LevelObjectsSpawner::GetCar(0)->emojiUI.Get();
  ASSERT_NE(bubble, nullptr);
  RunFrames(1);
  // No hold time leaves just the showing and hiding, 0.3 s or 18 frames.
  bubble->emojiDuration = 0.0f;
  bubble->Show();
  EXPECT_TRUE(bubble->canvasWorlSpace->gameObject()->activeSelf());
  int frames = 0;
  while (bubble->isInits && frames < 60) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 18, 1) << "0.3 s with no pause";
  EXPECT_FALSE(bubble->canvasWorlSpace->gameObject()->activeSelf());

  // Two calls with an empty set must give one warning between them and must not start the bubble.
  bubble->emoji.sprites = {};
  bubble->Show();
  bubble->Show();
  EXPECT_FALSE(bubble->isInits);
  const auto kinds = TranscriptKinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "log warn [Emoji] the picture set is empty: no bubble"), 1);
}

}  // namespace swipeboardtest
