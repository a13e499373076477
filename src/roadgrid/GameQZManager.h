#pragma once
// The manager of the road-grid scene: loads the current level into the level builder, sets the
// move budget and the HUD, opens the step tutorial or first-time dialog that is due, answers the
// cars on each tap, declares the win, runs the pedestrian-hit loss, the red-light penalty and the
// revives. One per loaded road-grid scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "levels/LevelConfig.h"
#include "roadgrid/CameraQZController.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/TutorialCore.h"

namespace Quazzle {
class CarObject;
}  // namespace Quazzle

namespace Vexlo {

/// A level's move budget: the moves left and whether the level counts them.
struct GameQZRule {
  enum class Rule : int32_t { Classic = 0, Moves = 1 };
  /// Moves left; a red light may take it below 0.
  int32_t MoveLeft = 0;
  Rule RuleGame = Rule::Classic;

  /// MoveLeft = move; Moves when move > 0, else Classic.
  void SetMove(int32_t move);
  /// Under Moves only: MoveLeft -= amount, and onLose (when given) once it is 0 or less.
  void ReduceMove(const std::function<void()>& onLose, int32_t amount);
  /// MoveLeft += moves; the rule stays.
  void AddMoves(int32_t moves) { MoveLeft += moves; }
  /// The level counts moves and none is left.
  bool IsLose() const { return RuleGame == Rule::Moves && MoveLeft <= 0; }
};

class GameQZManager : public SingletonScene<GameQZManager> {
 public:
  enum class GameState : int32_t { Playing = 0, Win = 1, Lose = 2 };
  /// HUD fades: in and out around a level, and out when leaving for home, seconds.
  static constexpr float kHudFade = 0.25f, kBackHomeFade = 0.5f;
  /// Seconds the HUD buttons stay locked after a pedestrian-hit loss.
  static constexpr float kHitHumanButtonLock = 2.0f;
  /// League points of a road-grid win.
  static constexpr int32_t kWinRankPoints = 10;
  /// A red light passed costs this many moves.
  static constexpr int32_t kRedLightPenalty = 2;
  /// Classic level indexes below this run a step tutorial.
  static constexpr int32_t kStepTutorialLevels = 2;

  /// The scene's level builder and camera controller.
  engine::Ref<Quazzle::CustomLevelController> levelController;
  engine::Ref<Quazzle::CameraQZController> cameraControl;
  /// False while a level builds, until CheckTutorial ran: cars refuse taps.
  bool ReadyToMove = true;
  /// A car hit a pedestrian on its route; a boss one-hit crash is pending.
  bool detectCarHitHuman = false, detectCarHitCarForOneHit = false;
  /// The road-grid level being played; nullptr when the level sources have none.
  const Quazzle::LevelConfig* currentLevel = nullptr;

  ~GameQZManager() override;

  /// The scene's level builder, or null.
  Quazzle::CustomLevelController* GetLevelController() const { return levelController.Get(); }
  /// The level builder's grid, or null.
  Quazzle::GridSystem* GetGridSystem() const;
  /// The scene's camera controller, or null.
  Quazzle::CameraQZController* CameraControl() const { return cameraControl.Get(); }
  /// The level's move rule; one record for the manager's life.
  GameQZRule& RuleGame() { return rule_; }
  const GameQZRule& RuleGame() const { return rule_; }
  /// Playing, Win or Lose.
  GameState GetGameState() const { return state_; }
  /// The step tutorial running, or null.
  Quazzle::TutorialCore* Tutorial() const { return tutorial_.get(); }

  /// Registers the scene root as the switcher's road-grid scene.
  void OnEnable() override;
  /// Clears that registration.
  void OnDisable() override;
  /// The scene's first frame: the current level, when the scene switcher brought the game here.
  void Start() override;
  /// Exit flag and detect flags cleared, HUD laid out and shown, taps on, Reset, SetupUI, camera fit,
  /// the HUD's home action and hint and skip check.
  virtual void SetupGame();
  /// Back to Playing: stop-checking-lose cleared, bump lock off, tutorial hand hidden.
  virtual void Reset();
  /// Takes the current level from the level sources, marks its start, starts its build and sets the game up.
  virtual void PlayCurrentLevel();
  /// The level builder's report that the level is built: tutorial or dialog, HUD fade-in, touches on.
  virtual void ListenGenLevelSuccess();
  /// A car asks for the bus station: nothing on the road grid.
  virtual void ListenCarRequestJoinBusStation(Quazzle::CarObject* car);

  /// The level is in play: neither won nor lost.
  bool IsPlaying() const { return state_ == GameState::Playing; }
  void SetGameState(GameState state) { state_ = state; }
  /// State Lose; every loss the game controller hears of comes through here.
  void ChangeStateIsLose() { state_ = GameState::Lose; }
  /// The level's one budget draw: hint hands back, budget (a classic level keeps the one in the
  /// profile), boss limits or the classic HUD group, then the rule.
  void SetupUI();
  /// Opens the step tutorial or the first first-time dialog due; true when one opened. ReadyToMove after.
  bool CheckTutorial();
  /// True once every car is gone while playing: the countdown stops, the hand hides and the HUD fades out.
  bool CheckWinLose(float delayTime);
  /// Every car has left the grid.
  bool CheckAllCarMove() const;
  /// A car left the board: the running step tutorial hears its step id and the level-1 banner hides.
  void CheckDoneTask(const std::string& taskId);
  /// The road-grid win, once per level, in the win's order; ends with the level flow's win dialog.
  void FinishLevel();
  /// The pedestrian-hit loss: state Lose and LoseForHitHuman; nothing once the level is won.
  void CheckLose();
  /// Resets the manager, draws the budget again and rebuilds the same level.
  void ReplayGame();
  /// Revive after a pedestrian hit: the hitting cars and the hit pedestrians put back, or removed.
  void ReviveHitHuman();
  /// Revive after a boss one-hit crash: the crashed pair put back.
  void ReviveHitCar();
  /// The car a bought hint points at; null while no car can leave.
  virtual engine::GameObject* FindCarToHint();
  /// Puts a free hint hand over the car, tagged with its id.
  virtual void HintToCar(engine::GameObject* car);
  /// The hint hand on this car goes back to the pool.
  void CheckHideHint(const Quazzle::CarObject* car);
  /// The first tap of a boss level starts its countdown.
  void ListenStartMoveCar();
  /// A red light passed: 2 moves under Moves, the out-of-moves loss when none is left.
  void ApplyRedLightPenalty();
  /// The HUD's move counter: max(0, MoveLeft) when the level counts moves, else -1 ("Free Move").
  void RefreshMoveCounter() const;
  /// The budget drawn at the level's set-up (0: no limit).
  int32_t GetCurrentLevelMoves() const { return levelMoves_; }
  /// The HUD's back-to-home: HUD out, banner hidden, the road-grid scene left.
  void OnBackFromGP();

 private:
  /// The loss with HitHuman: cars, pedestrians and countdown stopped, HUD buttons locked for 2 s.
  engine::Routine LoseForHitHuman();
  /// Shows the first first-time dialog due for the level built, its flag set and saved first;
  /// true when a dialog is up.
  bool OpenFirstTimeDialog();

  GameQZRule rule_;
  GameState state_ = GameState::Playing;
  int32_t levelMoves_ = 0;
  std::unique_ptr<Quazzle::TutorialCore> tutorial_;
};

}  // namespace Vexlo
