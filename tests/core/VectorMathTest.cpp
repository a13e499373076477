// The vector and scalar toolkit: line crossings, fuzzy comparison, angle wrapping, turning toward a
// direction, degenerate inputs; the small vector conveniences, inclusive ranges and hierarchical ids.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "core/MathUtil.h"
#include "core/MiscUtils.h"
#include "core/SceneObjectExt.h"
#include "core/VectorExt.h"
#include "core/VectorUtils.h"
#include "engine/Random.h"

namespace coretest {

using namespace Vexlo;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Checks the math helpers against small results worked out by hand, mostly one call per
// expectation and tables where one rule has several cases. Results that pass through trigonometry
// or division are mostly compared within a tolerance, for 2D vectors component by component
// through ExpectNear; results that must come out exact use plain equality. The tests share no
// objects, but the random integer test seeds the engine's global generator before it draws.
void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

// Each line is a point p with a direction d. The value in at is expected even when the lines do
// not cross.
struct Lines {
  const char* name;
  Vector3 p1, d1, p2, d2;
  bool crosses;
  Vector3 at;
};

TEST(VectorUtilsTest, LineLineIntersectionCrossesOnlyCoplanarNonParallelLines) {
  const Lines cases[] = {
      {"x axis and the vertical through 2", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 1, 0}, true, {2, 0, 0}},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, false, {0, 0, 0}},
      {"skew: lifted by 1 in z", {0, 0, 0}, {1, 0, 0}, {2, -1, 1}, {0, 1, 0}, false, {0, 0, 0}},
  };
  for (const Lines& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from 9,9,9 shows that a miss writes zero to the output instead of leaving it
    // untouched.
    Vector3 out{9, 9, 9};
    EXPECT_EQ(VectorUtils::LineLineIntersection(out, c.p1, c.d1, c.p2, c.d2), c.crosses);
    EXPECT_EQ(out, c.at);
  }
}

TEST(VectorUtilsTest, FuzzyEqualsBoundsTheSquaredDistance) {
  EXPECT_TRUE(VectorUtils::FuzzyEquals(Vector3(0, 0, 0), Vector3(0.0003f, 0, 0)));   // 9e-8 < 1e-7
  EXPECT_FALSE(VectorUtils::FuzzyEquals(Vector3(0, 0, 0), Vector3(0.0004f, 0, 0)));  // 1.6e-7
  // The tolerance is compared with the squared distance: 0.1 apart gives 0.01, which is below
  // 0.011.
  EXPECT_TRUE(VectorUtils::FuzzyEquals(Vector2(0, 0), Vector2(0.1f, 0), 0.011f));
  EXPECT_FALSE(VectorUtils::FuzzyEquals(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0.1f), 0.01f));
}

// The range is -180 up to but not including 180, so a half turn has one form, -180. For example
// 540 - 360 = 180, which becomes -180, and 190 - 360 = -170.
TEST(MathUtilTest, AnglesWrapIntoTheHalfOpenHalfTurn) {
  struct Case {
    float in, normalized;
  };
  for (Case c : {Case{180, -180}, Case{-180, -180}, Case{540, -180}, Case{190, -170}, Case{-190, 170}}) {
    SCOPED_TRACE(c.in);
    EXPECT_FLOAT_EQ(MathUtil::NormalizeAngle(c.in, false), c.normalized);
  }
  EXPECT_NEAR(MathUtil::NormalizeAngle(MathUtil::PI, true), -MathUtil::PI, 1e-6f);
  // The raw difference is -340; adding a full turn gives the short way, 20.
  EXPECT_FLOAT_EQ(MathUtil::NearestAngleBetween(170, -170, false), 20);
  // An exact half turn stays positive here, unlike in NormalizeAngle.
  EXPECT_FLOAT_EQ(MathUtil::NearestAngleBetween(0, 180, false), 180);
  EXPECT_FLOAT_EQ(MathUtil::NearestAngleBetween(0, -90, false), -90);
  // The result is the same direction as 350, written as the angle closest to 0.
  EXPECT_FLOAT_EQ(MathUtil::ShortenAngleToAnother(350, 0, false), -10);
  EXPECT_FLOAT_EQ(MathUtil::Wrap(5, 2, 2), 2);  // an empty range gives min
  EXPECT_FLOAT_EQ(MathUtil::Clamp(5, 1, 3), 3);  // min > max: min wins
}

// The vectors are 90 degrees apart and the turn is 120, so the clamped form stops at the target
// while the plain form goes on to 120 degrees from the x axis.
TEST(VectorUtilsTest, RotateTowardMayPassTheTargetButTheClampedFormStopsOnIt) {
  ExpectNear(VectorUtils::RotateTowardClamped({1, 0}, {0, 1}, 120), {0, 1});
  const float t = 120 * MathUtil::DEG_TO_RAD;
  ExpectNear(VectorUtils::RotateToward({1, 0}, {0, 1}, 120), {std::cos(t), std::sin(t)});
  // The turn goes the short way, clockwise here, and keeps the length.
  ExpectNear(VectorUtils::RotateTowardClamped({2, 0}, {0, -5}, 30), {2 * std::cos(-0.5235988f), 2 * std::sin(-0.5235988f)});
  Vector2 v{1, 0};
  // This form changes the vector in place; positive angles turn counterclockwise, from x toward y.
  VectorUtils::RotateBy(&v, 90);
  ExpectNear(v, {0, 1});
}

// Degenerate input is not handled alike everywhere: some overloads give NaN and others 0 or a zero
// vector, so a caller must know which one it uses.
TEST(VectorUtilsTest, SignedAndDegenerateAngles) {
  EXPECT_FLOAT_EQ(VectorUtils::AngleOff({0, 1}, {1, 0}), 90);
  // The sign tells on which side of the second vector the first one lies; counterclockwise is
  // positive.
  EXPECT_FLOAT_EQ(VectorUtils::AngleOff({0, -1}, {1, 0}), -90);
  EXPECT_TRUE(std::isnan(VectorUtils::AngleOff({0, 1}, {0.001f, 0})));
  EXPECT_TRUE(std::isnan(VectorUtils::AngleBetween(Vector2(0, 0), Vector2(1, 0))));
  EXPECT_FLOAT_EQ(VectorUtils::AngleBetween(Vector3(0, 0, 0), Vector3(1, 2, 3)), 0);
  EXPECT_FLOAT_EQ(VectorUtils::AngleBetween(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180);
  // For the same three vectors SignedAngle and AngleOffAroundAxis give opposite signs, so one
  // cannot replace the other.
  EXPECT_NEAR(VectorUtils::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-4f);
  EXPECT_NEAR(VectorUtils::AngleOffAroundAxis({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), 90, 1e-4f);
  EXPECT_TRUE(std::isnan(VectorUtils::Normalize(0.0f, 0.0f).x));
  EXPECT_EQ(VectorUtils::Normalize(Vector2(0, 0)), Vector2(0, 0));
}

TEST(VectorUtilsTest, InterpolationExtremesAndAverages) {
  EXPECT_EQ(VectorUtils::GetMaxScalar(Vector4(1, 2, 3, 4)), 4);
  EXPECT_EQ(VectorUtils::GetMinScalar(Vector4(4, 3, 2, 1)), 1);
  // Speed times time is the fraction, held at 1: 2 * 1 stops at the end point, while 2 * 0.25 goes
  // half way.
  EXPECT_EQ(VectorUtils::SpeedLerp(Vector2(0, 0), Vector2(1, 0), 2, 1), Vector2(1, 0));
  EXPECT_EQ(VectorUtils::SpeedLerp(Vector2(0, 0), Vector2(1, 0), 2, 0.25f), Vector2(0.5f, 0));
  // The two bounds may come in either order per component: y is held between 0 and 1, so -5
  // becomes 0.
  EXPECT_EQ(VectorUtils::Clamp(Vector3(5, -5, 0.5f), Vector3(1, 1, 1), Vector3(3, 0, 0)), Vector3(3, 0, 0.5f));
  EXPECT_EQ(VectorUtils::Average(std::vector<Vector3>{}), Vector3(0, 0, 0));
  EXPECT_EQ(VectorUtils::Average(Vector2(0, 0), Vector2(2, 4), Vector2(4, 2), Vector2(2, 2)), Vector2(2, 2));
  EXPECT_EQ(VectorUtils::Lerp(Vector2(0, 0), Vector2(1, 1), 2), Vector2(2, 2));  // not clamped
  // This is a projection onto the axis: (3 + 4) / 2 = 3.5 along (1, 1).
  ExpectNear(VectorUtils::ClampToAxis({3, 4}, {1, 1}), {3.5f, 3.5f});
  // Only the part along the axis is replaced; the 4 across it stays.
  ExpectNear(VectorUtils::SetLengthOnAxis(Vector2(3, 4), Vector2(1, 0), 10), {10, 4});
  ExpectNear(VectorUtils::Mirror({1, 0}, {1, 1}), {0, 1});
  // Mirror takes the axis to flip across, Reflect the normal of the surface to bounce off.
  ExpectNear(VectorUtils::Reflect({1, -1}, {0, 1}), {1, 1});
}

TEST(VectorUtilsTest, TextsJoinShortestFloats) {
  EXPECT_EQ(VectorUtils::Stringify(Vector3(1, 0.5f, -2)), "1,0.5,-2");
  EXPECT_EQ(VectorUtils::ToDetailedString(Vector2(0.1f, 3)), "<0.1, 3>");
  EXPECT_EQ(VectorUtils::ToDetailedString(Vector4(1, 2, 3, 4)), "<1, 2, 3, 4>");
}

// Heading 0 looks along +z and 90 along +x. Two equal points give 0.
TEST(VectorExtTest, HeadingsAboutTheWorldUp) {
  EXPECT_FLOAT_EQ(Vector3Ext::AngleY({0, 0, 0}, {1, 0, 0}), 90);
  EXPECT_FLOAT_EQ(Vector3Ext::AngleY({0, 0, 0}, {0, 0, -1}), 180);
  EXPECT_FLOAT_EQ(Vector3Ext::AngleY({2, 0, 2}, {2, 0, 2}), 0);
  // The 2D form ignores the y difference, so only the sign of x decides between 90, -90 and 0.
  EXPECT_FLOAT_EQ(Vector2Ext::AngleY({0, 0}, {3, 5}), 90);
  EXPECT_FLOAT_EQ(Vector2Ext::AngleY({0, 0}, {-3, 5}), -90);
  EXPECT_FLOAT_EQ(Vector2Ext::AngleY({0, 0}, {0, 5}), 0);
  EXPECT_EQ(Vector2Ext::Lerp({0, 0}, {2, 4, 9}, 3), Vector2(2, 4));  // clamped
  EXPECT_EQ(Vector3Ext::Add({1, 2, 3}, {1, 1}), Vector3(2, 3, 3));
}

TEST(MiscUtilsTest, MasksRangesAndRandomIntegersIncludeBothEnds) {
  const int32_t mask = (1 << 0) | (1 << 3);
  EXPECT_TRUE(SceneObjectExt::Contains(mask, 3));
  // The layer number wraps at 32 bits, so 35 tests the same bit as 3.
  EXPECT_TRUE(SceneObjectExt::Contains(mask, 35));
  EXPECT_FALSE(SceneObjectExt::Contains(mask, 1));
  // The upper bound comes before the lower one.
  EXPECT_TRUE(MiscUtils::IsBetween(5, 10, 0));
  EXPECT_FALSE(MiscUtils::IsBetween(11, 10, 0));
  EXPECT_TRUE(MiscUtils::IsBetween(0.0f, 0.0f, -1.0f));
  // A fixed seed makes the 200 draws repeatable, so the check that all three values turn up cannot
  // fail by chance.
  engine::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(MiscUtils::RandomInt(1, 3));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(MiscUtils::CustomValue({1, 2, 3}, Coordinate::Y, 9), Vector3(1, 9, 3));
  // A coordinate outside the enum leaves the vector as it was.
  EXPECT_EQ(MiscUtils::CustomValue({1, 2, 3}, static_cast<Coordinate>(7), 9), Vector3(1, 2, 3));
}

// A two-level name table. Both entries are static because outer keeps a pointer to inner, which
// must outlive the call.
struct Ids {
  static const MiscUtils::IdType& IdTable() {
    static const MiscUtils::IdType inner{"Game.Ids+Cars", {{"Red", MiscUtils::ID(0x0102)}}, {}};
    static const MiscUtils::IdType outer{"Game.Ids", {{"Cars", MiscUtils::ID(0x01)}}, {&inner}};
    return outer;
  }
};

// Each level of an id adds one byte at the low end: 0x01 with child 3 is 0x0103, and super() drops
// that byte again. isa() holds for any depth below the parent but not for the id itself, and an id
// missing from the table has no name.
TEST(MiscUtilsTest, HierarchicalIdsAndTheirNames) {
  const MiscUtils::ID cars(0x01);
  EXPECT_TRUE(MiscUtils::ID(0x0102).isa(cars));
  EXPECT_TRUE(MiscUtils::ID(0x010203).isa(cars));
  EXPECT_FALSE(cars.isa(cars));
  EXPECT_FALSE(MiscUtils::ID::none.isa(MiscUtils::ID::none));
  EXPECT_EQ(cars[3], MiscUtils::ID(0x0103));
  EXPECT_EQ(MiscUtils::ID(0x0103).super(), cars);
  EXPECT_THROW(MiscUtils::ID::FromInt(0), std::invalid_argument);
  EXPECT_EQ(MiscUtils::ToString<Ids>(cars), "Game.Ids.Cars");
  EXPECT_EQ(MiscUtils::ToString<Ids>(cars[2]), "Game.Ids.Cars.Red");
  EXPECT_EQ(MiscUtils::ToString<Ids>(cars[9]), std::nullopt);
}

}  // namespace coretest
