// Golden values of the pinned generator: if one of these changes, every generated level changes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/Random.h"

namespace {

// The fields are checked with separate generators built from the same seed, so each list starts at
// that seed's first draw and none continues where another stopped.
struct Golden {
  uint32_t seed;
  uint32_t raw[4];
  // Results for the bounds 0 and 100 agree with the raw draw modulo 100: for seed 0, 0x0a65ce7d is
  // 174444157, which gives 57.
  int32_t range100[6];
  // The same raw draw is about 0.0406 of 2^32, and -1 + 2 * 0.0406 gives the first value of seed
  // 0, about -0.9188.
  float signedUnit[3];
  int shuffled[10];
};

// Computed once from this implementation (PCG32, stream constant 0xda3e39cb94b95bdb) and
// cross-checked against an independent transcription of the reference algorithm.
const Golden kGolden[] = {
    {0u, {0x0a65ce7du, 0x97a1773eu, 0xc03f123au, 0xf1654d25u}, {57, 38, 6, 41, 54, 3},
     {-0.918768167f, 0.184615135f, 0.501924992f}, {1, 8, 0, 5, 3, 6, 4, 2, 9, 7}},
    {1u, {0xf063dc4bu, 0xb1241f91u, 0xf842f2c2u, 0xa65b6d95u}, {99, 9, 90, 85, 25, 87},
     {0.878047705f, 0.383914948f, 0.939543247f}, {8, 0, 4, 1, 6, 3, 7, 2, 5, 9}},
    {42u, {0x713066eau, 0x3c7a0d56u, 0xf424216au, 0x25c89145u}, {82, 66, 54, 81, 34, 44},
     {-0.115710378f, -0.527525246f, 0.907352805f}, {3, 5, 0, 6, 4, 7, 1, 9, 8, 2}},
    {20240607u, {0x4e388240u, 0x5af03da1u, 0x001e723fu, 0x61962b8bu}, {8, 57, 27, 99, 43, 4},
     {-0.388900459f, -0.28954345f, -0.999070883f}, {9, 2, 3, 0, 4, 5, 1, 7, 6, 8}},
    {0xFFFFFFFFu, {0x3687940cu, 0x7ae8b5b4u, 0x9246b425u, 0xc63a5175u}, {24, 20, 73, 9, 68, 42},
     {-0.573987424f, -0.0397732258f, 0.142782807f}, {7, 0, 3, 1, 2, 8, 6, 5, 9, 4}},
};

TEST(RandomTest, FirstDrawsMatchGoldenValues) {
  for (const Golden& g : kGolden) {
    SCOPED_TRACE(g.seed);
    engine::Rng raw(g.seed);
    for (uint32_t expected : g.raw) EXPECT_EQ(raw.NextUInt(), expected);
    engine::Rng ints(g.seed);
    for (int32_t expected : g.range100) EXPECT_EQ(ints.Range(0, 100), expected);
    engine::Rng floats(g.seed);
    for (float expected : g.signedUnit) EXPECT_EQ(floats.Range(-1.0f, 1.0f), expected);
    engine::Rng shuffler(g.seed);
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    shuffler.Shuffle(items);
    EXPECT_EQ(items, std::vector<int>(std::begin(g.shuffled), std::end(g.shuffled)));
  }
}

// The full range has a span of 2^32 - 1, which does not fit in an int32_t, so it pins the span
// arithmetic as well as the draws.
TEST(RandomTest, NegativeAndFullIntegerRanges) {
  engine::Rng rng(7);
  std::vector<int32_t> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(rng.Range(-5, 5));
  EXPECT_EQ(draws, (std::vector<int32_t>{-2, 4, -1, -3, 3, 0}));
  engine::Rng full(7);
  EXPECT_EQ(full.Range(INT32_MIN, INT32_MAX), 1389153945);
  EXPECT_EQ(full.Range(INT32_MIN, INT32_MAX), -992596159);
}

// An empty range must leave the state alone, or a call with nothing to choose from would shift the
// draws after it. For INT32_MAX..INT32_MIN an unsigned subtraction wraps to a span of 1, so the
// bounds have to be compared before they are subtracted.
TEST(RandomTest, EmptyOrInvertedIntegerRangeGivesMinAndDrawsNothing) {
  struct Case { int32_t min, max; } cases[] = {{5, 5}, {5, 3}, {INT32_MAX, INT32_MIN}, {0, -1}};
  for (const auto& c : cases) {
    engine::Rng rng(99);
    uint64_t before = rng.state();
    EXPECT_EQ(rng.Range(c.min, c.max), c.min);
    EXPECT_EQ(rng.state(), before) << c.min << ".." << c.max;
  }
}

// The integer maximum is excluded, so 10..13 can give 10, 11 or 12. The float checks accept both
// ends.
TEST(RandomTest, DrawsStayInsideTheirRanges) {
  engine::Rng rng(3);
  for (int i = 0; i < 20000; ++i) {
    int32_t n = rng.Range(10, 13);
    ASSERT_GE(n, 10);
    ASSERT_LT(n, 13);
    float f = rng.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    float inverted = rng.Range(3.0f, 2.0f);  // documented: a value in [max, min]
    ASSERT_GE(inverted, 2.0f);
    ASSERT_LE(inverted, 3.0f);
  }
  EXPECT_EQ(rng.Range(4.0f, 4.0f), 4.0f);
}

// Seeding first makes the result independent of draws made by earlier tests, since the generator
// is global. The values 82 and 66 are the start of the golden list for seed 42.
TEST(RandomTest, GlobalGeneratorFollowsItsSeed) {
  engine::Random::InitState(42);
  EXPECT_EQ(engine::Random::Range(0, 100), 82);
  EXPECT_EQ(engine::Random::Range(0, 100), 66);
  engine::Random::InitState(42);
  EXPECT_EQ(engine::Random::Range(0, 100), 82);
}

}  // namespace
