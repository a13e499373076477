#pragma once
// The manager of the bus-out scene, as far as the boot lands in it and the game flow replays and
// wins its levels: the scene root's registration, the level set-up with the HUD, the reset and
// the win.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "busout/BusOutLevelController.h"
#include "core/Singleton.h"
#include "levels/LevelConfig.h"
#include "roadgrid/CarSkins.h"
#include "roadgrid/GameQZManager.h"

namespace Quazzle {
class CarObject;
}  // namespace Quazzle

namespace Vexlo {

class BOCarObject;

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
  /// A tap of this level ended in a bump; a win after one sends no "finish_levelnohit".
  bool isLeveBumCar = false;
  /// The level being played (empty when no set has a level for the counter).
  Quazzle::LevelConfig _levelConfig;
  /// The hard and the normal levels; hard 0 is the scripted first level.
  Quazzle::LevelEscapeDatabase _levelHardConfig, _levelNormalConfig;
  /// Cleared by the level build; the bus-out car has checks of its own, so nothing reads it here.
  bool ReadyToMove = true;
  /// The station is jammed and the lose flow runs.
  bool IsLoseGame = false;
  /// The scene's level builder.
  engine::Ref<BusOutLevelController> _levelController;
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
  /// The win, once per level: state Win, hint markers back, analytics and tasks, the counter + 1,
  /// then the level flow's win dialog.
  void FinishLevel();

 private:
  /// Exit flag cleared, HUD laid out for the mode without hint and skip, Reset, HUD faded in.
  void SetupGame();
  /// The game controller's stop-checking-lose flag, the spawner's bump lock and the bump flag
  /// cleared, state Playing.
  void Reset();

  GameState state_ = GameState::Playing;
  GameQZRule rule_;
};

}  // namespace Vexlo
