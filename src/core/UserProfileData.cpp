/*
 * Changes and checks the player's saved record. Coin movements run through AddCoins, which settles
 * the balance first and then raises its events with both the old and the new value. The moves left
 * and the speed-up end are stored as text, each with one writer and one reader that must agree on
 * the format; the readers answer 0 for text they cannot use. OutOfRange tests the counters against
 * fixed limits.
 */
#include "core/UserProfileData.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameDefinesData.h"
#include "core/GameUtils.h"
#include "core/ProfileEvents.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace Vexlo {
namespace {

// The whole text as a decimal int; nullopt for anything else.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test is what refuses "12a";
  // empty text and a number beyond int32 come back as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string UserProfileData::OutOfRange() const {
  constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
  // Each row is a name, a value and its low and high limit. The low limit is -1 for the counters
  // whose field starts at -1, because that default is a legal state.
  return FirstOutOfRange({{"Coin", Coin, 0, kInt32Max},
                          {"CountWatchAds", CountWatchAds, 0, kInt32Max},
                          {"NumGiftReceived", NumGiftReceived, 0, kInt32Max},
                          {"LevelClassicShowRate", LevelClassicShowRate, -1, kMaxLevel},
                          {"CurrentlevelClassic", CurrentlevelClassic, 0, kMaxLevel},
                          {"CurrentLevelNormal", CurrentLevelNormal, -1, kMaxLevel},
                          {"CurrentLevelChallenge", CurrentLevelChallenge, 0, kMaxLevel},
                          {"CurrentLevelBoss", CurrentLevelBoss, -1, kMaxLevel},
                          {"LastLevelClassicCompletedBossMode", LastLevelClassicCompletedBossMode, 0, kMaxLevel},
                          {"CurrentLevelFreeTheBus", CurrentLevelFreeTheBus, 0, kMaxLevel},
                          {"CurrentLevelMSL", CurrentLevelMSL, 0, kMaxLevel},
                          {"CurrentLevelFindCar", CurrentLevelFindCar, -1, kMaxLevel},
                          {"FirstLevelApplyMove", FirstLevelApplyMove, -1, kMaxLevel},
                          {"BossWins", BossWins, 0, kMaxLevel},
                          {"lastLevelFTEC", lastLevelFTEC, -1, kMaxLevel},
                          {"LevelStartRacing", LevelStartRacing, 0, kMaxLevel},
                          {"CurrentBusOutLevel", CurrentBusOutLevel, 0, kMaxLevel}});
}

void UserProfileData::AddCoins(int32_t amount, bool hasAnim, bool usingUpdateTask, bool ignoreUpdateCoin) {
  const int32_t old = Coin;
  // Added in 64 bits because two int32 values can overflow: 2147483600 plus 100 is held at
  // 2147483647 by the branch below, which also skips the log line.
  const int64_t sum = static_cast<int64_t>(old) + amount;
  if (amount > 0 && sum > std::numeric_limits<int32_t>::max()) {
    Coin = std::numeric_limits<int32_t>::max();
  } else {
    Coin = ClampToInt32(sum);
    engine::Log::Info("[coin] add: " + std::to_string(amount));
  }
  engine::Transcript::Write("coins", std::to_string(Coin));
  const CoinChangeSource source{hasAnim, usingUpdateTask, !ignoreUpdateCoin};
  // Carries the requested amount, which differs from Coin minus old when the sum was clamped.
  EventDispatch::Raise(CoinsChanged{old, Coin, amount, source});
  if (!ignoreUpdateCoin) {
    if (hasAnim) EventDispatch::RaiseEventWithData(old, Defines::Events::CoinChange);
    else EventDispatch::RaiseEvent(Defines::Events::CoinChange);
  }
  EventDispatch::Raise(CoinsAnnounced{old, Coin, source});
}

// With 100 coins and a reward of 30 the balance goes 100, 70, 100; the second call is the animated
// one, so its CoinChange carries 70 as the starting value.
void UserProfileData::PlayAnimCoin(int32_t amountReward) {
  AddCoins(-amountReward, false, false, false);
  AddCoins(amountReward, true, false, false);
}

void UserProfileData::AddGiftProgress(int32_t amount) {
  LastGiftProgress = giftProgress;
  const GameDefinesData* defines = GameDefinesData::Ins();
  const int32_t max = defines ? defines->MaxGiftProgress() : GameDefinesData{}.MaxGiftProgress();
  // Only the upper end is capped: with a maximum of 5, progress 4 plus 3 gives 5.
  giftProgress = std::min(ClampToInt32(static_cast<int64_t>(giftProgress) + amount), max);
  Save();
}

void UserProfileData::SwitchSound() {
  soundOn = !soundOn;
  SaveAndNotify({"UpdateSound"});
}

void UserProfileData::SwitchMusic() {
  musicOn = !musicOn;
  SaveAndNotify({"UpdateMusic"});
}

void UserProfileData::SwitchVibrateOn() {
  vibrateOn = !vibrateOn;
  SaveAndNotify({"UpdateVibrate"});
}

void UserProfileData::SetLanguage(const std::string& language) {
  Language = language;
  CheckLanguage();
}

void UserProfileData::CheckLanguage() {
  // The second call runs only for a known language. The English fallback below neither rewrites
  // Language nor calls the listeners.
  if (engine::Localization::IsKnownLanguage(Language) && engine::Localization::SetLanguage(Language)) {
    OnChangeLanguage.Invoke();
    return;
  }
  engine::Localization::SetLanguage(LanguageDefines::LANG_EN);
}

void UserProfileData::UpdateLevelIndexAfterVersionFTEC() {
  if (CurrentLevelNormal == -1) CurrentLevelNormal = CurrentlevelClassic;
}

void UserProfileData::SetCurrentLevelClassicMove(int32_t numMove) {
  // The level is written in, so the moves lapse by themselves when CurrentlevelClassic changes.
  NunMoveOfCurrentLevel = "Level" + std::to_string(CurrentlevelClassic) + "_" + std::to_string(numMove);
}

int32_t UserProfileData::GetNumMoveOfCurrentLevelClassic() const {
  const std::string& text = NunMoveOfCurrentLevel;
  size_t split = text.find('_');
  if (text.empty() || split == std::string::npos || text.find('_', split + 1) != std::string::npos) return 0;
  std::string_view levelPart = std::string_view(text).substr(0, split);
  // For "Level12_7" the split is at 7, the level part is "Level12" and its number 12. substr(5)
  // throws on a shorter part, hence this test first.
  if (levelPart.size() < 5) return 0;
  std::optional<int32_t> level = ParseInt(levelPart.substr(5));
  if (!level || *level != CurrentlevelClassic) return 0;
  return ParseInt(std::string_view(text).substr(split + 1)).value_or(0);
}

void UserProfileData::SetSpeedUpDateTime(const DateTime& end, const std::string& type) {
  std::string oldEnd = SpeedUpDateTimeSave;
  // Cut to whole seconds, the precision of the stored text: 12:00:05.9 becomes 12:00:05.
  SpeedUpDateTimeSave = DateTime{std::chrono::floor<std::chrono::seconds>(end.sinceEpoch)}.ToString();
  SpeedBoosterUsedInSession += 1;
  engine::Log::Info("[SpeedUp] until " + SpeedUpDateTimeSave + " (" + type + ")");
  EventDispatch::Raise(SpeedUpStarted{std::move(oldEnd), SpeedUpDateTimeSave, type, SpeedBoosterUsedInSession});
  Save();
}

int32_t UserProfileData::GetSpeedUpTime() const {
  if (SpeedUpDateTimeSave.size() <= 10) return 0;
  std::optional<DateTime> end = DateTime::Parse(SpeedUpDateTimeSave);
  if (!end) return 0;
  DateTime now = GameUtils::CurrentTime();
  if (!(now < *end)) return 0;
  // Truncates, so 59.9 seconds left read 59 and the last fraction of a second reads 0.
  auto whole = std::chrono::duration_cast<std::chrono::seconds>((*end - now).ticks).count();
  return ClampToInt32(whole);
}

std::string UserProfileData::ToJson() const { return engine::ToJsonText(*this, 4); }

}  // namespace Vexlo
