// The generated sounds: the same for the same name, distinct between names, short and audible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "main/desktop/GameLoop.h"
#include "main/desktop/GeneratedArt.h"

namespace {

TEST(GeneratedArt, TonesAndLoopsAreStableShortAndAudible) {
  const auto tone = desktop::ToneFor("click", 44100);
  EXPECT_EQ(tone, desktop::ToneFor("click", 44100));
  EXPECT_NE(tone, desktop::ToneFor("coin", 44100));
  // Between a tenth and three tenths of a second: 4410 to 13230 samples.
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
  // Half a second, or 22050 samples, a beat: 176400 in all.
  EXPECT_EQ(loop.size(), 44100u / 2 * 8);  // eight beats at 120 a minute
  EXPECT_GT(peak(loop), 0.05f);
  EXPECT_LE(peak(loop), 1.0f);
}

TEST(FrameStats, MeanAndNinetyNinthPercentile) {
  desktop::FrameStats none;
  // No frames must read as zeros, not as a division by zero.
  EXPECT_EQ(none.Line(), "mean 0.00 p99 0.00");
  desktop::FrameStats stats;
  for (int i = 1; i <= 100; ++i) stats.Add(i);
  // The sum 5050 over 100 frames gives 50.50. The percentile is the value at index 99 in sorted
  // order, counted from zero, hence 100 and not 99.
  EXPECT_EQ(stats.Line(), "mean 50.50 p99 100.00");
}

}  // namespace
