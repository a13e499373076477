// Model names to generated models: families by meaning, cars whose bonnet shows their paint and
// whose wheels stay round at any length, road edges where the tile rules put them, and every
// model name the game's templates use matched by a family.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/GameScenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshBatch.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "main/desktop/DrawList.h"
#include "main/desktop/ModelArt.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "ui/UIDialogController.h"

namespace {
using desktop::Model;
using desktop::ModelPart;
using engine::Vector3;

TEST(ModelArt, NamesMatchTheirFamilyByMeaning) {
  const std::pair<const char*, Model> cases[] = {
      {"RoadStraight", Model::Road},        {"RoadTJunction_Side", Model::RoadSide}, {"CarSedan_Grid3", Model::Car},
      {"CarBulldozer_Grid2", Model::Bulldozer}, {"PedGranny", Model::Figure},     {"EnvBeach_Human", Model::Figure},
      {"LampGreen", Model::Lamp},           {"EnvTown_MapLamp", Model::StreetLamp}, {"TrafficLight", Model::TrafficLight},
      {"EnvTown_TrafficCone", Model::Cone}, {"Rock", Model::Rock},                {"EnvSnow_MapPine", Model::Tree},
      {"EnvTown_MapBench", Model::Bench},   {"EnvHarbour_MapCrate", Model::Box},  {"EnvCarnival_MapTent", Model::Tent}, {"EnvCarnival_Human", Model::Figure},
  };
  for (const auto& [name, model] : cases) {
    ASSERT_TRUE(desktop::ModelFamilyOf(name)) << name;
    EXPECT_EQ(*desktop::ModelFamilyOf(name), model) << name;
  }
  // Primitive looks by their material, a palette's number left off, and for a car its body only.
  EXPECT_EQ(desktop::MaterialModelOf("BusOutPassenger3", "Body"), Model::Figure);
  EXPECT_EQ(desktop::MaterialModelOf("BusOutCar12", "Body"), Model::Car);
  EXPECT_EQ(desktop::MaterialModelOf("BusOutCar12", "Roof"), std::nullopt);
  EXPECT_EQ(desktop::MaterialModelOf("Locked", "Locked"), Model::Slot);
  EXPECT_EQ(desktop::MaterialModelOf("Rocket", "Rocket"), std::nullopt);
}

// The world-space box a part fills.
struct PartBox {
  Vector3 centre, size;
};
PartBox BoxOf(const ModelPart& p) {
  auto column = [&](int c) { return std::sqrt(p.local(0, c) * p.local(0, c) + p.local(1, c) * p.local(1, c) + p.local(2, c) * p.local(2, c)); };
  return {{p.local(0, 3), p.local(1, 3), p.local(2, 3)}, {column(0), column(1), column(2)}};
}

TEST(ModelArt, ACarShowsItsPaintOnTheBonnetAndRoundWheelsAtAnyLength) {
  for (float length : {1.7f, 2.7f}) {
    const Vector3 shell{0.7f, 0.5f, length};
    const auto parts = desktop::ModelParts("CarSedan_Grid2", Model::Car, shell);
    bool bonnet = false;
    int wheels = 0;
    for (const ModelPart& p : parts) {
      const PartBox b = BoxOf(p);
      // The painted body's top is the shell's top, in the paint itself: the board shots look there.
      if (p.painted && p.color == engine::Color::white() && std::abs(b.centre.y + b.size.y / 2 - shell.y / 2) < 1e-4f &&
          b.size.z > length * 0.9f)
        bonnet = true;
      if (p.shape == desktop::Shape::Cylinder && !p.painted && p.color.r < 0.2f) {
        ++wheels;
        EXPECT_NEAR(b.size.x, b.size.z, 1e-4f) << "an oval wheel at length " << length;
        EXPECT_NEAR(b.centre.y - b.size.x / 2, -shell.y / 2, 1e-4f) << "a wheel off the ground";
      }
    }
    EXPECT_TRUE(bonnet) << length;
    EXPECT_EQ(wheels, 4) << length;
  }
}

TEST(ModelArt, RoadEdgesLieOnTheSidesTheTileRulesLeaveOffRoad) {
  // A straight road's tile meets no road left and right; a road end's also at the bottom (-z).
  const std::pair<const char*, std::set<char>> cases[] = {
      {"RoadStraight_Side", {'L', 'R'}}, {"RoadDeadEnd_Side", {'L', 'R', 'B'}}, {"RoadSideOnly_Side", {'L'}},
      {"RoadCenterThreeLane_Side", {}},
  };
  for (const auto& [name, sides] : cases) {
    std::set<char> found;
    for (const ModelPart& p : desktop::ModelParts(name, Model::RoadSide, Vector3::one())) {
      const PartBox b = BoxOf(p);
      if (b.size.z > 0.9f && b.centre.x < -0.3f) found.insert('L');
      if (b.size.z > 0.9f && b.centre.x > 0.3f) found.insert('R');
      if (b.size.x > 0.9f && b.centre.z > 0.3f) found.insert('T');
      if (b.size.x > 0.9f && b.centre.z < -0.3f) found.insert('B');
    }
    EXPECT_EQ(found, sides) << name;
  }
}

TEST(ModelArt, ANameOfNoFamilyLogsOnceAndDrawsABox) {
  testsupport::LogCapture log(engine::LogLevel::Warning);
  EXPECT_EQ(desktop::LookParts("Qwzx", std::nullopt, Vector3::one()), nullptr);
  EXPECT_EQ(desktop::LookParts("Qwzx", std::nullopt, {2, 2, 2}), nullptr);
  // A family may draw nothing: the middle of a wide road has no edges, and is no box either.
  const auto* middle = desktop::LookParts("RoadCenterThreeLane_Side", Model::RoadSide, Vector3::one());
  ASSERT_NE(middle, nullptr);
  EXPECT_TRUE(middle->empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

void MeshNames(const engine::GameObject& g, std::set<std::string>& out) {
  if (auto* mesh = g.GetComponent<engine::MeshRenderer>(); mesh && !mesh->mesh.empty()) out.insert(mesh->mesh);
  if (auto* batch = g.GetComponent<engine::MeshBatch>())
    for (const auto& instance : batch->instances)
      if (!instance.mesh.empty()) out.insert(instance.mesh);
  for (const auto& child : g.children()) MeshNames(*child, out);
}

class ModelCoverage : public testsupport::EngineTest {};

TEST_F(ModelCoverage, EveryModelNameOfTheTemplatesHasAFamily) {
  // The game booted to its home screen, then every template built beside it: the road models, the
  // cars of every skin, the pedestrians, the obstacles and every environment's decorations.
  Vexlo::RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(Vexlo::kLaunchScene, false);
  for (int i = 0; i < 600 && !Vexlo::UIDialogController::Instance(); ++i) engine::Engine::Frame(1.0f / 60.0f);
  ASSERT_NE(Vexlo::UIDialogController::Instance(), nullptr);
  engine::GameObject* scratch = engine::GameObject::Create("Scratch");
  for (const std::string& name : engine::TemplateNames()) engine::Instantiate(name, scratch->transform());
  engine::Engine::Frame(1.0f / 60.0f);
  std::set<std::string> names;
  std::vector<engine::Scene*> scenes = engine::SceneManager::LoadedScenes();
  scenes.push_back(engine::SceneManager::PersistentScene());
  for (engine::Scene* s : scenes)
    for (engine::GameObject* root : s->GetRootGameObjects()) MeshNames(*root, names);
  EXPECT_GT(names.size(), 100u);
  for (const char* expected : {"RoadCrossing", "CarTaxi_Grid3", "PedRobot", "TrafficLight", "Rock", "EnvCanyon_MapCactus"})
    EXPECT_TRUE(names.count(expected)) << expected << " is no longer a model name of the templates";
  for (const std::string& name : names) EXPECT_TRUE(desktop::ModelFamilyOf(name)) << "no family draws " << name;
}

}  // namespace
