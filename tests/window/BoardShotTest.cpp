// The road-grid board as the scripted player's window drew it: the shot (VEXLO_BOARD_SHOT) is not
// blank, and each car shows its lit colour where the player's lines (VEXLO_BOARD_LINES) put it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "main/desktop/Png.h"

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct ShotCar {
  int id = 0, x = 0, y = 0;
  Rgb lit;
};

struct ShotLines {
  int width = 0, height = 0;
  Rgb clear;
  std::vector<ShotCar> cars;
  int covered = 0;
};

ShotLines ReadLines(const std::string& file) {
  ShotLines out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string shot, kind;
    if (!(words >> shot >> kind) || shot != "shot") continue;
    if (kind == "screen") words >> out.width >> out.height;
    else if (kind == "clear") words >> out.clear.r >> out.clear.g >> out.clear.b;
    else if (kind == "covered") ++out.covered;
    else if (ShotCar car; kind == "car" && words >> car.id >> car.x >> car.y >> car.lit.r >> car.lit.g >> car.lit.b)
      out.cars.push_back(car);
  }
  return out;
}

Rgb At(const desktop::Pixels& p, int x, int y) {
  const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {px[0], px[1], px[2]};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A pixel of the colour within `radius` of the point: the point is computed, the pixel rounded.
bool ShowsAround(const desktop::Pixels& p, int x, int y, Rgb colour, int radius, int tolerance) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < p.width && py < p.height && Near(At(p, px, py), colour, tolerance)) return true;
    }
  return false;
}

TEST(BoardShot, ShowsTheBoardAndEveryCarInItsLitColour) {
  const char* shotFile = std::getenv("VEXLO_BOARD_SHOT");
  const char* linesFile = std::getenv("VEXLO_BOARD_LINES");
  if (!shotFile || !linesFile) GTEST_SKIP() << "run by check-board-shot.sh after the player's shot";
  std::string error;
  const auto shot = desktop::ReadPng(shotFile, error);
  ASSERT_TRUE(shot) << error;
  const ShotLines lines = ReadLines(linesFile);
  ASSERT_EQ(shot->width, lines.width);
  ASSERT_EQ(shot->height, lines.height);

  std::set<int> colours;
  size_t unlike = 0;
  for (int y = 0; y < shot->height; ++y)
    for (int x = 0; x < shot->width; ++x) {
      const Rgb px = At(*shot, x, y);
      colours.insert(px.r << 16 | px.g << 8 | px.b);
      if (!Near(px, lines.clear, 2)) ++unlike;
    }
  EXPECT_GE(colours.size(), 20u);
  EXPECT_GE(unlike * 10, static_cast<size_t>(shot->width) * shot->height * 3) << "most of the shot is the clear colour";

  // The interface may hold a banner over a car or two, never over the whole board.
  ASSERT_GE(lines.cars.size(), 3u) << lines.covered << " cars under the interface";
  for (const ShotCar& car : lines.cars)
    EXPECT_TRUE(ShowsAround(*shot, car.x, car.y, car.lit, 1, 10))
        << "car " << car.id << " at " << car.x << "," << car.y << " wants " << car.lit.r << " " << car.lit.g << " "
        << car.lit.b;
}

}  // namespace
