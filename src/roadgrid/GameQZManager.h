#pragma once
// The manager of the road-grid scene, as far as the game flow starts, replays and wins its levels.
// (The scene's set-up, rules, hint hands and loss paths join it with the road-grid mode.)
#include "core/Singleton.h"
#include "levels/LevelConfig.h"

namespace Vexlo {

class GameQZManager : public SingletonMono<GameQZManager> {
 public:
  enum class State { Playing = 0, Win = 1, Lose = 2 };
  State state = State::Playing;
  /// The road-grid level being played; nullptr when the level sources have none.
  const Quazzle::LevelConfig* currentLevel = nullptr;

  /// Registers the scene root as the switcher's road-grid scene.
  void OnEnable() override;
  void OnDisable() override;
  /// Takes the current road-grid level from the level sources and sets the game up.
  virtual void PlayCurrentLevel();
  /// Resets the manager and builds the same level again.
  void ReplayGame();
  void ChangeStateIsLose() { state = State::Lose; }
  /// The road-grid win, once per level: books it with the game controller and reports it.
  void FinishLevel();
};

}  // namespace Vexlo
