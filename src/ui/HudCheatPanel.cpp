// The HUD's developer panel (developer builds only): a command line that jumps to levels and
// modes, grants coins and gifts and runs rule diagnostics, a boss level jump and the daily-reward
// cheat. Input never throws: numbers beyond 32 bits are ignored.
#ifdef VEXLO_DEV_TOOLS
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "city/CityDefinesData.h"
#include "core/GameConfig.h"
#include "core/GameDefinesData.h"
#include "core/UserProfileData.h"
#include "debug/CheatGame.h"
#include "engine/Log.h"
#include "game/GameController.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/ButtonActions.h"
#include "ui/GameUIController.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr int32_t kDefaultOverlapLevels = 1000;

UserProfileData& Profile() { return *UserProfileData::Ins(); }

// The first run of digits (with a minus sign right before it when signedRun); `overflow` when the
// run does not fit 32 bits.
struct Number {
  // Empty both when the text has no digits and when they overflow; the flag tells the two apart.
  std::optional<int32_t> value;
  bool overflow = false;
};

// Looks for digits anywhere in the text: "bus12" gives 12. With signedRun "coin -50" gives -50,
// without it 50.
Number FirstNumber(const std::string& text, bool signedRun) {
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  auto begin = std::find_if(text.begin(), text.end(), digit);
  if (begin == text.end()) return {};
  auto end = std::find_if_not(begin, text.end(), digit);
  // Stepping back one character takes the minus into the range that is parsed.
  if (signedRun && begin != text.begin() && *(begin - 1) == '-') --begin;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(&*begin, &*begin + (end - begin), value);
  if (ec != std::errc() || ptr != &*begin + (end - begin)) return {std::nullopt, true};
  return {value, false};
}

// The whole text as a 32-bit whole number.
std::optional<int32_t> WholeNumber(const std::string& text) {
  int32_t value = 0;
  // The end pointer must reach the end of the text, so "12a" is refused, and so is " 12", because
  // from_chars skips no spaces.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

void Notice(const std::string& message) {
  if (UIDialogController* dialogs = UIDialogController::Instance())
    if (auto* notice = dialogs->GetDialog<MessageDialog>()) notice->ShowWithParams(message, 1.0f);
}

}  // namespace

void GameUIController::WireCheatPanel() {
  WireClick(_btnEnableCheat, this, &GameUIController::OnClickEnableCheat);
  WireClick(_btnGoLevelClaasicCheat, this, &GameUIController::RunCheatCommand);
  WireClick(_btnGoLevelBossCheat, this, &GameUIController::OnClickBossCheat);
  WireClick(_btnDailyRewardCheat, this, &GameUIController::OnClickDailyRewardCheat);
}

void GameUIController::OnClickEnableCheat() {
  if (_holderCheat) _holderCheat->SetActive(!_holderCheat->activeSelf());
}

// Tries the commands from top to bottom, and the order is part of the rules. Most are substring
// tests on the text as typed, so a word that contains another must come first: "config" contains
// "fi" and would otherwise start the find-car mode. Only the whole-word commands (gift, house,
// house1, skipcity) ignore case. A text that matches no command counts as a classic level if it is
// a plain number, and does nothing otherwise.
void GameUIController::RunCheatCommand() {
  if (LevelObjectsSpawner::IsSpawningCar || !_inputFieldCheatLevelClassic) return;
  const std::string text = _inputFieldCheatLevelClassic->text();
  const std::string lower = Lower(text);
  // Parsed once for all commands, so a number that is too large stops any of them before it
  // changes the profile.
  const Number number = FirstNumber(text, false);
  if (number.overflow) {
    engine::Log::Info("cheat: number out of range in \"" + text + "\"");
    return;
  }
  const std::optional<int32_t> n = number.value;
  UserProfileData& profile = Profile();
  if (Has(text, "classic")) {
    if (n) {
      CheatGame::ClassicMode(*n);
    } else {
      // Without a number the stored level moves on by two and is then played.
      profile.CurrentlevelClassic += 2;
      CheatGame::ClassicMode(profile.CurrentlevelClassic);
    }
    SetVisibleNewUIBtn(true, true);
    return;
  }
  if (Has(text, "bo")) {
    // The stored level counts from 0: "bo12" stores 11, and a bare "bo" goes one further than the
    // current one.
    profile.CurrentBusOutLevel = n ? *n - 1 : profile.CurrentBusOutLevel + 1;
    profile.Save();
    OnReplayCallBack();
    return;
  }
  // There is no return here, so the same text still runs through the tests below.
  if (Has(text, "ftecskip")) GameConfig::CheckConvertLevelClassic(n.value_or(0));
  if (Has(text, "config") || Has(text, "conflict")) {
    // Zero counts as no number: "config" and "config0" both check 1000 levels.
    GameConfig::CheckOverlapBossAndFindLevel(n.value_or(0) != 0 ? *n : kDefaultOverlapLevels);
    GameConfig::IsChallengeConflictFtec(GameConfig::GetRuleUnlockNormalChallenge(), GameConfig::GetConfigFtec(), true);
    return;
  }
  if (lower == "gift") {
    const GameDefinesData* defines = GameDefinesData::Ins();
    const int32_t max = defines ? defines->MaxGiftProgress() : GameDefinesData{}.MaxGiftProgress();
    // Adds just what is missing to stand one step before the full gift: with a maximum of 5 and a
    // progress of 2 it adds 2. The win that follows comes on top of that.
    profile.AddGiftProgress(max - 1 - profile.giftProgress);
    if (GameController* game = GameController::Instance()) game->CheatWin();
    return;
  }
  if (Has(text, "bus")) {
    // The flag is written on each bus command, so a plain "bus7" turns the test levels off again.
    // "bus07" turns them on and still passes 7.
    GameControllerFTEC::IsUsingLevelTest = Has(text, "bus0");
    CheatGame::FreeTheBusMode(n);
    return;
  }
  if (Has(text, "fi")) {
    GameControllerFindCar::IsUsingLevelTest = Has(text, "fi0");
    CheatGame::FindCarMode(n);
    return;
  }
  if (lower == "house" || lower == "house1") {
    _inputFieldCheatLevelClassic->SetText("");
    const bool keepLastDecor = lower == "house1";
    if (const CityDefinesData* city = CityDefinesData::Ins()) city->UnlockAll(keepLastDecor);
    Notice(keepLastDecor ? "Unlocked all expect the last decor!!" : "Cheat unlock all success!!");
    return;
  }
  if (lower == "skipcity") {
    _inputFieldCheatLevelClassic->SetText("");
    profile.IsPlayedTutorialCity = true;
    profile.Save();
    Notice("Skip tutorial City!");
    return;
  }
  if (Has(text, "coin")) {
    // Read a second time because the first parse ignored the sign; a negative amount is passed on
    // as it is.
    const Number amount = FirstNumber(text, true);
    if (!amount.value) return;
    CheatGame::Coin(*amount.value);
    Notice(std::to_string(*amount.value) + " coin(s) added! ^^");
    return;
  }
  if (std::optional<int32_t> level = WholeNumber(text)) {
    CheatGame::ClassicMode(*level);
    SetVisibleNewUIBtn(true, true);
  }
}

void GameUIController::OnClickBossCheat() {
  if (LevelObjectsSpawner::IsSpawningCar || !_inputFieldCheatLevelBoss) return;
  std::optional<int32_t> level = WholeNumber(_inputFieldCheatLevelBoss->text());
  if (!level) return;
  // The typed level counts from 1 and the stored one from 0, so 10 is saved as 9. This happens
  // before the mode switch and the start of the game.
  Profile().CurrentLevelBoss = *level - 1;
  Profile().Save();
  GameController::SetGameMode(EGameMode::Boss);
  GameController::PlayGame(false);
}

void GameUIController::OnClickDailyRewardCheat() {
  if (LevelObjectsSpawner::IsSpawningCar || !_inputFieldDailyRewardCheat) return;
  if (std::optional<int32_t> day = WholeNumber(_inputFieldDailyRewardCheat->text())) CheatGame::DailyReward(*day);
}

}  // namespace Vexlo
#endif
