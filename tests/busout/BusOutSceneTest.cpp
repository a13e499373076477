// A bus-out level built in the bus-out scene: the extended grid with its single row above the map,
// the top-edge tiles, the slot states, the camera, the cars seated and coloured as the plain rules
// say, the passenger generator the level keeps, live exit checkpoints, refused levels, and a
// road-grid visit before the bus-out scene, and a rebuild of the same map keeping its tiles only while
// they stand as a new build leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusOutLevelRules.h"
#include "busout/BusOutMapController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/CameraBusOutController.h"
#include "busout/GameBusOutManager.h"
#include "core/UserProfileData.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "levels/Drawn.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "ui/UIDialogController.h"

namespace busoutscenetest {

using namespace Vexlo;
using engine::Vector3;
using Result = Quazzle::GridSystem::PathResult;

/// 6 x 8: roads only in columns 2 and 3 of the top row; car a leaves up, b left, c down.
constexpr const char* kSixByEight = R"(level 6 8 colors 3
##..## ......
...... ......
...... ..a...
...... ..a...
...... bb....
...... ....c.
...... ....c.
...... ......
car a up straight
car b left straight
car c down straight
)";

// Each test calls LoadBusOut and then Build, in that order: the first fills builder, the second
// starts a level through it. Profile or screen values that must shape the set-up are changed
// before LoadBusOut. The drawn level stays in a member so that a test can hand the same config to
// the plain rules or to a second build.
class BusOutSceneTest : public apptest::AppTest {
 protected:
  // Scenes are registered here because LoadBusOut later asks for one by name. Level 4 with the
  // tutorial flag set gives an ordinary level; the scripted-level test overrides both values
  // before it loads.
  void SetUp() override {
    AppTest::SetUp();
    testsupport::StartRemoteConfig(nlohmann::json::object(), DataDir());
    // The checkpoint test depends on this size for its three extra cells; the camera test replaces
    // it before loading.
    engine::Screen::SetResolution(1080, 2400);
    RegisterGameScenes();
    profile = UserProfileData::Ins();
    profile->CurrentBusOutLevel = 4;
    profile->IsTutorialBusOutLevel1 = true;
    scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    scenes->CurrentSceneEnum = SceneEnum::GamePlayBO;
    UIDialogController::CreateManagerObject();
    engine::GameObject::Create("Game")->AddComponent<GameController>();
    engine::GameObject::Create("Flow")->AddComponent<LevelController>();
    GameController::SetGameMode(EGameMode::BusOut);
  }
  // The helper returns void because the ASSERT macros leave the enclosing function with a plain
  // return. The manager's appearance marks the end of the asynchronous load, and only then can the
  // level controller be fetched.
  void LoadBusOut() {
    engine::SceneManager::LoadSceneAsync("GamePlayBO", true);
    ASSERT_TRUE(RunUntil([] { return GameBusOutManager::Ins() != nullptr; }, 30));
    RunFrames(2);
    builder = GameBusOutManager::Ins()->GetLevelController();
    ASSERT_NE(builder, nullptr);
  }
  /// Builds the level and runs until its cars are in; false when the build never ended.
  bool Build(const char* drawing) {
    level = leveltest::Drawn(drawing);
    bool built = false;
    // The handler writes to a local of this call, so it must not outlive the call. It is set
    // before StartBuild so that no early report is missed.
    builder->ActionGenLevelSuccess = [&built] { built = true; };
    builder->StartBuild(level);
    const bool done = RunUntil([&built] { return built; }, 600);
    // Tests start further builds on the same builder; a handler left in place would then write to
    // a variable that is gone.
    builder->ActionGenLevelSuccess = nullptr;
    return done;
  }
  // The index follows the order of the car lines in the drawing: 0 is a, 1 is b, 2 is c. The
  // result is null when the car there is not a BOCarObject, so callers assert on it where that
  // matters.
  BOCarObject* Car(int32_t i) const {
    return dynamic_cast<BOCarObject*>(Quazzle::MovableController::Ins()->GetCar(i));
  }

  UserProfileData* profile = nullptr;
  SceneGameManager* scenes = nullptr;
  BusOutLevelController* builder = nullptr;
  Quazzle::LevelConfig level;
};

// The margin is 20 cells at the left, right and bottom but one row at the top: 6 + 20 + 20 = 46
// columns and 8 + 20 + 1 = 29 rows. Extended cell (0, 0) therefore lies 20 cells left of and below
// map cell (0, 0), at -19.5 against 0.5.
TEST_F(BusOutSceneTest, TheExtendedGridHasOneRowAboveTheMap) {
  LoadBusOut();
  ASSERT_TRUE(Build(kSixByEight));
  BusOutMapController* map = BusOutMapController::Current();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->ExtraMapSize(), Quazzle::Cell(46, 29));
  EXPECT_EQ(map->GetGridCell({0, 0})->GetLocalPos(), Vector3(0.5f, 0, 0.5f));
  EXPECT_EQ(map->GetExtraGridCell({0, 0})->GetLocalPos(), Vector3(-19.5f, 0, -19.5f));
  // Map rows 0 to 7 are extended rows 20 to 27, so row 28 is the one above the map and row 29 is
  // already outside, which gives null.
  EXPECT_NE(map->GetExtraGridCell({0, 28}), nullptr);
  EXPECT_EQ(map->GetExtraGridCell({0, 29}), nullptr);
  // A top-row road gets a strip of one tile, on the outer ring.
  EXPECT_EQ(map->Layout().ExtraMapSize, Quazzle::Cell(46, 29));
  // Column 22 is map column 2 after the margin of 20, one of the two road columns of the top row.
  // The index is checked to be non-negative before it is used on Roads.
  const int32_t strip = map->Layout().TileAtExtra({22, 28});
  ASSERT_GE(strip, 0);
  EXPECT_TRUE(map->Layout().Roads[static_cast<size_t>(strip)].OnOuterRing);
  EXPECT_EQ(map->GetExtraMapIndex(), 20);
}

// The drawing's top row is ##..##, so columns 0, 1, 4 and 5 have no road and need a tile. The
// comparison is with the whole list, so a tile past the map's six columns must be inactive too.
TEST_F(BusOutSceneTest, TopEdgeTilesMarkTheColumnsWithNoRoadUp) {
  LoadBusOut();
  ASSERT_TRUE(Build(kSixByEight));
  const auto handlers = engine::FindObjectsOfType<BusOutMapHandler>();
  ASSERT_EQ(handlers.size(), 1u);
  std::vector<int> shown;
  for (size_t i = 0; i < handlers[0]->tiles.size(); ++i)
    if (handlers[0]->tiles[i]->gameObject()->activeSelf()) shown.push_back(static_cast<int>(i));
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 4, 5}));
  EXPECT_GE(handlers[0]->tiles.size(), static_cast<size_t>(kBusOutTopEdgeTiles));
}

// The expected plan is worked out from a default-constructed Rng. It matches the scene only while
// the car set-up starts from that same state and makes the same draws in the same order, so an
// extra draw ahead of the colours breaks this test.
TEST_F(BusOutSceneTest, CarsAreSeatedAndColouredByThePlainRules) {
  LoadBusOut();
  ASSERT_TRUE(Build(kSixByEight));
  const auto palette = static_cast<int32_t>(builder->_carSkins.size());
  ASSERT_GE(palette, 8);
  engine::Rng rng;
  // The call also advances rng, and the state it leaves is the one PassengerRandom is compared
  // with below. Nothing else may draw from rng in between.
  const BusOutCarPlan plan = PlanBusOutCars(rng, level, profile->CurrentBusOutLevel, palette, false);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(Car(i), nullptr);
    EXPECT_EQ(Car(i)->ID(), "car_" + std::to_string(i + 1));
    EXPECT_EQ(Car(i)->SkinIndex(), plan.colours[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Car(i)->NumSeat, plan.seats[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Car(i)->GetCarSkinColorRender()->_meshRenderer->sharedMaterial(), builder->GetCarSkin(plan.colours[static_cast<size_t>(i)]));
  }
  EXPECT_EQ(builder->GetPassengerTypeData().Entries(), plan.totals.Entries());
  EXPECT_EQ(builder->GetTotalSeat(), plan.totals.Total());
  // The passenger generator stands where the shared one stood right after the last car's colour,
  // and cosmetic draws later leave it alone.
  EXPECT_EQ(builder->PassengerRandom.state(), rng.state());
  // These draws move the shared generator. If PassengerRandom were tied to it instead of holding
  // its own state, the comparison after the frames would fail.
  for (int i = 0; i < 50; ++i) engine::Random::Range(0, 100);
  RunFrames(120);
  EXPECT_EQ(builder->PassengerRandom.state(), rng.state());
}

// Both profile values are set before the scene loads. Colours are then simply the car's index, 0,
// 1 and 2, with no plan involved.
TEST_F(BusOutSceneTest, TheScriptedLevelColoursByPositionAndKeepsTheGeneratorAfterItsSetUp) {
  profile->CurrentBusOutLevel = 0;
  profile->IsTutorialBusOutLevel1 = false;
  LoadBusOut();
  ASSERT_TRUE(Build(kSixByEight));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Car(i)->SkinIndex(), i);
  engine::Rng rng;
  // The picked colours are ignored; the call is made only to bring rng to the state the level's
  // generator should have kept.
  PickLevelColors(rng, 0, static_cast<int32_t>(builder->_carSkins.size()), 3);
  EXPECT_EQ(builder->PassengerRandom.state(), rng.state());
  // Only the four Available slots of the scripted level show.
  BusStationController* station = BusOutMapController::Current()->BusStation();
  ASSERT_EQ(station->_busSlots.size(), 8u);
  int shown = 0;
  for (const auto& slot : station->_busSlots) {
    // Visibility and state are checked against each other for each of the eight slots, and open
    // adds one to the count when true.
    const bool open = slot->currentState == BusSlot::State::Available;
    EXPECT_EQ(slot->gameObject()->activeSelf(), open);
    shown += open;
  }
  EXPECT_EQ(shown, 4);
}

// Unlike on the scripted level, slots that are not Available stay visible here. The expected
// states come from SlotPatternFor, so the scene is held to the pattern that function gives.
TEST_F(BusOutSceneTest, AnOrdinaryLevelShowsFiveOpenAndThreeLockedSlots) {
  LoadBusOut();
  ASSERT_TRUE(Build(kSixByEight));
  BusStationController* station = BusOutMapController::Current()->BusStation();
  const auto pattern = BusStationController::SlotPatternFor(false);
  for (size_t i = 0; i < station->_busSlots.size(); ++i) {
    BusSlot* slot = station->_busSlots[i].Get();
    EXPECT_EQ(slot->currentState, pattern.states[i]) << i;
    EXPECT_TRUE(slot->gameObject()->activeSelf()) << i;
    // Exactly the look of its state shows: index 2 for Available, 1 for Locked.
    const size_t look = slot->currentState == BusSlot::State::Available ? 2 : 1;
    // All three looks are checked, so a stale look left on beside the right one fails as well;
    // look 0 must be off in both states.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(slot->_displayStates[k]->activeSelf(), k == look) << i;
  }
}

// The same route is asked for twice, first with the obstacles cleared and then with the
// checkpoints generated. The grid already exists by then, so a shorter second route shows that it
// reads the obstacles at the time of the call.
TEST_F(BusOutSceneTest, ACheckpointPlacedAfterTheGridStillCutsARoute) {
  LoadBusOut();
  ASSERT_TRUE(Build(kSixByEight));
  Quazzle::GridSystem* grid = GameBusOutManager::Ins()->GetGridSystem();
  Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins();
  ASSERT_NE(grid, nullptr);
  const Quazzle::CarConfig& leftward = Car(1)->GetCarConfig();
  Result result;
  int32_t hit;
  obstacles->ClearObstacle();
  const auto uncut = grid->GetWorldPosPathCanBeMoveToEndRoadCheckPoint(leftward, result, hit);
  obstacles->GenEndRoadCheckPoint();
  const auto cut = grid->GetWorldPosPathCanBeMoveToEndRoadCheckPoint(leftward, result, hit);
  ASSERT_EQ(result, Result::Success);
  ASSERT_LT(cut.size(), uncut.size());
  // Three cells left of the map on a 1080 x 2400 screen.
  EXPECT_EQ(obstacles->GetHorizontalExtraCellsAmount(), 3);
  // Cell centres left of the map are at -0.5, -1.5 and -2.5, so the route ends on the third extra
  // cell, where the left checkpoint stands.
  EXPECT_FLOAT_EQ(cut.back().x, -2.5f);
  ASSERT_NE(obstacles->GetAnyEndRoadLeft(), nullptr);
  EXPECT_FLOAT_EQ(obstacles->GetAnyEndRoadLeft()->transform()->position().x, -2.5f);
}

// At 1080 x 1920 the camera takes a fixed position; at 1080 x 2340 it comes from
// BusOutCameraPosition. Setup is called again after the resolution changes to place the camera for
// the new size.
TEST_F(BusOutSceneTest, TheCameraFramesTheAreaOnTallScreensAndTakesTheFixedPoseOnOthers) {
  engine::Screen::SetResolution(1080, 1920);
  LoadBusOut();  // the level set-up places the camera
  CameraBusOutController* camera = GameBusOutManager::Ins()->_cameraBOController.Get();
  ASSERT_NE(camera, nullptr);
  engine::Transform* view = camera->_cameraBusOut->transform();
  EXPECT_EQ(view->position(), Vector3(6.5f, 30.2f, -9.0f));
  EXPECT_FALSE(Quazzle::MapController::Ins()->_cameraTargetDefault->activeSelf());
  engine::Screen::SetResolution(1080, 2340);
  camera->Setup();
  EXPECT_EQ(view->position(), BusOutCameraPosition(1080, 2340, camera->Values()));
  // Without this check the test would also pass if the formula merely returned the fixed position.
  EXPECT_NE(view->position(), Vector3(6.5f, 30.2f, -9.0f));
  RunFrames(10);  // no map target pulls it away
  EXPECT_EQ(view->position(), BusOutCameraPosition(1080, 2340, camera->Values()));
}

// StartBuild is called directly because Build would wait for a success report that a refused level
// does not give. Each refusal is recognised by its error in the log.
TEST_F(BusOutSceneTest, ALevelTheModeCannotPlayOrAnEmptyPaletteIsNeverBuilt) {
  LoadBusOut();
  ASSERT_TRUE(Build(kSixByEight));
  // Taken before the refused builds, so that the end of the test can tell whether this very car is
  // still there and not a replacement.
  engine::Ref<BOCarObject> standing(Car(0));
  {
    testsupport::LogCapture log;
    builder->StartBuild(leveltest::Drawn("level 3 3\n... .a.\n... .a.\n... ...\ncar a up straight bulldozer\n"));
    RunFrames(60);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no bulldozer"));
  }
  {
    testsupport::LogCapture log;
    // The level passed next has already been built once, so its refusal can only come from the
    // empty palette. This case comes last because the palette is not restored.
    builder->_carSkins.clear();
    builder->StartBuild(level);
    RunFrames(60);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no car colours"));
  }
  EXPECT_TRUE(standing);  // the board in play is left alone
  EXPECT_EQ(Quazzle::MovableController::Ins()->ListCars.size(), 3u);
}

/// What a road tile shows and where, as a build leaves it.
struct TileLook {
  Vector3 position;
  Quazzle::Cell coordinate, extra;
  bool line = false, crossing = false, model = false;
  size_t children = 0;
  std::string roadSide;
  bool operator==(const TileLook&) const = default;
};

std::vector<TileLook> Looks(const BusOutMapController& map) {
  std::vector<TileLook> looks;
  for (const auto& ref : map._lsExtraRoad) {
    Quazzle::RoadTile* tile = ref.Get();
    if (tile == nullptr) continue;
    TileLook look;
    look.position = tile->transform()->position();
    look.coordinate = tile->Coordinate;
    look.extra = tile->CoordinateExtraMap;
    look.line = tile->IsShowLineCenter();
    const auto* cross = tile->GetTileComponent(Quazzle::eTileItemComponentType::CrossRoad);
    look.crossing = cross != nullptr && cross->IsShowing();
    look.model = tile->IsApplyRule();
    look.children = tile->gameObject()->children().size();
    if (const Quazzle::RoadSkin* skin = tile->GetRoadSkin())
      for (const auto& side : skin->_lsRoadSkin)
        if (side && side->sharedMaterial()) look.roadSide += side->sharedMaterial()->name + ";";
    looks.push_back(look);
  }
  return looks;
}

std::vector<const engine::GameObject*> TileObjects(const BusOutMapController& map) {
  std::vector<const engine::GameObject*> objects;
  for (const auto& ref : map._lsExtraRoad) objects.push_back(ref ? ref->gameObject() : nullptr);
  return objects;
}

TEST_F(BusOutSceneTest, ARebuildOfTheSameMapKeepsItsTilesOnlyWhileTheyStandAsANewBuildLeavesThem) {
  LoadBusOut();
  ASSERT_TRUE(Build(kSixByEight));
  BusOutMapController* map = BusOutMapController::Current();
  const std::vector<TileLook> fresh = Looks(*map);
  const std::vector<const engine::GameObject*> first = TileObjects(*map);
  ASSERT_GT(fresh.size(), 100u);
  ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(), [](const TileLook& t) { return t.model; }));
  ASSERT_TRUE(std::none_of(fresh.begin(), fresh.end(), [](const TileLook& t) { return t.crossing; }));
  ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(), [](const TileLook& t) { return !t.roadSide.empty(); }));

  // The same map again: the same tiles, looking as they did.
  ASSERT_TRUE(Build(kSixByEight));
  EXPECT_EQ(TileObjects(*map), first);
  EXPECT_EQ(Looks(*map), fresh);
  EXPECT_EQ(map->GetExtraGridCell(map->Layout().Roads.back().CoordinateExtraMap)->_typeObjectContain,
            Quazzle::Tile::Type::Road);

  // A tile changed in play (a crossing shown) is no longer what a build makes: all are made anew.
  engine::Ref<Quazzle::RoadTile> changed = map->_lsExtraRoad.front();
  changed->ShowCrossRoad(true);
  ASSERT_TRUE(Build(kSixByEight));
  EXPECT_FALSE(changed);
  EXPECT_EQ(Looks(*map), fresh);
  EXPECT_NE(TileObjects(*map).front(), first.front());

  // Another map gets its own tiles, and the old ones go.
  engine::Ref<Quazzle::RoadTile> old = map->_lsExtraRoad.front();
  ASSERT_TRUE(Build("level 3 3 colors 3\n... ...\n... .a.\n... .a.\ncar a up straight\n"));
  EXPECT_FALSE(old);
  EXPECT_NE(Looks(*map).size(), fresh.size());
  size_t children = 0;
  for (const auto& child : map->_RoadContainer->gameObject()->children()) children += !child->IsDestroyed();
  EXPECT_EQ(children, map->_lsExtraRoad.size());
}

// A road-grid map must not count as the bus-out one: Current is null during the visit. After the
// switch exactly one MapController may exist, and a build must still give the extended size of 46
// x 29.
TEST_F(BusOutSceneTest, ARoadGridVisitLeavesTheBusOutSceneItsOwnMap) {
  scenes->CurrentSceneEnum = SceneEnum::GamePlayQZ;
  engine::SceneManager::LoadSceneAsync("GamePlayQZ", true);
  ASSERT_TRUE(RunUntil([] { return GameQZManager::Ins() != nullptr; }, 30));
  RunFrames(30);
  ASSERT_EQ(BusOutMapController::Current(), nullptr);
  // Home in between, as the switcher goes: the road-grid scene and its map go with it.
  engine::SceneManager::UnloadSceneAsync("GamePlayQZ");
  ASSERT_TRUE(RunUntil([] { return GameQZManager::Ins() == nullptr; }, 30));
  scenes->CurrentSceneEnum = SceneEnum::GamePlayBO;
  LoadBusOut();
  RunFrames(30);
  ASSERT_NE(BusOutMapController::Current(), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<Quazzle::MapController>().size(), 1u);
  ASSERT_TRUE(Build(kSixByEight));
  EXPECT_EQ(BusOutMapController::Current()->ExtraMapSize(), Quazzle::Cell(46, 29));
}

}  // namespace busoutscenetest
