// The first bus-out level as a fresh install's window drew it (VEXLO_BUSOUT_SHOT, written by the
// script VEXLO_BUSOUT_SCRIPT): the same boot and script lines, up to the screenshot, replayed here
// without a window say where each of the seven cars, each parking slot and each waiting passenger
// shows and in which lit colour.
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
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "main/desktop/DrawList.h"
#include "main/desktop/ModelArt.h"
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
      if (const auto cover = shotcheck::CoveredBy(ui, {s.x, s.y})) hidden += " " + *cover;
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

/// A screen point of the world point that the interface leaves in view, with the lit colour of the
/// renderer's upward faces; nothing when the interface covers it.
std::optional<shotcheck::ShotCar> SeenPoint(const desktop::SceneList& scene, const desktop::UiList& ui,
                                            const engine::MeshRenderer& r, Vector3 world, int id, const char* kind) {
  const engine::Camera* camera = Vexlo::SceneGameManager::Instance()->GetCurrentCamera();
  const Vector3 s = camera->WorldToScreenPoint(world);
  if (shotcheck::CoveredBy(ui, {s.x, s.y})) return std::nullopt;
  const engine::Color lit = desktop::LitColour(scene, r, {0, 1, 0});
  return shotcheck::ShotCar{id, static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                            shotcheck::Bytes(lit.r, lit.g, lit.b), kind};
}

/// Each slot's shown look: a point of its plate clear of the markings and the lock.
std::vector<shotcheck::ShotCar> VisibleSlots(const Vexlo::BusStationController& station) {
  desktop::SceneList scene;
  desktop::BuildSceneList(scene);
  desktop::UiList ui;
  desktop::BuildUiList(ui);
  std::vector<shotcheck::ShotCar> out;
  int id = 0;
  for (const auto& slot : station.BusSlots()) {
    ++id;
    for (const auto& look : slot ? slot->_displayStates : decltype(slot->_displayStates){}) {
      const engine::MeshRenderer* plate = look && look->activeInHierarchy() ? look->GetComponent<engine::MeshRenderer>() : nullptr;
      if (plate == nullptr) continue;
      if (auto p = SeenPoint(scene, ui, *plate, plate->transform()->TransformPoint({0.25f, 0.5f, -0.3f}), id, "slot")) out.push_back(*p);
    }
  }
  return out;
}

/// A passenger still stepping up the queue may stand a little apart in the window's frame and in
/// the replay's (the window runs its fixed steps by the wall clock): its colour is looked for nearby.
constexpr int kPassengerRadius = 8;

/// Each waiting passenger's shoulder: the top of the figure's painted body, beside its head.
std::vector<shotcheck::ShotCar> VisiblePassengers(const Vexlo::BusPassengerController& queue) {
  desktop::SceneList scene;
  desktop::BuildSceneList(scene);
  desktop::UiList ui;
  desktop::BuildUiList(ui);
  std::vector<shotcheck::ShotCar> out;
  int id = 0;
  for (const Vexlo::Passenger* passenger : queue.GetListPassengerWaiting()) {
    ++id;
    const engine::MeshRenderer* body = passenger->_renderer.Get();
    if (body == nullptr || !body->gameObject()->activeInHierarchy()) continue;
    const engine::Transform* t = body->transform();
    const std::string material = body->sharedMaterial()->name;
    const auto* parts = desktop::LookParts(material, desktop::MaterialModelOf(material, body->gameObject()->name()), t->lossyScale());
    if (parts == nullptr) {
      ADD_FAILURE() << "passenger " << id << " is no figure";
      continue;
    }
    const desktop::ModelPart* torso = nullptr;
    for (const desktop::ModelPart& part : *parts)
      if (part.painted && part.color == engine::Color::white() && (!torso || part.local(1, 3) > torso->local(1, 3))) torso = &part;
    if (torso == nullptr) continue;
    const Vector3 local = torso->local.MultiplyPoint3x4({0.4f, 0.5f, 0.0f});
    const Vector3 world = engine::Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).MultiplyPoint3x4(local);
    if (auto p = SeenPoint(scene, ui, *body, world, id, "passenger")) {
      p->radius = kPassengerRadius;
      out.push_back(*p);
    }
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
  ASSERT_TRUE(shotcheck::PlayUntilTheShot(scriptFile, shot->width, shot->height, data.path()));

  Vexlo::GameBusOutManager* manager = Vexlo::GameBusOutManager::Ins();
  ASSERT_TRUE(manager && manager->GetLevelController()) << "the shot is not of the bus-out scene";
  ASSERT_TRUE(Vexlo::GameBusOutManager::IsTutorial()) << "the shot is not of the scripted first level";
  const auto& cars = manager->GetLevelController()->GetCarManager()->ListCars;
  ASSERT_EQ(cars.size(), 7u);
  std::vector<shotcheck::ShotCar> seen = VisibleCars(cars);
  ASSERT_EQ(seen.size(), cars.size());
  const Vexlo::BusStationController* station = manager->BusStation();
  ASSERT_TRUE(station && station->passengerController());
  const std::vector<shotcheck::ShotCar> slots = VisibleSlots(*station);
  const std::vector<shotcheck::ShotCar> passengers = VisiblePassengers(*station->passengerController());
  EXPECT_GE(slots.size(), 4u) << "the station's slots are under the interface";
  EXPECT_GE(passengers.size(), 4u) << "the queue is under the interface";
  seen.insert(seen.end(), slots.begin(), slots.end());
  seen.insert(seen.end(), passengers.begin(), passengers.end());
  shotcheck::ExpectBoardShown(*shot, std::nullopt, seen);
}

}  // namespace
