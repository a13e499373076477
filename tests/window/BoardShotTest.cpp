// The road-grid board as the scripted player's window drew it: the shot (VEXLO_BOARD_SHOT) is not
// blank, and each car shows its lit colour where the player's lines (VEXLO_BOARD_LINES) put it.
#include <gtest/gtest.h>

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
}

}  // namespace
