#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "roadgrid/CarSkins.h"
#include "support/EngineTest.h"

namespace roadgridtest {

using namespace Quazzle;
using engine::Vector3;

class CarColorTest : public testsupport::EngineTest {
 protected:
  std::vector<engine::MaterialPtr> colours{std::make_shared<engine::Material>("c0"),
                                           std::make_shared<engine::Material>("c1"),
                                           std::make_shared<engine::Material>("c2")};
  /// A car body with two material slots over the three colours.
  CarSkinColorRender* MakeBody(bool ignoreSkin = false) {
    auto* go = engine::GameObject::Create("Body");
    auto* render = go->AddComponent<CarSkinColorRender>();
    render->_meshRenderer = go->AddComponent<engine::MeshRenderer>();
    render->_meshRenderer->SetSharedMaterials({std::make_shared<engine::Material>("own"),
                                               std::make_shared<engine::Material>("own")});
    render->_materialsColor = colours;
    render->_ignoreCarSkin = ignoreSkin;
    return render;
  }
  static std::string SlotNames(const CarSkinColorRender* render) {
    std::string names;
    for (const auto& m : render->_meshRenderer->sharedMaterials()) names += m->name + " ";
    return names;
  }
};

TEST_F(CarColorTest, FourCarsOverThreeColoursTakeThemInTurn) {
  CarSkinColorRender::CarSkinIndex = 0;
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) {
    CarSkinColorRender* body = MakeBody();
    body->SetCarColor();
    got.push_back(SlotNames(body));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"c0 c0 ", "c1 c1 ", "c2 c2 ", "c0 c0 "}));
}

TEST_F(CarColorTest, AnIgnoringOrColourlessBodyKeepsItsMaterialsAndUsesNoColour) {
  CarSkinColorRender::CarSkinIndex = 0;
  CarSkinColorRender* ignoring = MakeBody(true);
  ignoring->SetCarColor();
  CarSkinColorRender* colourless = MakeBody();
  colourless->_materialsColor.clear();
  colourless->SetCarColor();
  EXPECT_EQ(SlotNames(ignoring), "own own ");
  EXPECT_EQ(SlotNames(colourless), "own own ");
  EXPECT_EQ(CarSkinColorRender::CarSkinIndex, 0);
  CarSkinColorRender* next = MakeBody();
  next->SetCarColor();
  EXPECT_EQ(SlotNames(next), "c0 c0 ");
}

/// A straight run along +x of `count` points that turns by `degrees` after point `corner`.
std::vector<Vector3> RouteTurningAt(size_t count, size_t corner, float degrees) {
  std::vector<Vector3> points{Vector3(0, 0, 0)};
  const float rad = degrees * 3.14159265f / 180.0f;
  for (size_t i = 1; i < count; ++i) {
    const Vector3 step = i <= corner ? Vector3(1, 0, 0) : Vector3(std::cos(rad), 0, std::sin(rad));
    points.push_back(points.back() + step);
  }
  return points;
}

TEST(SkidCornerRule, MarksOnlySharpCornersOfLongRoutes) {
  struct Case {
    const char* name;
    std::vector<Vector3> route;
    std::vector<size_t> corners;
  };
  std::vector<Vector3> withRepeat = RouteTurningAt(9, 6, 90);
  withRepeat.insert(withRepeat.begin() + 6, withRepeat[6]);
  const std::vector<Case> cases{
      {"right angle at the 7th point", RouteTurningAt(9, 6, 90), {6}},
      {"seven points", RouteTurningAt(7, 5, 90), {}},
      {"exactly 35 degrees", RouteTurningAt(9, 6, 35), {}},
      {"just past 35 degrees", RouteTurningAt(9, 6, 36), {6}},
      {"corner before index 5", RouteTurningAt(9, 4, 90), {}},
      {"corner on the last point", RouteTurningAt(9, 8, 90), {}},
      {"straight", RouteTurningAt(10, 9, 0), {}},
      {"a repeated corner point gives no direction", withRepeat, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SkidCornerIndices(c.route), c.corners) << c.name;
}

}  // namespace roadgridtest
