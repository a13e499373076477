#pragma once
// The board surroundings as plain numbers: where blocks, borders, ring roads, parking areas and
// parking sprites go for a board of X columns and Y rows, how long the transition to it takes, which
// parking sprites show, and the rising pitch of the win coins. No scene: the component applies it.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/Json.h"
#include "engine/Math.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// At once at a level start, or the tween of the next-level transition (a few values differ).
enum class LayoutKind { AtOnce, Transition };

/// An invisible box of the surroundings in world space.
struct TriggerBox {
  engine::Vector3 center, size;
};

/// Every value the surroundings take for one board; borders set only the coordinates listed.
struct SurroundingsLayout {
  engine::Vector3 topEnvironment, rightEnvironment, bottomEnvironment;
  /// Left and right borders: local z; top border: local x; bottom border: local z (its own axes).
  float leftBorderZ = 0, topBorderX = 0, rightBorderZ = 0, bottomBorderZ = 0;
  /// Local x scale of each border: its length less the corner offset.
  float sideBorderLength = 0, topBorderLength = 0, bottomBorderLength = 0;
  engine::Vector3 topRoad, rightRoad, bottomRoad;
  engine::Vector3 bottomParking, middleParking, topParking;
  engine::Vector3 bottomParkingScale, middleParkingScale, topParkingScale;
  engine::Vector3 bottomParkingLot, topParkingLot;
  /// Tiled size of both parking sprites.
  engine::Vector2 parkingLotSize;
  /// The pattern's "_Tiling" (the transition sets it, a start leaves it).
  std::optional<engine::Vector4> tiling;
  /// Each ring road's "Road" trigger over the strip beyond its edge of the board.
  TriggerBox topRoadTrigger, rightRoadTrigger, bottomRoadTrigger, leftRoadTrigger;
  /// The gate and, after it, the scanner across the left road beyond the top-left corner.
  TriggerBox gate, scanner;
  /// The left road's finish point beyond the scanner and its far end, local to the left road.
  engine::Vector3 leftOutRoadMidPoint, leftOutRoadEndPoint;
};

/// The layout of a board of size (columns, rows); cornerOffset is subtracted from each border's length.
SurroundingsLayout ComputeSurroundingsLayout(Vector2Int size, float cornerOffset, bool escapeMode,
                                             LayoutKind kind);
/// The left road runs +z from the bottom-left corner up past the top-left one: every chain ends
/// there driving forward. Its local origin lies at the corner (world (-0.25, 0, -0.25)).
struct LeftRoadLayout {
  /// A road strip starts this far beyond its edge, so a car resting on the edge cells is not on it.
  static constexpr float kStripGap = 0.05f;
  /// Depth of a road strip.
  static constexpr float kStripDepth = 1.5f;
  /// The top strip starts right of the left road's cars: 2 wide, they come up from the bottom-left
  /// turn at x = 0.125 toward the lane at x = -0.25, so their right side stays below x = 1.125.
  static constexpr float kTopStripLeft = 1.2f;
  /// Above the top edge: the gate, the scanner and the finish point, clear of the cars turning
  /// onto the top road from its first column.
  static constexpr float kGateZ = 3.25f, kScannerZ = 4.25f, kFinishZ = 6.0f, kEndZ = 8.0f;
};

/// Seconds of the next-level transition: 0.5 below 16 columns, else 0.75.
float TransitionDuration(int32_t columns);

/// Which parking sprites a board of that many rows shows.
enum class ParkingLotShow { None, BottomOnly, Both };
/// None below 9 rows, the bottom one for 9 to 13, both above 13.
ParkingLotShow ParkingLotsFor(int32_t rows);

/// Pitch of the collected-th of total win coins: 0.75 + 0.5 collected / total, clamped to [0.75, 1.25];
/// 1.25 when total is 0 or less.
float WinCoinPitch(int32_t collected, int32_t total);
/// The win dialog's buttons show once every coin arrived (at once for 0 coins).
inline bool AllWinCoinsArrived(int32_t collected, int32_t total) { return collected >= total; }

/// A ground-plane point of the layout file, as [x, y, z].
using LayoutPoint = std::array<float, 3>;
/// Makes a vector of a layout point.
inline engine::Vector3 ToVector(const LayoutPoint& p) { return {p[0], p[1], p[2]}; }

/// The home camera pose the marker camera takes.
struct HomeCameraPose {
  LayoutPoint position{4.0f, 16.0f, -7.0f};
  LayoutPoint eulerAngles{60.0f, 0.0f, 0.0f};
  /// Degrees, 1 to 179.
  float fieldOfView = 40.0f;
  /// Units, above 0.
  float farClipPlane = 300.0f;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HomeCameraPose, position, eulerAngles, fieldOfView, farClipPlane)
};

/// The fixed values of the surroundings template (assets/GameAssets/EnvironmentControllerSettings.json):
/// the coordinates a layout keeps, the left road and the road points (local to their roads), the home pose.
struct EnvironmentControllerSettings {
  /// EGameMode of the layout (0 Classic, 1 Escapse).
  int32_t gameMode = 0;
  float cornerOffsetScale = 1.0f;
  /// The kept local x of the left, right and bottom borders and the kept local z of the top border.
  float leftBorderX = -0.1f, rightBorderX = 8.1f, bottomBorderX = -0.1f, topBorderZ = 8.1f;
  LayoutPoint leftEnvironment{-5.0f, 0.0f, 0.0f};
  LayoutPoint leftRoad{-0.25f, 0.0f, -0.25f};
  LayoutPoint leftOutRoadStartPoint{0, 0, 0}, leftOutRoadMidPoint{0, 0, 14.25f}, leftOutRoadEndPoint{0, 0, 16.25f};
  LayoutPoint bottomRoadStartPoint{0, 0, 0}, bottomRoadEndPoint{-1, 0, 0};
  LayoutPoint rightRoadStartPoint{0, 0, 0}, rightRoadEndPoint{0, 0, -1};
  LayoutPoint topRoadStartPoint{0, 0, 0}, topRoadEndPoint{1, 0, 0};
  HomeCameraPose homeCamera;
  /// Sound values: a known mode, a corner offset in [0, 3) (border lengths stay positive on the narrowest board), a usable camera pose, distinct road points.
  bool IsValid() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(EnvironmentControllerSettings, gameMode, cornerOffsetScale, leftBorderX,
                                              rightBorderX, bottomBorderX, topBorderZ, leftEnvironment, leftRoad,
                                              leftOutRoadStartPoint, leftOutRoadMidPoint, leftOutRoadEndPoint,
                                              bottomRoadStartPoint, bottomRoadEndPoint, rightRoadStartPoint,
                                              rightRoadEndPoint, topRoadStartPoint, topRoadEndPoint, homeCamera)
};

}  // namespace Vexlo
