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
  /// An invitation was stamped today (calendar date of LastTimeShowStartRacing, by the live clock).
  static bool HasStartRaceOnDay();

  /// The coins a place pays: 250, 100, 50 for places 0 to 2, none below.
  static int32_t PrizeForPlace(int32_t place);
  /// The claim of this race's prize, "race:<timeEndRacing>".
  std::string ClaimId() const;
  /// The result opened: the place's prize paid into the profile under ClaimId (nothing when the
  /// profile already holds it), then the race leaves End (Start, racingLevel 0) and is written.
  /// Returns the coins paid now.
  int32_t CompleteRace();

  /// Why the loaded record cannot come from play (a state outside 0..2, a negative counter, an
  /// opponent list neither empty nor four long); empty when it can.
  std::string OutOfRange() const;
  /// A race still End whose prize claim the profile holds was paid before a stop: moved on unpaid.
  void OnLoad() override;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RacingProgressData, CheckRacingType, timeEndRacing, TimeEndConfig,
                                              NumLevelToWinConfig, LastTimeCompleteRacing, LastTimeShowStartRacing,
                                              racingLevel, lastDeltaT, rank, levelStartRacing, checkNbWinner,
                                              ListRacingData)
};

}  // namespace Vexlo
