#pragma once
// A swipe board with its real surroundings: the car, obstacle and pedestrian templates, the pools
// of the challenge database, the surroundings laid round a board of the test's size with their
// road triggers, gate and scanner, and helpers to place pieces and read the transcript.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "engine/GameObject.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "shop/CatalogueLooks.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/LevelPoolHandler.h"
#include "swipeboard/SwipeBoardTemplates.h"

namespace boardfixture {

using Vexlo::Vector2Int;

class BoardFixture : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Vexlo::Layers::Register();
    Vexlo::RegisterSwipeBoardTemplates();
    Vexlo::RegisterCatalogueLooks();
    Vexlo::EnvironmentController::RegisterTemplate();
    game = engine::GameObject::Create("Game")->AddComponent<Vexlo::GameController>();
    flow = engine::GameObject::Create("LevelFlow")->AddComponent<Vexlo::LevelController>();
    Vexlo::GameController::SetGameMode(Vexlo::EGameMode::Escapse);
    Vexlo::LevelPoolHandler::InitPools();
    db = Vexlo::GameController::LevelDatabase();
    ASSERT_NE(db, nullptr);
    env = engine::Instantiate(Vexlo::EnvironmentController::kTemplateName)->GetComponent<Vexlo::EnvironmentController>();
    ASSERT_NE(env, nullptr);
    Board(8, 10);
  }
  void TearDown() override {
    Vexlo::LevelController::ResetStatics();
    AppTest::TearDown();
  }
  /// A fresh empty level of that size, the surroundings laid round it.
  void Board(int32_t columns, int32_t rows) {
    level = std::make_shared<Dravolin::Level>();
    level->size = {columns, rows};
    level->movableObjects.emplace();
    level->obstacles.emplace();
    level->humans.emplace();
    Vexlo::LevelController::CurrentLevel = level;
    env->Init(level.get(), true);
  }
  /// A car record of the database's car kind (0: 2 x 3, 1: 2 x 4, 2: 2 x 5).
  Dravolin::MovableObjectData& AddCar(int32_t kind, int32_t angle, Vector2Int at) {
    Dravolin::MovableObjectData data;
    data.element = db->movableObjects[static_cast<size_t>(kind)];
    data.angle = angle;
    data.position = at;
    return level->movableObjects->emplace_back(data);
  }
  /// A pedestrian record walking the cells in order, starting on the first.
  Dravolin::HumanData& AddHuman(std::vector<Vector2Int> path) {
    Dravolin::HumanData data;
    auto found = std::find_if(db->obstacles.begin(), db->obstacles.end(),
                              [](const Dravolin::Obstacle& o) { return o.NameType() == "Human"; });
    EXPECT_NE(found, db->obstacles.end());
    if (found != db->obstacles.end()) data.element = *found;
    data.position = path.front();
    data.Path = std::move(path);
    return level->humans->emplace_back(data);
  }
  void Spawn() {
    Vexlo::LevelObjectsSpawner::SpawnCars(true);
    Vexlo::LevelObjectsSpawner::SpawnObstacles(true);
    Vexlo::LevelObjectsSpawner::SpawnHumans(true);
  }
  static Vexlo::MovableController* Car(int32_t id) { return Vexlo::LevelObjectsSpawner::GetCarById(id); }
  /// The transcript lines of that kind and details, counted.
  static long Count(const std::string& line) {
    const auto kinds = TranscriptKinds();
    return std::count(kinds.begin(), kinds.end(), line);
  }
  /// Swipe deltas: press minus current position, so a car moves the way the finger went.
  static constexpr engine::Vector2 kUp{0, -50}, kDown{0, 50}, kRight{-50, 0}, kLeft{50, 0};

  Vexlo::GameController* game = nullptr;
  Vexlo::LevelController* flow = nullptr;
  Vexlo::EnvironmentController* env = nullptr;
  const Dravolin::LevelDatabase* db = nullptr;
  std::shared_ptr<Dravolin::Level> level;
};

}  // namespace boardfixture
