// The first bus-out level as a fresh install's window drew it (VEXLO_BUSOUT_SHOT, written by the
// script VEXLO_BUSOUT_SCRIPT): the same boot and script lines, up to the screenshot, replayed here
// without a window say where each of the seven cars shows and in which lit colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/GameBusOutManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Script.h"
#include "engine/Transform.h"
#include "main/LaunchOptions.h"
#include "main/desktop/DrawList.h"
#include "main/desktop/Png.h"
#include "roadgrid/CarSkins.h"
#include "roadgrid/MovableController.h"
#include "support/TempDir.h"
#include "window/ShotCheck.h"

namespace {
using engine::Vector2;
using engine::Vector3;

/// Points tried on the roof's top face, in its unit box: the centre, then toward either end, for
/// a car whose centre lies under the interface.
constexpr std::array<Vector3, 5> kRoofSpots = {
    {{0, 0.5f, 0}, {0, 0.5f, 0.3f}, {0, 0.5f, -0.3f}, {0.25f, 0.5f, 0.3f}, {-0.25f, 0.5f, -0.3f}}};
/// A drawn interface item at least this opaque hides what lies under it.
constexpr float kVisibleAlpha = 0.05f;

/// Runs the game as `vexlo --screen WxH --script FILE` on a fresh data folder, without a window,
/// through the script's lines before its first screenshot.
bool PlayUntilTheShot(const std::string& scriptFile, int width, int height, const std::string& dataDir) {
  std::vector<engine::ScriptLine> lines;
  std::string error;
  if (!launch::LoadScript(scriptFile, lines, error)) {
    ADD_FAILURE() << error;
    return false;
  }
  size_t shot = 0;
  while (shot < lines.size() && lines[shot].kind != engine::ScriptLine::Kind::Screenshot) ++shot;
  if (shot == lines.size()) {
    ADD_FAILURE() << scriptFile << " takes no screenshot";
    return false;
  }
  lines.resize(shot);
  lines.emplace_back().kind = engine::ScriptLine::Kind::Quit;
  launch::Options o;
  o.dataDir = dataDir;
  o.screen = std::to_string(width) + "x" + std::to_string(height);
  launch::ApplyOptions(o);
  engine::Engine::SetHeadless(false);
  launch::StartGame();
  engine::ScriptRunner runner(std::move(lines), -1);
  while (runner.Step()) {
  }
  return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto side = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  const float ab = side(a, b, p), bc = side(b, c, p), ca = side(c, a, p);
  return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

bool InRect(const engine::Rect& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

/// What of the interface is drawn over the screen point: the first visible item's name, or nothing.
std::optional<std::string> CoveredBy(const desktop::UiList& ui, Vector2 p) {
  for (const desktop::UiItem& item : ui.items) {
    if (item.color.a < kVisibleAlpha || (item.clip.on && !InRect(item.clip.rect, p))) continue;
    bool over = item.kind == desktop::UiItem::Kind::Text && InRect(item.box, p);
    for (uint32_t v = item.firstVertex; !over && v + 2 < item.firstVertex + item.vertexCount; v += 3) {
      const desktop::UiVertex* t = &ui.vertices[v];
      over = InTriangle(p, {t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y});
    }
    if (over) return item.name.empty() ? std::string("an untextured item") : item.name;
  }
  return std::nullopt;
}

/// The roof of the model the car shows: painted in the car's colour, its top the largest face the camera sees.
const engine::MeshRenderer* ShownRoof(const Vexlo::BOCarObject& car) {
  const Quazzle::CarSkinColorRender* skin = car.GetCarSkinColorRender();
  if (!skin) return nullptr;
  for (const auto& roof : skin->_meshHoodBO)
    if (roof && roof->gameObject()->activeInHierarchy()) return roof.Get();
  return nullptr;
}

/// Each car's first roof point that the interface leaves in view, with the lit colour drawn there.
std::vector<shotcheck::ShotCar> VisibleCars(const std::vector<engine::Ref<Quazzle::CarObject>>& cars) {
  desktop::SceneList scene;
  desktop::BuildSceneList(scene);
  desktop::UiList ui;
  desktop::BuildUiList(ui);
  const engine::Camera* camera = Vexlo::SceneGameManager::Instance()->GetCurrentCamera();
  std::vector<shotcheck::ShotCar> out;
  for (const auto& ref : cars) {
    const auto* car = dynamic_cast<const Vexlo::BOCarObject*>(ref.Get());
    const engine::MeshRenderer* roof = car ? ShownRoof(*car) : nullptr;
    if (!roof || !camera) {
      ADD_FAILURE() << "a car without a shown roof or no camera";
      continue;
    }
    const engine::Transform* t = roof->transform();
    std::optional<Vector2> seen;
    std::string hidden;
    for (const Vector3& spot : kRoofSpots) {
      const Vector3 s = camera->WorldToScreenPoint(t->TransformPoint(spot));
      if (const auto cover = CoveredBy(ui, {s.x, s.y})) hidden += " " + *cover;
      else if (!seen) seen = Vector2{s.x, s.y};
    }
    if (!seen) {
      ADD_FAILURE() << "car " << car->CarIdx() << " is under the interface from end to end:" << hidden;
      continue;
    }
    const engine::Color lit = desktop::LitColour(scene, *roof, t->up());
    out.push_back({car->CarIdx(), static_cast<int>(std::lround(seen->x)), static_cast<int>(std::lround(seen->y)),
                   shotcheck::Bytes(lit.r, lit.g, lit.b)});
  }
  return out;
}

class BusOutBoard : public ::testing::Test {
 protected:
  // The game's world ends with the test, as the executable's does at its quit.
  void TearDown() override {
    engine::Engine::Quit();
    engine::Engine::Reset();
  }
};

TEST_F(BusOutBoard, AFreshInstallShowsTheScriptedFirstLevelWithEveryCarLit) {
  const char* shotFile = std::getenv("VEXLO_BUSOUT_SHOT");
  const char* scriptFile = std::getenv("VEXLO_BUSOUT_SCRIPT");
  if (!shotFile || !scriptFile) GTEST_SKIP() << "run by check-busout-board.sh after the game's shot";
  std::string error;
  const auto shot = desktop::ReadPng(shotFile, error);
  ASSERT_TRUE(shot) << error;
  testsupport::TempDir data;
  ASSERT_TRUE(PlayUntilTheShot(scriptFile, shot->width, shot->height, data.path()));

  Vexlo::GameBusOutManager* manager = Vexlo::GameBusOutManager::Ins();
  ASSERT_TRUE(manager && manager->GetLevelController()) << "the shot is not of the bus-out scene";
  ASSERT_TRUE(Vexlo::GameBusOutManager::IsTutorial()) << "the shot is not of the scripted first level";
  const auto& cars = manager->GetLevelController()->GetCarManager()->ListCars;
  ASSERT_EQ(cars.size(), 7u);
  const std::vector<shotcheck::ShotCar> seen = VisibleCars(cars);
  ASSERT_EQ(seen.size(), cars.size());
  shotcheck::ExpectBoardShown(*shot, std::nullopt, seen);
}

}  // namespace
