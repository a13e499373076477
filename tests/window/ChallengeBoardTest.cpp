// A challenge board as the scripted swipe-board player's window drew it: the shot
// (VEXLO_CHALLENGE_SHOT) is a varied picture and each car the interface leaves in view shows the
// challenge car's lit colour where the player's lines (VEXLO_CHALLENGE_LINES) put it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "main/desktop/Png.h"
#include "window/ShotCheck.h"

namespace {

TEST(ChallengeBoard, ShowsTheBoardAndEveryUncoveredCarInItsLitColour) {
  const char* shotFile = std::getenv("VEXLO_CHALLENGE_SHOT");
  const char* linesFile = std::getenv("VEXLO_CHALLENGE_LINES");
  if (!shotFile || !linesFile) GTEST_SKIP() << "run by check-challenge-board.sh after the player's shot";
  std::string error;
  const auto shot = desktop::ReadPng(shotFile, error);
  ASSERT_TRUE(shot) << error;
  std::vector<shotcheck::ShotCar> cars;
  int covered = 0;
  float hud = -1;
  std::ifstream in(linesFile);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word, kind;
    if (!(words >> word >> kind) || word != "shot") continue;
    if (kind == "covered") ++covered;
    else if (kind == "hud") words >> hud;
    else if (shotcheck::ShotCar car; kind == "car" && words >> car.id >> car.x >> car.y >> car.lit.r >> car.lit.g >> car.lit.b)
      cars.push_back(car);
  }
  // A HUD caught mid-fade shows the board through its buttons.
  EXPECT_EQ(hud, 1.0f) << "the HUD's opacity at the shot";
  // A banner may hold a car or two, never the whole board.
  ASSERT_GE(cars.size(), 3u) << covered << " cars under the interface";
  shotcheck::ExpectBoardShown(*shot, std::nullopt, cars);
}

}  // namespace
