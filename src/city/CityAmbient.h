#pragma once
// The city's ambient life around the bought houses: the paths its cars and walkers use, shown per
// house once the house is bought, and the start of the walkers that follow them.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Vexlo {

class HouseContainer;

class HousePathCreatorManager : public engine::Component {
 public:
  /// The houses whose paths show, by id, in the order they were shown.
  std::vector<std::string> _shownHouses;
  /// Shows the house's path objects (its children tagged "HousePath") and remembers the house; a
  /// house shown before is left as it is.
  void ShowHousePath(const HouseContainer* house);
  bool IsPathShown(const std::string& houseId) const;
};

class MapDecorManager : public engine::Component {
 public:
  engine::Ref<HousePathCreatorManager> _housePathCreatorManager;
  /// The walkers started by the last call.
  int _walkersStarted = 0;
  /// Starts one walker per shown house path; a second call restarts them.
  void GenarateCarAndGrannyFollowPath();
};

}  // namespace Vexlo
