#pragma once
// The manager of the road-grid scene, as far as the game flow starts, replays and wins its levels.
#include <cstdint>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "levels/LevelConfig.h"
#include "roadgrid/CameraQZController.h"
#include "roadgrid/LevelController.h"

namespace Vexlo {

/// The rule of a road-grid level in play: the moves left of its budget.
struct GameQZRule {
  int32_t MoveLeft = 0;
};

class GameQZManager : public SingletonScene<GameQZManager> {
 public:
  enum class State { Playing = 0, Win = 1, Lose = 2 };
  State state = State::Playing;
  GameQZRule ruleGame;
  /// A car hit a pedestrian; a car-on-car hit is being resolved.
  bool detectCarHitHuman = false, detectCarHitCarForOneHit = false;
  /// The road-grid level being played; nullptr when the level sources have none.
  const Quazzle::LevelConfig* currentLevel = nullptr;
  /// The scene's level builder and camera controller.
  engine::Ref<Quazzle::LevelController> levelController;
  engine::Ref<Quazzle::CameraQZController> cameraControl;

  Quazzle::LevelController* GetLevelController() const { return levelController.Get(); }
  Quazzle::CameraQZController* CameraControl() const { return cameraControl.Get(); }

  /// Registers the scene root as the switcher's road-grid scene.
  void OnEnable() override;
  void OnDisable() override;
  /// Takes the current road-grid level from the level sources and sets the game up.
  virtual void PlayCurrentLevel();
  /// Resets the manager and builds the same level again.
  void ReplayGame();
  void ChangeStateIsLose() { state = State::Lose; }
  /// The move budget of the current level (0: no limit), drawn once when the level is set up, so
  /// the HUD, the rule and the loss check all read one value; a replay keeps it.
  int32_t GetCurrentLevelMoves() const { return levelMoves_; }
  /// The road-grid win, once per level: books it with the game controller, reports it, then the level flow's win.
  void FinishLevel();
  /// The car a bought hint points at; nullptr while the board has no car that can leave.
  virtual engine::GameObject* FindCarToHint() { return nullptr; }
  /// Puts a hint marker of the HUD over the car, tagged with its name.
  virtual void HintToCar(engine::GameObject* car);

 private:
  int32_t levelMoves_ = 0;
  bool replaying_ = false;
};

}  // namespace Vexlo
