#pragma once
// The rules of a bus-out level as plain functions on plain values: the exit checkpoints' distance
// by screen shape, the camera's framing, the colour seeding, the seats of each car and their totals
// per colour, and the reasons a level cannot be played. The scene and the tools share them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "levels/LevelConfig.h"

namespace Vexlo {

/// Top-edge tiles along the map, one per column: the widest bus-out map has this many columns.
inline constexpr int32_t kBusOutTopEdgeTiles = 13;
/// The passengers-left sign shows three digits and ignores 1000 and more.
inline constexpr int32_t kBusOutMaxSeats = 999;
/// Seats of a size-2 car in the later half of the level's size-2 cars.
inline constexpr int32_t kBusOutLongSeats = 6;

/// Cells between the map's left and right edges and their exit checkpoints on a screen of that
/// width / height: 3 on tall screens (and for a shape that is not a number), else a fitted curve.
int32_t HorizontalExtraCells(float aspect);
/// Cells between the map's bottom edge and its exit checkpoints: 6 from 9:16 on (and for a shape
/// that is not a number), 8 around 9:20, else a fitted line, so taller screens keep them off screen.
int32_t VerticalExtraCells(float aspect);

/// The bus-out camera's framing values.
struct BusOutCameraValues {
  float fieldOfView = 45.0f;
  float lengthRatio = 2.0f;
  engine::Vector3 angleCamera{60.0f, 0.0f, 0.0f};
  engine::Vector3 posOffset;
};
/// Where the bus-out camera stands on a screen of that size: on screens taller than 9:16 by more
/// than 0.02, on the line of sight through the centre of a fixed 13 x 15 area at the distance that
/// shows it whole; otherwise the fixed pose (6.5, 30.2, -9).
engine::Vector3 BusOutCameraPosition(float screenWidth, float screenHeight, const BusOutCameraValues& values);

/// The colours a level may use: rng reseeded with seed, the indexes 0 .. total - 1 shuffled from the
/// end, the first select of them (all when select <= 0 or select >= total); empty for no palette.
std::vector<int32_t> PickLevelColors(engine::Rng& rng, int32_t seed, int32_t total, int32_t select);
/// One car's colour: rng reseeded with seed (the car's 1-based number), one of colors drawn; -1 for none.
int32_t DrawColorIndex(engine::Rng& rng, int32_t seed, std::span<const int32_t> colors);

/// The shared colour picker of the scene: the level's allowed colours on the shared generator.
struct LevelColorManager {
  /// The colour indexes allowed in the current level (5 zeros before the first level).
  static inline std::vector<int32_t> randomColors{0, 0, 0, 0, 0};
  /// randomColors for a level (seed: the bus-out level number).
  static void Init(int32_t seed, int32_t total, int32_t select);
  /// A car's colour of randomColors (seed: its 1-based number).
  static int32_t GetRandomColorIndex(int32_t seed);
};

/// The seats of each car in list order: the later half of the size-2 cars (those past half their
/// count, in integer division) get 6, every other car keeps templateSeats.
std::vector<int32_t> BusOutSeats(std::span<const Quazzle::CarConfig> cars, int32_t templateSeats = 4);
/// How many cars of the list are of size 2.
int32_t NumberOfSmallCars(std::span<const Quazzle::CarConfig> cars);

/// The seats of each colour, in the order the colours first appear.
class PassengerTypeData {
 public:
  /// Adds seats to the colour's total, appending the colour when new.
  void Add(int32_t colour, int32_t seats);
  /// The colour's total; 0 when it has none.
  int32_t SeatsOf(int32_t colour) const;
  /// The sum of every colour's total.
  int32_t Total() const;
  /// (colour, seats) in first-appearance order.
  const std::vector<std::pair<int32_t, int32_t>>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<int32_t, int32_t>> entries_;
};

/// The level's cars coloured and seated as the spawner does: for the scripted first level colour =
/// list position, else a draw per car; rng is left as right after the last car's colour.
struct BusOutCarPlan {
  std::vector<int32_t> colours, seats;
  PassengerTypeData totals;
};
BusOutCarPlan PlanBusOutCars(engine::Rng& rng, const Quazzle::LevelConfig& level, int32_t levelNumber,
                             int32_t paletteSize, bool scriptedLevel, int32_t templateSeats = 4);

/// The shipped bus-out level set of that stem ("hard": hard 0 is the scripted first level, "normal").
std::string BusOutLevelSetPath(const std::string& stem);
/// Reads a bus-out level set, each level checked by ValidateBusOutLevel with the palette's size; on
/// any failure nothing, with the first reason (and the level's index) in error.
std::optional<Quazzle::LevelEscapeDatabase> LoadBusOutLevelSet(const std::string& path, int32_t paletteSize,
                                                               std::string& error);

/// The first reason a bus-out level cannot be played with a palette of that many colours: the
/// road-grid reasons, then no palette, no car, a bulldozer, pedestrians or traffic lights, a width
/// above the top-edge tiles, more than 999 seats; nothing when it can.
std::optional<std::string> ValidateBusOutLevel(const Quazzle::LevelConfig& level, int32_t paletteSize);

}  // namespace Vexlo
