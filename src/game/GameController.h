#pragma once
// The controller of the game in play: the run-wide mode, classic type and challenge difficulty, the
// level start, replay, advance and road-grid win bookkeeping, the re-skin listeners, the choice of the
// swipe-board level for a mode and index, and the small queries the other screens ask.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/EventDispatch.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "game/CarSkinColor.h"
#include "game/GameConfigurations.h"
#include "core/GameMode.h"
#include "core/LoseReason.h"
#include "levels/GeneratorConfig.h"
#include "levels/HintSearch.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class PGameLogic;
class MovableController;
class TutorialHand;

/// The swipe-board databases and assets the scene sets on the controller.
struct GameControllerContent {
  std::shared_ptr<Dravolin::LevelDatabase> findCarDatabase, freeTheBusDatabase, levelDatabase, escapselevelDatabase;
  /// The multi-stage levels (a GameLevelDatabaseMSL): a level reads at the current stage.
  std::shared_ptr<Dravolin::LevelDatabase> multiStageLevelDatabase;
  /// Only element [1] of each is played.
  std::vector<std::shared_ptr<Dravolin::LevelDatabase>> bosslevelDatabase, bossTutorialLevelDatabase;
  GameConfigurations gameConfigurations;
  std::shared_ptr<const PRandomizeConfigurations> randomizeConfigurations;
  CarSkinColor carSkinColorClassic, carSkinColorChallenge;

  /// Everything GameControllerSettings names; an unusable asset stays empty (logged).
  static GameControllerContent Load();
};

/// The run-wide state of play. Resetting replaces the whole value, so no field can be missed.
struct PlaySession {
  EGameMode GameMode = EGameMode::Classic;
  EGameMode LastGameMode = EGameMode::Classic;
  EGameType GameType = EGameType::Normal;
  EGameType LastGameType = EGameType::Normal;
  Vexlo::ChallengeDifficulty ChallengeDifficulty = Vexlo::ChallengeDifficulty::Normal;
  /// Set once the start-up routine has run.
  bool IsInitialized = false;
  /// The cached puzzle-model driver; made on first need, dropped by PlayGame.
  std::shared_ptr<PGameLogic> gameLogic;
  /// A level is being skipped through a rewarded video.
  bool isSKipLevel = false;
  /// Set by ReplayLevel, cleared by NextLevel and by the road-grid and bus-out level builders.
  bool isReplayCurrentLevel = false;
  /// The skip-level rewarded video is showing.
  bool IsInWatchingAds = false;
  /// A request to drop the running gathering of lose reasons.
  bool IsStopCheckingLose = false;
  /// True from the swipe-board win step until the next level start.
  bool WinStage = false;
  int32_t TurnsAfterRewardVideo = 0;
  /// The classic level prepared last; its moves are the classic move budget.
  std::shared_ptr<Dravolin::Level> _curLevelClassic;
  /// Road-grid cars playing their hit animation; taps are enabled again at 0.
  int32_t numCarPlayAnimHit = 0;
  /// The last hint found for the board, and the live car its first step moves.
  std::vector<PHintInfo> _hintCurr;
  engine::Ref<MovableController> _hintCarCurr;
};

class GameController : public engine::Component {
 public:
  /// The run's play session; every run-wide field of play lives there.
  static PlaySession& Session() { return session_; }
  /// Replaces the play session (and the level flow's run state) with fresh values; the engine's reset
  /// does it too.
  static void ResetSession();

  // ---- mode and level counters ----
  /// Keeps the previous mode and type, sets the mode, derives the classic type, writes the profile's
  /// lastGameMode (not saved).
  static void SetGameMode(EGameMode mode);
  /// Sets both directly (the previous values are not kept) and writes the profile's lastGameMode.
  static void SetGameMode(EGameMode mode, EGameType gameType);
  static void SetChallenge(Vexlo::ChallengeDifficulty difficulty) { session_.ChallengeDifficulty = difficulty; }
  /// The current mode's level counter in the profile (-1 in Custom).
  static int32_t GetCurrentLevelId();
  /// Writes the mode's counter (MSL, BusOut and Custom write nothing), then saves the profile.
  static void SetCurrentLevelId(int32_t level);
  /// CurrentLevelNormal for a normal classic level, else GetCurrentLevelId.
  static int32_t GetCurrentLevelIdActual();
  /// Writes CurrentLevelNormal for a normal classic level (not saved), else SetCurrentLevelId.
  static void SetCurrentLevelIdActual(int32_t level);
  static bool IsClassicNormal() { return session_.GameMode == EGameMode::Classic && session_.GameType == EGameType::Normal; }
  /// The classic variant a mode plays as: the switched-on variant for a mode with variants, else Normal.
  static EGameType VariantOf(EGameMode mode);
  static bool IsClassicFTEC() { return session_.GameMode == EGameMode::Classic && session_.GameType == EGameType::FTEC; }
  static bool IsClassicMSL() { return session_.GameMode == EGameMode::Classic && session_.GameType == EGameType::MSL; }
  static bool IsEscapeMode() { return session_.GameMode == EGameMode::Escapse; }
  /// The mode's row plays on the swipe board: touches pick and swipe its cars.
  static bool IsSwipeBoardPlay();
  /// The typed event of the first accepted swipe of an attempt (heard with EventDispatch::Listen):
  /// the first-time title, the hints, the drivers and their bubbles make way for play.
  struct EventBeginMoveCarInLevel {};

  // ---- level start and flow ----
  /// The start-up routine run once by the boot: prepares the run, then starts the current level twice
  /// as a first start one frame apart; later runs only PlayGame(false).
  static engine::Routine Initialize();
  /// Drops the driver, clears the level flow's exiting flag, hides hint and skip, starts the current level.
  static void PlayGame(bool isFirstTime);
  /// Starts the mode's level at levelId: at the first start the bus-out scene or the home screen.
  static void StartLevel(int32_t levelId, bool isFirstTime);
  /// Asks the scene switcher for the bus-out scene without clouds; the arguments are not used.
  static void StartLevelBusOut(int32_t levelId, bool isFirstTime);
  /// The win dialog's next level: with the transition and the "iv_nextlevel_classic" interstitial.
  void NextLevel();
  /// Switches to Classic and starts its next level; a failure is logged and the home screen shown.
  void NextLevel(bool withTransition, bool isForceShowAds, bool isRemoveAds, const std::string& fromMode);
  /// Replays the current level of the mode.
  static void ReplayLevel();
  /// The win bookkeeping of a road-grid level: tasks, analytics and the level counters.
  void LevelUp();
  /// The swipe-board win step: hint off, in-game ads requested, the win reported, hint and skip hidden.
  void FinishLevel();
#ifdef VEXLO_DEV_TOOLS
  /// Developer win of the current level through the mode's own win path.
  void CheatWin();
  /// The same developer win.
  void SkipLevel() { CheatWin(); }
#endif

  // ---- budgets (GameControllerLose.cpp) ----
  /// The budgets of the level that starts, by mode and classic type.
  void SetupBeforePlayGameMode();
  /// Boss budgets: the road-grid level's stored move budget and 10 s per car; the countdown stops.
  void SetupBossMode();
  /// TimeLeft = Duration = 10 s x the cars of the looped boss level; 0 and "Boss Level Is Null" when none.
  void SetTimeBossMode();
  /// moveLeft = CtaCount + 15 of a boss level, else its moves; 0 and "Boss Level Is Null" when none.
  void SetMovesBossMode();
  /// moveLeft = moves of the classic level prepared last (0 without one).
  void SetMovesClassicMode();
  /// Clears the boss-win flag and stops the countdown.
  void ResetVariables();
  /// In Escapse only: the difficulty's full time and the countdown starts.
  void RestartGame();
  /// Only while the level counts moves: moveLeft = max(0, moveLeft + amount); the moves left (0 otherwise).
  /// A spent budget stops the countdown, locks the swipe cars and starts one out-of-moves check.
  int32_t AddMove(int32_t amount, bool isTryMoveResults = false);
  /// Adds whole seconds to TimeLeft.
  void AddTime(float seconds) { TimeLeft += static_cast<float>(static_cast<int32_t>(seconds)); }

  // ---- countdown ----
  /// Starts (or un-pauses) the level countdown; refused for classic, boss and the first normal challenge,
  /// and while a countdown's handle is held (running, or timed out and not yet stopped).
  void StartCountDown();
  /// Stops a countdown routine and clears its handle (also a timed-out one's).
  void StopCountDown();
  /// Waits while the swipe board spawns cars, then StartCountDown; runs here so it outlives the fail dialog.
  engine::Routine IERestartCountDown();
  /// Freezes (true) or resumes (false) the countdown.
  void PauseCountDown(bool paused);
  /// A countdown routine is running.
  bool IsCountDownRunning() const { return countDownCorou.IsRunning(); }

  // ---- losses ----
  /// Reports a loss; reasons within 2 s of unpaused time join one fail dialog (bus-out: at once).
  void GameOver(LoseReason reason);
  /// Drops a running gathering of lose reasons without a dialog; nothing when none runs.
  void StopCheckingLose();
  /// A gathering of lose reasons is running.
  bool IsGatheringLose() const { return GameOverCorou.IsRunning(); }
  /// The analytics text of a reason ("hit_human" for an unknown value).
  static const char* LoseReasonText(LoseReason reason);

  // ---- swipe-board hit records ----
  /// The pedestrians and cars of the swipe-board hits of the level, one entry per hit.
  std::vector<engine::Ref<engine::GameObject>> humanColliders, movableColliders;
  /// A swipe-board pedestrian hit: both join their lists (once each) and the variants' records.
  void SetCollisionPair(engine::GameObject* human, engine::GameObject* car);
  /// Empties both lists and the variants' records.
  void ClearCollisionPair();
  /// The revive of swipe-board pedestrian hits: when every standing car is a hit one, the hit
  /// pedestrians and cars are back on the board; then the records are dropped. Empty lists (a
  /// road-grid level) change nothing.
  void DestroyCollisionPair();

  // ---- hint hand ----
  /// The hint routine after a level's cars are spawned.
  void Init() { PlayHandHint(); }
  void EndSpawnCar() { PlayHandHint(); }
  void CheckHintAfterCarMoveOut(MovableController*, bool) { PlayHandHint(); }
  /// Stops the hint hand's swipe and makes it transparent; the car it showed is forgotten.
  static void StopAndDestroyHandHint();
  /// The world-space hand that plays a hinted swipe.
  engine::Ref<TutorialHand> _tutorialHand;

  // ---- skins ----
  /// A swipe-board car template, with the colour material drawn for the emergency bus ("" otherwise).
  struct CarTemplate {
    std::string name;
    std::string colour;
  };
  /// The swipe-board car template of kind idx for the mode; empty (and "Something wrong SOS!" logged)
  /// for a mode without swipe cars.
  CarTemplate GetCarTemplate(int32_t idx) const;
  /// Rebuilds the swipe-board car pools for the mode.
  static void SetCarSkinInPool();
  /// The free-the-emergency set's kind that is its bus.
  static constexpr int32_t kFtecBusKind = 3;
  /// The emergency car of the set the catalogue picks, with a colour of its first colour set drawn
  /// from rng (the variant's own generator: the level generator's is never touched).
  static CarTemplate FreeTheBusTemplate(int32_t idx, engine::Rng& rng);
  /// SetCarSkinInPool, then outside Escapse repaints the level's cars; levelId is not used.
  static void UpdateCarSkin(int32_t levelId, Dravolin::Level* level);
  /// SetCarSkinInPool, then the live swipe cars are taken anew from the pools at full size.
  static void SetCarSkin();
  /// One frame later, SetCarSkin.
  engine::Routine SetCarSkinIE();
  /// "GrannyChange": rebuilds the obstacle pools, respawns the live board's obstacles, then bloom.
  static void SetGrannySkin();
  /// "EnvironmentChange" with an int payload: the shop record's selected environment; else nothing.
  void ChangeEnvironment(const std::any& idx);
  /// "InterruptTime": does nothing, so time without focus never shortens a countdown.
  void UpdateTimerAfterInterrupt(const std::any&) {}
  static const EventListenTable<GameController>& EventListeners();

  // ---- hit animations ----
  static void ListenSomeCarPlayAnimHit();
  /// When the count reaches (or already is) 0, road-grid taps are enabled again.
  static void ListenSomeCarCompletedAnimHit();
  static bool IsMultiHitCar();

  // ---- the city's red dots ----
  /// A house not yet bought, or a decor on a bought house's offers, costs no more than the coins.
  static bool IsNotiBuildCityBuy();
  /// Hands the shortest wait for a house's income to the collect timer; true when one can be
  /// collected now.
  static bool IsNotiBuildCityClaim();

  // ---- small queries ----
  /// Classic while CurrentlevelClassic <= 1; otherwise while CurrentBusOutLevel is 0.
  bool IsInTutorial() const;
  /// Not in the tutorial, and the mode is Classic, Boss or BusOut.
  bool IsCanShowHintSkip() const;
  bool IsLastLevelTutorial() const;
  bool IsLevelShowHaveTwoLaneRoad() const;
  /// False once the city is unlocked; else CurrentlevelClassic >= the city unlock level.
  bool CheckShowDialogUnlockCity() const;
  /// TurnsAfterRewardVideo > 4; otherwise logs why and answers false.
  bool ExtraInterstitialCondition() const;
  /// carSkinColorChallenge in Escapse, carSkinColorClassic otherwise.
  const CarSkinColor& carSkinColorsRef() const;
  const Vexlo::GameConfigurations& GameConfigurations() const { return content.gameConfigurations; }
  /// Level 3 of the classic database without looping: what the home pose frames; nullptr when missing.
  const Dravolin::Level* LevelHome() const;

  // ---- swipe-board level selection ----
  /// The level a start of that mode needs; nullptr when there is none (BusOut never needs one).
  static std::shared_ptr<Dravolin::Level> GetLevel(EGameMode gameMode, int32_t levelId);
  /// The designed-or-generated level of the current mode at levelId; nullptr when none can be made.
  static std::shared_ptr<Dravolin::Level> GetAndSetupLevel(int32_t levelId);
  /// In Classic, the level collection's level at levelId; nothing otherwise.
  static std::shared_ptr<Dravolin::Level> GetLevelClassicFromCollection(int32_t levelId);
  /// The level at levelIdx of the current mode's database; when missing and repeatIfNull, the looped boss index.
  std::shared_ptr<Dravolin::Level> GetGameLevelBossFromData(int32_t levelIdx, bool repeatIfNull) const;
  /// The looped boss lookup on the tutorial boss database (0, 1) or the main one, whatever the mode.
  static std::shared_ptr<Dravolin::Level> GetGameLevelBossFromDataStatic(int32_t levelIdx);
  /// Level levelIdx of the find-car database, looping.
  static std::shared_ptr<Dravolin::Level> GetGameLevelFindCarFromDataStatic(int32_t levelIdx);
  /// The current mode's level database; nullptr without a controller or database.
  static const Dravolin::LevelDatabase* LevelDatabase();
  /// The looped index past the end: 2 + ((levelIdx - count) mod (count - 2)); -1 for a negative
  /// levelIdx or a database of 2 or fewer levels.
  static int32_t LoopedBossIndex(int32_t levelIdx, int32_t count);
  /// Makes sure the driver exists and, outside Boss and FindCar, loads level onto a new map.
  static void UpdateGameLogic(const Dravolin::Level& level);
  /// Makes sure the driver exists and, outside Boss, generates the current mode's level curLevelId.
  static void CheckGameLogic(int32_t curLevelId) { SetGameLogic(curLevelId, session_.GameMode); }
  static void SetGameLogic(int32_t curLevelId, EGameMode mode);
  /// Fills each car record's Width, Height (swapped for 90, 270, -90) and CarSize from its element.
  static void UpdateLevelStats(Dravolin::Level& level);
  static PGameLogic* GetGameLogic() { return session_.gameLogic.get(); }

  // ---- per-level state ----
  bool isLeveBumCar = false;
  /// The player bought the hint for this level.
  bool isUsingHint = false;
  bool isWinCurrentLevelBoss = false;
  int32_t moveLeft = 0;
  float TimeLeft = 0, Duration = 0;
  bool isCounting = false;
  bool isUseMovesLevel = false;
  /// The level runs against the clock (boss levels).
  bool isUseTimeLevel = false;
  bool _isTimerCountdownPaused = false;
  /// A swipe car drove to the finish with no move left: the out-of-moves check runs at once.
  bool IsForceToCheckLoseNow = false;
  bool IsCheckingLoseOutOfMove = false;
  /// Reasons of the running gathering in arrival order, duplicates kept; empty between gatherings.
  std::vector<LoseReason> loseReasons;
  engine::RoutineHandle countDownCorou, GameOverCorou, _checkHint;
  /// The scene-set databases and assets.
  GameControllerContent content;

  /// The game controller of the main scene, or nullptr.
  static GameController* Instance() { return instance_.Get(); }
  /// Becomes Instance and loads the scene's content.
  void Awake() override;
  void OnEnable() override { EventDispatch::Register(this); }
  void OnDisable() override { EventDispatch::UnRegister(this); }
  /// Quitting while a level is in play reports it as not won ("quit_game").
  void OnApplicationQuit() override;
  /// When the player bought the hint: removes the hand and searches the board for the next hint.
  void PlayHandHint();

 private:
  engine::Routine IECheckLoseOutOfMove();
  void CheckLoseOutOfMoves();
  engine::Routine IECountdownGameMode();
  engine::Routine WaitToSumLoseReason(LoseReason first);
  void OnLoseGathered(LoseReason first);
  bool HasSpentMoveBudget() const;
  engine::Routine IECheckHint();
  static void StartConsistenceLevelWithTransition(int32_t id);
  static void ShowHome();
  static inline engine::Ref<GameController> instance_;
  static inline PlaySession session_;
};

/// The mode's name as the transcript writes it ("Classic", "Escapse", ...).
const char* ModeName(EGameMode mode);

namespace Utils {
/// The analytics name of a mode, a classic level named by the session's classic type.
std::string ToStringCustom(EGameMode eGameMode);
}  // namespace Utils

}  // namespace Vexlo
