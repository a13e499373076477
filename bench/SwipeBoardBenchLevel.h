#pragma once
// The start and the board the swipe-board benchmarks share: the scene with the swipe templates and
// the game controller, and a 15 x 15 board of upright short cars in two rows of lanes over rows of
// hydrants, made of the shipped level database's elements.
#include <memory>
#include <string>

#include "RoadGridBenchScene.h"
#include "game/GameController.h"
#include "game/Layers.h"
#include "levels/SwipeLevel.h"
#include "shop/CatalogueLooks.h"
#include "swipeboard/SwipeBoardTemplates.h"

namespace benchsupport {

/// StartSceneBench with the layers, the swipe-board templates and looks registered and the game
/// controller made; its mode is left to the benchmark.
inline Vexlo::GameController* StartSwipeBoardScene(const std::string& name) {
  StartSceneBench(name);
  Vexlo::Layers::Register();
  Vexlo::RegisterSwipeBoardTemplates();
  Vexlo::RegisterCatalogueLooks();
  return engine::GameObject::Create("Game")->AddComponent<Vexlo::GameController>();
}

/// The database's obstacle element of that type ("Hydrant", "Human"); null when it has none.
inline const Dravolin::Obstacle* BoardElement(const Dravolin::LevelDatabase& db, const std::string& type) {
  for (const Dravolin::Obstacle& o : db.obstacles)
    if (o.NameType() == type) return &o;
  return nullptr;
}

/// A 15 x 15 board without pedestrians: `cars` upright short cars in lanes `laneStep` columns apart
/// from column 0, `perRow` of them on rows 0..2 and the rest on rows 4..6, and `hydrants` hydrants
/// on every second column of rows 8 onward, eight to a row.
inline std::shared_ptr<Dravolin::Level> SwipeBoardLevel(const Dravolin::LevelDatabase& db, int cars, int laneStep,
                                                        int perRow, int hydrants) {
  auto level = std::make_shared<Dravolin::Level>();
  level->size = {15, 15};
  level->movableObjects.emplace();
  level->obstacles.emplace();
  level->humans.emplace();
  for (int i = 0; i < cars; ++i) {
    Dravolin::MovableObjectData car;
    car.element = db.movableObjects[0];
    car.angle = 180;
    car.position = {laneStep * (i % perRow) + 1, i < perRow ? 2 : 6};  // the footprint's lower-right cell
    level->movableObjects->push_back(car);
  }
  const Dravolin::Obstacle* hydrant = BoardElement(db, "Hydrant");
  for (int i = 0; i < hydrants && hydrant; ++i) {
    Dravolin::ObstacleData obstacle;
    obstacle.element = *hydrant;
    obstacle.position = {2 * (i % 8), 8 + i / 8};
    level->obstacles->push_back(obstacle);
  }
  return level;
}

}  // namespace benchsupport
