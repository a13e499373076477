// The generated looks and sounds: the same for the same name, distinct between names, and shaped
// so the widget's own colour shows at a sprite's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "main/desktop/GameLoop.h"
#include "main/desktop/GeneratedArt.h"

namespace {

TEST(GeneratedArt, SpritesAreStableWhiteInTheMiddleAndDifferByName) {
  const desktop::Pixels a = desktop::SpriteTexture("coin"), again = desktop::SpriteTexture("coin");
  const desktop::Pixels b = desktop::SpriteTexture("btn_green");
  EXPECT_EQ(a.rgba, again.rgba);
  EXPECT_NE(a.rgba, b.rgba);
  ASSERT_EQ(a.width, desktop::kSpriteTexels);
  const auto px = [&](const desktop::Pixels& p, int x, int y) { return &p.rgba[(y * p.width + x) * 4]; };
  const uint8_t* centre = px(a, 32, 32);
  EXPECT_EQ(std::vector<uint8_t>(centre, centre + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(px(a, 0, 0)[3], 0);     // the rounded corner is clear
  EXPECT_EQ(px(a, 32, 1)[3], 255);  // the rim is opaque, in the name's hue
  EXPECT_FALSE(px(a, 32, 1)[0] == 255 && px(a, 32, 1)[1] == 255 && px(a, 32, 1)[2] == 255);
}

TEST(GeneratedArt, TonesAndLoopsAreStableShortAndAudible) {
  const auto tone = desktop::ToneFor("click", 44100);
  EXPECT_EQ(tone, desktop::ToneFor("click", 44100));
  EXPECT_NE(tone, desktop::ToneFor("coin", 44100));
  EXPECT_GE(tone.size(), 44100u / 10);
  EXPECT_LE(tone.size(), 44100u * 3 / 10);
  const auto peak = [](const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    return m;
  };
  EXPECT_GT(peak(tone), 0.1f);
  EXPECT_LE(peak(tone), 1.0f);
  const auto loop = desktop::MusicLoopFor("GameMusic", 44100);
  EXPECT_EQ(loop.size(), 44100u / 2 * 8);  // eight beats at 120 a minute
  EXPECT_GT(peak(loop), 0.05f);
  EXPECT_LE(peak(loop), 1.0f);
}

TEST(FrameStats, MeanAndNinetyNinthPercentile) {
  desktop::FrameStats none;
  EXPECT_EQ(none.Line(), "mean 0.00 p99 0.00");
  desktop::FrameStats stats;
  for (int i = 1; i <= 100; ++i) stats.Add(i);
  EXPECT_EQ(stats.Line(), "mean 50.50 p99 100.00");
}

}  // namespace
