#pragma once
// The manager of the bus-out scene: which level of the two sets a counter plays and its build, the
// HUD and the station at each level start, the tap gate and the scripted first level, the win, the
// jam, the revive, the replay and the way home.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "busout/BusOutLevelController.h"
#include "busout/BusOutModel.h"
#include "busout/CameraBusOutController.h"
#include "busout/Tutorial_BusOut_Level1.h"
#include "core/Singleton.h"
#include "levels/LevelConfig.h"
#include "roadgrid/CarSkins.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/TutorialCore.h"

namespace Quazzle {
class CarObject;
}  // namespace Quazzle

namespace Vexlo {

class BOCarObject;
class BusSlot;
class BusStationController;

/// The set a bus-out level is taken from.
enum class BusOutSet { Hard, Normal };

/// One level of the hard or the normal set.
struct BusOutLevelPick {
  BusOutSet set = BusOutSet::Hard;
  int32_t index = 0;
  bool operator==(const BusOutLevelPick&) const = default;
};

class GameBusOutManager : public SingletonScene<GameBusOutManager> {
 public:
  /// The layers the scripted first level's highlight camera draws.
  static constexpr const char* CAR_BUS_OUT_LAYER_TUTORIAL = "BusOutCarTutorial";
  static constexpr const char* PASSENGER_BUS_OUT_LAYER_TUTORIAL = "BusOutPassengerTutorial";
  /// The shipped level sets, under the asset root.
  static constexpr const char* kHardSetPath = "Levels/BusOut/hard.json";
  static constexpr const char* kNormalSetPath = "Levels/BusOut/normal.json";
  using GameState = GameQZManager::GameState;
  /// Seconds of the HUD fade-in at a level set-up.
  static constexpr float kHudFadeIn = 0.5f;
  /// Shown level numbers whose win sends "finish_bo_level_" + the number.
  static constexpr int kLevelToTrack[] = {5, 10, 30, 50};

  /// Seconds of the HUD fade-in once an ordinary level is built.
  static constexpr float kHudFadeInBuilt = 0.25f;

  /// The current level is being played again; set by a replay, cleared by the win.
  bool IsReplaying = false;
  /// The level being played (empty when no set has a level for the counter).
  Quazzle::LevelConfig _levelConfig;
  /// The hard and the normal levels; hard 0 is the scripted first level.
  Quazzle::LevelEscapeDatabase _levelHardConfig, _levelNormalConfig;
  /// Cleared by the level build; the bus-out car has checks of its own, so nothing reads it here.
  bool ReadyToMove = true;
  /// The station is jammed and the lose flow runs.
  bool IsLoseGame = false;
  /// The scene's level builder and camera.
  engine::Ref<BusOutLevelController> _levelController;
  /// The scene's bus station.
  engine::Ref<BusStationController> _busStation;
  /// A tap of this level ended in a bump; a win after one sends no "finish_levelnohit".
  bool isLeveBumCar = false;
  /// Set by a car in the one-hit mode; not read in this mode.
  bool detectCarHitCarForOneHit = false;
  /// A level is being set up; cleared when the first passenger reaches the head of the queue.
  bool _SetupGameProgress = false;
  /// The scripted first level while it runs.
  std::unique_ptr<Tutorial_BusOut_Level1> _tutorialLevel;
  /// The camera of the scripted level's highlighted layers; shown only while the script runs.
  engine::Ref<engine::GameObject> cameraHighlightPassenger;
  engine::Ref<CameraBusOutController> _cameraBOController;
  /// The bus-out car templates, one per car length.
  std::vector<Quazzle::ListCarSkin::Entry> _carTemplates;

  /// Playing or Win: the jam is carried by IsLoseGame, so Lose never comes here.
  GameState GetGameState() const { return state_; }
  void SetGameState(GameState state) { state_ = state; }
  /// The level is neither won nor being lost.
  bool IsPlaying() const { return state_ == GameState::Playing; }
  /// The move rule: Classic for the manager's life, as the mode has no move limit.
  GameQZRule& RuleGame() { return rule_; }
  const GameQZRule& RuleGame() const { return rule_; }
  /// The scene's level builder, or null.
  BusOutLevelController* GetLevelController() const { return _levelController.Get(); }
  /// The level builder's grid, or null.
  Quazzle::GridSystem* GetGridSystem() const;
  /// The first template of that car length; empty when there is none.
  std::string GetCarTemplateBySize(int32_t length) const;
  /// Plays the current level.
  void Awake() override;
  /// Registers the scene root as the switcher's bus-out scene (never cleared).
  void OnEnable() override;
  /// Shared touches off, then the level of CurrentBusOutLevel is set up.
  void PlayCurrentLevel();
  /// Switches taps off, marks replaying and plays the current level again.
  void ReplayGame();
  /// A tapped car: outside the scripted first level it starts its move; the scripted level's
  /// allowed cars join with it, so until then its taps are ignored.
  void TryMoveCar(Quazzle::CarObject* car);
  /// The bus-out mode's tap on a board object: a car goes through TryMoveCar (it starts on its own
  /// without a manager), unless a car-hit animation plays; a locked parking slot offers its unlock.
  static void TapBoard(engine::GameObject& hit);
  /// The builder's report that the cars are in: the HUD fades in outside the scripted level and
  /// the jam flag is cleared.
  void ListenGenLevelSuccess();
  /// Connected by the spawner to every car's end of its first drive; the slot arrival of a car that
  /// drove straight into the station comes with the station.
  void ListenCarMoveOutOfMap(BOCarObject* car);
  /// The scripted first level is due: no bus-out level won and its tutorial not yet completed.
  static bool IsTutorial();
  /// The level choice's normal levels: n >= 1 and n % 3 == 0 (n the bus-out level counter).
  static constexpr bool IsNormalLevel(int n) { return n >= 1 && n % 3 == 0; }
  /// The level of counter n among hardCount hard and normalCount normal levels: n = 0 hard 0, every
  /// third level normal, the others walking the hard levels after the first; with one hard level
  /// hard 0 again, with no normal level hard levels only, with no hard level none.
  static std::optional<BusOutLevelPick> ChooseLevel(int32_t n, int32_t hardCount, int32_t normalCount);
  /// A level set read from a file, every level checked by validate; an
  /// unreadable file or a set with one bad level gives an empty set, with the reason logged.
  static Quazzle::LevelEscapeDatabase LoadLevelSet(
      const std::string& path, const std::function<std::optional<std::string>(const Quazzle::LevelConfig&)>& validate);
  /// Reads both shipped sets; each replaces the live one only once all its levels passed.
  void LoadLevelSets();
  /// The scene's station, or null.
  BusStationController* BusStation() const;
  /// A level is being set up: taps stay off until the first passenger stands at the head.
  bool SetUpGameProgress() const { return _SetupGameProgress; }
  /// The station is jammed: the level is lost with ParkingSpaceFull.
  void ListenBusStationStuck();
  /// The level's board as the rules see it; null until a level is set up.
  BusOutModel* Model() const { return _model.get(); }
  /// The board of the level just built, from the level record and what the build dealt: the cars'
  /// colours and seats, the slot row, the queue's draws (the scripted level's script too).
  void BuildModel();
  /// The departure's drive without freeing the slot: back along the jump path, else out by the
  /// road; onArrive at its end.
  void ListenCarRequestOutBusStation(BOCarObject* car, std::function<void()> onArrive = nullptr);
  /// Every car has left the grid (and, while still playing, the countdown stops and the HUD fades
  /// out); or, after that, nobody is left to come and a slot is free.
  bool CheckIsLastCarOnMap();
  /// Every car of the level has left the grid.
  bool CheckAllCarMove() const;
  /// Reports a tutorial step while the scripted level runs.
  void CheckDoneTask(const std::string& stepId);
  /// The first passenger at the head of a level's queue: taps on and the HUD's side buttons shown.
  void ListenPassengerFillWaitTargetSuccess();
  /// The station's set-up after a level build.
  void SetUpBusStation();
  /// The seats of every car of the level.
  int32_t GetTotalSeatOnMap() const;
  /// A new script for the scripted first level when it is due and hard 0 has the script's cars;
  /// otherwise none (a mismatch is logged and the level plays free).
  void HandleTutorial();
  /// After a watched revive video: the parked cars released, then the jam cleared, so matching
  /// resumes on the next physics step.
  void Revive();
  /// The station may match passengers: no jam, and no replay still waiting for the station's set-up.
  bool IsMatchingArmed() const { return !IsLoseGame && !_replayAwaitingSetUp; }
  /// The scene's back control: HUD out over 0.5 s, the first-level panel transparent at once, home.
  void OnBackFromGameplayBO();
  /// The win, once per level: state Win, hint markers back, analytics and tasks, the counter + 1,
  /// then the level flow's win dialog.
  void FinishLevel();

 private:
  /// Exit flag cleared, HUD laid out for the mode without hint and skip, Reset, camera set up, HUD faded in.
  void SetupGame();
  /// The game controller's stop-checking-lose flag, the spawner's bump lock and the bump flag
  /// cleared, state Playing.
  void Reset();
  /// The queue's draws as the build dealt them, after the previous run's colour.
  PassengerDraw DealtDraws(int32_t previous) const;

  GameState state_ = GameState::Playing;
  GameQZRule rule_;
  std::unique_ptr<BusOutModel> _model;
  // From a replay's start to the station's set-up, stale slots and pooled passengers must not match.
  bool _replayAwaitingSetUp = false;
};

}  // namespace Vexlo
