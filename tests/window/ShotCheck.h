#pragma once
// What a board's screenshot must show, shared by the window's board tests: a varied picture, not
// one flat colour, and each car's lit colour at its screen point.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "main/desktop/DrawList.h"
#include "main/desktop/GeneratedArt.h"
#include "support/TempDir.h"

namespace shotcheck {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

/// A car as the shot must show it: a point on its body in screen pixels (from the bottom-left) and
/// the lit colour drawn there, 0-255.
struct ShotCar {
  int id = 0, x = 0, y = 0;
  Rgb lit;
  /// What the point is on, for the failure message: a car, a slot, a passenger.
  const char* kind = "car";
  /// How far from the point, in pixels, the colour may show.
  int radius = 1;
};

/// The pixel at (x, y), rows counted from the bottom as the shot stores them.
Rgb At(const desktop::Pixels& p, int x, int y);
/// Every channel within `tolerance`.
bool Near(Rgb a, Rgb b, int tolerance);
/// 0-255 channels of a colour in [0, 1].
Rgb Bytes(float r, float g, float b);

/// Checks the shot in the current test: at least 20 distinct colours, no colour on more than 70 %
/// of the pixels (colours within 2 of `clear` counting as one), and each point's lit colour within
/// its radius.
void ExpectBoardShown(const desktop::Pixels& shot, std::optional<Rgb> clear, const std::vector<ShotCar>& cars);

/// What of the interface is drawn over the screen point: the first item at least 5 % opaque there,
/// by its name (or "an untextured item"); nothing when the point is in view.
std::optional<std::string> CoveredBy(const desktop::UiList& ui, engine::Vector2 p);

/// The point lies in the triangle (either winding), or in the rectangle.
bool InTriangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
bool InRect(const engine::Rect& r, engine::Vector2 p);

/// Runs the game as `vexlo --screen WxH --script FILE [--clock T]` on the data folder, without a
/// window, through the script's lines before its first screenshot; false (a test failure) when the
/// script cannot be read or takes no screenshot.
bool PlayUntilTheShot(const std::string& scriptFile, int width, int height, const std::string& dataDir,
                      const std::string& clock = {});

/// A test of a shot the game's window took, run by its shell script: the game ran the script
/// <prefix>_SCRIPT on the data folder <prefix>_DATA at the clock <prefix>_CLOCK and wrote the PNG
/// <prefix>_SHOT. Before the test the shot is read and the script replayed up to it without a
/// window on a copy of the folder (the test is skipped when the variables are unset); the game's
/// world ends with the test.
class ReplayedShot : public ::testing::Test {
 protected:
  /// `runBy` names the shell script, for the skip message.
  ReplayedShot(std::string prefix, std::string runBy) : prefix_(std::move(prefix)), runBy_(std::move(runBy)) {}
  void SetUp() override;
  void TearDown() override;

  desktop::Pixels shot_;

 private:
  std::string prefix_, runBy_;
  testsupport::TempDir data_;
};

}  // namespace shotcheck
