/*
 * Keeps obstacle rules in a table where a kind's id is its row number.
 */
#include "levels/ObstacleKinds.h"

#include <cstddef>

namespace Quazzle {

// The row order must match kBoulder = 0 and kExitCheckPoint = 1.
ObstacleKinds::ObstacleKinds()
    : rules_{{.Blocks = true, .Bulldozable = true}, {.ExitCheckPoint = true}} {}

ObstacleKind ObstacleKinds::Add(ObstacleRule rule) {
  rules_.push_back(rule);
  return static_cast<ObstacleKind>(rules_.size() - 1);
}

// The reference points into the table, so a later Add may invalidate it.
const ObstacleRule& ObstacleKinds::Rule(ObstacleKind kind) const {
  static constexpr ObstacleRule kNothing{};
  if (kind < 0 || static_cast<std::size_t>(kind) >= rules_.size()) return kNothing;
  return rules_[static_cast<std::size_t>(kind)];
}

}  // namespace Quazzle
