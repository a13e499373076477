// The swipe board's car skins: the car template each mode takes from the catalogue, the pools
// rebuilt when a skin is picked and the live cars that then wear it, and the exit-road questions
// a leaving swipe car asks the level flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "shop/CatalogueLooks.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "support/LogCapture.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/LevelPoolHandler.h"

namespace carskinpoolstest {

using namespace Vexlo;

// Fixture for the skin tests. The shop catalogue and the selected skin decide which template name
// a car gets, GameController turns that into pools, and LevelObjectsSpawner draws the live cars
// from them. The game object is created first because several of the tested methods and the
// re-skin routine run on its component.
class CarSkinPoolsTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    game = engine::GameObject::Create("Game")->AddComponent<GameController>();
    GameController::SetGameMode(EGameMode::Classic);
    shop = ShopDatabase::Ins();
  }
  // Copies the element from the level database, so setting its size to 1 x 2 leaves the database
  // as it was. The index must be within movableObjects.
  static Dravolin::MovableObjectData Placement(int32_t shopIndex) {
    Dravolin::MovableObjectData data;
    data.element = GameController::LevelDatabase()->movableObjects[static_cast<size_t>(shopIndex)];
    data.element.fieldElement.size = {1, 2};
    return data;
  }
  /// Each car template of a skin builds a car whose body names its template.
  static void RegisterCarTemplates(const CarItemData& skin) {
    for (const std::string& name : skin.movableSceneObjects)
      engine::RegisterTemplate(name, [name](engine::Transform* parent) {
        // The name is captured by value because the factory runs later, when the loop variable is
        // gone.
        engine::GameObject* car = engine::GameObject::Create(name, parent);
        engine::GameObject::Create("Body", car->transform())->AddComponent<engine::MeshRenderer>()->mesh = name;
        return car;
      });
  }
  // Tells which template built a car by reading the mesh name stored by RegisterCarTemplates. A
  // car without a mesh renderer gives an empty string.
  static std::string BodyOf(const MovableController* car) {
    const auto* body = car->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    return body != nullptr ? body->mesh : "";
  }
  GameController* game = nullptr;
  ShopDatabase* shop = nullptr;
};

TEST_F(CarSkinPoolsTest, EachModeTakesItsCarSetAndBusOutHasNone) {
  ShopSave::Ins()->CarSkinSelected = 2;
  GameController::SetChallenge(ChallengeDifficulty::Hard);
  struct Case {
    EGameMode mode;
    EGameType type;
    int32_t kind;
    std::string expected;
  };
  // With skin 2 selected, most modes read DataCar[2] and kind picks the entry in its list. FindCar
  // ignores the selection and stays on DataCar[0], and Escapse reads its own list, here at index 1
  // with the Hard challenge set before the loop.
  const Case cases[] = {
      {EGameMode::Classic, EGameType::Normal, 1, shop->DataCar[2].movableSceneObjects[1]},
      {EGameMode::Classic, EGameType::MSL, 0, shop->DataCar[2].movableSceneObjects[0]},
      {EGameMode::Boss, EGameType::Normal, 2, shop->DataCar[2].movableSceneObjects[2]},
      {EGameMode::Custom, EGameType::Normal, 0, shop->DataCar[2].movableSceneObjects[0]},
      {EGameMode::FindCar, EGameType::Normal, 0, shop->DataCar[0].movableSceneObjects[0]},
      {EGameMode::Escapse, EGameType::Normal, 1, shop->_carEscapeData[1].movableSceneObjects[1]},
      {EGameMode::Classic, EGameType::FTEC, 1, shop->DataCar[2].movableSceneObjects[1]},
  };
  for (const Case& c : cases) {
    GameController::SetGameMode(c.mode, c.type);
    const GameController::CarTemplate car = game->GetCarTemplate(c.kind);
    EXPECT_EQ(car.name, c.expected) << static_cast<int>(c.mode) << " " << c.kind;
    // The colour stays empty for these cars; it is filled for the emergency bus, as the next test
    // shows.
    EXPECT_EQ(car.colour, "");
  }
  GameController::SetGameMode(EGameMode::BusOut);
  {
    // The capture has its own block so that the lookup further down, which does log the error, is
    // checked by a separate one.
    testsupport::LogCapture log;
    GameController::SetCarSkinInPool();  // the boot's mode: no swipe cars, so nothing is asked
    EXPECT_TRUE(LevelPoolHandler::movablePools.empty());
    EXPECT_FALSE(log.Has(engine::LogLevel::Error, "Something wrong SOS!"));
  }
  testsupport::LogCapture log;
  // Asking for a template directly in this mode gives an empty name and an error in the log, so
  // callers have to check the mode first, as SetCarSkinInPool must do here.
  EXPECT_EQ(game->GetCarTemplate(0).name, "");
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Something wrong SOS!"));
}

TEST_F(CarSkinPoolsTest, TheEmergencyBusTakesAColourOfItsFirstSet) {
  CarItemData bus = shop->DataCar[0];
  // The list is given a fourth entry, and that is the one the bus kind must return.
  bus.movableSceneObjects = {"Bus0", "Bus1", "Bus2", "EmergencyBus"};
  bus._chroma = {CarChroma{{ECarSize::Long}, {"BusRed"}}, CarChroma{{ECarSize::Long}, {"BusBlue"}}};
  // The shop holds a copy of bus. Later changes must go through _carFreeTheBusData[0], as altering
  // the local variable would have no effect.
  shop->_carFreeTheBusData = {bus};
  GameController::SetGameMode(EGameMode::Classic, EGameType::FTEC);
  GameController::CarTemplate car = game->GetCarTemplate(GameController::kFtecBusKind);
  EXPECT_EQ(car.name, "EmergencyBus");
  EXPECT_EQ(car.colour, "BusRed");  // one colour: no draw
  shop->_carFreeTheBusData[0]._chroma[0]._materialsColor = {"BusRed", "BusGreen", "BusWhite"};
  // The pick among several colours may differ from call to call, so each result is only required
  // to be in the first set. BusBlue, from the second set, would fail.
  for (int i = 0; i < 5; ++i) {
    car = game->GetCarTemplate(GameController::kFtecBusKind);
    EXPECT_TRUE(car.colour == "BusRed" || car.colour == "BusGreen" || car.colour == "BusWhite") << car.colour;
  }
  // With no bus data the lookup returns an empty name instead of reading the first entry.
  shop->_carFreeTheBusData.clear();
  EXPECT_EQ(game->GetCarTemplate(GameController::kFtecBusKind).name, "");
}

TEST_F(CarSkinPoolsTest, APickedSkinRebuildsThePoolsAndTheLiveCarsWearIt) {
  // Both skins are registered up front because cars of either one are built by template name
  // during the test.
  RegisterCarTemplates(shop->DataCar[1]);
  RegisterCarTemplates(shop->DataCar[2]);
  ShopSave::Ins()->CarSkinSelected = 1;
  GameController::SetCarSkinInPool();
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  ASSERT_NE(db, nullptr);
  // Pools are keyed by NameType, so equal sizes also show that no two database elements share a
  // key.
  ASSERT_EQ(LevelPoolHandler::movablePools.size(), db->movableObjects.size());
  for (const auto& element : db->movableObjects)
    EXPECT_EQ(LevelPoolHandler::movablePools[element.NameType()].templateName,
              shop->DataCar[1].GetMovableObject(element.ShopIndex()));

  auto level = std::make_shared<Dravolin::Level>();
  level->movableObjects = std::vector<Dravolin::MovableObjectData>{Placement(0), Placement(1)};
  // The level is shared state: the spawner and the re-skin routine take the cars to place from it,
  // so it has to be set before SpawnCars.
  LevelController::CurrentLevel = level;
  LevelObjectsSpawner::SpawnCars(true);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  // A Ref turns false once its object is destroyed, which lets the test see the old car vanish
  // without touching a dead pointer.
  engine::Ref<MovableController> old(LevelObjectsSpawner::GetCar(0));
  EXPECT_EQ(BodyOf(old.Get()), shop->DataCar[1].movableSceneObjects[0]);

  ShopSave::Ins()->CarSkinSelected = 2;
  // Starting the routine must not destroy cars within the same call. After two frames the old car
  // is gone and a new one stands for each placement, built from the newly selected skin.
  game->StartRoutine(game->SetCarSkinIE());
  EXPECT_TRUE(old);  // the re-skin waits a frame
  engine::Driver::Frames(2);
  EXPECT_FALSE(old);
  ASSERT_EQ(LevelObjectsSpawner::MovablesCount(), 2);
  EXPECT_EQ(BodyOf(LevelObjectsSpawner::GetCar(0)), shop->DataCar[2].movableSceneObjects[0]);
  EXPECT_EQ(BodyOf(LevelObjectsSpawner::GetCar(1)), shop->DataCar[2].movableSceneObjects[1]);
  // Full size straight away: the re-skinned cars appear without growing in.
  EXPECT_EQ(LevelObjectsSpawner::GetCar(1)->transform()->localScale(), engine::Vector3(1, 1, 1));

  // Returned cars wait in their pools, inactive, and are handed out again.
  engine::Ref<MovableController> first(LevelObjectsSpawner::GetCar(0));
  LevelObjectsSpawner::ReturnEverythingToPool();
  EXPECT_TRUE(LevelObjectsSpawner::IsMovablesEmpty());
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  LevelObjectsSpawner::SpawnCars(true);
  // The very same object comes back, so returning cars to the pool and spawning again builds
  // nothing new for this placement.
  EXPECT_EQ(LevelObjectsSpawner::GetCar(0), first.Get());
  EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(CarSkinPoolsTest, UpdateCarSkinRepaintsTheLevelOutsideTheChallengeAndThePedestrianPoolFollowsTheShop) {
  RegisterCatalogueLooks();
  ShopSave::Ins()->CarSkinSelected = 3;
  // The null level is accepted, and the pools still switch to skin 3.
  GameController::UpdateCarSkin(0, nullptr);  // no level: the pools only
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(LevelPoolHandler::movablePools[db->movableObjects[0].NameType()].templateName,
            shop->DataCar[3].GetMovableObject(0));
  ShopSave::Ins()->GrannySkinIdSelected = 2;
  GameController::SetGrannySkin();
  // The pedestrian pool has the fixed key Human, unlike the car pools, which are keyed by the
  // element's NameType.
  EXPECT_EQ(LevelPoolHandler::obstaclePools["Human"].templateName, shop->DataGranny[2].TemplateGranny);
  const VornEnvironmentItemData* env = shop->GetCurEnvironmentUsing();
  ASSERT_NE(env, nullptr);
  // Obstacle templates come from the environment in use, looked up by index, and not from the
  // selected car skin.
  EXPECT_EQ(LevelPoolHandler::obstaclePools[db->obstacles[1].NameType()].templateName, env->GetObstacleObject(1));
}

TEST_F(CarSkinPoolsTest, ACarWaitsOnlyForAFinishingCarJustAheadOnItsRoad) {
  engine::Transform* road = engine::GameObject::Create("RoadTop")->transform();
  engine::Transform* other = engine::GameObject::Create("RoadLeft")->transform();
  const auto make = [](const char* name, float z) {
    auto* car = engine::GameObject::Create(name)->AddComponent<MovableController>();
    car->Data = Placement(0);
    car->transform()->SetPosition({0, 0, z});
    return car;
  };
  // No surroundings: the finish is the origin. Both cars are 2 long: close means nearer than (2 + 2) / 2 + 5 = 7.
  struct Case {
    const char* name;
    float currentZ, otherZ;
    bool finishing, waiting, sameRoad, waits;
  };
  // The finish is at z 0, so a smaller z is further ahead. Behind the other car the limit is its
  // length: a gap of 7 - 5 = 2 waits and 2.5 does not. When the other car is behind us the wider
  // limit of 7 applies: 8 - 5 = 3 waits, 12.5 - 5 = 7.5 does not.
  const Case cases[] = {
      {"a car length behind it", 7, 5, true, false, true, true},
      {"further behind than its length", 7.5f, 5, true, false, true, false},
      {"beside it", 5, 5, true, false, true, true},
      {"it is close behind us", 5, 8, true, false, true, true},
      {"it is far behind us", 5, 12.5f, true, false, true, false},
      {"not finishing", 7, 5, false, false, true, false},
      {"itself waiting", 7, 5, true, true, true, false},
      {"another road", 7, 5, true, false, false, false},
  };
  for (const Case& c : cases) {
    // The cars of the previous round still exist, so the list is emptied to keep them out of the
    // question.
    LevelObjectsSpawner::movables.clear();
    MovableController* current = make("Current", c.currentZ);
    MovableController* ahead = make("Other", c.otherZ);
    current->Road = road;
    ahead->Road = c.sameRoad ? road : other;
    ahead->IsFinishing = c.finishing;
    ahead->IsWaitingForOtherCarToPass = c.waiting;
    LevelObjectsSpawner::movables = {current, ahead};
    EXPECT_EQ(LevelController::IsOtherFinishingMovableClose(current), c.waits) << c.name;
  }
  // With no surroundings loaded a road is not a finish road and has no successor, so the lookup
  // gives null.
  EXPECT_FALSE(LevelController::IsFinishRoad(road));
  EXPECT_EQ(LevelController::GetNextRoad(road), nullptr);

  // This is the other car of the last round, still in the list and marked as finishing.
  // MovableFinished must switch the object off and clear its movement flags, since a pooled car
  // would otherwise carry them into its next use.
  MovableController* leaving = LevelObjectsSpawner::GetCar(1);
  leaving->isMoving = true;
  LevelController::MovableFinished(leaving);
  EXPECT_FALSE(leaving->gameObject()->activeSelf());
  EXPECT_FALSE(leaving->isMoving || leaving->IsFinishing || leaving->IsWaitingForOtherCarToPass);
}

}  // namespace carskinpoolstest
