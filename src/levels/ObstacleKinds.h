#pragma once
// The kinds of obstacle a road board knows and the rule of each: routes and cars read the rule,
// never the obstacle's type, so a new kind is one more row (its look is the scene's business).
#include <cstdint>
#include <vector>

namespace Quazzle {

/// What meeting an obstacle of a kind means to a route.
struct ObstacleRule {
  /// An ordinary route ends on its cell (PathResult::HitBoulder) and the car bumps it.
  bool Blocks = false;
  /// A bulldozer's route passes it and takes it off the board.
  bool Bulldozable = false;
  /// A route leaving the map ends on it.
  bool ExitCheckPoint = false;
};

/// A row of ObstacleKinds; kNoObstacle for none.
using ObstacleKind = int32_t;
inline constexpr ObstacleKind kNoObstacle = -1;

/// The table of obstacle kinds, a plain value: the shipped kinds first, further rows by Add.
class ObstacleKinds {
 public:
  static constexpr ObstacleKind kBoulder = 0, kExitCheckPoint = 1;
  /// The shipped kinds: boulders and exit checkpoints.
  ObstacleKinds();
  /// Appends a kind; its id is its row.
  ObstacleKind Add(ObstacleRule rule);
  /// The kind's rule; a rule that does nothing for kNoObstacle or an unknown id.
  const ObstacleRule& Rule(ObstacleKind kind) const;

 private:
  std::vector<ObstacleRule> rules_;
};

}  // namespace Quazzle
