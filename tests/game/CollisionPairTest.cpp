// The swipe board's pedestrian-hit books: the insertion-ordered map they are made of, the game
// controller's lists and both variants' books filled together, and the revive that re-spawns or
// removes the hit pieces.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "swipeboard/BoardFixture.h"
#include "swipeboard/CollisionPair.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/HumanController.h"

namespace collisionpairtest {

using namespace Vexlo;

TEST(QueueDictionaryTest, KeepsFirstInsertionOrderThroughUpdates) {
  QueueDictionary<std::string, int> map;
  map.AddOrUpdate("b", 1);
  map.AddOrUpdate("a", 2);
  // Count stays at 2 after three calls, because an existing key only has its value replaced.
  map.AddOrUpdate("b", 3);  // an update keeps its first place
  std::vector<std::pair<std::string, int>> seen;
  for (const auto& [key, value] : map) seen.emplace_back(key, value);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 2}}));
  EXPECT_EQ(map.Count(), 2u);
  EXPECT_TRUE(map.Contains("a"));
  EXPECT_EQ(map["b"], 3);
  try {
    (void)map.GetValue("c");
    FAIL() << "a missing key must throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "The key was not found in the dictionary.");
  }
  // The walk starts before the first entry, so MoveNext has to succeed before Current is read.
  auto walk = map.GetEnumerator();
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current().first, "b");
  // Reset throws and leaves the position alone: the next MoveNext goes on to the second entry
  // instead of starting over.
  EXPECT_THROW(walk.Reset(), std::logic_error);
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current().second, 2);
  EXPECT_FALSE(walk.MoveNext());
  map.Clear();
  EXPECT_EQ(map.Count(), 0u);
  EXPECT_FALSE(map.Contains("b"));
}

// Clears the hit records before each test. Both variants' books are static and outlive the game
// object, so hits from an earlier test would otherwise be counted.
class CollisionPairTest : public boardfixture::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    game->ClearCollisionPair();
  }
};

TEST_F(CollisionPairTest, AHitJoinsBothListsOnceAndBothBooksBothWays) {
  AddCar(0, 180, {1, 9});
  AddCar(0, 180, {5, 9});
  AddHuman({{3, 2}});
  Spawn();
  MovableController* car = Car(0);
  MovableController* other = Car(1);
  HumanController* human = LevelObjectsSpawner::humans.at(0).Get();
  game->SetCollisionPair(human->gameObject(), car->gameObject());
  // The same hit is reported twice on purpose. The controller's lists drop the repeat, giving one
  // human and two cars, while the books keep it in the human's entry.
  game->SetCollisionPair(human->gameObject(), car->gameObject());
  game->SetCollisionPair(human->gameObject(), other->gameObject());
  EXPECT_EQ(game->humanColliders.size(), 1u);
  EXPECT_EQ(game->movableColliders.size(), 2u);
  // One SetCollisionPair call fills both books whatever the variant, so both are held to the same
  // expectations.
  for (const CollisionPair* book : {&GameControllerFindCar::CollisionPairs, &GameControllerFTEC::CollisionPairs}) {
    EXPECT_EQ(book->Humans().GetValue(human), (std::vector<MovableController*>{car, car, other})) << "every hit is kept";
    EXPECT_EQ(book->Cars().Count(), 2u);
    EXPECT_EQ(book->Cars().queue.front(), car) << "first-hit order";
    EXPECT_EQ(book->Partner(other), human);
    // A human hit by several cars answers with the first one.
    EXPECT_EQ(book->Partner(human), car);
    EXPECT_EQ(book->Count(), 3u);
  }
  game->ClearCollisionPair();
  EXPECT_TRUE(game->humanColliders.empty());
  EXPECT_EQ(GameControllerFindCar::CollisionPairs.Count(), 0u);
  EXPECT_EQ(GameControllerFTEC::CollisionPairs.Partner(car), nullptr);
}

TEST_F(CollisionPairTest, TheReviveReSpawnsTheHitPiecesOrRemovesACarWhoseCellsAreTaken) {
  AddCar(0, 180, {1, 9});  // x 0..1, rows 7..9: knocked, its cells stay free
  AddCar(0, 180, {5, 9});  // x 4..5, rows 7..9: knocked, then another car takes its cells
  AddCar(0, 180, {5, 3});  // x 4..5, rows 1..3
  AddHuman({{3, 2}, {3, 3}});
  Spawn();
  MovableController* kept = Car(0);
  MovableController* lost = Car(1);
  MovableController* taker = Car(2);
  HumanController* human = LevelObjectsSpawner::humans.at(0).Get();
  kept->SetPosition(kept->Position() + engine::Vector3(0, 3, 0));  // up in the air
  lost->SetPosition(lost->Position() + engine::Vector3(0, 3, 0));
  // Moving by -5 in z raises the row by 5, from 1..3 to 6..8. On x 4..5 that overlaps rows 7 and 8
  // of the lost car.
  taker->SetPosition(taker->Position() + engine::Vector3(0, 0, -5));  // now on rows 6..8
  human->StopMoving();
  game->SetCollisionPair(human->gameObject(), kept->gameObject());
  game->SetCollisionPair(human->gameObject(), lost->gameObject());
  // Switched off as after a hit, so the later IsInteractable check shows that the revive turns it
  // on again.
  LevelObjectsSpawner::DisableInteractables();

  // The books are empty as soon as this returns, but the pieces come back over the following
  // frames, hence the wait for two cars and one human.
  game->DestroyCollisionPair();
  EXPECT_EQ(GameControllerFTEC::CollisionPairs.Count(), 0u);
  EXPECT_EQ(GameControllerFindCar::CollisionPairs.Count(), 0u);
  ASSERT_TRUE(RunUntil([] { return LevelObjectsSpawner::MovablesCount() == 2 && LevelObjectsSpawner::humans.size() == 1; }, 120));
  RunFrames(60);  // the pop-outs and pop-ins end
  MovableController* back = Car(0);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->gameObject()->activeSelf());
  // The grid position is the lowest cell the car covers, here x 0 and row 7, although the car was
  // placed by {1, 9}.
  EXPECT_EQ(back->PositionInGridLevel2D(), PPoint(0, 7)) << "on its own cells again";
  EXPECT_TRUE(back->IsInteractable);
  EXPECT_EQ(Car(1), nullptr) << "its cells were taken: it stays off the board";
  // Car looks up by placement index and not by place in the list: two cars remain, yet index 2 is
  // still valid and index 1 is empty.
  EXPECT_EQ(Car(2), taker);
  HumanController* walker = LevelObjectsSpawner::humans.at(0).Get();
  EXPECT_NE(walker, human) << "a fresh pedestrian from its record";
  EXPECT_TRUE(walker->isMoving);
  EXPECT_FALSE(walker->isPaused);
  // The old pedestrian is switched off and not reused, so pointers to it taken before the revive
  // no longer refer to the one on the board.
  EXPECT_FALSE(human->gameObject()->activeSelf());
}

}  // namespace collisionpairtest
