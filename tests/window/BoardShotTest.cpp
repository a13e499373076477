// The road-grid board as the scripted player's window drew it: the shot (VEXLO_BOARD_SHOT) is not
// blank, each car shows its lit colour where the player's lines (VEXLO_BOARD_LINES) put it, and
// the road reads apart from the ground beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "main/desktop/Png.h"
#include "window/ShotCheck.h"

namespace {
using shotcheck::ShotCar;

struct ShotLines {
  int width = 0, height = 0;
  shotcheck::Rgb clear;
  std::vector<ShotCar> cars;
  std::vector<std::pair<int, int>> road, ground;
  int covered = 0;
};

/// The road and the ground must differ at least this much (RGB distance, 0-255 channels).
constexpr double kRoadGroundMargin = 60;
constexpr size_t kMinCells = 10;

/// The mean colour of the shot's pixels at the points.
std::array<double, 3> Mean(const desktop::Pixels& shot, const std::vector<std::pair<int, int>>& points) {
  std::array<double, 3> sum{};
  for (const auto& [x, y] : points) {
    const shotcheck::Rgb c = shotcheck::At(shot, x, y);
    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
  }
  for (double& v : sum) v /= static_cast<double>(std::max<size_t>(points.size(), 1));
  return sum;
}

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
    else if (int x = 0, y = 0; (kind == "road" || kind == "ground") && words >> x >> y)
      (kind == "road" ? out.road : out.ground).emplace_back(x, y);
    else if (ShotCar car; kind == "car" && words >> car.id >> car.x >> car.y >> car.lit.r >> car.lit.g >> car.lit.b)
      out.cars.push_back(car);
  }
  return out;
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
  // The interface may hold a banner over a car or two, never over the whole board.
  ASSERT_GE(lines.cars.size(), 3u) << lines.covered << " cars under the interface";
  shotcheck::ExpectBoardShown(*shot, lines.clear, lines.cars);

  ASSERT_GE(lines.road.size(), kMinCells);
  ASSERT_GE(lines.ground.size(), kMinCells);
  const auto road = Mean(*shot, lines.road), ground = Mean(*shot, lines.ground);
  const double apart = std::hypot(road[0] - ground[0], road[1] - ground[1], road[2] - ground[2]);
  EXPECT_GE(apart, kRoadGroundMargin) << "road " << road[0] << " " << road[1] << " " << road[2] << ", ground " << ground[0]
                                      << " " << ground[1] << " " << ground[2];
}

}  // namespace
