// Checks that hold on every target the game ships to. 64-bit Arm fuses a*b+c into one
// instruction unless the build forbids it, and then generated levels would differ from this machine's.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"

namespace {

TEST(PortTest, FloatRangeRoundsTheProductBeforeAddingTheMinimum) {
  const float min = 0.1f, max = 1234.567f;
  engine::Rng rng(7), draws(7);
  int fusedWouldDiffer = 0;
  for (int i = 0; i < 256; ++i) {
    float v = draws.Value();
    // Stored through a volatile, the product is rounded on its own whatever the compiler's flags.
    volatile float product = (max - min) * v;
    float separate = min + product;
    float got = rng.Range(min, max);
    EXPECT_EQ(got, separate) << "draw " << i << ": " << std::hexfloat << got << " vs " << separate;
    if (std::fma(max - min, v, min) != separate) ++fusedWouldDiffer;
  }
  // The draws must include values where a fused multiply-add would round differently.
  EXPECT_GT(fusedWouldDiffer, 0);
}

}  // namespace
