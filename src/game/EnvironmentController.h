#pragma once
// The board surroundings, as far as a level start needs them: the board size they are laid around.
// (The props, coins and win panel join it with the board presentation.)
#include <optional>

#include "engine/Component.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class EnvironmentController : public engine::Component {
 public:
  /// The size of the board the surroundings were laid around; nothing before the first level.
  std::optional<Vector2Int> BoardSize;

  /// The surroundings of the main scene, or nullptr.
  static EnvironmentController* Instance() { return instance_.Get(); }
  void Awake() override { instance_ = this; }
  /// Lays the surroundings around the level (clear: drop the previous ones first); nothing without a level.
  void Init(const Dravolin::Level* level, bool clear);
  /// Moves the surroundings to the level's layout with a transition (until the props join: at once).
  void NewLevelTransition(const Dravolin::Level* level) { Init(level, false); }

 private:
  static inline engine::Ref<EnvironmentController> instance_;
};

}  // namespace Vexlo
