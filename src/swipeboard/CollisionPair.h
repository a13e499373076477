#pragma once
// The record of the swipe board's pedestrian hits that a variant controller keeps: each hit car with
// the pedestrian it hit, readable from either side.
#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace Vexlo {

class CollisionPair {
 public:
  /// Records the car and the pedestrian as a pair, both ways.
  void AddPair(engine::GameObject* car, engine::GameObject* human);
  /// Forgets every pair.
  void Clear() { pairs_.clear(); }
  /// The object paired with this car or pedestrian, or null.
  engine::GameObject* Partner(const engine::GameObject* object) const;
  /// The number of pairs recorded.
  size_t Count() const { return pairs_.size(); }

 private:
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>>> pairs_;
};

}  // namespace Vexlo
