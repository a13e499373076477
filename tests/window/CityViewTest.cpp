// A built city as the game's window drew it (VEXLO_CITY_SHOT, written by the script VEXLO_CITY_SCRIPT
// on a copy of VEXLO_CITY_DATA at VEXLO_CITY_CLOCK): the same script replayed here without a window
// says where each house shows. A bought house must show its house look's lit colour on the face
// the camera sees best, an empty plot its plot's, and every ring its fill colour inside its rect.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "city/BuildCityManager.h"
#include "city/CameraTouchMovement.h"
#include "city/UIMainCity.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "main/desktop/DrawList.h"
#include "window/ShotCheck.h"

namespace {
using engine::Vector2;
using engine::Vector3;

/// Points tried on a face, in its unit square: the centre, then toward its corners.
constexpr std::array<Vector2, 5> kFaceSpots = {{{0, 0}, {0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}}};

bool OnScreen(Vector3 s) {
  return s.z > 0 && s.x >= 1 && s.y >= 1 && s.x < engine::Screen::width - 1 && s.y < engine::Screen::height - 1;
}

/// The face of the box look the camera sees most squarely: its local axis and sign.
Vector3 FacingFace(const engine::Transform& look, const engine::Camera& camera) {
  const Vector3 toCamera = -camera.transform()->forward();
  Vector3 best{0, 1, 0};
  float bestDot = -2.0f;
  for (const Vector3 n : {Vector3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}}) {
    const float d = Vector3::Dot(look.TransformDirection(n).Normalized(), toCamera);
    if (d > bestDot) bestDot = d, best = n;
  }
  return best;
}

/// The first point of that face the interface leaves in view, with the look's lit colour there.
std::optional<shotcheck::ShotCar> SeenFace(const desktop::SceneList& scene, const desktop::UiList& ui,
                                           const engine::MeshRenderer& look, const engine::Camera& camera, int id,
                                           const char* kind) {
  const engine::Transform* t = look.transform();
  const Vector3 n = FacingFace(*t, camera);
  // Two axes across the face.
  const Vector3 u = n.y != 0 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  const Vector3 v = n.z != 0 ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
  for (const Vector2 spot : kFaceSpots) {
    const Vector3 s = camera.WorldToScreenPoint(t->TransformPoint(n * 0.5f + u * spot.x + v * spot.y));
    if (!OnScreen(s) || shotcheck::CoveredBy(ui, {s.x, s.y})) continue;
    const engine::Color lit = desktop::LitColour(scene, look, t->TransformDirection(n).Normalized());
    return shotcheck::ShotCar{id, static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                              shotcheck::Bytes(lit.r, lit.g, lit.b), kind};
  }
  return std::nullopt;
}

/// The ring's fill colour somewhere inside the ring's rectangle as the camera shows it.
std::optional<shotcheck::ShotCar> SeenRing(const Vexlo::RadialProgressBar& ring, const engine::Camera& camera, int id) {
  const engine::Image* fill = ring._radialProgessBar.Get();
  const auto* rect = fill ? engine::RectOf(fill->gameObject()) : nullptr;
  if (!rect || !fill->gameObject()->activeInHierarchy() || fill->fillAmount() <= 0.0f) return std::nullopt;
  const std::array<Vector3, 4> corners = rect->GetWorldCorners();
  const Vector3 low = camera.WorldToScreenPoint(corners[0]), high = camera.WorldToScreenPoint(corners[2]);
  const Vector3 centre = (low + high) * 0.5f;
  if (!OnScreen(centre)) return std::nullopt;
  const int radius = static_cast<int>(std::lround(std::min(std::fabs(high.x - low.x), std::fabs(high.y - low.y)) * 0.5f));
  const engine::Color c = fill->color();
  shotcheck::ShotCar seen{id, static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y)),
                          shotcheck::Bytes(c.r, c.g, c.b), "ring"};
  seen.radius = radius;
  return seen;
}

class CityView : public shotcheck::ReplayedShot {
 protected:
  CityView() : ReplayedShot("VEXLO_CITY", "check-city-view.sh") {}
};

TEST_F(CityView, TheBuiltCityShowsEveryHouseLookAndRingInItsColours) {

  Vexlo::BuildCityManager* city = Vexlo::BuildCityManager::Ins();
  Vexlo::CameraTouchMovement* cameraControl = Vexlo::CameraTouchMovement::Ins();
  ASSERT_TRUE(city && cameraControl && cameraControl->Camera()) << "the shot is not of the city";
  const engine::Camera& camera = *cameraControl->Camera();
  desktop::SceneList scene;
  desktop::BuildSceneList(scene);
  desktop::UiList ui;
  desktop::BuildUiList(ui);
  std::vector<shotcheck::ShotCar> seen;
  int houses = 0, plots = 0, rings = 0;
  for (const auto& ref : city->ListHouseContainer) {
    Vexlo::HouseContainer* house = ref.Get();
    ASSERT_TRUE(house && house->_houseStateRender.size() >= 2);
    const int id = std::stoi(house->HouseId);
    const bool bought = house->GetCurrentHouseState() == Vexlo::HouseState::Bought;
    // The house look's walls, or the plot's slab.
    const engine::GameObject* look = house->_houseStateRender[bought ? 1 : 0].Get();
    const auto* renderer = look->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->gameObject()->activeInHierarchy()) << "house " << id << " shows no look";
    if (auto face = SeenFace(scene, ui, *renderer, camera, id, bought ? "house" : "plot")) {
      seen.push_back(*face);
      ++(bought ? houses : plots);
    }
    if (!bought) continue;
    if (auto ring = SeenRing(*house->GetRadialProgressBar(), camera, id)) {
      seen.push_back(*ring);
      ++rings;
    }
  }
  EXPECT_GE(houses, 2) << "fewer than two bought houses in view";
  EXPECT_GE(plots, 1) << "no empty plot in view";
  EXPECT_GE(rings, 2) << "fewer than two rings in view";
  shotcheck::ExpectBoardShown(shot_, std::nullopt, seen);
}

}  // namespace
