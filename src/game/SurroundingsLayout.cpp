/*
 * Turns a board size into positions, sizes and trigger boxes by arithmetic alone; the results
 * depend only on the arguments. The board spans x from 0 to X and z from 0 to Y, with its
 * bottom-left corner at the origin. ComputeSurroundingsLayout fills the visible parts and then has
 * PlaceExitTriggers add the invisible ones. The small functions after it answer separate questions
 * about timing, sprites, coin pitch and settings.
 */
#include "game/SurroundingsLayout.h"

#include <algorithm>
#include <cmath>

namespace Vexlo {

namespace {
/// Parking sprite width in units: whole sprites of 2.44 across the board. Double precision, so that
/// X = 12 gives 12 / 2.4 = 5 and not 4.9999998.
float ParkingLotWidth(int32_t x, LayoutKind kind) {
  const double perSprite = x / 2.4;
  // Both forms leave one sprite out and agree from 3 columns up: 10 columns give 4.17, so 3
  // sprites and a width of 7.32.
  const double count = kind == LayoutKind::AtOnce ? std::trunc(perSprite - 1.0) : std::trunc(perSprite) - 1.0;
  return static_cast<float>(count * 2.44);
}

/// The exit roads' triggers, the gate, the scanner and the left road's points for a board of X x Y.
void PlaceExitTriggers(SurroundingsLayout& l, float X, float Y) {
  using L = LeftRoadLayout;
  // Half is 0.8, so each strip covers 0.05 to 1.55 beyond its edge.
  const float gap = L::kStripGap, depth = L::kStripDepth, half = depth / 2 + gap, high = 1.0f;
  const float topWidth = X - L::kTopStripLeft;
  // Centred on its shortened width, so the right end still meets the board's edge: for X = 8 it is
  // 6.8 wide, centred at 4.6, and runs from 1.2 to 8.
  l.topRoadTrigger = {{L::kTopStripLeft + topWidth / 2, high / 2, Y + half}, {topWidth, high, depth}};
  l.rightRoadTrigger = {{X + half, high / 2, Y / 2}, {depth, high, Y}};
  l.bottomRoadTrigger = {{X / 2, high / 2, -half}, {X, high, depth}};
  l.leftRoadTrigger = {{-half, high / 2, Y / 2}, {depth, high, Y}};
  // The boxes span x from -1.5 to 1. A car driving +z leaves the gate at Y + 3.5 and meets the
  // scanner at Y + 4, so the two never overlap.
  constexpr float laneX = -0.25f, laneWidth = 2.5f, across = 0.5f;
  l.gate = {{laneX, high / 2, Y + L::kGateZ}, {laneWidth, high, across}};
  l.scanner = {{laneX, high / 2, Y + L::kScannerZ}, {laneWidth, high, across}};
  // Local to the left road, whose origin sits 0.25 below the board's bottom edge.
  l.leftOutRoadMidPoint = {0, 0, Y + L::kFinishZ + 0.25f};
  // The added 0.25 cancels the road's origin: for Y = 8 the local 16.25 is world z 16.
  l.leftOutRoadEndPoint = {0, 0, Y + L::kEndZ + 0.25f};
}

}  // namespace

SurroundingsLayout ComputeSurroundingsLayout(Vector2Int size, float c, bool escapeMode, LayoutKind kind) {
  const float X = static_cast<float>(size.x), Y = static_cast<float>(size.y);
  SurroundingsLayout l;
  l.topEnvironment = {0, 0, Y + 5};
  l.rightEnvironment = {X + 5, 0, Y};
  l.bottomEnvironment = {X, 0, -5};
  l.leftBorderZ = l.rightBorderZ = Y / 2;
  l.topBorderX = X / 2;
  l.bottomBorderZ = X / 2;
  l.sideBorderLength = Y - c;
  l.topBorderLength = l.bottomBorderLength = X - c;
  l.topRoad = {-0.25f, 0, Y + 0.25f};
  // Halves round to the even number in the default rounding mode: 8 rows give 1.5 and so 2, and 10
  // rows give 2.5 and also 2.
  if (escapeMode && kind == LayoutKind::AtOnce)  // the challenge board exits to the right, half way up
    l.topRoad = {X + 0.5f, 0, static_cast<float>(std::nearbyint((size.y - 5) / 2.0))};
  l.rightRoad = {X + 0.25f, 0, Y + 0.25f};
  l.bottomRoad = {X + 0.25f, 0, -0.25f};
  l.bottomParking = {X + 0.25f, 0, 4.75f};
  l.bottomParkingScale = {X + 0.5f, 1, 5};
  l.middleParking = {-0.25f, 0.01f, 0.73f};
  // The two kinds give different depths: 12 rows make 10.5 in a transition but 3.5 at once, and at
  // once 9 rows or fewer share a fixed 8.5.
  const float middleDepth = kind == LayoutKind::Transition ? Y - 1.5f : (Y > 9 ? Y - 8.5f : 8.5f);
  l.middleParkingScale = {X + 0.5f, 1, middleDepth};
  l.topParking = {-0.25f, 0, Y - 4.75f};
  l.topParkingScale = {X + 0.5f, 1, 5};
  // Slightly above the middle parking's 0.01, so the two surfaces do not share a plane and
  // flicker.
  l.bottomParkingLot = {X / 2, 0.011f, -0.25f};
  l.topParkingLot = {X / 2, 0.011f, Y - 0.3f};
  l.parkingLotSize = {ParkingLotWidth(size.x, kind), 2.4f};
  // Integer division keeps whole repeats: 10 columns give 3.
  if (kind == LayoutKind::Transition) l.tiling = engine::Vector4(static_cast<float>(size.x / 3), 1, 0, 0);
  PlaceExitTriggers(l, X, Y);
  return l;
}

float TransitionDuration(int32_t columns) { return columns < 16 ? 0.5f : 0.75f; }

ParkingLotShow ParkingLotsFor(int32_t rows) {
  if (rows < 9) return ParkingLotShow::None;
  return rows <= 13 ? ParkingLotShow::BottomOnly : ParkingLotShow::Both;
}

float WinCoinPitch(int32_t collected, int32_t total) {
  // Guards the division below.
  if (total <= 0) return 1.25f;
  const float pitch = 0.75f + 0.5f * static_cast<float>(collected) / static_cast<float>(total);
  // 3 of 10 coins give 0.9; the clamp matters only for a count below 0 or above the total.
  return std::clamp(pitch, 0.75f, 1.25f);
}

bool EnvironmentControllerSettings::IsValid() const {
  auto distinct = [](const LayoutPoint& a, const LayoutPoint& b) { return a != b; };
  // The range tests are written so that a NaN fails them. A road whose start equals its end would
  // have no direction, so each pair must differ, compared exactly.
  return (gameMode == 0 || gameMode == 1) && cornerOffsetScale >= 0.0f && cornerOffsetScale < 3.0f &&
         homeCamera.fieldOfView >= 1.0f && homeCamera.fieldOfView <= 179.0f && homeCamera.farClipPlane > 0.0f &&
         distinct(leftOutRoadStartPoint, leftOutRoadEndPoint) && distinct(bottomRoadStartPoint, bottomRoadEndPoint) &&
         distinct(rightRoadStartPoint, rightRoadEndPoint) && distinct(topRoadStartPoint, topRoadEndPoint);
}

}  // namespace Vexlo
