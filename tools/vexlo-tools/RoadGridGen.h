#pragma once
// Proposes road-grid levels from a seed. A level is built backwards: each new car must be able to
// leave before every car already placed, so the placing order reversed always wins; a new car
// standing on the routes of placed cars makes them wait for it, which builds the chains. A
// bulldozer drops boulders on its own route where placed cars need to pass, so they wait for it.
// Pedestrians and traffic lights go where routes cross. The caller still validates and solves.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Random.h"
#include "levels/LevelConfig.h"

namespace tools {

/// What one generated level should look like.
struct RoadGridParams {
  int32_t Width = 6, Height = 8;
  /// Cars wanted; fewer when the board has no room.
  int32_t Cars = 6;
  /// The longest chain of cars waiting on each other that is wanted.
  int32_t Depth = 2;
  /// Roads of the layout on each axis, and how many of them have two lanes.
  int32_t VerticalRoads = 2, HorizontalRoads = 2, TwoLaneRoads = 0;
  /// Percent of 3-cell cars, of one-turn routes and of two-turn routes.
  int32_t LongCarPercent = 20, TurnPercent = 20, UTurnPercent = 0;
  int32_t Pedestrians = 0, Lights = 0, Bulldozers = 0;
  /// Percent chance that a road is cut short at a junction.
  int32_t CutPercent = 0;
};

/// The parameters of level `index` of a set of `count` levels ("main" or "boss"); difficulty rises with the index.
RoadGridParams RoadGridParamsFor(const std::string& set, int32_t index, int32_t count);

/// A candidate level, or nothing when this draw found no board that fits.
std::optional<Quazzle::LevelConfig> GenerateRoadGridLevel(const RoadGridParams& params, engine::Rng& rng);

}  // namespace tools
