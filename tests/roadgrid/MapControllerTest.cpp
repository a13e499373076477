// The map builder in the road-grid scene: tiles, strips and models placed in the scene, lookups off
// the grids, decor, road sides, the exit emoji, an unreadable rules asset, the scene's lifetime, the
// booster's crossing step and the mesh combiner's batch looks.
#include <gtest/gtest.h>

#include <set>

#include "app/GameScenes.h"
#include "busout/GameBusOutManager.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/MeshBatch.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "levels/LevelCheck.h"
#include "core/UserProfileData.h"
#include "roadgrid/DecorationPooler.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MapTemplates.h"
#include "roadgrid/MeshCombiner.h"
#include "roadgrid/ObstacleManager.h"
#include "shop/ShopDatabase.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"

namespace roadgridtest {

using namespace Quazzle;
using Lane = RoadTileConfigData::eRoadDirectionType;

// Level rows count from the top and map rows from the bottom, so this road at level cell (0, 0) of
// a grid two rows high becomes map cell (0, 1), with its centre at (0.5, 1.5). The other cells are
// not listed; an unlisted cell comes out as Block.
LevelConfig OneRoadLevel() {
  LevelConfig level;
  level.SetSize(3, 2);
  level._listRoad.push_back(RoadTileConfigData({0, 0}, Tile::Type::Road, Lane::None));
  return level;
}

/// A 6 x 6 level with one horizontal road across row 2: plenty of free cells for decor.
LevelConfig RoadAcrossLevel() {
  LevelConfig level;
  level.SetSize(6, 6);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 6; ++x) {
      // Level row 2 of six becomes map row 5 - 2 = 3, which is why the tests look for this road at
      // y 3 and at scene z 3.5.
      if (y == 2) level._listRoad.push_back(RoadTileConfigData({x, y}, Tile::Type::Road, Lane::Horizontal));
      else level._listTiles.emplace_back(Cell{x, y}, Tile::Type::Block);
    }
  return level;
}

class MapControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Vexlo::RegisterGameScenes();
    LoadRoadGrid();
  }
  // The load is asynchronous, so this steps up to ten frames until the controller has registered
  // itself. A second call after an unload points map at the new scene's controller.
  void LoadRoadGrid() {
    engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
    for (int i = 0; i < 10 && MapController::Ins() == nullptr; ++i) engine::Driver::Frames(1);
    map = MapController::Ins();
    ASSERT_NE(map, nullptr);
  }
  // The grid has to exist first: GenTileItem places tiles on the cells made by GenGrid and builds
  // nothing without them.
  void Build(const LevelConfig& level) {
    map->GenGrid(level);
    map->GenTileItem(level._listRoad);
  }
  // Not owned. It dangles once its scene is unloaded, until LoadRoadGrid sets it again.
  MapController* map = nullptr;
};

TEST_F(MapControllerTest, OneRoadOnTheCornerLiesOnItsCellWithTwoStrips) {
  Build(OneRoadLevel());
  // The extra map adds a border of 12 cells on each side: 3 + 24 by 2 + 24. A level cell's place
  // on it is its own coordinate plus 12, so (0, 1) is found at (12, 13).
  EXPECT_EQ(map->ExtraMapSize(), (Cell{27, 26}));
  RoadTile* road = map->GetRoadTile({0, 1});
  ASSERT_NE(road, nullptr);
  const engine::Vector3 p = road->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.z, 1.5f);
  EXPECT_EQ(road->CoordinateExtraMap, (Cell{12, 13}));
  EXPECT_TRUE(road->IsApplyRule());
  EXPECT_EQ(map->_lsRoadTile.size(), 1u);
  // Entry 0 is the level's own road. That road touches the left and the top edge, so two strips of
  // 12 tiles lead outwards from it, and 1 + 12 + 12 makes 25.
  ASSERT_EQ(map->_lsExtraRoad.size(), 25u);
  for (size_t i = 1; i < map->_lsExtraRoad.size(); ++i) {
    RoadTile* strip = map->_lsExtraRoad[i].Get();
    EXPECT_EQ(strip->Coordinate, strip->CoordinateExtraMap);
    // A strip's Coordinate is in extra map cells, so it must not be used to look up a level tile:
    // (0, 13) lies far off a grid of 3 x 2.
    EXPECT_NE(map->GetRoadTile(strip->Coordinate), strip);
    EXPECT_EQ(map->GetExtraRoadTile(strip->CoordinateExtraMap), strip);
  }
  for (Cell end : {Cell{0, 13}, Cell{12, 25}}) {
    RoadTile* ring = map->GetExtraRoadTile(end);
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->IsApplyRule());
    EXPECT_FALSE(ring->IsBlockLeft || ring->IsBlockRight || ring->IsBlockTop || ring->IsBlockDown);
  }
  EXPECT_EQ(map->GetGridCell({2, 1})->_typeObjectContain, Tile::Type::Block);
  EXPECT_EQ(map->GetGridCell({0, 1})->_typeObjectContain, Tile::Type::Road);
}

// The extra map is 27 x 26 here, so y 26 is just past the end and (26, 25) is the last cell. The
// negative cases matter as much: in a row-by-row index of width 3, (-1, 1) would come out as 2,
// the index of (2, 0), and give another cell's tile for a cell that does not exist.
TEST_F(MapControllerTest, LookupsOffTheGridsAreNullOnBothSigns) {
  Build(OneRoadLevel());
  EXPECT_EQ(map->GetExtraRoadTile({-1, 5}), nullptr);
  EXPECT_EQ(map->GetRoadTile({3, 0}), nullptr);
  EXPECT_EQ(map->GetRoadTile({-1, 1}), nullptr);
  GridPlace* grid = map->GetGridPlace();
  EXPECT_EQ(grid->GetGridCell({-1, 0}), nullptr);
  EXPECT_EQ(grid->GetGridCell({0, -1}), nullptr);
  EXPECT_EQ(grid->GetGridCell({3, 0}), nullptr);
  EXPECT_EQ(grid->GetExtraTileGridItem({-1, 0}), nullptr);
  EXPECT_EQ(grid->GetExtraTileGridItem({0, 26}), nullptr);
  EXPECT_NE(grid->GetExtraTileGridItem({26, 25}), nullptr);
}

// A cell's centre is its index plus 0.5, and the grid's centre is half its size: (2, 1.5). The
// extra map starts 12 cells further out, which puts its first centre at 0.5 - 12 = -11.5. All 4 x
// 3 = 12 cells are open to decor while no road is placed.
TEST_F(MapControllerTest, GridGeometryOfAFourByThreeLevel) {
  LevelConfig level;
  level.SetSize(4, 3);
  map->GenGrid(level);
  GridPlace* grid = map->GetGridPlace();
  EXPECT_EQ(grid->GetGridCell({0, 0})->LocalPos, (engine::Vector3{0.5f, 0, 0.5f}));
  EXPECT_EQ(grid->GetGridCell({3, 2})->LocalPos, (engine::Vector3{3.5f, 0, 2.5f}));
  EXPECT_EQ(grid->CenterGridPos(), (engine::Vector3{2, 0, 1.5f}));
  EXPECT_EQ(grid->ExtraMapSize, (Cell{28, 27}));
  EXPECT_EQ(grid->GetExtraTileGridItem({0, 0})->LocalPos, (engine::Vector3{-11.5f, 0, -11.5f}));
  EXPECT_EQ(grid->lsCellForMapDecor.size(), 12u);
}

TEST_F(MapControllerTest, RoadsBeforeAGridBuildNothing) {
  testsupport::LogCapture log;
  const LevelConfig level = OneRoadLevel();
  map->GenTileItem(level._listRoad);
  EXPECT_TRUE(map->_lsTileItem.empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "GenTileItem before GenGrid"));
}

// The closed sides do not depend on the rules. Without rules the road tiles are still made and
// still know their sides, but no tile reports an applied rule.
TEST_F(MapControllerTest, AnUnreadableRulesAssetStillBuildsTheMapWithoutModels) {
  map->SetRules(std::nullopt);
  Build(RoadAcrossLevel());
  ASSERT_EQ(map->_lsRoadTile.size(), 6u);
  for (const auto& tile : map->_lsExtraRoad) EXPECT_FALSE(tile->IsApplyRule());
  EXPECT_TRUE(map->GetRoadTile({0, 3})->IsBlockTop);  // the closed sides are still known
}

TEST_F(MapControllerTest, AnInvalidLevelIsNeverBuilt) {
  testsupport::LogCapture log;
  std::string error;
  const auto set = LoadLevelEscapeDatabase(engine::Paths::AssetRoot() + "/Levels/RoadGrid/main.json", error);
  ASSERT_TRUE(set) << error;
  // A copy, so that the bad road at x -7 stays out of the loaded set and the same level can be
  // built further down.
  LevelConfig level = *set->GetLevel(0);
  level._listRoad.push_back(RoadTileConfigData({-7, 0}, Tile::Type::Road, Lane::None));
  LevelController* builder = map->_levelController.Get();
  ASSERT_NE(builder, nullptr);
  // BuildMap refuses the whole level before it leaves any tile behind, even though the other roads
  // of this level are good. The refusal leaves the builder usable for the next call.
  EXPECT_FALSE(builder->BuildMap(level));
  EXPECT_TRUE(map->_lsTileItem.empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "level not built"));
  EXPECT_TRUE(builder->BuildMap(*set->GetLevel(0)));
  EXPECT_EQ(map->_lsRoadTile.size(), set->GetLevel(0)->_listRoad.size());
}

TEST_F(MapControllerTest, RoadSidesTakeTheEnvironmentMaterial) {
  Build(RoadAcrossLevel());
  map->TryApplySkinForEnv();
  const std::string wanted = Vexlo::ShopDatabase::Ins()->GetCurEnvironmentUsing()->RoadLineSkin;
  // An empty wanted name could match a material that was never set, so it is ruled out first.
  ASSERT_FALSE(wanted.empty());
  for (const auto& tile : map->_lsExtraRoad) {
    RoadSkin* skin = tile->GetRoadSkin();
    if (!tile->IsApplyRule()) {
      EXPECT_EQ(skin, nullptr);
      continue;
    }
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->_lsRoadSkin[0]->sharedMaterial()->name, wanted);
  }
}

TEST_F(MapControllerTest, SeededDecorKeepsOffLightsWalksAndTakenCells) {
  const LevelConfig level = RoadAcrossLevel();
  // The obstacles are put into the manager's lists by hand, without GenObstacle. The light takes
  // cell (1, 0) and the walk all of row 4. With the road in row 3, that leaves 36 - 1 - 6 - 6 = 23
  // cells for decor.
  ObstacleManager* obstacles = ObstacleManager::Ins();
  ASSERT_NE(obstacles, nullptr);
  engine::GameObject* light = engine::GameObject::Create("Light");
  light->transform()->SetPosition({1.5f, 0, 0.5f});
  obstacles->_lsTrafficLight.push_back(light->AddComponent<TrafficLightObstacle>());
  auto* human = engine::GameObject::Create("Walker")->AddComponent<HumanControllerQZ>();
  for (int32_t x = 0; x < 6; ++x) {
    Vexlo::ObstacleController::MovementData step;
    step.position = {x + 0.5f, 0, 4.5f};
    human->movementData.push_back(step);
  }
  obstacles->_lsHuman.push_back(human);
  size_t most = 0;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    // The last map's decor and tiles go before the next build, so the checks below see the decor
    // of one seed at a time.
    map->StartRoutine(map->ClearMapDecor());
    map->ClearTileItem();
    Build(level);
    map->TryApplySkinForEnv();
    std::set<std::pair<float, float>> cells;
    for (const auto& decor : map->_mapDecorObjects) {
      const engine::Vector3 p = decor->transform()->position();
      EXPECT_FALSE(p.x == 1.5f && p.z == 0.5f) << "decor on the light, seed " << seed;
      EXPECT_NE(p.z, 4.5f) << "decor on the walk, seed " << seed;
      EXPECT_NE(p.z, 3.5f) << "decor on the road, seed " << seed;
      EXPECT_TRUE(cells.insert({p.x, p.z}).second) << "two decor objects on one cell, seed " << seed;
    }
    EXPECT_LE(map->_mapDecorObjects.size(), 9u);
    most = std::max(most, map->_mapDecorObjects.size());
  }
  // At least one seed has to reach the cap of nine. Without this check a builder that places no
  // decor at all would pass the whole loop.
  EXPECT_EQ(most, 9u);
}

TEST_F(MapControllerTest, ExitEmojiUseTheSpritesInTurnAndGoAway) {
  map->_emojData = {"Emoji_A", "Emoji_B"};
  auto* car = engine::GameObject::Create("Car")->AddComponent<ProxyShadow>();
  std::vector<std::string> sprites;
  for (CarExitSide side : {CarExitSide::Top, CarExitSide::Left, CarExitSide::Right}) {
    map->ListenCarOutOfScreen(car, side);
    sprites.push_back(map->_listCoinResult.back()->_renderer->sprite.name);
  }
  EXPECT_EQ(sprites, (std::vector<std::string>{"Emoji_A", "Emoji_B", "Emoji_A"}));
  EXPECT_EQ(map->_listCoinResult.size(), 3u);
  engine::Driver::Seconds(2.5);
  EXPECT_TRUE(map->_listCoinResult.empty());
}

TEST_F(MapControllerTest, EachSceneVisitBuildsOnANewInstance) {
  Build(OneRoadLevel());
  // An engine::Ref turns false once its object is destroyed, which the raw map pointer cannot
  // show. It has to be taken before the unload.
  engine::Ref<MapController> first = map;
  engine::SceneManager::UnloadSceneAsync("GamePlayQZ");
  for (int i = 0; i < 10 && MapController::Ins() != nullptr; ++i) engine::Driver::Frames(1);
  EXPECT_EQ(MapController::Ins(), nullptr);
  EXPECT_FALSE(first) << "the map goes with its scene";
  engine::SceneManager::LoadSceneAsync("GamePlayBO", true);
  engine::Driver::Frames(3);
  EXPECT_NE(Vexlo::GameBusOutManager::Ins(), nullptr) << "the other mode scene keeps its own singletons";
  engine::SceneManager::UnloadSceneAsync("GamePlayBO");
  engine::Driver::Frames(3);
  LoadRoadGrid();
  EXPECT_TRUE(map->_lsTileItem.empty());
  Build(OneRoadLevel());
  EXPECT_NE(map->GetRoadTile({0, 1}), nullptr);
}

TEST_F(MapControllerTest, TheCombinerRecordsItsBatchesOnBatchLooks) {
  auto* combiner = engine::GameObject::Create("Combiner")->AddComponent<MeshCombiner>();
  combiner->TileName = "Road";
  // A and B share a batch of 70000 vertices, and C goes into a second one with 10000 instead of
  // raising the first to 80000.
  const std::vector<MeshDescription> meshes = {{"A", 30000}, {"B", 40000}, {"C", 10000}};
  combiner->CombineMeshes(meshes);
  engine::Driver::Frames(1);
  const auto looks = engine::FindObjectsOfType<engine::MeshBatch>();
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0]->gameObject()->name(), "SubCombined - Road Tiles");
  EXPECT_EQ(looks[0]->vertexCount, 70000);
  EXPECT_EQ(looks[0]->instances.size(), 2u);
  EXPECT_EQ(looks[1]->vertexCount, 10000);
  EXPECT_EQ(engine::FindObjectsOfType<MeshCombiner>().size(), 0u) << "the combiner runs once";
}

class BoosterCrossingTest : public MapControllerTest {};

TEST_F(BoosterCrossingTest, TheCrossingUnderASwallowedPedestrianStopsDetecting) {
  testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
  Vexlo::GameController::SetGameMode(Vexlo::EGameMode::Classic, Vexlo::EGameType::Normal);
  Vexlo::UserProfileData::Ins()->CurrentlevelClassic = 20;
  Build(RoadAcrossLevel());
  RoadTile* road = map->GetRoadTile({2, 3});
  ASSERT_NE(road, nullptr);
  road->ShowCrossRoad(true);
  auto* cross = static_cast<CrossRoad*>(road->GetTileComponent(eTileItemComponentType::CrossRoad));
  ASSERT_TRUE(cross->ColliderDetectsPedestrian->enabled());
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  walker->transform()->SetLocalPosition({2.5f, 0, 3.5f});
  ObstacleManager* obstacles = ObstacleManager::Ins();
  if (obstacles == nullptr) obstacles = engine::GameObject::Create("Obstacles")->AddComponent<ObstacleManager>();
  obstacles->_lsHuman.push_back(walker->AddComponent<HumanControllerQZ>());
  Vexlo::BlackHoleBooster::RegisterTemplate();
  auto* booster = engine::Instantiate(Vexlo::BlackHoleBooster::kTemplateName)->GetComponent<Vexlo::BlackHoleBooster>();
  // The booster goes from init to click to the choice of a target, and the 0 picks the walker
  // added above. It stands at the centre of map cell (2, 3), the tile whose crossing was shown.
  booster->InitBoosterState_Normal();
  booster->BlackHoleBooster_OnClick();
  booster->Unmask_OnClick(0);
  EXPECT_FALSE(cross->ColliderDetectsPedestrian->enabled());
  EXPECT_TRUE(map->GetRoadTile({3, 3})->GetTileComponent(eTileItemComponentType::CrossRoad) != nullptr);
}

}  // namespace roadgridtest

namespace roadgridtest {

class MapPiecesTest : public testsupport::EngineTest {};

// The size is twice the given cell counts, with a count of 0 treated as 1: (0, 5) gives 2 x 10 and
// (3, 2) gives 6 x 4. The flip survives the second call, because an unknown direction leaves it
// alone.
TEST_F(MapPiecesTest, AnExtraBlockIsPlacedAndFlippedByItsDirection) {
  engine::GameObject* object = engine::GameObject::Create("ExtraBlock");
  auto* block = object->AddComponent<ExtraBlock>();
  block->_renderer = engine::GameObject::Create("Sprite", object->transform())->AddComponent<engine::SpriteRenderer>();
  block->SetExtraBlock({0, 5}, static_cast<int32_t>(ExtraBlock::eExtraDirection::Top));
  EXPECT_EQ(block->_renderer->transform()->localPosition(), (engine::Vector3{1, 0, 0}));
  EXPECT_TRUE(block->_renderer->flipX);
  EXPECT_FALSE(block->_renderer->flipY);
  EXPECT_EQ(block->_renderer->size, (engine::Vector2{2, 10}));
  block->SetExtraBlock({3, 2}, 9);  // an unknown direction only sizes it
  EXPECT_TRUE(block->_renderer->flipX);
  EXPECT_EQ(block->_renderer->size, (engine::Vector2{6, 4}));
}

TEST_F(MapPiecesTest, TheDecorationPoolHandsOutIdleObjectsAndNeverGrows) {
  const auto rules = LoadShippedRuleTileAsset();
  RegisterMapTemplates(rules ? &*rules : nullptr);
  engine::GameObject* object = engine::Instantiate(kDecorationPoolerTemplate);
  auto* pool = object->GetComponent<DecorationPooler>();
  ASSERT_EQ(DecorationPooler::Instance(), pool);
  engine::Driver::Frames(1);
  ASSERT_EQ(pool->pooledObjects.size(), static_cast<size_t>(pool->amountToPool));
  for (int32_t i = 0; i < pool->amountToPool; ++i) {
    engine::GameObject* taken = pool->GetPooledObject();
    ASSERT_NE(taken, nullptr);
    // Being active is what marks an object as taken. Left inactive, it could be handed out again
    // and the pool would not run dry.
    taken->SetActive(true);
  }
  EXPECT_EQ(pool->GetPooledObject(), nullptr);
  EXPECT_EQ(pool->pooledObjects.size(), static_cast<size_t>(pool->amountToPool));
}

}  // namespace roadgridtest
