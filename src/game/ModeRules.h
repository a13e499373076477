#pragma once
// One row per game mode: what a win pays, what the HUD shows, which scene and board the mode plays
// on, who takes a tap on the board, how a win is booked and which ads and analytics names it uses.
// The screens read the current mode's row instead of asking which mode is on, so a new mode is one
// row: in ModeRules.cpp, or registered from the mode's own file, which may bring its own scene.
// The session keeps the mode and variant; the row is looked up from them, never stored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/LoseReason.h"

namespace engine {
class GameObject;
}
namespace Dravolin {
class LevelDatabase;
}

namespace Vexlo {

class UserProfileData;
struct GameControllerContent;
class MovableController;

/// The board a mode plays on: it decides the replay, the next-level start and the car skins.
enum class ModeBoard { RoadGrid, SwipeBoard, BusOut, None };
/// The gameplay scene a mode enters: one of the game's boards, or a scene of the mode's own, named
/// by the row's `ownScene`.
enum class ModeScene { RoadGrid, SwipeBoard, BusOut, Own };
/// How the win dialog pays: the classic gift bar, a claim with the multiplier, a flat claim on the
/// small panel, or nothing.
enum class WinPay { GiftBar, Multiplied, Flat, None };
/// The win dialog's bonus-level mark at its opening.
enum class BonusMark { Keep, Clear, Set };
/// The HUD's counter group.
enum class HudGroup { Classic, Challenge, Boss, FindCar, BusOut, Custom };
/// A classic variant's extra HUD panel.
enum class HudExtra { None, Msl, FreeTheBus };
/// Which of the HUD's labels shows a counter; None: the mode has no such counter.
enum class HudLabel { None, Classic, Msl, Challenge, Boss, FindCar, BusOut };
/// The fade at the top of the HUD.
enum class HudFade { None, Classic, Boss };
/// When the HUD asks for the banner area: at once, or a moment later, and in which scene.
enum class HudBanner { None, Now, NowInRoadGrid, LateInRoadGrid, LateInBusOut };
/// What a level of the mode spends: the classic move budget, the level's own moves, the
/// challenge clock, or nothing set at the start.
enum class LevelBudget { ClassicMoves, LevelMoves, ChallengeTime, None };
/// Where a level of the mode comes from: the classic collection, the mode's database, the
/// challenge records, the boss databases, the designed-or-generated classic path, or the mode's
/// own scene (which builds its levels itself).
enum class LevelSource { Collection, Database, Challenge, Boss, DesignedOrGenerated, OwnScene };
/// Where the car templates of a level come from.
enum class CarSkin { CurrentCar, ChallengeCar, ClassicCar, None };

/// What a level end reports to analytics: the level number and its "level_mode".
struct LevelEndReport {
  int32_t level = 0;
  std::string mode;
};

struct ModeRules {
  // ---- identity ----
  /// The mode of the row.
  EGameMode mode = EGameMode::Custom;
  /// The classic variant of the row; rows with anyType match every variant of their mode.
  EGameType type = EGameType::Normal;
  bool anyType = true;
  /// The mode's name in logs and analytics ("Classic", "Boss", ...).
  const char* name = "Custom";

  // ---- level counters ----
  /// The profile's counter of the mode's current level; nullptr: the mode keeps none.
  int32_t* (*levelCounter)(UserProfileData&) = nullptr;
  /// The counter the session's level setter writes; nullptr: the setter leaves the profile alone.
  int32_t* (*levelCounterWritten)(UserProfileData&) = nullptr;
  /// The counter of the level actually played, where it differs from levelCounter (the classic
  /// variant's own count); nullptr: the session's level id.
  int32_t* (*actualLevelCounter)(UserProfileData&) = nullptr;
  /// A won level advances the mode's counters (after the level-up tasks).
  void (*levelUp)(UserProfileData&) = nullptr;
  /// Analytics report the classic level counter with the mode's events; other modes the boss counter.
  bool reportsClassicLevel = false;
  /// The level-up sends "finish_level" and the level-complete analytics.
  bool levelUpTasks = false;
  /// The level-up sends "finish_levelnohit" unless a car was bumped.
  bool noHitTaskAtLevelUp = false;
  /// The first classic levels are the tutorial of the mode.
  bool classicTutorial = false;
  /// A win may go straight on to the mode's next level, without the home screen.
  bool continuesInPlace = false;
  /// The mode derives its classic variant from the remote values when it is set.
  bool hasVariants = false;

  // ---- levels ----
  LevelSource levelSource = LevelSource::DesignedOrGenerated;
  /// The mode's level database; nullptr: the mode brings none.
  std::shared_ptr<Dravolin::LevelDatabase> (*database)(const GameControllerContent&) = nullptr;
  /// A designed level that is missing is generated rather than left out.
  bool generatesMissingLevels = false;
  /// The puzzle-model driver follows the mode's levels.
  bool drivesPuzzleModel = true;
  /// Why the mode cannot play its current level, asked before the level is built (the player then
  /// goes home); nullptr or nothing: the level plays.
  std::optional<std::string> (*refusesLevel)() = nullptr;

  // ---- reward ----
  /// The base coins of a win; -1 when the mode pays none.
  int32_t (*baseCoins)() = nullptr;
  /// The remote value the base coins come from; "" when they are a constant or none.
  const char* rewardKey = "";
  /// How the win dialog pays and which panel it shows.
  WinPay pay = WinPay::None;
  /// A challenge-like mode pays only a level's first win; a repeated win closes by itself.
  bool paysFirstWinOnly = false;
  /// The coin source of the win's base ("classic_claim", ...); "" for none.
  const char* claimSource = "";
  /// The coin source for the hard difficulty; nullptr: the same as claimSource.
  const char* hardClaimSource = nullptr;
  /// The coin source of the multiplier's extra coins.
  const char* multiSource = "boss_claim_multi";
  /// The multiplier's extra coins count for the "get_coin" task.
  bool extraCoinsTask = true;
  /// The win dialog's bonus-level mark.
  BonusMark bonusLevel = BonusMark::Keep;

  // ---- HUD ----
  HudGroup hudGroup = HudGroup::Custom;
  HudExtra hudExtra = HudExtra::None;
  HudLabel levelLabel = HudLabel::None, timeLabel = HudLabel::None, movesLabel = HudLabel::None;
  HudFade hudFade = HudFade::None;
  /// The HUD checks the city button, hides the new buttons and re-enables the classic buttons.
  bool homeButtons = false;
  HudBanner banner = HudBanner::None;
  /// The hint and skip buttons are offered (outside the tutorial).
  bool hintSkipOffered = false;
  /// The hint and skip buttons are always hidden.
  bool hintSkipHidden = false;
  /// The black-hole booster may be offered.
  bool blackHole = true;
  /// The HUD shows the level panel as in the tutorial.
  bool tutorialLevelPanel = false;
  /// The task message sent when the mode's HUD is laid out; "" for none.
  const char* startTask = "";

  // ---- scene, board, camera, taps ----
  ModeScene scene = ModeScene::RoadGrid;
  /// The registered scene a ModeScene::Own mode loads; its "Managers" root carries the scene's
  /// `SceneGame` and camera. Leaving the mode unloads it.
  const char* ownScene = "";
  ModeBoard board = ModeBoard::None;
  /// The first start of a level builds the board's surroundings and frames the camera at once.
  bool buildsSurroundingsFirst = false;
  /// The camera frames a swipe board (orthographic, tilted).
  bool swipeCamera = false;
  /// The camera frames a find-car level.
  bool findCarFrame = false;
  /// The camera frames every level of the mode as a boss level.
  bool bossFrame = false;
  CarSkin carSkin = CarSkin::None;
  /// The car set the mode always plays with, whatever car the player picked; -1: the picked one.
  int32_t fixedCarSet = -1;
  /// The home screen's "back from" flag that leaving the mode raises; nullptr for none.
  bool* backFromFlag = nullptr;
  /// Takes a tap on a board object (the ray's first hit); nullptr: taps on the board do nothing.
  void (*tap)(engine::GameObject& hit) = nullptr;

  // ---- swipe board ----
  /// A swipe starts the level countdown (which ignores it where the play has none).
  bool swipeStartsCountdown = false;
  /// A swipe costs a move, free or blocked.
  bool swipeCostsMove = false;
  /// A blocked swipe starts the countdown.
  bool blockedSwipeStartsCountdown = false;
  /// The mode's step after a swipe was booked (blocked: the car's path was not free; pedestrian:
  /// its first blocker is a pedestrian); nullptr for none.
  void (*swipeBooked)(bool blocked, bool pedestrian) = nullptr;
  /// A bounce reports its hits to the tasks ("hit_obstacle", "hit_cars").
  bool swipeHitTasks = true;
  /// Runs once the board's cars are placed; nullptr for nothing.
  void (*onCarsSpawned)() = nullptr;
  /// A car entering an exit road sends "release_car" (and its long or short form) to the tasks.
  bool releaseCarTasks = true;
  /// The mode's step when a car enters an exit road outside a replay; true when that ends play
  /// (HUD buttons, countdown and touch off). nullptr: only the last car ends play.
  bool (*roadEntry)(MovableController& car) = nullptr;
  /// Asked by the exit scanner after it took that car off the board: true finishes the level.
  /// nullptr: the scanner never finishes one.
  bool (*scannerFinishes)(const MovableController& car) = nullptr;

  // ---- win and lose booking ----
  /// The mode step at the win, before the coins (challenge record, boss counters, ...).
  void (*onWin)() = nullptr;
  /// What the level start sets up to spend.
  LevelBudget budget = LevelBudget::None;
  /// The mode's own start-of-play set-up, in place of the budget's; nullptr: the budget's.
  void (*playSetUp)() = nullptr;
  /// Asked once the moves are spent and the board stands still: false spares the level.
  /// nullptr: the level is lost.
  bool (*outOfMovesLoses)() = nullptr;
  /// The level's countdown runs (a timed variant, the challenge, find-car, bus-out).
  bool countdown = true;
  /// The HUD fades out when the move budget is spent, before the loss is checked.
  bool fadesHudWhenMovesSpent = false;
  /// The reasons a level of the mode can be lost for.
  std::vector<LoseReason> loseReasons;
  /// A loss is booked at once, without gathering further lose reasons for a moment.
  bool losesAtOnce = false;
  /// The mode's own step when a loss is booked (the challenge record); nullptr for none.
  void (*onLose)() = nullptr;
  /// The level runs against a countdown: its win resets the controller and always wants its
  /// interstitial (a repeated challenge win excepted); its fail dialog waits 60 s.
  bool timed = false;
  /// The fail dialog's revive offers extra moves or seconds for this long; 0: the default.
  int32_t reviveSeconds = 0;
  /// A level ends (and the fail dialog opens) on the first lose reason, with the lose sound.
  bool loseSound = false;
  /// The revive of a level lost by hitting a pedestrian (the fail dialog's revive table).
  void (*reviveHitHuman)() = nullptr;
  /// The revive of a level lost to the clock; nullptr: reviveSeconds added to the countdown.
  void (*reviveTimeOut)() = nullptr;
  /// The mode's own reset when a lost level is replayed from the fail dialog; nullptr for none.
  void (*resetOnFailReplay)() = nullptr;
  /// The fail dialog restarts the countdown when it hides.
  bool failRestartsCountdown = false;

  // ---- ads ----
  /// The interstitial of going on after a win ("iv_nextlevel_...").
  const char* winInterstitial = "iv_nextlevel_classic";
  /// The rewarded placement of the claim's multiplier; "" when there is none.
  const char* multiPlacement = "";
  /// An interstitial requested by the claim itself; "" for none.
  const char* claimInterstitial = "";

  // ---- after a win ----
  /// After a win, the dialogs of the classic path may follow: the boss invitation and the
  /// find-car offer.
  bool classicSequels = false;
  /// After a win, a race invitation may follow.
  bool raceInvitation = true;
  /// The win and the fail dialog show the race bars over a running race.
  bool raceBarsOnWin = true, raceBarsOnFail = true;

  // ---- analytics ----
  /// The profile counter the hint and skip events report; nullptr: the classic level counter.
  int32_t* (*hintEventCounter)(UserProfileData&) = nullptr;
  /// The "level_mode" of the mode's level events; nullptr: the mode name (`Utils::ToStringCustom`).
  std::string (*levelMode)() = nullptr;
  /// The "level_mode" of a level start when the caller names none; "": levelMode.
  const char* levelStartMode = "";
  /// The level and "level_mode" of a level end; nullptr: the level id (+ 1 when lost) and levelMode.
  LevelEndReport (*levelEnd)(bool success) = nullptr;

  /// The coin source for a difficulty.
  const char* ClaimSource(ChallengeDifficulty difficulty) const {
    return difficulty == ChallengeDifficulty::Hard && hardClaimSource != nullptr ? hardClaimSource : claimSource;
  }
  /// The mode's current level from the profile; -1 when it keeps none.
  int32_t CurrentLevel(UserProfileData& profile) const;
  /// A level of the mode can be lost for that reason.
  bool Loses(LoseReason reason) const;
  /// A car hit loses the level now: the mode lists it and the remote value switches it on.
  bool CarHitLoses() const;
  /// The level the hint and skip events report.
  int32_t HintEventLevel(UserProfileData& profile) const;
  /// The "level_mode" of the mode's level events, of a level start and the report of a level end.
  std::string LevelMode() const;
  std::string LevelStartMode() const;
  LevelEndReport LevelEnd(bool success) const;

  /// The row of a mode and variant; a mode without a row gets the neutral row (no pay, no board,
  /// no placements, named "Custom"), never another mode's behaviour.
  static const ModeRules& Of(EGameMode mode, EGameType type = EGameType::Normal);
  /// The row of the session's mode and variant. Look it up once per operation, not per object.
  static const ModeRules& Current();
  /// Adds a row, or replaces the row of the same mode and variant: how a new mode joins.
  static void Register(const ModeRules& row);
  /// Every row, in registration order.
  static std::vector<ModeRules> All();
};

}  // namespace Vexlo
