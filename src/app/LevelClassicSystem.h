#pragma once
// The level sources: which level a mode plays at a level index. The settings asset
// (assets/GameAssets/LevelClassicSystem.json) names the level sets by path (relative to the asset
// root, or absolute); each set is read and validated on first use, and an unreadable or invalid
// set reads as empty. Road grid: the tutorial set, then the main set repeating (the downloaded
// package replaces the main set), and the boss set repeating. Swipe board: after four generated
// levels the built-in hand-made database, then the "NewLevelSystem" sequence over the hand-made
// databases of _listLevelSequence, or nothing (the caller generates the level).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "levels/LevelConfig.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class LevelClassicSystem : public SingletonScriptObject<LevelClassicSystem> {
 public:
  /// Swipe-board levels 0 to 3 are generated, never taken from a database.
  static constexpr int32_t kFirstManualLevel = 4;

  /// Paths of the built-in hand-made swipe-board database and of the sequence's databases.
  std::string _levelManualFixed;
  std::vector<std::string> _listLevelSequence;
  /// Road-grid sets indexed like the sequence; no level choice reads them.
  std::vector<std::string> _listQZLevelSequence;
  /// Paths of the main, boss and tutorial road-grid sets.
  std::string _levelEscapeDatabase;
  std::string _levelEscapeBossDatabase;
  std::string _levelClassicTutorial;
  /// The sequence comes from the asset named _levelSystemSo instead of the remote rule.
  bool _isTesting = false;
  std::string _levelSystemSo;

  /// Reads "LevelCollection", logs it, and asks the level package to download when it is enabled
  /// with a safe address. Runs when the asset is loaded and again from the boot.
  void Init();
  /// Makes set the main road-grid set for the rest of the run.
  void AssignLevelData(Quazzle::LevelEscapeDatabase set);
  /// Classic road-grid level (from 0): the tutorial level, else the main set's level wrapped; null when the set is empty.
  const Quazzle::LevelConfig* GetLevelEscape(int32_t level);
  /// Boss level (from 0) of the boss set, wrapped (non-negative modulo); null for an empty set.
  const Quazzle::LevelConfig* GetLevelEscapeBoss(int32_t level);
  /// Classic swipe-board level (from 0), or null when the caller must design or generate it.
  const Dravolin::Level* GetLevel(int32_t level);

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LevelClassicSystem, _levelManualFixed, _listLevelSequence,
                                              _listQZLevelSequence, _levelEscapeDatabase, _levelEscapeBossDatabase,
                                              _levelClassicTutorial, _isTesting, _levelSystemSo)

 private:
  /// Reads the sets on first use.
  void EnsureLoaded();
  /// The sequence to follow, already range-checked against the hand-made databases.
  std::vector<int32_t> Sequence() const;

  bool loaded_ = false;
  Quazzle::LevelEscapeDatabase main_, boss_, tutorial_;
  Dravolin::LevelManualDatabase manualFixed_;
  std::vector<Dravolin::LevelManualDatabase> sequence_;
};

/// The road-grid mode's view of the level sources.
class GameQZData {
 public:
  /// The profile's CurrentLevelBoss in Boss mode, else CurrentlevelClassic (both from 0).
  static int32_t GetCurLevel();
  /// The boss level in Boss mode, else the classic level, of GetCurLevel; null when none.
  static const Quazzle::LevelConfig* GetLevelConfig();
  /// The move budget of a level (0: no limit), drawn from the shared generator.
  static int32_t GetNumMoves(const Quazzle::LevelConfig& levelConfig);
  /// The same with the generator given.
  static int32_t GetNumMoves(const Quazzle::LevelConfig& levelConfig, engine::Rng& rng);
};

}  // namespace Vexlo
