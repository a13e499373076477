/*
 * Builds the table of rule rows and finds the row that fits a mode and variant. The helpers at the
 * top are plain functions, so that a row can hold them as pointers and callers need no switch on
 * the mode. The classic variants copy ClassicRow and override parts of it, while the other rows
 * start from the defaults of ModeRules. Rows() creates the table on first use; Of() scans it from
 * the front and the first match wins, Current() feeds it the session's mode and variant, and
 * Register() changes the same table.
 */
#include "game/ModeRules.h"

#include <algorithm>
#include <deque>

#include "busout/GameBusOutManager.h"
#include "core/BusOutRules.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/ChallengeController.h"
#include "live/ChallengeSave.h"
#include "live/DailyTaskController.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/TouchController.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/GameControllerMSL.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/DialogMainMenu.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/WinDialog.h"

namespace Vexlo {
namespace {

// Draws from the range on each call, so a caller that shows the coins and then pays them has to
// keep the first result.
int32_t ClassicReward() { return GameConfig::GetCoinRewardRange().GetRandomValue(engine::Random::Global()); }
int32_t FlatReward() { return WinDialog::kBossAndFindCarReward; }
int32_t NoReward() { return -1; }

// Counters 1, 4 and 7 pay CoinEasy, the others CoinHard. Without a profile the level counts as 0,
// and 0 % 3 is 0, so that pays CoinHard.
int32_t BusOutReward() {
  const FreeTheBus rule = GameConfig::GetFreeTheBusModeConfig();
  const UserProfileData* profile = UserProfileData::Ins();
  const int32_t level = profile ? profile->CurrentBusOutLevel : 0;
  return level % 3 == 1 ? rule.CoinEasy : rule.CoinHard;
}

// Also used by rows that do not play on the road grid. The two steps are guarded separately, so
// the collision pair is still removed when there is no GameQZManager.
void ReviveRoadGridHitHuman() {
  if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->ReviveHitHuman();
  if (GameController* game = GameController::Instance()) game->DestroyCollisionPair();
}

void ReviveFreeTheBusHitHuman() {
  if (GameControllerFTEC* ftec = GameControllerFTEC::Ins()) ftec->OnRevive_HitGranny();
}

// The free-the-emergency revive gives back at most the level's own time limit, and waits stopped.
void ReviveFreeTheBusTimeOut() {
  GameController* game = GameController::Instance();
  if (game == nullptr) return;
  const float limit = LevelController::CurrentLevel ? static_cast<float>(LevelController::CurrentLevel->TimeLeft) : 0.0f;
  // The smaller value wins: with a limit of 40 and a revive time of 60 the player gets 40 seconds.
  // Without a current level the limit is 0, and so is the duration.
  game->Duration = std::min(limit, static_cast<float>(FailDialog::TimeGetWhenRevive()));
  game->AddTime(game->Duration);
  // Comes after AddTime, so that the panel is given the TimeLeft that follows the revive.
  if (GameUIController* hud = GameUIController::Ins())
    hud->SetupFreeTheBusGroup(UserProfileData::Ins()->CurrentLevelFreeTheBus, game->TimeLeft, game->moveLeft);
  game->StopCountDown();
}

void ResetFreeTheBus() {
  if (GameControllerFTEC* ftec = GameControllerFTEC::Ins()) ftec->ResetVariables();
}

// The record needs a ChallengeSave, but the fail sound plays either way.
void BookChallengeLose() {
  if (ChallengeSave* challenges = ChallengeSave::Ins())
    challenges->Save(Game::Challenge::State::Lose, GameController::Session().ChallengeDifficulty,
                     UserProfileData::Ins()->CurrentLevelChallenge);
  GameAudioController::PlayChallengeFailSound();
}

// Any difficulty other than Hard is reported as ChallengeNormal.
std::string ChallengeLevelMode() {
  return GameController::Session().ChallengeDifficulty == ChallengeDifficulty::Hard ? "ChallengeHard" : "ChallengeNormal";
}

// A challenge level end counts the level played either way.
LevelEndReport ChallengeLevelEnd(bool) { return {GameController::GetCurrentLevelIdActual() + 1, ChallengeLevelMode()}; }

// Every third bus-out level, from the first, is a normal one; the others are hard.
LevelEndReport BusOutLevelEnd(bool success) {
  const UserProfileData* profile = UserProfileData::Ins();
  const int32_t level = profile ? profile->CurrentBusOutLevel : 0;
  // The number grows on a win, but the name comes from the counter before that: at counter 3 a win
  // reports 4 and a loss 3, both as BusOutNormal.
  return {level + (success ? 1 : 0), level % 3 == 0 ? "BusOutNormal" : "BusOutHard"};
}

using LR = LoseReason;

using Database = std::shared_ptr<Dravolin::LevelDatabase>;
// These accessors share one signature so that a row can store them. Each returns a shared_ptr by
// value, so the caller holds a share in the database and must expect null if the content has none.
Database MainLevels(const GameControllerContent& c) { return c.levelDatabase; }
Database FreeTheBusLevels(const GameControllerContent& c) { return c.freeTheBusDatabase; }
Database MultiStageLevels(const GameControllerContent& c) { return c.multiStageLevelDatabase; }
Database ChallengeLevels(const GameControllerContent& c) { return c.escapselevelDatabase; }
Database FindCarLevels(const GameControllerContent& c) { return c.findCarDatabase; }
// Only element [1] is played; the first two boss levels come from the tutorial set.
Database BossLevels(const GameControllerContent& c) {
  const UserProfileData* p = UserProfileData::Ins();
  // Without a profile the counter reads -1, which selects the regular boss list rather than the
  // tutorial one.
  const int32_t boss = p ? p->CurrentLevelBoss : -1;
  const auto& list = boss == 0 || boss == 1 ? c.bossTutorialLevelDatabase : c.bosslevelDatabase;
  // The size check guards the access to [1]; a shorter list gives null instead of reading past its
  // end.
  return list.size() >= 2 ? list[1] : nullptr;
}

// The counter functions return an address inside the profile, so callers can both read and write
// through it. The pointer is good only as long as that profile lives.
int32_t* Classic(UserProfileData& p) { return &p.CurrentlevelClassic; }
int32_t* NormalLevel(UserProfileData& p) { return &p.CurrentLevelNormal; }
int32_t* FreeTheBusLevel(UserProfileData& p) { return &p.CurrentLevelFreeTheBus; }
int32_t* MslLevel(UserProfileData& p) { return &p.CurrentLevelMSL; }
int32_t* Challenge(UserProfileData& p) { return &p.CurrentLevelChallenge; }
int32_t* BossLevel(UserProfileData& p) { return &p.CurrentLevelBoss; }
int32_t* FindCarLevel(UserProfileData& p) { return &p.CurrentLevelFindCar; }
int32_t* BusOutLevel(UserProfileData& p) { return &p.CurrentBusOutLevel; }

// The classic counter moves with each variant's win, while the second counter belongs to the
// variant. From classic 7 and normal 5, a normal win leads to 8 and 6, and the other variants'
// counters stay put.
void ClassicNormalUp(UserProfileData& p) {
  p.CurrentlevelClassic += 1;
  p.CurrentLevelNormal += 1;
}
void ClassicFtecUp(UserProfileData& p) {
  p.CurrentlevelClassic += 1;
  p.CurrentLevelFreeTheBus += 1;
}
void ClassicMslUp(UserProfileData& p) {
  p.CurrentlevelClassic += 1;
  p.CurrentLevelMSL += 1;
  GameControllerMSL::Reset();
}
// The wrapper drops the car, which GameControllerMSL does not ask for, to fit the signature the
// row expects.
bool MslRoadEntry(MovableController&) { return GameControllerMSL::OnRoadEntry(); }
std::optional<std::string> MslRefuses() { return Dravolin::MslLevelProblem(GameControllerMSL::GetLevelMslCurrent()); }
bool MslScannerFinishes(const MovableController&) { return GameControllerMSL::ScannerFinishes(); }
/// The level setter's advance: the written counter (if any) + 1, and the profile saved.
void AdvanceThroughSetter(UserProfileData&) {
  GameController::SetCurrentLevelId(GameController::GetCurrentLevelId() + 1);
}

// ---- the exit scanner and the road entry ----

bool NoLiveCarLeft(const MovableController&) { return LevelObjectsSpawner::IsMovablesEmpty(); }

// The first car out wins a challenge: every other car shrinks away while it drives on.
bool FirstCarOutWins(const MovableController&) {
  // The shrinking runs on as a routine of the LevelController while this returns at once; without
  // a controller the level finishes all the same.
  if (LevelController* level = LevelController::instance()) level->StartRoutine(LevelObjectsSpawner::HideBounceCars(false));
  return true;
}

// A challenge car on an exit road already won: no loss may be gathered any more.
bool ChallengeRoadEntry(MovableController&) {
  // The result is true even when neither object exists, so the first car on an exit road ends play
  // in any case.
  if (GameController* game = GameController::Instance()) game->StopCheckingLose();
  if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint(TaskDefines::FINISH_CHALLENGE, 1);
  return true;
}

// This row is also the base of FreeTheBusRow and MslRow: a value changed here reaches both of them
// unless they override it.
ModeRules ClassicRow() {
  ModeRules r;
  r.mode = EGameMode::Classic;
  r.type = EGameType::Normal;
  // Needed because this row stands first in the table: if it matched any type, it would hide the
  // two variant rows behind it.
  r.anyType = false;
  r.name = "Classic";
  r.levelCounter = r.levelCounterWritten = Classic;
  r.levelUp = ClassicNormalUp;
  // The main counter covers all classic variants together, so the level really played has to come
  // from the normal variant's own count.
  r.actualLevelCounter = NormalLevel;
  r.levelSource = LevelSource::Collection;
  r.database = MainLevels;
  r.generatesMissingLevels = true;
  r.reportsClassicLevel = r.levelUpTasks = r.noHitTaskAtLevelUp = r.classicTutorial = r.continuesInPlace = r.hasVariants = true;
  r.baseCoins = ClassicReward;
  r.rewardKey = "CoinReward";
  r.pay = WinPay::GiftBar;
  r.claimSource = "classic_claim";
  r.multiSource = "classic_claim_multi";
  r.bonusLevel = BonusMark::Clear;
  r.hudGroup = HudGroup::Classic;
  r.levelLabel = HudLabel::Classic;
  r.movesLabel = HudLabel::Classic;
  r.hudFade = HudFade::Classic;
  r.homeButtons = true;
  r.banner = HudBanner::LateInRoadGrid;
  r.hintSkipOffered = true;
  r.scene = ModeScene::RoadGrid;
  r.board = ModeBoard::RoadGrid;
  r.buildsSurroundingsFirst = true;
  r.backFromFlag = &DialogMainMenu::IsBackFromClassic;
  r.carSkin = CarSkin::CurrentCar;
  r.tap = Quazzle::TouchController::TapRoadGrid;
  r.reviveHitHuman = ReviveRoadGridHitHuman;
  r.budget = LevelBudget::ClassicMoves;
  r.countdown = false;
  r.fadesHudWhenMovesSpent = true;
  r.loseReasons = {LR::HitHuman, LR::OutOfMove};
  r.winInterstitial = "iv_nextlevel_classic";
  r.multiPlacement = "rv_classic_multi";
  r.classicSequels = true;
  r.scannerFinishes = NoLiveCarLeft;
  return r;
}

// The free-the-emergency steps go to the scene's controller; without one nothing happens.
void FtecCarsSpawned() {
  if (GameControllerFTEC* ftec = GameControllerFTEC::Ins())
    if (UserProfileData* profile = UserProfileData::Ins()) ftec->SetupMainCars(*profile);
}
void FtecSwipeBooked(bool blocked, bool pedestrian) {
  if (GameControllerFTEC* ftec = GameControllerFTEC::Ins()) ftec->OnSwipe(blocked, pedestrian);
}
bool FtecRoadEntry(MovableController& car) {
  GameControllerFTEC* ftec = GameControllerFTEC::Ins();
  // Without a controller the answer is false, so the car's entry does not end play; the scanner
  // step below falls back the same way.
  return ftec != nullptr && ftec->OnRoadEntry(car);
}
bool FtecScannerFinishes(const MovableController& car) {
  GameControllerFTEC* ftec = GameControllerFTEC::Ins();
  return ftec != nullptr && ftec->ScannerFinishes(car);
}
bool FtecOutOfMovesLoses() {
  GameControllerFTEC* ftec = GameControllerFTEC::Ins();
  // Here the fallback is true: without a controller, spent moves lose the level, just as in a row
  // that sets no outOfMovesLoses.
  return ftec == nullptr || ftec->OutOfMovesLoses();
}

/// The swipe board as a classic variant's scene, board and camera.
void OnSwipeBoard(ModeRules& r) {
  // Overwrites what the row already holds, so call it after copying a base row and before setting
  // any of these fields differently. FindCarRow uses it too, on top of the defaults.
  r.scene = ModeScene::SwipeBoard;
  r.board = ModeBoard::SwipeBoard;
  r.swipeCamera = true;
  r.buildsSurroundingsFirst = false;
  r.banner = HudBanner::Now;
}

ModeRules FreeTheBusRow() {
  // What is not overridden below stays classic, including the mode, the pay, the claim sources,
  // the ads and anyType = false. The new type is therefore what tells this row apart.
  ModeRules r = ClassicRow();
  r.type = EGameType::FTEC;
  OnSwipeBoard(r);
  r.hintSkipOffered = false;
  r.hintSkipHidden = true;
  r.budget = LevelBudget::LevelMoves;
  r.playSetUp = GameControllerFTEC::SetupPlay;
  r.fadesHudWhenMovesSpent = false;
  r.swipeCostsMove = true;
  r.swipeBooked = FtecSwipeBooked;
  r.onCarsSpawned = FtecCarsSpawned;
  r.roadEntry = FtecRoadEntry;
  r.outOfMovesLoses = FtecOutOfMovesLoses;
  // Has to be cleared, because levelCounter below is already the variant's own count; the
  // inherited NormalLevel would name a level of another variant.
  r.actualLevelCounter = nullptr;
  r.levelCounter = r.levelCounterWritten = FreeTheBusLevel;
  r.levelUp = ClassicFtecUp;
  r.levelSource = LevelSource::Database;
  r.database = FreeTheBusLevels;
  r.hudExtra = HudExtra::FreeTheBus;
  r.levelLabel = HudLabel::None;
  r.carSkin = CarSkin::ClassicCar;
  r.reviveHitHuman = ReviveFreeTheBusHitHuman;
  // Replaces the default of adding reviveSeconds to the countdown, since this variant caps the
  // time and waits with the clock stopped.
  r.reviveTimeOut = ReviveFreeTheBusTimeOut;
  r.resetOnFailReplay = ResetFreeTheBus;
  r.scannerFinishes = FtecScannerFinishes;
  r.loseReasons = {LR::HitHuman, LR::TimeOut, LR::OutOfMove};
  r.reviveSeconds = 15;
  return r;
}

ModeRules MslRow() {
  ModeRules r = ClassicRow();
  r.type = EGameType::MSL;
  OnSwipeBoard(r);
  r.actualLevelCounter = nullptr;
  r.bossFrame = true;
  r.levelCounter = MslLevel;
  // The level setter must not touch the MSL counter; in this row it advances through ClassicMslUp
  // alone.
  r.levelCounterWritten = nullptr;
  r.levelUp = ClassicMslUp;
  r.levelSource = LevelSource::Database;
  r.database = MultiStageLevels;
  r.refusesLevel = MslRefuses;
  r.playSetUp = GameControllerMSL::SetupPlay;
  r.swipeStartsCountdown = true;
  r.roadEntry = MslRoadEntry;
  r.hudExtra = HudExtra::Msl;
  r.levelLabel = r.timeLabel = HudLabel::Msl;
  // The classic base switches the countdown off, and swipeStartsCountdown above has no effect
  // without it, so the two belong together.
  r.countdown = true;
  r.fadesHudWhenMovesSpent = false;
  r.loseReasons = {LR::HitHuman, LR::TimeOut, LR::OutOfMove};
  r.failRestartsCountdown = true;
  r.reviveSeconds = 15;
  r.scannerFinishes = MslScannerFinishes;  // an empty board goes on to the next stage first
  return r;
}

// Reads the difficulty when the cars have been placed, not when the row is built, so one row
// serves both difficulties.
void RecolourChallengeCars() {
  ChallengeController::ChangeChallengeCarColor(GameController::Session().ChallengeDifficulty);
}

// Sets no levelUp, so a win advances no counter by that route; the booking of a win is left to
// onWin.
ModeRules ChallengeRow() {
  ModeRules r;
  r.mode = EGameMode::Escapse;
  r.name = "Escapse";
  r.levelCounter = r.levelCounterWritten = Challenge;
  r.levelSource = LevelSource::Challenge;
  r.database = ChallengeLevels;
  r.baseCoins = WinDialog::ChallengeReward;
  r.rewardKey = "CoinChallenge";
  r.pay = WinPay::Flat;
  r.paysFirstWinOnly = true;
  r.claimSource = "normalchallenge_claim";
  // ClaimSource() picks this name for the Hard difficulty and claimSource for the rest.
  r.hardClaimSource = "hardchallenge_claim";
  r.hudGroup = HudGroup::Challenge;
  r.levelLabel = r.timeLabel = HudLabel::Challenge;
  r.banner = HudBanner::Now;
  r.hintSkipHidden = true;
  r.scene = ModeScene::SwipeBoard;
  r.board = ModeBoard::SwipeBoard;
  r.swipeCamera = true;
  r.backFromFlag = &DialogMainMenu::IsBackFromChallenge;
  r.carSkin = CarSkin::ChallengeCar;
  r.tap = Quazzle::TouchController::TapRoadGrid;
  r.reviveHitHuman = ReviveRoadGridHitHuman;
  r.onWin = LevelController::OnWin_EscapseMode;
  r.onLose = BookChallengeLose;
  r.budget = LevelBudget::ChallengeTime;
  r.timed = true;
  r.failRestartsCountdown = true;
  r.loseReasons = {LR::HitHuman, LR::TimeOut, LR::OutOfMove};
  r.reviveSeconds = 60;
  r.winInterstitial = "iv_nextlevel_escape";
  r.raceInvitation = false;
  r.raceBarsOnWin = r.raceBarsOnFail = false;
  r.levelMode = ChallengeLevelMode;
  // Replaces the default report, which adds one only on a loss: with level id 4, a won and a lost
  // challenge both report 5.
  r.levelEnd = ChallengeLevelEnd;
  r.swipeStartsCountdown = true;
  r.swipeHitTasks = false;
  r.onCarsSpawned = RecolourChallengeCars;
  // The entry step reports FINISH_CHALLENGE to the tasks itself, so the general car-release tasks
  // are left out.
  r.releaseCarTasks = false;
  r.roadEntry = ChallengeRoadEntry;
  r.scannerFinishes = FirstCarOutWins;
  return r;
}

// Like the challenge row it has no levelUp and leaves the win's booking to onWin.
ModeRules BossRow() {
  ModeRules r;
  r.mode = EGameMode::Boss;
  r.name = "Boss";
  r.levelCounter = r.levelCounterWritten = BossLevel;
  r.levelSource = LevelSource::Boss;
  r.database = BossLevels;
  r.drivesPuzzleModel = false;
  r.noHitTaskAtLevelUp = true;
  r.baseCoins = FlatReward;
  r.pay = WinPay::Multiplied;
  r.claimSource = "boss_claim";
  r.bonusLevel = BonusMark::Set;
  r.hudGroup = HudGroup::Boss;
  r.levelLabel = r.timeLabel = r.movesLabel = HudLabel::Boss;
  r.hudFade = HudFade::Boss;
  r.backFromFlag = &DialogMainMenu::IsBackFromBoss;
  r.banner = HudBanner::NowInRoadGrid;
  r.hintSkipOffered = true;
  r.startTask = "play_boss";
  r.scene = ModeScene::RoadGrid;
  r.board = ModeBoard::RoadGrid;
  r.carSkin = CarSkin::CurrentCar;
  r.tap = Quazzle::TouchController::TapRoadGrid;
  r.reviveHitHuman = ReviveRoadGridHitHuman;
  r.onWin = LevelController::OnWin_BossMode;
  r.scannerFinishes = NoLiveCarLeft;
  r.countdown = false;
  // Separate from countdown: the row keeps the timed handling of its win and fail dialog although
  // countdown is off.
  r.timed = true;
  r.failRestartsCountdown = true;
  r.reviveSeconds = 60;
  r.loseSound = true;
  // Listing HitCar is not enough to lose on a bump; CarHitLoses() also asks the remote setting.
  r.loseReasons = {LR::HitHuman, LR::TimeOut, LR::OutOfMove, LR::HitCar};
  r.winInterstitial = "iv_nextlevel_boss";
  r.multiPlacement = "rv_boss_multi";
  // Without this the hint and skip events would report the classic counter during a boss level.
  r.hintEventCounter = BossLevel;
  return r;
}

void FindCarReviveHitHuman() {
  if (GameControllerFindCar* findCar = GameControllerFindCar::Ins()) findCar->OnRevive_HitGranny();
}
// The requests are counted once the board's cars are placed; then the goal bar deals in.
void FindCarCarsSpawned() {
  GameControllerFindCar::Setup();
  GameControllerFindCar::ShowGoalBar();
}
// A last move that reaches the goal leaves no moves but is a win, so the result is negated to
// spare that level.
bool FindCarOutOfMovesLoses() { return !GameControllerFindCar::IsWin(); }
std::optional<std::string> FindCarRefuses() {
  const Dravolin::LevelDatabase* db = GameController::LevelDatabase();
  // A missing database is passed on as a null record, so the same function judges that case too.
  return Dravolin::FindCarRecordProblem(db != nullptr ? db->GetLevel(GameController::GetCurrentLevelId(), true) : nullptr);
}

ModeRules FindCarRow() {
  ModeRules r;
  r.mode = EGameMode::FindCar;
  r.name = "FindCar";
  r.levelCounter = r.levelCounterWritten = FindCarLevel;
  r.levelSource = LevelSource::Database;
  r.database = FindCarLevels;
  r.refusesLevel = FindCarRefuses;
  r.drivesPuzzleModel = false;
  r.levelUp = nullptr;  // the offer picks the next find level; a win keeps the counter
  r.baseCoins = FlatReward;
  r.pay = WinPay::Multiplied;
  r.claimSource = "findcar_claim";
  r.bonusLevel = BonusMark::Set;
  r.hudGroup = HudGroup::FindCar;
  r.levelLabel = r.timeLabel = r.movesLabel = HudLabel::FindCar;
  OnSwipeBoard(r);
  r.findCarFrame = true;
  r.carSkin = CarSkin::CurrentCar;
  // Set 0 is a real choice here and overrides the player's car; only -1 means the picked one.
  r.fixedCarSet = 0;
  r.tap = Quazzle::TouchController::TapRoadGrid;
  r.onWin = LevelController::OnWin_FindcarMode;
  r.budget = LevelBudget::LevelMoves;
  r.playSetUp = GameControllerFindCar::SetupPlay;
  r.countdown = false;
  r.fadesHudWhenMovesSpent = true;
  r.swipeCostsMove = true;
  r.swipeBooked = GameControllerFindCar::OnSwipe;
  r.onCarsSpawned = FindCarCarsSpawned;
  r.roadEntry = GameControllerFindCar::OnRoadEntry;
  r.scannerFinishes = GameControllerFindCar::ScannerFinishes;
  r.outOfMovesLoses = FindCarOutOfMovesLoses;
  r.resetOnFailReplay = GameControllerFindCar::ResetVariables;
  r.reviveHitHuman = FindCarReviveHitHuman;
  r.loseReasons = {LR::HitHuman, LR::TimeOut, LR::OutOfMove};
  r.reviveSeconds = 15;
  r.winInterstitial = "iv_nextlevel_find";
  r.multiPlacement = "rv_find_multi";
  return r;
}

ModeRules BusOutRow() {
  ModeRules r;
  r.mode = EGameMode::BusOut;
  r.raceBarsOnFail = false;
  r.name = "BusOut";
  r.levelCounter = BusOutLevel;
  r.levelSource = LevelSource::OwnScene;
  r.database = MainLevels;
  r.levelUp = AdvanceThroughSetter;
  r.baseCoins = BusOutReward;
  // Names the same remote configuration that BusOutReward reads, although it carries another
  // mode's name.
  r.rewardKey = "FreeTheBus";
  r.pay = WinPay::Flat;
  r.claimSource = "busout_claim";
  r.extraCoinsTask = false;
  r.hudGroup = HudGroup::BusOut;
  r.levelLabel = HudLabel::BusOut;
  r.homeButtons = true;
  r.banner = HudBanner::LateInBusOut;
  r.hintSkipOffered = true;
  r.blackHole = false;
  r.tutorialLevelPanel = true;
  r.scene = ModeScene::BusOut;
  r.board = ModeBoard::BusOut;
  r.tap = GameBusOutManager::TapBoard;
  r.reviveHitHuman = ReviveRoadGridHitHuman;
  r.claimInterstitial = "iv_nextlevel_busout";
  r.loseReasons = {LR::ParkingSpaceFull};
  // The row lists a single lose reason, so waiting to gather more of them would gain nothing.
  r.losesAtOnce = true;
  // A start is reported under one fixed name; the split into BusOutNormal and BusOutHard is made
  // only by BusOutLevelEnd.
  r.levelStartMode = "BusOut";
  r.levelEnd = BusOutLevelEnd;
  r.swipeHitTasks = false;
  r.releaseCarTasks = false;
  return r;
}

// Keeps no level counter, so CurrentLevel() gives -1 for it. Fields not set here, such as the name
// and the board, keep the defaults of ModeRules.
ModeRules CustomRow() {
  ModeRules r;
  r.mode = EGameMode::Custom;
  r.levelUp = AdvanceThroughSetter;
  r.database = MainLevels;
  r.baseCoins = NoReward;
  r.carSkin = CarSkin::CurrentCar;
  r.tap = Quazzle::TouchController::TapRoadGrid;
  r.reviveHitHuman = ReviveRoadGridHitHuman;
  r.loseReasons = {LR::HitHuman, LR::OutOfMove};
  r.scannerFinishes = NoLiveCarLeft;
  return r;
}

// A deque: registering a row never moves the rows already handed out.
std::deque<ModeRules>& Rows() {
  // A local static is built on the first call, so another file may register its row during static
  // initialisation without depending on the order of files. The order matters where rows overlap,
  // because lookups stop at the first match.
  static std::deque<ModeRules> rows = {ClassicRow(), FreeTheBusRow(), MslRow(),   ChallengeRow(),
                                       BossRow(),    FindCarRow(),    BusOutRow(), CustomRow()};
  return rows;
}

// Classic with MSL skips ClassicRow, whose type is Normal, and finds MslRow; Boss with MSL still
// finds BossRow, because anyType is true by default.
bool Matches(const ModeRules& row, EGameMode mode, EGameType type) {
  return row.mode == mode && (row.anyType || row.type == type);
}

}  // namespace

int32_t ModeRules::CurrentLevel(UserProfileData& profile) const {
  return levelCounter != nullptr ? *levelCounter(profile) : -1;
}

bool ModeRules::Loses(LoseReason reason) const {
  return std::find(loseReasons.begin(), loseReasons.end(), reason) != loseReasons.end();
}

// The list is checked first, so the remote setting is asked only in modes that can lose this way.
bool ModeRules::CarHitLoses() const { return Loses(LoseReason::HitCar) && GameConfig::LoseOnCarHit(); }

int32_t ModeRules::HintEventLevel(UserProfileData& profile) const {
  // The parentheses choose the function first, then it is called with the profile and its result
  // dereferenced. A row without a counter of its own falls back to the classic one.
  return *(hintEventCounter != nullptr ? hintEventCounter : Classic)(profile);
}

std::string ModeRules::LevelMode() const {
  // The fallback uses the session's mode, not this row's, so asking a row that is not the current
  // one returns the current mode's name.
  return levelMode != nullptr ? levelMode() : Utils::ToStringCustom(GameController::Session().GameMode);
}

// Emptiness is tested on the first character, so a row may leave levelStartMode as "" but must
// never set it to null.
std::string ModeRules::LevelStartMode() const { return *levelStartMode != '\0' ? levelStartMode : LevelMode(); }

LevelEndReport ModeRules::LevelEnd(bool success) const {
  if (levelEnd != nullptr) return levelEnd(success);
  // Here the loss adds one, the reverse of BusOutLevelEnd: with id 4 a loss reports 5 and a win 4.
  return {GameController::GetCurrentLevelIdActual() + (success ? 0 : 1), LevelMode()};
}

// The reference points into the table or to the neutral row, so it stays usable after the call,
// but a later Register may change what it shows.
const ModeRules& ModeRules::Of(EGameMode mode, EGameType type) {
  for (const ModeRules& row : Rows())
    if (Matches(row, mode, type)) return row;
  // Reached for an unknown mode, and for a Classic type that has no row. It lives outside the
  // table, so All() does not list it and Register() cannot replace it.
  static const ModeRules neutral = [] {
    ModeRules r;
    // The default is a null pointer; with this, baseCoins can be called on the neutral row too and
    // answers -1.
    r.baseCoins = NoReward;
    r.reviveHitHuman = ReviveRoadGridHitHuman;
    r.loseReasons = {LoseReason::HitHuman, LoseReason::OutOfMove};
    return r;
  }();
  return neutral;
}

const ModeRules& ModeRules::Current() {
  const PlaySession& session = GameController::Session();
  return Of(session.GameMode, session.GameType);
}

// A replacement must agree in mode, type and anyType, even where anyType makes the type irrelevant
// for lookups. Otherwise the row goes to the end and can stay hidden: a Boss row with anyType
// false would never be found behind BossRow, which matches every type.
void ModeRules::Register(const ModeRules& row) {
  for (ModeRules& existing : Rows())
    if (existing.mode == row.mode && existing.anyType == row.anyType && existing.type == row.type) {
      // Assigned in place, so references handed out earlier show the new rules at once.
      existing = row;
      return;
    }
  Rows().push_back(row);
}

// Returns copies, so changing them leaves the table alone and later registrations do not appear in
// them.
std::vector<ModeRules> ModeRules::All() { return {Rows().begin(), Rows().end()}; }

}  // namespace Vexlo
