// The move bar over a main car: its band and colour by the share of moves left, and the panel's
// count of main cars left.
#include <gtest/gtest.h>

#include "swipeboard/CountDownBus.h"

namespace countdownbustest {

using Vexlo::CountDownBus;
using Band = CountDownBus::ProgressColor;

TEST(CountDownBusTest, TheShareOfMovesLeftChoosesBandAndColour) {
  struct Case {
    int32_t left, moves;
    Band band;
    engine::Color32 colour;
    const char* what;
  };
  const Case cases[] = {
      {10, 10, Band::Green, CountDownBus::ColorGreen, "a full bar is green"},
      {5, 10, Band::Yellow, {255, 200, 11, 255}, "half is three quarters from orange to yellow"},
      {3, 10, Band::Red, {255, 90, 32, 255}, "three tenths is nine tenths from red to orange"},
      {0, 10, Band::Red, CountDownBus::ColorRed, "no moves left"},
      {0, 0, Band::Red, CountDownBus::ColorRed, "a level without moves: an empty red bar"},
  };
  for (const Case& c : cases) {
    const CountDownBus::Look look = CountDownBus::LookOf(CountDownBus::Share(c.left, c.moves));
    EXPECT_EQ(look.band, c.band) << c.what;
    EXPECT_EQ(look.colour32, c.colour) << c.what << ": " << int(look.colour32.r) << "," << int(look.colour32.g) << ","
                                       << int(look.colour32.b) << "," << int(look.colour32.a);
  }
  EXPECT_FLOAT_EQ(CountDownBus::Share(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(CountDownBus::Share(12, 10), 1.2f) << "extra moves from a revive are not clamped";
}

}  // namespace countdownbustest
