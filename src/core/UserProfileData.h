#pragma once
// The main saved record of the player: coins, the level counter of every mode, the switches,
// language, avatar, tutorial flags, the win-screen gift bar, the speed-up end time and a debug
// clock offset. Coins change only through AddCoins. Apart from the gift progress, the speed-up
// time and the three switches, the operations do not save: their callers do.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ClaimLedger.h"
#include "core/DateTime.h"
#include "core/LocalData.h"
#include "engine/UiEvent.h"
#include "core/GameMode.h"

namespace Vexlo {

class UserProfileData : public SavedRecord<UserProfileData> {
 public:
  /// No level counter gets past this in play; a saved one beyond it is refused.
  static constexpr int32_t kMaxLevel = 1'000'000;

  /// Listeners called after a known language has been applied; each removes itself by its token.
  static inline engine::UiEvent<> OnChangeLanguage;

  std::string userId;
  int32_t Coin = 0;
  int32_t CountWatchAds = 0;
  /// Steps of the win-screen gift bar, at most GameDefinesData::MaxGiftProgress.
  int32_t giftProgress = 0;
  bool isRated = false;
  int32_t LastGiftProgress = -1;
  bool IsPlayedTutorialCity = false;
  int32_t NumGiftReceived = 0;
  bool soundOn = true;
  bool musicOn = true;
  bool vibrateOn = true;
  EGameMode lastGameMode = EGameMode::Classic;
  int32_t LevelClassicShowRate = -1;
  /// The main progress counter of the game.
  int32_t CurrentlevelClassic = 0;
  /// -1 until migrated from CurrentlevelClassic at boot.
  int32_t CurrentLevelNormal = -1;
  int32_t CurrentLevelChallenge = 0;
  int32_t CurrentLevelBoss = -1;
  int32_t LastLevelClassicCompletedBossMode = 0;
  int32_t CurrentLevelFreeTheBus = 0;
  int32_t CurrentLevelMSL = 0;
  int32_t CurrentLevelFindCar = -1;
  int32_t CarSkinID = 0;
  int32_t EnviromentSkinID = 0;
  int32_t ChallengeNormalGroupDone = 0;
  int32_t ChallengeHardGroupDone = 0;
  bool IsPlayedTutorialChallenge = false;
  bool IsTutorialUseMoveChallenge = false;
  int32_t FirstLevelApplyMove = -1;
  int32_t BossWins = 0;
  bool isUnlockCity = false;
  /// The scene the scene switcher entered last among the city, road-grid and bus-out scenes.
  std::string currentCity;
  bool HasPlayedFtecBefore = false;
  int32_t lastLevelFTEC = -1;
  int32_t lastBusTemplateIndex = 0;
  std::vector<int32_t> listDriverSkinIndex;
  /// Debug offset added to the game's wall clock.
  TimeSpan CheatTime;
  std::string Language = "English";
  int32_t LevelStartRacing = 0;
  int32_t DefaultCityIndex = 0;
  bool IsPlayedCurrentBonusLevel = false;
  bool IsShowedTutorialTouchCity = false;
  bool IsShowedTutorialTouchBusOut = false;
  std::string AvatarIconId = "AvatarIcon_1";
  std::string AvatarThemeId = "AvatarTheme_1";
  /// Moves left in the current classic level: "Level<level>_<moves>".
  std::string NunMoveOfCurrentLevel;
  /// End of the running speed-up, "yyyy-MM-dd HH:mm:ss".
  std::string SpeedUpDateTimeSave;
  /// Free speed-ups left.
  int32_t IsFirstTimeUseSpeedUp = 3;
  bool IsFirstTimeShowSpeedUpDialog = false;
  int32_t SpeedBoosterUsedInSession = 0;
  DateTime LastTimeShowGacha = DateTime::FromCivil(1000, 1, 1);
  int32_t CurrentBusOutLevel = 0;
  bool IsTutorialBusOutLevel1 = false;
  /// Per EGameMode value: the first-start analytics event of that mode has been sent.
  std::vector<bool> IsNewGame = std::vector<bool>(12, false);
  /// The claims paid into this record (absent in older files: empty).
  ClaimLedger claimLedger;

  /// Changes the balance (64-bit sum clamped to the int32 range; a gain past the maximum saturates
  /// silently), writes "coins <balance>" to the transcript, feeds the "get_coin" task, raises
  /// "CoinChange" (payload: the old balance when animated), re-checks the city red dot and the
  /// buy-house hint. Does not save.
  void AddCoins(int32_t amount, bool hasAnim = true, bool usingUpdateTask = true, bool ignoreUpdateCoin = false);
  /// Balance and task point only, no "CoinChange".
  void AddCoinsOnly(int32_t amount) { AddCoins(amount, false, true, true); }
  /// Replays a gain already in the balance for the coin animation; the balance ends unchanged.
  void PlayAnimCoin(int32_t amountReward);
  /// Pays a claim once (see ClaimLedger): false when already paid; otherwise payout, the id and the
  /// other record's part ("" for none) in one write of this record.
  template <class Payout>
  bool Pay(const std::string& id, Payout&& payout, std::string otherPart = {}) {
    return PayClaim(*this, claimLedger, id, std::forward<Payout>(payout), std::move(otherPart));
  }
  /// Moves the gift bar (capped at the gift maximum) and saves.
  void AddGiftProgress(int32_t amount);
  /// Toggle a switch, save and notify observers under "UpdateSound", "UpdateMusic" or "UpdateVibrate".
  void SwitchSound();
  void SwitchMusic();
  void SwitchVibrateOn();
  bool IsVibrateEnabled() const { return vibrateOn; }
  int32_t BossLevelLoading() const { return CurrentLevelBoss; }
  /// Stores the language and applies it; does not save.
  void SetLanguage(const std::string& language);
  /// Makes Language current when the table knows it (then OnChangeLanguage), else English.
  void CheckLanguage();
  /// Boot migration: CurrentLevelNormal takes CurrentlevelClassic while it is -1.
  void UpdateLevelIndexAfterVersionFTEC();
  /// NunMoveOfCurrentLevel = "Level<CurrentlevelClassic>_<numMove>"; does not save.
  void SetCurrentLevelClassicMove(int32_t numMove);
  /// The stored moves when they belong to the current classic level; 0 otherwise or for malformed text.
  int32_t GetNumMoveOfCurrentLevelClassic() const;
  /// Records a speed-up ending at end ("Free", "Coin" or "RV"), sends "use_speed_boost", saves.
  void SetSpeedUpDateTime(const DateTime& end, const std::string& type);
  /// Whole seconds of speed-up left by GameUtils::CurrentTime; 0 when none or the text is malformed.
  int32_t GetSpeedUpTime() const;
  /// The persisted fields as indented JSON.
  std::string ToJson() const;
  /// Why the loaded counters cannot come from play (a negative balance, a level past kMaxLevel); empty when they can.
  std::string OutOfRange() const;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(
      UserProfileData, userId, Coin, CountWatchAds, giftProgress, isRated, LastGiftProgress, IsPlayedTutorialCity,
      NumGiftReceived, soundOn, musicOn, vibrateOn, lastGameMode, LevelClassicShowRate, CurrentlevelClassic,
      CurrentLevelNormal, CurrentLevelChallenge, CurrentLevelBoss, LastLevelClassicCompletedBossMode,
      CurrentLevelFreeTheBus, CurrentLevelMSL, CurrentLevelFindCar, CarSkinID, EnviromentSkinID,
      ChallengeNormalGroupDone, ChallengeHardGroupDone, IsPlayedTutorialChallenge, IsTutorialUseMoveChallenge,
      FirstLevelApplyMove, BossWins, isUnlockCity, currentCity, HasPlayedFtecBefore, lastLevelFTEC,
      lastBusTemplateIndex, listDriverSkinIndex, CheatTime, Language, LevelStartRacing, DefaultCityIndex,
      IsPlayedCurrentBonusLevel, IsShowedTutorialTouchCity, IsShowedTutorialTouchBusOut, AvatarIconId, AvatarThemeId,
      NunMoveOfCurrentLevel, SpeedUpDateTimeSave, IsFirstTimeUseSpeedUp, IsFirstTimeShowSpeedUpDialog,
      SpeedBoosterUsedInSession, LastTimeShowGacha, CurrentBusOutLevel, IsTutorialBusOutLevel1, IsNewGame,
      claimLedger)
};

}  // namespace Vexlo
