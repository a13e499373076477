#pragma once
// The saved record of the race against simulated players.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/LocalData.h"

namespace Vexlo {

enum class RacingType { Start = 0, Progress = 1, End = 2 };

/// One opponent.
struct RacingData {
  std::string racingName;
  int32_t racingLevel = 0;
  /// Place from 0.
  int32_t rank = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RacingData, racingName, racingLevel, rank)
};

class RacingProgressData : public SavedRecord<RacingProgressData> {
 public:
  RacingType CheckRacingType = RacingType::Start;
  /// End of the race window; year 1000: no race was ever set up.
  DateTime timeEndRacing = DateTime::FromCivil(1000, 1, 1);
  /// Race length in minutes frozen from the rule; -1: not frozen.
  int32_t TimeEndConfig = -1;
  /// Goal frozen from the rule; -1: not frozen.
  int32_t NumLevelToWinConfig = -1;
  DateTime LastTimeCompleteRacing = DateTime::FromCivil(1000, 1, 1);
  DateTime LastTimeShowStartRacing = DateTime::FromCivil(1000, 1, 1);
  /// Classic levels won since the invitation.
  int32_t racingLevel = 0;
  double lastDeltaT = 0;
  int32_t rank = 0;
  int32_t levelStartRacing = 0;
  int32_t checkNbWinner = 0;
  /// The four opponents.
  std::vector<RacingData> ListRacingData;

  // ---- when the race shows ----
  /// A joined race is running or ended: the race is on, the player reached its start level (taken
  /// into LevelStartRacing on first reach), a race was set up and the state is not Start.
  static bool CheckShowRace();
  /// The goal frozen in the race record unless -1, else GameConfig::GetNumberLevelToWinNotSaved.
  static int32_t GetNumberLevelToWin();
  /// The window frozen in the race record unless -1, else GameConfig::GetTimeEndNotSaved.
  static int32_t GetTimeEnd();
  /// An invitation is due today (first race, or state Start on a day that is neither the last
  /// invitation's nor the last race's start): queues the race dialog unless queued and answers true.
  static bool CheckShowRacingToday();
  /// A race window was ever set up (its end is not the year-1000 mark).
  bool HasRaceSetUp() const;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RacingProgressData, CheckRacingType, timeEndRacing, TimeEndConfig,
                                              NumLevelToWinConfig, LastTimeCompleteRacing, LastTimeShowStartRacing,
                                              racingLevel, lastDeltaT, rank, levelStartRacing, checkNbWinner,
                                              ListRacingData)
};

}  // namespace Vexlo
