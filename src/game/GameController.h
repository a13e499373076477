#pragma once
// The game controller's run-wide state: the game mode and classic type with their previous values,
// the challenge difficulty, and the mapping of the mode to the profile's level counters.
// (The level start, replay, advance and win bookkeeping join this class with the game flow.)
#include <cstdint>

#include "engine/Component.h"

namespace Vexlo {

enum class EGameMode { Classic = 0, Escapse = 1, Boss = 2, Custom = 3, FindCar = 4, BusOut = 5 };
/// The variant of a classic level; only Normal occurs in play.
enum class EGameType { Normal = 0, FTEC = 1, MSL = 2 };
enum class ChallengeDifficulty { Normal = 0, Hard = 1 };

class GameController : public engine::Component {
 public:
  static inline EGameMode GameMode = EGameMode::Classic;
  static inline EGameMode LastGameMode = EGameMode::Classic;
  static inline EGameType GameType = EGameType::Normal;
  static inline EGameType LastGameType = EGameType::Normal;
  static inline Vexlo::ChallengeDifficulty ChallengeDifficulty = Vexlo::ChallengeDifficulty::Normal;

  /// Keeps the previous mode and type, sets the mode, derives the classic type, writes the profile's
  /// lastGameMode (not saved).
  static void SetGameMode(EGameMode mode);
  /// Sets both directly (the previous values are not kept) and writes the profile's lastGameMode.
  static void SetGameMode(EGameMode mode, EGameType gameType);
  static void SetChallenge(Vexlo::ChallengeDifficulty difficulty) { ChallengeDifficulty = difficulty; }

  /// The current mode's level counter in the profile (-1 in Custom).
  static int32_t GetCurrentLevelId();
  /// Writes the mode's counter (MSL, BusOut and Custom write nothing), then saves the profile.
  static void SetCurrentLevelId(int32_t level);
  /// CurrentLevelNormal for a normal classic level, else GetCurrentLevelId.
  static int32_t GetCurrentLevelIdActual();
  /// Writes CurrentLevelNormal for a normal classic level (not saved), else SetCurrentLevelId.
  static void SetCurrentLevelIdActual(int32_t level);

  static bool IsClassicNormal() { return GameMode == EGameMode::Classic && GameType == EGameType::Normal; }
  static bool IsClassicFTEC() { return GameMode == EGameMode::Classic && GameType == EGameType::FTEC; }
  static bool IsClassicMSL() { return GameMode == EGameMode::Classic && GameType == EGameType::MSL; }
  static bool IsEscapeMode() { return GameMode == EGameMode::Escapse; }

  /// The player bought the hint for this level.
  bool isUsingHint = false;
  /// The game controller of the main scene, or nullptr.
  static GameController* Instance() { return instance_.Get(); }
  /// Becomes Instance.
  void Awake() override { instance_ = this; }
  /// Replays the hint hand after the idle delay when the level uses the hint; nothing otherwise.
  void PlayHandHint();

 private:
  static inline engine::Ref<GameController> instance_;
};

}  // namespace Vexlo
