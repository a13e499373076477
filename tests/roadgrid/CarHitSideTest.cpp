// The two hit tables as data: the side of a car that another drives into, and the side a shaking
// car passes its shake on to.
#include <gtest/gtest.h>

#include "roadgrid/CarHitSide.h"

namespace carhitsidetest {

using namespace Quazzle;
using D = eHitDirection;
using F = eCarDirectionOnScreen;

// Each heading owns a quarter turn centred on it, with the lower edge included and the upper one
// left out: 45 is already Right while 44.9 is still Top, and 315 is Top while 314.9 is Left. Yaws
// outside 0 to 360 are wrapped, so -30 counts as 330 and 450 as 90.
TEST(CarHitSideTest, TheHittersHeadingIsBinnedFromItsYaw) {
  const std::pair<float, F> cases[] = {{0, F::Top},     {44.9f, F::Top},   {315, F::Top},   {-30, F::Top},
                                       {45, F::Right},  {134, F::Right},   {135, F::Down},  {224, F::Down},
                                       {225, F::Left},  {314.9f, F::Left}, {450, F::Right}};
  for (const auto& [yaw, heading] : cases) EXPECT_EQ(HeadingFromYaw(yaw), heading) << yaw;
}

// HitSideOnCar weighs how the hitter's heading stands to the hit car's, which side the hitter is
// offset to, and how far ahead of or behind the middle it is. The offset is taken in the hit car's
// own frame, so the last three rows turn the car and still expect sides named from its nose.
TEST(CarHitSideTest, TheSideOfTheHitCar) {
  struct Case {
    const char* name;
    F hFacing;
    int size;
    float mYaw, mx, mz;  // the hitter; the hit car stands at the origin
    D side;
  };
  // Size moves the border between zones. A hitter going the same way at (0.7, -0.3) gives
  // Front_Right on a car of size 2 but Center_Right on one of size 3. In the row facing Left, the
  // hitter at (-0.5, 1) is 0.5 ahead, and +z is that car's right, so Front_Right comes out.
  const Case cases[] = {
      {"head-on at the nose", F::Top, 2, 180, 0, 1.5f, D::Front},
      {"head-on at the nose, from the right", F::Top, 2, 180, 0.7f, 1.5f, D::Front_Right},
      {"head-on beside a short car", F::Top, 2, 180, 0.7f, 0.5f, D::Back_Right},
      {"head-on beside a long car, ahead of its middle", F::Top, 3, 180, -0.7f, 0.5f, D::Center_Left},
      {"head-on beside a long car, behind its middle", F::Top, 3, 180, 0.7f, -0.5f, D::Back_Right},
      {"head-on, no side, not at the nose", F::Top, 3, 180, 0, 0.5f, D::None},
      {"same way into the tail", F::Top, 2, 0, 0, -1.5f, D::Back},
      {"same way into the tail, from the left", F::Top, 2, 0, -0.7f, -1.5f, D::Back_Left},
      {"same way beside a short car", F::Top, 2, 0, 0.7f, -0.3f, D::Front_Right},
      {"same way beside a long car, behind its middle", F::Top, 3, 0, 0.7f, -0.3f, D::Center_Right},
      {"same way beside a long car, ahead of its middle", F::Top, 3, 0, 0.7f, 0.3f, D::Front_Right},
      {"same way, no side", F::Top, 2, 0, 0, -0.3f, D::None},
      {"crossing from the right, ahead", F::Top, 2, 270, 1, 0.5f, D::Front_Right},
      {"crossing from the right, centre", F::Top, 2, 270, 1, 0.35f, D::Center_Right},
      {"crossing from the right, behind", F::Top, 2, 270, 1, -0.5f, D::Back_Right},
      {"crossing from the left, ahead", F::Top, 2, 90, -1, 0.5f, D::Front_Left},
      {"crossing from the left, behind", F::Top, 3, 90, -1, -0.36f, D::Back_Left},
      {"a car facing right, head-on from its right", F::Right, 2, 270, 1.5f, -0.7f, D::Front_Right},
      {"a car facing down, same way into its tail", F::Down, 2, 180, 0, 1.5f, D::Back},
      {"a car facing left, crossing from its right", F::Left, 2, 180, -0.5f, 1, D::Front_Right},
  };
  for (const Case& c : cases) EXPECT_EQ(HitSideOnCar(c.hFacing, c.size, 0, 0, c.mYaw, c.mx, c.mz), c.side) << c.name;
}

TEST(CarHitSideTest, TheChainTable) {
  struct Case {
    const char* name;
    F aFacing;
    D aHit;
    F bFacing;
    float ax, az, bx, bz;
    D side;
  };
  // The facings of both cars and the side already hit pick a cell of the table. A cell may compare
  // the two cars' x or z: with ax 0, 1 and 2 against bx 1, the same cell gives Front_Right,
  // Center_Right and Back_Right. A cell with a dash passes nothing on for one of the orders, as az
  // 0 against bz 1 gives None.
  const Case cases[] = {
      {"constant cell", F::Top, D::Front, F::Top, 0, 0, 5, 5, D::Front},
      {"three-way x cell, below", F::Top, D::Front, F::Left, 0, 0, 1, 0, D::Front_Right},
      {"three-way x cell, equal", F::Top, D::Front, F::Left, 1, 0, 1, 3, D::Center_Right},
      {"three-way x cell, above", F::Top, D::Front, F::Left, 2, 0, 1, 0, D::Back_Right},
      {"three-way z cell, below", F::Left, D::Back, F::Top, 0, -1, 0, 0, D::Back_Right},
      {"three-way z cell, above", F::Right, D::Front, F::Down, 0, 1, 0, 0, D::Back_Left},
      {"z cell with a dash, below", F::Top, D::Back_Left, F::Top, 0, 0, 0, 1, D::None},
      {"z cell with a dash, equal", F::Top, D::Back_Left, F::Down, 3, 1, 0, 1, D::Front_Right},
      {"z cell with a dash, above", F::Down, D::Front_Right, F::Top, 0, 2, 0, 1, D::Front_Left},
      {"x cell with a dash", F::Left, D::Front_Left, F::Right, 0, 0, 1, 0, D::None},
      {"a whole dash cell", F::Left, D::Center_Left, F::Left, 0, 0, 1, 0, D::None},
      {"a lone constant side cell", F::Right, D::Center_Left, F::Left, 0, 0, 1, 0, D::Center_Right},
      {"a car facing down hit on the back", F::Down, D::Back_Right, F::Right, 0, 0, 0, 0, D::Back},
      {"an unhit car passes nothing on", F::Top, D::None, F::Top, 0, 0, 0, 0, D::None},
      {"a side that is never produced", F::Top, D::Center, F::Top, 0, 0, 0, 0, D::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChainHitSide(c.aFacing, c.aHit, c.bFacing, c.ax, c.az, c.bx, c.bz), c.side) << c.name;
}

}  // namespace carhitsidetest
