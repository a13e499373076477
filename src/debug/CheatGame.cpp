/*
 * Turns a line of console text into a change to the running game's records and a short answer.
 * RegisterCommands passes a static table to the console; Answer runs a line against it, and the
 * matching row's function reads its words, usually calls a CheatGame method and words the result.
 * The level commands share one path: store the level counted from 0 in the profile, then let Play
 * save, set the mode and start the level or enter its scene. The clock commands all end in
 * ShiftClock, which changes an offset in the profile and leaves the device's clock alone.
 */
#include "debug/CheatGame.h"

#ifdef VEXLO_DEV_TOOLS
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/SceneGameManager.h"
#include "city/CityDefinesData.h"
#include "city/CityDialogs.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameDefinesData.h"
#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "debug/LevelExport.h"
#include "engine/Routine.h"
#include "engine/Script.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "engine/WallClock.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/ChallengeLevels.h"
#include "live/ChallengeSave.h"
#include "live/DailyRewardController.h"
#include "live/DailyRewardDialog.h"
#include "live/DailyRewardSave.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LeaderboardManager.h"
#include "live/LeaderboardProfileData.h"
#include "live/LeagueDialogs.h"
#include "live/RacingProgressData.h"
#include "roadgrid/GameQZManager.h"
#include "services/Console.h"
#include "shop/Gachapon.h"
#include "shop/ShopSave.h"
#include "shop/UnlockNewSkinDialog.h"
#include "ui/GameUIController.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

using Args = services::Console::Args;

// Number of slots in RewardStates; DailyReward takes days 1 to 7 and uses day - 1 as the index.
constexpr int32_t kDays = 7;
// Inclusive upper limit. The Time command's refusal spells out "0 to 100" as plain text, so the
// two have to change together.
constexpr float kMaxTimeScale = 100.0f;

// Dereferences without a check, so the profile has to exist. Answer makes sure of that for console
// lines; code calling a CheatGame method directly has to do so itself.
UserProfileData& Profile() { return *UserProfileData::Ins(); }

bool InPlayScene(SceneEnum scene) {
  return scene == SceneEnum::GamePlayQZ || scene == SceneEnum::GamePlayBO || scene == SceneEnum::GamePlayMode;
}

/// Another mode's play scene is left for the home screen first, as a player would leave it.
engine::Routine EnterModeScene(SceneGameManager* scenes, EGameMode mode) {
  if (InPlayScene(scenes->CurrentSceneEnum)) {
    scenes->GoToMainMenu();
    // Resumes only when the transition has ended and the current scene is no longer a play scene,
    // so GoToGameplay is not called in the middle of the change to the home screen.
    co_await engine::Until([scenes] {
      return !SceneGameManager::IsInSceneTransition && !InPlayScene(scenes->CurrentSceneEnum);
    });
  }
  scenes->GoToGameplay(mode, false);
}

// Callers write their level index first, because the Save here is what stores it. The mode is set
// before any scene is entered, so the scene that loads finds the new mode in place.
void Play(EGameMode mode, EGameType type = EGameType::Normal) {
  Profile().Save();
  GameController::SetGameMode(mode, type);
  // A level starts in its mode's scene: from another scene, entering that one starts it.
  SceneGameManager* scenes = SceneGameManager::Instance();
  // With the mode's own scene already current, or with no scene manager at all, the level starts
  // in place. Otherwise the routine runs over later frames and Play returns before the scene has
  // changed.
  if (scenes != nullptr && scenes->CurrentSceneEnum != SceneGameManager::GameplaySceneOf(mode))
    scenes->StartRoutine(EnterModeScene(scenes, mode));
  else
    GameController::PlayGame(false);
}

// Adds raw ticks, so a negative span moves back: one hour plus -10 s gives 59 min 50 s.
TimeSpan Plus(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
TimeSpan Seconds(double s) { return TimeSpan::FromSeconds(s); }

/// The device's local now, which the profile's offset is added to.
DateTime LocalNow() { return Dravolin::TimeUtils::GetCurTime(); }

std::string Clock(DateTime clock) { return "game clock " + clock.ToString(); }

// May be null, so callers test the result before they use it.
UIDialogController* Dialogs() { return UIDialogController::Instance(); }

void ShowDailyReward() {
  if (UIDialogController* dialogs = Dialogs()) dialogs->ShowDialog<DailyRewardDialog>();
}

// The states are the enum's numbers run together without separators, day 1 first, so a full record
// shows seven of them.
std::string DailyRewardAnswer() {
  const DailyRewardSave& save = *DailyRewardSave::Ins();
  std::string states;
  for (DailyGiftState s : save.RewardStates) states += std::to_string(static_cast<int32_t>(s));
  return "daily reward states " + states + " day count " + std::to_string(save.DayCount);
}

// Records count levels from 0 and commands from 1, hence the + 1: a stored 11 is reported as level
// 12. The id is read back from GameController after Play has set the mode. The wording is
// "starting" because a scene change may still be under way.
std::string LevelAnswer(const char* what) {
  return std::string(what) + " level " + std::to_string(GameController::GetCurrentLevelId() + 1) + " starting";
}

/// A command's registration: its most words, its usage and what it does.
struct Entry {
  const char* name;
  const char* help;
  // Upper limit only. RegisterCommands gives every command a minimum of 0, so a line with too few
  // words still reaches the command.
  size_t maxArgs;
  // Square brackets mark a word that may be left out.
  const char* usage;
  services::Console::Command run;
};

// The number of words picks the form. "CheatTime Day 2" shifts by 172800 s and saves the profile;
// "CheatTime 90" shifts by 5400 s and does not save.
std::string CheatTimeCommand(const Args& args) {
  if (args.Count() == 2) {
    const std::string& unit = args.Text(0);
    const int32_t amount = args.Int(1);
    // Zero doubles as the mark of an unknown unit, and the names are matched with their exact
    // case. The factor is a double so that large amounts do not overflow: 30000 days is
    // 2,592,000,000 s, more than an int32_t holds.
    const double unitSeconds = unit == "Day" ? 86400.0 : unit == "Minute" ? 60.0 : unit == "Second" ? 1.0 : 0.0;
    if (unitSeconds == 0.0) return "unit '" + unit + "' is not Day, Second or Minute: nothing changed";
    return Clock(CheatGame::ShiftClock(Seconds(unitSeconds * amount), true)) + ", profile saved";
  }
  return Clock(CheatGame::ShiftClock(Seconds(60.0 * args.Int(0)), false));
}

std::string RankPointCommand(const Args& args) {
  // The registration lets through 0 to 2 words, so the exact count is checked here, before any
  // record is touched.
  if (args.Count() != 1) return "takes exactly one number: nothing changed";
  const int32_t points = args.Int(0);
  return CheatGame::SetRankPoints(points) ? "rank points " + std::to_string(points)
                                          : "the league is not open: nothing changed";
}

std::string SkinCommand(ShopItemType type, const Args& args) {
  const int32_t id = args.Int(0);
  const char* kind = ShopItemTypeName(type);
  if (!CheatGame::SelectSkin(type, id)) {
    // The catalogue is consulted again only to word the refusal: with 5 skins on offer, the valid
    // ids read "0 to 4".
    const ShopDatabase* shop = ShopDatabase::Ins();
    const int32_t offer = shop ? shop->NumOnOffer(type) : 0;
    return std::string(kind) + " " + std::to_string(id) + " is not on offer (0 to " + std::to_string(offer - 1) +
           "): nothing changed";
  }
  return std::string(kind) + " " + std::to_string(id) + " selected";
}

std::string TrailCommand(const Args& args) {
  const ShopSave& shop = *ShopSave::Ins();
  // Without an id, the trail recorded in the shop save's TrailUnlockScreen is offered.
  const int32_t id = args.Count() > 0 ? args.Int(0) : shop.TrailUnlockScreen;
  if (!CheatGame::OfferTrail(id)) return "trail " + std::to_string(id) + " is not on offer: nothing changed";
  return "trail " + std::to_string(id) + " offered";
}

std::string ExportCommand(const Args&) {
  // Returns at once with only whether the export began; its outcome is written to the transcript
  // later by the callback. The range in the answer below is fixed text, so it has to follow
  // kConsoleFirst and kConsoleLast if they change.
  const bool started = LevelTableExport::StartOverFrames(
      LevelTableExport::kConsoleFirst, LevelTableExport::kConsoleLast,
      [](const std::string& answer) { engine::Transcript::Write("console", "ExportLevel " + answer); });
  return started ? "exporting classic levels 0-19999 over frames" : "an export is running already";
}

const std::vector<Entry>& Entries() {
  // Built on the first call and kept for the whole run. Rows with a limit of 1 and an empty usage
  // accept a word but ignore it.
  static const std::vector<Entry> entries = {
      {"ClassicMode", "ClassicMode", 1, "n",
       [](const Args& a) {
         CheatGame::ClassicMode(a.Int(0));
         return LevelAnswer("classic");
       }},
      {"BossMode", "BossMode", 1, "n",
       [](const Args& a) {
         CheatGame::BossMode(a.Int(0));
         return LevelAnswer("boss");
       }},
      {"Debug", "Debug", 0, "",
       [](const Args&) { return std::string("the simulated ad network has no mediation debugger screen"); }},
      {"FreeTheBusMode", "FreeTheBusMode", 1, "[n]",
       [](const Args& a) {
         // A missing n becomes nullopt, which leaves the stored level as it is and plays on from
         // there; passing 0 instead would store -1.
         CheatGame::FreeTheBusMode(a.Count() > 0 ? std::optional<int32_t>(a.Int(0)) : std::nullopt);
         return LevelAnswer("free-the-emergency");
       }},
      {"FindCarMode", "FindCarMode", 1, "[n]",
       [](const Args& a) {
         CheatGame::FindCarMode(a.Count() > 0 ? std::optional<int32_t>(a.Int(0)) : std::nullopt);
         return LevelAnswer("find-car");
       }},
      {"CityCompliment", "CityCompliment", 1, "",
       [](const Args&) {
         UIDialogController* dialogs = Dialogs();
         if (dialogs == nullptr || dialogs->ShowDialog<DialogComplimentUnlockCity>() == nullptr)
           return std::string("no dialog manager: nothing shown");
         return std::string("DialogComplimentUnlockCity shown");
       }},
      {"ChallengeModeNormal", "ChallengeModeNormal", 1, "n",
       [](const Args& a) {
         CheatGame::ChallengeMode(ChallengeDifficulty::Normal, a.Int(0));
         return LevelAnswer("normal challenge");
       }},
      {"ChallengeModeHard", "ChallengeModeHard", 1, "n",
       [](const Args& a) {
         CheatGame::ChallengeMode(ChallengeDifficulty::Hard, a.Int(0));
         return LevelAnswer("hard challenge");
       }},
      {"Coin", "Coin", 1, "n",
       [](const Args& a) {
         const int32_t added = CheatGame::Coin(a.Int(0));
         return "coins " + std::to_string(added) + " added, balance " + std::to_string(Profile().Coin);
       }},
      {"UnlockAllHouseDecor", "UnlockAllHouseDecor", 1, "",
       [](const Args&) {
         if (const CityDefinesData* city = CityDefinesData::Ins()) city->UnlockAll(false);
         return std::string("every house and every decor bought");
       }},
      {"UnlockAllHouse", "UnlockAllHouse", 1, "",
       [](const Args&) {
         if (const CityDefinesData* city = CityDefinesData::Ins()) city->UnlockAllHouse();
         return std::string("every house bought");
       }},
      {"Test", "Test", 1, "",
       [](const Args&) {
         if (UIDialogController* dialogs = Dialogs())
           if (auto* notice = dialogs->GetDialog<MessageDialog>()) notice->ShowWithParams(MessageDialog::MESSAGE_NO_INTERNET, 1.0f);
         return std::string("notice \"") + MessageDialog::MESSAGE_NO_INTERNET + "\" for 1 s";
       }},
      {"Time", "Time", 1, "scale",
       [](const Args& a) {
         const float scale = a.Float(0);
         if (!CheatGame::SetTimeScale(scale)) return std::string("time scale must be a number from 0 to 100: nothing changed");
         return "time scale " + a.Text(0);
       }},
      {"Shop", "Shop", 1, "",
       [](const Args&) {
         CheatGame::UnlockAllSkins();
         // These are totals owned after the call, not the number newly granted.
         return "owned " + std::to_string(ShopSave::Ins()->GetNumOfTrailsUnlock()) + " trails and " +
                std::to_string(ShopSave::Ins()->GetNumOfCarsUnlock()) + " cars";
       }},
      {"Trail", "Trail", 1, "[id]", TrailCommand},
      {"Environment", "Environment", 1, "id", [](const Args& a) { return SkinCommand(ShopItemType::Environment, a); }},
      {"Granny", "Granny", 1, "id", [](const Args& a) { return SkinCommand(ShopItemType::Granny, a); }},
      {"Gift", "Gift", 1, "",
       [](const Args&) {
         const GameDefinesData* defines = GameDefinesData::Ins();
         // Stops one step short of the maximum: with a maximum of 10 it stores 9. Unlike
         // LevelGift, this does not save the profile.
         Profile().giftProgress = (defines ? defines->MaxGiftProgress() : 0) - 1;
         return "gift progress " + std::to_string(Profile().giftProgress);
       }},
      {"DailyReward", "DailyReward", 1, "[day]",
       [](const Args& a) {
         if (a.Count() > 0) {
           CheatGame::DailyReward(a.Int(0));
         } else {
           // Without a day, the controller's own check is run as if it were the day after the last
           // recorded one, instead of the states being written by hand as CheatGame::DailyReward
           // does.
           DailyRewardSave& save = *DailyRewardSave::Ins();
           DailyRewardController::CheckOnlineToday(save, save.LastDayOnline.AddDays(1));
           ShowDailyReward();
         }
         return DailyRewardAnswer();
       }},
      {"FakeBossWin", "FakeBossWin", 1, "n",
       [](const Args& a) {
         Profile().BossWins = a.Int(0);
         return "boss wins " + std::to_string(Profile().BossWins);
       }},
      {"FakeNormalChallengeWin", "FakeNormalChallengeWin", 1, "n",
       [](const Args& a) {
         return "normal challenges won " + std::to_string(CheatGame::FakeNormalChallengeWins(a.Int(0)));
       }},
      {"Gacha", "Test Gacha reward", 2, "roll carsToday",
       [](const Args& a) {
         const int32_t roll = a.Int(0), today = a.Int(1);
         // Only asks which prize type a roll would give after that many cars today; neither the
         // coins nor the shop record is touched here.
         const bool car = Gachapon::GetGachaRewardType(roll, today) == DailyGiftType::Gift;
         return std::string("gacha prize ") + (car ? "car" : "coins");
       }},
      {"CheatEndWeekend", "CheatEndWeekend", 0, "",
       [](const Args&) {
         const std::optional<DateTime> clock = CheatGame::EndWeekend();
         return clock ? Clock(*clock) : std::string("the weekly tasks have no week end yet: nothing changed");
       }},
      {"CheatEndDay", "CheatEndDay", 0, "", [](const Args&) { return Clock(CheatGame::EndDay()); }},
      {"CheatTime", "CheatTime", 3, "minutes | CheatTime Day|Second|Minute amount", CheatTimeCommand},
      {"CheatRankPoint", "CheatRankPoint", 2, "points", RankPointCommand},
      {"CheatEndRace", "CheatEndRace", 0, "",
       [](const Args&) {
         const std::optional<DateTime> clock = CheatGame::EndRace();
         return clock ? Clock(*clock) : std::string("no race was joined: nothing changed");
       }},
      {"Move", "Move", 1, "n",
       [](const Args& a) {
         const int32_t moves = a.Int(0);
         CheatGame::AddMoves(moves);
         return "moves " + std::to_string(moves) + " added";
       }},
      {"ExportLevel", "ExportLevel", 1, "", ExportCommand},
      {"LevelGift", "LevelGift", 1, "n",
       [](const Args& a) {
         Profile().giftProgress = a.Int(0);
         Profile().Save();
         return "gift progress " + std::to_string(Profile().giftProgress) + ", profile saved";
       }},
      {"CheckLevelStuck", "CheckLevelStuck", 1, "",
       [](const Args&) { return std::string("checks nothing: no level is tested"); }},
  };
  return entries;
}

}  // namespace

void CheatGame::RegisterCommands() {
  // The 0 is the fewest words accepted. Each command therefore deals with missing words itself, as
  // Trail and DailyReward do by testing Count.
  for (const Entry& e : Entries()) services::Console::Register(e.name, {e.help, e.usage, 0, e.maxArgs, e.run});
  // Script lines go through the same Answer as the console window, so both get the same checks and
  // texts. The script runner wants a list of lines, hence the vector of one.
  engine::ScriptRunner::SetConsole([](const std::string& line) { return std::vector<std::string>{Answer(line)}; });
}

std::string CheatGame::Answer(const std::string& line) {
  // Has to come before Run, because the commands reach the profile through Profile(), which does
  // not test for null.
  if (UserProfileData::Ins() == nullptr) return "the game has not started: nothing changed";
  if (std::optional<std::string> answer = services::Console::Run(line)) return *answer;
  // The first word is cut at the space: "Foo 3" reports 'Foo'. With no space, find returns npos
  // and substr keeps the whole line.
  return "unknown command '" + line.substr(0, line.find(' ')) + "'";
}

// ---- levels and modes ----

void CheatGame::ClassicMode(int32_t level) {
  UserProfileData& profile = Profile();
  // Both fields get the same index, so level 12 stores 11 twice. SetRankPoints compares
  // CurrentlevelClassic with the league's unlock level, so a jump here also decides whether that
  // command is accepted.
  profile.CurrentlevelClassic = level - 1;
  profile.CurrentLevelNormal = level - 1;
  Play(EGameMode::Classic);
  // The HUD can be absent, for example when the jump is made from a scene without one, so it is
  // tested first.
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowButtonDialyTask(profile.CurrentlevelClassic);
}

void CheatGame::BossMode(int32_t level) {
  Profile().CurrentLevelBoss = level - 1;
  Play(EGameMode::Boss);
}

void CheatGame::FindCarMode(std::optional<int32_t> level) {
  if (level) Profile().CurrentLevelFindCar = *level - 1;
  Play(EGameMode::FindCar);
  if (UIDialogController* dialogs = Dialogs()) dialogs->FadeGameplayUI(1.0f, 0.5f);
}

void CheatGame::FreeTheBusMode(std::optional<int32_t> level) {
  UserProfileData& profile = Profile();
  if (level) profile.CurrentLevelFreeTheBus = *level - 1;
  // Reset before Play so that its Save stores this together with the level; -1 lies outside the
  // indices, which count from 0. The mode passed is Classic, so the scene is the one ClassicMode
  // uses, and only the type tells the two apart.
  profile.lastLevelFTEC = -1;
  Play(EGameMode::Classic, EGameType::FTEC);
}

void CheatGame::ChallengeMode(ChallengeDifficulty difficulty, int32_t level) {
  // One index field serves both difficulties, so the difficulty has to be set along with it, and
  // before Play starts the level.
  GameController::SetChallenge(difficulty);
  Profile().CurrentLevelChallenge = level - 1;
  Play(EGameMode::Escapse);
}

// ---- coins, skins and progress ----

int32_t CheatGame::Coin(int32_t amount) {
  UserProfileData& profile = Profile();
  // Limits a loss to what is there: with 300 coins, -500 becomes -300 and the balance ends at 0.
  // Gains pass unchanged.
  const int32_t added = std::max(amount, -profile.Coin);
  profile.AddCoins(added);
  return added;
}

void CheatGame::DailyReward(int32_t day) {
  DailyRewardSave* save = DailyRewardSave::Ins();
  // Guarantees seven slots before one is indexed: a shorter list is filled up with Locked and
  // existing states stay.
  save->RewardStates.resize(kDays, DailyGiftState::Locked);
  if (day >= 1 && day <= kDays) {
    save->RewardStates[day - 1] = DailyGiftState::Unlocked;
    // Counts one more on each call, even when the same day is opened twice; at 7 it stays 7.
    save->DayCount = std::clamp(save->DayCount + 1, 0, kDays);
  } else if (day != 0) {
    // Reached by any non-zero day outside 1 to 7, such as 9 or -1.
    save->RewardStates.assign(kDays, DailyGiftState::Unlocked);
    save->DayCount = kDays;
  } else {
    save->RewardStates.assign(kDays, DailyGiftState::Locked);
    save->DayCount = 0;
  }
  // The device's date, without the profile's offset. It is set before the dialog is shown, so the
  // dialog opens on a record dated today.
  save->LastDayOnline = LocalNow();
  ShowDailyReward();
}

void CheatGame::UnlockAllSkins() {
  ShopDatabase* catalogue = ShopDatabase::Ins();
  ShopSave* shop = ShopSave::Ins();
  if (catalogue == nullptr || shop == nullptr) return;
  // Ids are taken to be the positions 0 to size - 1 of the catalogue's list. Those already owned
  // are skipped, so they are not granted a second time.
  const auto trails = static_cast<int32_t>(catalogue->DataTrailCloneSorted().size());
  for (int32_t id = 0; id < trails; ++id)
    if (!shop->IsTrailUnlocked(id)) shop->UnlockTrail(id, false, "Shop");
  const auto cars = static_cast<int32_t>(catalogue->DataCarCloneSorted().size());
  for (int32_t id = 0; id < cars; ++id)
    if (!shop->IsCarUnlocked(id)) shop->UnlockCar(id, "", false);
}

bool CheatGame::OfferTrail(int32_t id) {
  const ShopDatabase* catalogue = ShopDatabase::Ins();
  UIDialogController* dialogs = Dialogs();
  // Tested before anything is queued, so a refused id leaves the pop-up queue as it was.
  if (catalogue == nullptr || dialogs == nullptr || id < 0 || id >= catalogue->NumOnOffer(ShopItemType::Trail)) return false;
  UnlockNewSkinDialog* offer = dialogs->AddToStack<UnlockNewSkinDialog>();
  if (offer == nullptr) return false;
  // The dialog has to know its item before the queue is shown on the next line.
  offer->Init(ShopItemType::Trail, id);
  dialogs->ShowDialogsInStack();
  return true;
}

bool CheatGame::SelectSkin(ShopItemType type, int32_t id) {
  const ShopDatabase* catalogue = ShopDatabase::Ins();
  ShopSave* shop = ShopSave::Ins();
  if (catalogue == nullptr || shop == nullptr || id < 0 || id >= catalogue->NumOnOffer(type)) return false;
  // An owned skin is only selected. The other branch makes no Select call, so it relies on Unlock,
  // given true, to leave the new skin selected as well.
  if (shop->IsUnlocked(type, id)) shop->Select(type, id);
  else shop->Unlock(type, id, true, "Cheat");
  // Every type but Environment takes the pedestrian branch. The commands pass only Environment and
  // Granny; a further type would need a branch of its own.
  if (type == ShopItemType::Environment) LevelController::ResetEnvironment();
  else GameController::SetGrannySkin();
  return true;
}

int32_t CheatGame::FakeNormalChallengeWins(int32_t count) {
  ChallengeSave* save = ChallengeSave::Ins();
  if (save == nullptr) return 0;
  // With 20 challenges, 25 becomes 20 and -3 becomes 0, so the caller should report the returned
  // number, not the one it asked for.
  const int32_t wins = std::clamp(count, 0, ChallengeCount(ChallengeDifficulty::Normal));
  save->SaveWins(ChallengeDifficulty::Normal, wins);
  return wins;
}

bool CheatGame::SetTimeScale(float scale) {
  // The finite test is needed for NaN, for which both comparisons are false and which would
  // otherwise be stored. Both ends are accepted, so 0 is a valid scale.
  if (!std::isfinite(scale) || scale < 0.0f || scale > kMaxTimeScale) return false;
  engine::Time::timeScale = scale;
  return true;
}

bool CheatGame::SetRankPoints(int32_t points) {
  LeaderboardProfileData* league = LeaderboardProfileData::Ins();
  if (league == nullptr || Profile().CurrentlevelClassic < LeaderboardManager::LevelUnlockRank()) return false;
  league->PlayerRankPoint = points;
  // Given the same value as the points, so no difference between the two remains from the jump.
  league->LastCheckPlayerRankPoint = points;
  LeaderboardManager::UpdateLeaderboardInfo();
  // Runs after UpdateLeaderboardInfo so that an open board redraws from the updated standings; a
  // board that is not showing is left alone.
  if (UIDialogController* dialogs = Dialogs())
    if (auto* board = dialogs->GetDialog<LeaderBoardDialog>(false); board != nullptr && board->IsShowed())
      board->UpdateLeaderBoardDisplay();
  return true;
}

void CheatGame::AddMoves(int32_t moves) {
  // The two budgets are independent: whichever game object exists gets the moves, and with neither
  // the call does nothing.
  if (GameController* game = GameController::Instance()) game->AddMove(moves, false);
  if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->RuleGame().AddMoves(moves);
}

// ---- the game clock ----

DateTime CheatGame::ShiftClock(TimeSpan span, bool save) {
  UserProfileData& profile = Profile();
  // Shifts add up: a day followed by a minute leaves an offset 86460 s larger than before. The
  // span is therefore relative, never a target time.
  profile.CheatTime = Plus(profile.CheatTime, span);
  if (save) profile.Save();
  return GameUtils::CurrentTime();
}

std::optional<DateTime> CheatGame::EndWeekend() {
  // A record that never drew its tasks holds the earliest date; a jump there would undo centuries.
  const DailyWeeklyTaskSave* tasks = DailyWeeklyTaskSave::Ins();
  // Compares with a freshly made record instead of a fixed date, so the test still holds if the
  // default changes.
  if (tasks == nullptr || tasks->EndWeekendTime == DailyWeeklyTaskSave{}.EndWeekendTime) return std::nullopt;
  return ShiftClock(Plus(tasks->EndWeekendTime - LocalNow(), Seconds(-10)), false);
}

DateTime CheatGame::EndDay() { return ShiftClock(Plus(Dravolin::TimeUtils::GetTimeLeftDay(), Seconds(-10)), false); }

std::optional<DateTime> CheatGame::EndRace() {
  // As for the week: a race never joined keeps the record's placeholder end.
  const RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr || race->timeEndRacing == RacingProgressData{}.timeEndRacing) return std::nullopt;
  const DateTime clock = ShiftClock(Plus(race->timeEndRacing - LocalNow(), Seconds(25 * 3600 + 5)), false);
  // Raised after the shift, so listeners that read the game clock already see the new time.
  EventDispatch::RaiseEvent(Defines::Events::UpdateRace);
  return clock;
}

}  // namespace Vexlo
#endif
