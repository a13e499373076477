// The swipe board's pedestrian-hit records: the game controller's two lists, the variants'
// collision-pair records, and the revive that drops them.
#include <gtest/gtest.h>

#include "app/AppTest.h"
#include "engine/GameObject.h"
#include "game/GameController.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/LevelObjectsSpawner.h"

namespace collisionpairtest {

using namespace Vexlo;

class CollisionPairTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    game = engine::GameObject::Create("Game")->AddComponent<GameController>();
    game->ClearCollisionPair();
  }
  GameController* game = nullptr;
};

TEST_F(CollisionPairTest, AHitJoinsBothListsOnceAndBothRecordsBothWays) {
  engine::GameObject* human = engine::GameObject::Create("Pedestrian");
  engine::GameObject* car = engine::GameObject::Create("Car");
  engine::GameObject* other = engine::GameObject::Create("OtherCar");
  game->SetCollisionPair(human, car);
  game->SetCollisionPair(human, car);
  game->SetCollisionPair(human, other);
  EXPECT_EQ(game->humanColliders.size(), 1u);
  EXPECT_EQ(game->movableColliders.size(), 2u);
  for (const CollisionPair* record : {&GameControllerFindCar::CollisionPairs, &GameControllerFTEC::CollisionPairs}) {
    EXPECT_EQ(record->Partner(car), human);
    EXPECT_EQ(record->Partner(human), car);  // the first pair it was recorded in
    EXPECT_EQ(record->Partner(other), human);
  }
  game->ClearCollisionPair();
  EXPECT_TRUE(game->humanColliders.empty());
  EXPECT_TRUE(game->movableColliders.empty());
  EXPECT_EQ(GameControllerFindCar::CollisionPairs.Count(), 0u);
  EXPECT_EQ(GameControllerFTEC::CollisionPairs.Partner(car), nullptr);
}

TEST_F(CollisionPairTest, TheReviveTakesTheHitObjectsBackThenDropsTheRecords) {
  engine::GameObject* human = engine::GameObject::Create("Pedestrian");
  engine::GameObject* car = engine::GameObject::Create("Car");
  LevelObjectsSpawner::movables = {car->AddComponent<MovableController>()};  // the one standing car is the hit one
  game->SetCollisionPair(human, car);
  human->SetActive(false);
  car->SetActive(false);
  game->DestroyCollisionPair();
  EXPECT_TRUE(human->activeSelf());
  EXPECT_TRUE(car->activeSelf());
  EXPECT_TRUE(game->humanColliders.empty());
  EXPECT_EQ(GameControllerFTEC::CollisionPairs.Count(), 0u);
  LevelObjectsSpawner::movables.clear();
}

TEST_F(CollisionPairTest, WithEmptyListsTheReviveChangesNothing) {
  auto* car = engine::GameObject::Create("Car")->AddComponent<MovableController>();
  car->IsInteractable = false;
  LevelObjectsSpawner::movables = {car};
  game->DestroyCollisionPair();
  EXPECT_FALSE(car->IsInteractable);
  EXPECT_TRUE(game->humanColliders.empty());
  EXPECT_TRUE(game->movableColliders.empty());
  EXPECT_EQ(GameControllerFindCar::CollisionPairs.Count(), 0u);
  LevelObjectsSpawner::movables.clear();
}

}  // namespace collisionpairtest
