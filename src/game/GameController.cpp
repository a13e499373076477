/*
 * Drives play across the modes: keeps the session's mode and variant, reads and writes the level
 * counters in the profile, and starts, replays and completes levels. What differs between modes is
 * asked of ModeRules, and the board kind found there decides which manager gets the level.
 * Initialize makes the first start, which leads to the tutorial or to home; later starts come
 * through PlayGame or NextLevel. These paths share one static session, which an engine reset
 * replaces. Skin changes rebuild the object pools and then respawn what stood on the board.
 */
#include "game/GameController.h"

#include <exception>
#include <optional>
#include <string>

#include "app/AdsManager.h"
#include "app/DeepLinkManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/LevelController.h"
#include "game/LevelGeneration.h"
#include "game/ModeRules.h"
#include "levels/LevelGenerator.h"
#include "live/DailyTaskController.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/TouchController.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/GameControllerMSL.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/LevelPoolHandler.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {
namespace {

// The static state belongs to the run: a fresh engine starts it again.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { GameController::ResetSession(); });
  return true;
}();

// Sets the field only; nothing is saved to storage here.
void WriteLastGameMode(EGameMode mode) {
  if (UserProfileData* profile = UserProfileData::Ins()) profile->lastGameMode = mode;
}

// Dereferences without a test, so it may be used only where a profile is sure to exist; code that
// can run without one checks UserProfileData::Ins() itself.
UserProfileData& Profile() { return *UserProfileData::Ins(); }

/// Home, once the way into play has finished: a scene change started meanwhile would be overtaken.
engine::Routine GoHomeWhenSettled() {
  auto settled = [] { return !SceneGameManager::IsInSceneTransition; };
  co_await engine::Until(settled);
  // Looked up after the wait, because the scene manager may have changed or gone while the routine
  // was suspended.
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToMainMenu();
}

/// A level the mode cannot play is not built: the reason is logged and the player goes home, with
/// every counter as it was.
bool RefusedLevel() {
  const ModeRules& rules = ModeRules::Current();
  // A mode without a refusesLevel function accepts every level. An empty optional means the level
  // can be played; a string is the reason it cannot.
  const std::optional<std::string> reason = rules.refusesLevel ? rules.refusesLevel() : std::nullopt;
  if (!reason) return false;
  engine::Log::Error(std::string("[GameController] ") + rules.name + " level " +
                     std::to_string(GameController::GetCurrentLevelId()) + " refused: " + *reason);
  GameControllerMSL::Reset();
  if (rules.backFromFlag != nullptr) *rules.backFromFlag = true;  // home frames itself as after leaving the mode
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->StartRoutine(GoHomeWhenSettled());
  // True even when no scene manager was there to go home with: the caller must not build the level
  // in either case.
  return true;
}

/// Marks a level start on the swipe board; the road-grid and bus-out managers mark their own
/// levels however they start, once each.
void MarkSwipeBoardLevelStart(int32_t levelId) {
  if (ModeRules::Current().board == ModeBoard::SwipeBoard) LevelController::MarkLevelStart(levelId);
}

// Compares with the pair the one-argument SetGameMode stored. Going from BusOut to Classic gives
// true; setting Classic again stores Classic as the last mode too, and with an unchanged variant
// the answer becomes false.
bool ModeOrTypeChanged() {
  return GameController::Session().GameMode != GameController::Session().LastGameMode ||
         GameController::Session().GameType != GameController::Session().LastGameType;
}

void SetHintSkipVisible(bool visible) {
  if (GameUIController* hud = GameUIController::Ins()) hud->SetVisibleHintSkip(visible);
}

void SetupHudForMode() {
  if (GameUIController* hud = GameUIController::Ins()) hud->SetupGameMode(GameController::Session().GameMode);
}

}  // namespace

const char* ModeName(EGameMode mode) { return ModeRules::Of(mode).name; }

void GameController::ResetSession() {
  // Assigning a fresh PlaySession resets all its fields at once, so a field added to the struct
  // later needs no extra line here.
  session_ = PlaySession{};
  LevelController::ResetStatics();
}

// ---- mode and level counters ----

void GameController::SetGameMode(EGameMode mode) {
  // The old pair must be stored before it is overwritten, since ModeOrTypeChanged decides from it
  // whether the car pools have to be rebuilt.
  Session().LastGameMode = Session().GameMode;
  Session().LastGameType = Session().GameType;
  Session().GameMode = mode;
  Session().GameType = VariantOf(mode);
  WriteLastGameMode(mode);
}

// The order of the tests matters: with both configuration switches on, FTEC wins over MSL. A mode
// without variants is Normal whatever the switches say.
EGameType GameController::VariantOf(EGameMode mode) {
  const bool variants = ModeRules::Of(mode).hasVariants;
  if (variants && GameConfig::IsFreeTheEmergencyMode()) return EGameType::FTEC;
  if (variants && GameConfig::IsMultipleStageLevel()) return EGameType::MSL;
  return EGameType::Normal;
}

// Takes the variant as given instead of deriving it, and leaves LastGameMode and LastGameType
// alone, so ModeOrTypeChanged goes on comparing with the pair stored earlier.
void GameController::SetGameMode(EGameMode mode, EGameType gameType) {
  Session().GameMode = mode;
  Session().GameType = gameType;
  WriteLastGameMode(mode);
}

int32_t GameController::GetCurrentLevelId() {
  UserProfileData* p = UserProfileData::Ins();
  // -1 stands for no profile, so callers can tell it from a first level counted as 0.
  return p != nullptr ? ModeRules::Current().CurrentLevel(*p) : -1;
}

void GameController::SetCurrentLevelId(int32_t level) {
  UserProfileData* p = UserProfileData::Ins();
  if (p == nullptr) return;
  // The counter function returns the address of the mode's counter, and the assignment writes
  // through it. A mode without one changes nothing here, though the profile is still saved.
  if (const auto counter = ModeRules::Current().levelCounterWritten) *counter(*p) = level;
  p->Save();
}

// Modes that keep a separate actual counter answer from it; the others fall back to the current
// level id, so the start code can call this in any mode.
int32_t GameController::GetCurrentLevelIdActual() {
  if (const auto counter = ModeRules::Current().actualLevelCounter) {
    UserProfileData* p = UserProfileData::Ins();
    return p ? *counter(*p) : -1;
  }
  return GetCurrentLevelId();
}

void GameController::SetCurrentLevelIdActual(int32_t level) {
  const auto counter = ModeRules::Current().actualLevelCounter;
  if (counter == nullptr) {
    SetCurrentLevelId(level);
    return;
  }
  // This direct write does not save the profile, whereas the fallback above saves through
  // SetCurrentLevelId.
  if (UserProfileData* p = UserProfileData::Ins()) *counter(*p) = level;
}

// ---- level start and flow ----

engine::Routine GameController::Initialize() {
  // Once the session is set up, a further call is an ordinary start: the environment and the pools
  // are not created again.
  if (Session().IsInitialized) {
    PlayGame(false);
    co_return;
  }
  Session().TurnsAfterRewardVideo = 5;
  engine::Engine::targetFrameRate = 61;
  engine::Engine::vSyncCount = 0;
  // Surroundings and pools come before the first StartLevel, which looks up the environment to lay
  // it out around the level.
  LevelController::CreateEnvironment();
  LevelPoolHandler::InitPools();
  co_await engine::NextFrame();
  StartLevel(GetCurrentLevelIdActual(), true);
  Session().WinStage = false;
  co_await engine::NextFrame();
  // The same first start again: the scene switcher ignores a second request for the scene it is entering.
  PlayGame(true);
  Session().IsInitialized = true;
}

void GameController::PlayGame(bool isFirstTime) {
  // Clears what the previous level left behind, namely its logic, the exiting flag and the hint
  // and skip buttons, before the next one starts.
  Session().gameLogic.reset();
  LevelController::isExiting = false;
  SetHintSkipVisible(false);
  StartLevel(GetCurrentLevelIdActual(), isFirstTime);
}

void GameController::StartLevel(int32_t levelId, bool isFirstTime) {
  // Tested before GetLevel, so a refused level is neither fetched nor marked as started. A first
  // start is not tested.
  if (!isFirstTime && RefusedLevel()) return;
  std::shared_ptr<Dravolin::Level> level = GetLevel(Session().GameMode, levelId);
  GameController* self = Instance();
  const ModeRules& rules = ModeRules::Current();
  if (isFirstTime) {
    // A first start does not call InitLevel. It frames the surroundings and the camera and keeps
    // the level as CurrentLevel, which the tutorial branch below reads.
    if (rules.buildsSurroundingsFirst) {
      if (EnvironmentController* environment = EnvironmentController::Instance()) environment->Init(level.get(), false);
      CameraController::Ins()->InitLevel(level.get());
      LevelController::CurrentLevel = level;
    }
    if (self != nullptr && self->IsInTutorial()) {
      // CurrentLevel may still be null here; UpdateCarSkin then rebuilds the pools and skips the
      // colouring.
      if (rules.board == ModeBoard::RoadGrid) UpdateCarSkin(0, LevelController::CurrentLevel.get());
      MarkSwipeBoardLevelStart(levelId);
      if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(Session().GameMode, false);
    } else {
      ShowHome();
    }
  } else {
    // The swipe board gets new car pools at each ordinary start; the other boards get them only
    // after a change of mode or variant.
    if (rules.board == ModeBoard::SwipeBoard || ModeOrTypeChanged()) UpdateCarSkin(0, level.get());
    MarkSwipeBoardLevelStart(levelId);
    LevelController::InitLevel(level);
  }
  if (self != nullptr) self->SetupBeforePlayGameMode();
  SetupHudForMode();
  UIDialogController* dialogs = UIDialogController::Instance();
  DeepLinkManager* deepLink = DeepLinkManager::Instance();
  if (dialogs != nullptr && dialogs->IsEmptyStack() && GameConfig::IsDailyTaskUnlock() && deepLink != nullptr &&
      deepLink->IsDailyTask())
    dialogs->ShowDialog("TasksDialog");
  // Cleared even if the dialog did not open, so a link that could not be followed at this start is
  // not carried over to the next.
  if (deepLink != nullptr) deepLink->parameterName = "";
  Session().WinStage = false;
}

void GameController::ShowHome() {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr) return;
  // The first run of Initialize can come here twice, so a menu that is already showing is left as
  // it is.
  if (auto* home = dialogs->GetDialog<DialogMainMenu>(true); home != nullptr && !home->IsShowed()) home->Show();
}

// Both arguments are ignored: this only asks for the bus-out gameplay scene.
void GameController::StartLevelBusOut(int32_t, bool) {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::BusOut, false);
}

void GameController::NextLevel() { NextLevel(true, false, false, "iv_nextlevel_classic"); }

void GameController::NextLevel(bool withTransition, bool isForceShowAds, bool isRemoveAds, const std::string& fromMode) {
  Session().isReplayCurrentLevel = false;
  try {
    // Comes first because the level id below is read for the mode in force: whatever was played
    // before, the next level is a Classic one.
    SetGameMode(EGameMode::Classic);
    // isRemoveAds beats isForceShowAds, and IsShowInterFirst blocks the ad in either case. Forcing
    // replaces only the test on the Classic level counter.
    if (!isRemoveAds && (GameConfig::IsCanShowInterstitial(Profile().CurrentlevelClassic) || isForceShowAds) &&
        !GameConfig::IsShowInterFirst())
      Dravolin::AdsManager::ShowInterstitial([](bool) {}, fromMode, Utils::ToStringCustom(Session().GameMode));
    UITouchHandler::CanReplay = false;
    const int32_t id = GetCurrentLevelIdActual();
    if (withTransition) StartConsistenceLevelWithTransition(id);
    else StartLevel(id, false);
    // Runs 1.2 s later in unscaled time, so a slowed or paused game does not delay it. By then the
    // try block has been left, and the handler below does not cover the callback.
    engine::DelayedCall(1.2f, [] { Dravolin::AdsManager::ShowBanner(); }, /*ignoreTimeScale=*/true);
  } catch (const std::exception& e) {
    // Leaving the player on a half-started board is worse than going home.
    engine::Log::Error(std::string("[GameController] NextLevel failed: ") + e.what());
    ShowHome();
  }
}

void GameController::StartConsistenceLevelWithTransition(int32_t id) {
  // On this path id has no effect: the road-grid manager is told to play its own current level.
  if (ModeRules::Current().board != ModeBoard::SwipeBoard) {
    if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->PlayCurrentLevel();
    return;
  }
  if (RefusedLevel()) return;
  std::shared_ptr<Dravolin::Level> level = GetAndSetupLevel(id);
  // Unlike StartLevel, this keeps the swipe board's pools when mode and variant are unchanged, so
  // going from one Classic level to the next reuses them.
  if (ModeOrTypeChanged()) UpdateCarSkin(0, level.get());
  LevelController::MarkLevelStart(id);
  // The transition is a routine and may still be under way when the lines after it run. Without a
  // flow object nothing can animate, so the level is just made current.
  if (LevelController* flow = LevelController::instance())
    flow->StartRoutine(flow->InitLevelWithTransition(level, {}, {}));
  else LevelController::CurrentLevel = level;
  if (GameController* self = Instance()) self->SetupBeforePlayGameMode();
  Session().WinStage = false;
}

void GameController::ReplayLevel() {
  GameController* self = Instance();
  // A loss still being gathered belongs to the board being replaced.
  if (self != nullptr) self->StopCheckingLose();
  // A hit animation cut off by the replay may not report its end; a leftover count would keep
  // IsMultiHitCar true on the new board.
  Session().numCarPlayAnimHit = 0;
  Session().isReplayCurrentLevel = true;
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckVisibleHintSkip();
  engine::Log::Info(std::string("gameMode: ") + ModeName(Session().GameMode));
  LevelController::MarkLevelStart(GetCurrentLevelIdActual(), /*replay=*/true);
  if (self != nullptr) self->SetupBeforePlayGameMode();
  switch (ModeRules::Current().board) {
    case ModeBoard::SwipeBoard:
      // While a replay is running, another request neither locks touch nor restarts the board, but
      // it still asks for ads.
      if (!LevelController::isReplaying) {
        UITouchHandler::Enabled = false;
        LevelController::ReplayLevel();
      }
      Dravolin::AdsManager::RequestAdsInGame();
      break;
    case ModeBoard::RoadGrid:
      if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->ReplayGame();
      break;
    case ModeBoard::BusOut:
      if (GameBusOutManager* busOut = GameBusOutManager::Ins()) busOut->ReplayGame();
      break;
    case ModeBoard::None: break;
  }
}

void GameController::LevelUp() {
  if (Session().numCarPlayAnimHit > 0) Session().numCarPlayAnimHit = 0;
  UserProfileData& p = Profile();
  DailyTaskController* tasks = DailyTaskController::Ins();
  const ModeRules& rules = ModeRules::Current();
  if (rules.levelUpTasks) {
    if (tasks != nullptr) tasks->UpdateTaskPoint(TaskDefines::FINISH_LEVEL, 1);
    FirebaseAnalyticsController::LogEvent("level_up");
    // Read before rules.levelUp receives the profile at the end. A current id of 4 is logged as
    // "LevelComplete_5", provided CanTrackingLevelComplete accepts 5.
    const int32_t completed = GetCurrentLevelId() + 1;
    if (GameUtils::CanTrackingLevelComplete(completed))
      FirebaseAnalyticsController::LogEvent("LevelComplete_" + std::to_string(completed));
  }
  if (rules.noHitTaskAtLevelUp) {
    // The flag costs one level its no-hit point: it is cleared here instead of credited, so the
    // next level can earn the point again.
    if (isLeveBumCar) isLeveBumCar = false;
    else if (tasks != nullptr) tasks->UpdateTaskPoint(TaskDefines::FINISH_LEVEL_NO_HIT, 1);
  }
  // Kept last, so that the tasks and events above see the counters of the level just played.
  if (rules.levelUp != nullptr) rules.levelUp(p);
}

// ---- skins ----

GameController::CarTemplate GameController::GetCarTemplate(int32_t idx) const {
  ShopDatabase* shop = ShopDatabase::Ins();
  // A missing shop or car set gives an empty template name rather than a failure, and the colour
  // stays empty.
  const auto from = [idx](const CarItemData* set) { return CarTemplate{set ? set->GetMovableObject(idx) : "", ""}; };
  switch (ModeRules::Current().carSkin) {
    case CarSkin::CurrentCar: return from(shop ? shop->GetCurCarUsing() : nullptr);
    case CarSkin::ChallengeCar:
      return from(shop ? shop->GetCarEscapeData(static_cast<int32_t>(Session().ChallengeDifficulty)) : nullptr);
    case CarSkin::ClassicCar:
      // In this case only the kFtecBusKind index takes the bus template with its drawn colour;
      // other indices use the player's current car.
      if (idx != kFtecBusKind) return from(shop ? shop->GetCurCarUsing() : nullptr);
      return FreeTheBusTemplate(idx, GameControllerFTEC::Draws());
    case CarSkin::None: break;
  }
  // Reached by a mode whose rules name no car skin; the caller gets an empty template.
  engine::Log::Error("Something wrong SOS!");
  return {};
}

// Asks for the mode's scene, while the start code asks for its board; the two are separate entries
// in the rules.
bool GameController::IsSwipeBoardPlay() { return ModeRules::Current().scene == ModeScene::SwipeBoard; }

GameController::CarTemplate GameController::FreeTheBusTemplate(int32_t idx, engine::Rng& rng) {
  ShopDatabase* shop = ShopDatabase::Ins();
  const CarItemData* bus = shop ? shop->GetCarFreeTheBusData() : nullptr;
  if (bus == nullptr) return {};
  CarTemplate result{bus->GetMovableObject(idx), ""};
  if (bus->GetChroma().empty()) return result;
  const std::vector<std::string>& colours = bus->GetChroma().front().GetMaterials();
  if (colours.empty()) return result;
  result.colour = colours.front();
  // Drawn only when there is a choice. With a single colour the generator is not advanced, so
  // later draws from the same sequence are not shifted.
  if (colours.size() > 1) result.colour = colours[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(colours.size())))];
  return result;
}

void GameController::SetCarSkinInPool() {
  // The old pools go first, so the new ones are built from the skin selected now.
  LevelPoolHandler::DeleteMovablesPools();
  LevelPoolHandler::InitMovablePools();
}

// The index is unused. Pools are rebuilt for every board, but colours are filled into the level
// only off the swipe board and only when a level is given.
void GameController::UpdateCarSkin(int32_t, Dravolin::Level* level) {
  SetCarSkinInPool();
  if (ModeRules::Current().board != ModeBoard::SwipeBoard && level != nullptr) FillCarColorForCurrentMode(*level);
}

void GameController::SetCarSkin() {
  // Remembered before the cars are taken off; asked afterwards, it could no longer tell whether a
  // board had been in use.
  const bool onBoard = !LevelObjectsSpawner::IsMovablesEmpty();
  // The cars on the board go back to the old pools, which go with them; the level's cars come back new.
  LevelObjectsSpawner::DisableMovables();
  SetCarSkinInPool();
  if (onBoard) LevelObjectsSpawner::SpawnCars(true);
}

engine::Routine GameController::SetCarSkinIE() {
  co_await engine::NextFrame();
  SetCarSkin();
}

void GameController::SetGrannySkin() {
  // Both lists are emptied before the pools are deleted, so neither keeps entries that belong to
  // the old pools.
  LevelObjectsSpawner::obstacles.clear();
  LevelObjectsSpawner::humans.clear();
  LevelPoolHandler::DeleteObstaclePools();
  LevelPoolHandler::InitObstaclePools();
  // Cars on the board are the sign that a level is laid out; without them only the pools are
  // renewed.
  if (!LevelObjectsSpawner::IsMovablesEmpty()) {
    LevelObjectsSpawner::SpawnObstacles(true);
    LevelObjectsSpawner::SpawnHumans(true);
  }
  LevelController::SetupBloom();
}

void GameController::ChangeEnvironment(const std::any& idx) {
  // The pointer form of any_cast gives null unless the payload is exactly an int32_t, so an empty
  // or differently typed payload is ignored instead of throwing.
  const int32_t* id = std::any_cast<int32_t>(&idx);
  if (id == nullptr) return;
  // Stored before the reset, so that a reset which reads the selection finds the new one.
  if (ShopSave* shop = ShopSave::Ins()) shop->EnvironmentSkinIdSelected = *id;
  LevelController::ResetEnvironment();
}

// Built on the first call and shared by all instances. Each row ties an event name to a handler's
// name and member pointer, so renaming a handler means changing both.
const EventListenTable<GameController>& GameController::EventListeners() {
  static const EventListenTable<GameController> table = {
      {"GrannyChange", "SetGrannySkin", &GameController::SetGrannySkin},
      {"EnvironmentChange", "ChangeEnvironment", &GameController::ChangeEnvironment},
      {"InterruptTime", "UpdateTimerAfterInterrupt", &GameController::UpdateTimerAfterInterrupt}};
  return table;
}

// ---- hit animations ----

void GameController::ListenSomeCarPlayAnimHit() { ++Session().numCarPlayAnimHit; }

// The guard stops the count going below zero when an animation reports after ReplayLevel or
// LevelUp has cleared it. With two cars hit, the first report leaves 1 and touch unchanged; the
// second reaches 0 and turns touch on.
void GameController::ListenSomeCarCompletedAnimHit() {
  if (Session().numCarPlayAnimHit > 0) --Session().numCarPlayAnimHit;
  if (Session().numCarPlayAnimHit == 0) Quazzle::TouchController::IsEnableTouch = true;
}

bool GameController::IsMultiHitCar() { return Session().numCarPlayAnimHit > 0; }

// ---- small queries ----

bool GameController::IsInTutorial() const {
  if (ModeRules::Current().classicTutorial && Profile().CurrentlevelClassic <= 1) return true;
  return Profile().CurrentBusOutLevel == 0;
}

bool GameController::IsCanShowHintSkip() const {
  return !IsInTutorial() && ModeRules::Current().hintSkipOffered;
}

bool GameController::IsLastLevelTutorial() const {
  return ModeRules::Current().classicTutorial && Profile().CurrentlevelClassic == 2;
}

bool GameController::IsLevelShowHaveTwoLaneRoad() const { return Profile().CurrentlevelClassic == 8; }

bool GameController::CheckShowDialogUnlockCity() const {
  // An unlocked city ends the matter at once; otherwise reaching the unlock level exactly is
  // enough.
  if (Profile().isUnlockCity) return false;
  return Profile().CurrentlevelClassic >= GameConfig::GetLevelCityUnlock();
}

bool GameController::ExtraInterstitialCondition() const {
  // Initialize sets the count to 5, so the condition holds at the start of a session; at 4 or
  // below the ad is held back.
  if (Session().TurnsAfterRewardVideo > 4) return true;
  engine::Log::Info("[AdsManager]: Custom condition - TurnsAfterRewardVideo <= 4");
  return false;
}

// Only the challenge car skin uses the challenge palette; all others get the classic one. The
// reference points into content, so it must not outlive this controller.
const CarSkinColor& GameController::carSkinColorsRef() const {
  return ModeRules::Current().carSkin == CarSkin::ChallengeCar ? content.carSkinColorChallenge : content.carSkinColorClassic;
}

const Dravolin::Level* GameController::LevelHome() const {
  return content.levelDatabase ? content.levelDatabase->GetLevel(3, false) : nullptr;
}

// ---- lifecycle ----

void GameController::Awake() {
  // The controller that wakes last becomes the instance. Content is loaded here, so the palettes
  // and the home level should be asked for only after Awake.
  instance_ = this;
  content = GameControllerContent::Load();
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGameplay = GetComponent<SceneGame>();
}

void GameController::OnApplicationQuit() {
  // Quitting from home or between levels logs nothing; only a level in play is closed with an end
  // event.
  if (!LevelController::IsLevelInPlay()) return;
  FirebaseAnalyticsController::LogEventLevelEnd(false, "quit_game");
}

// Fills in the session's current variant, so the text for one mode can differ between calls; use
// the two-argument form to name a particular variant.
std::string Utils::ToStringCustom(EGameMode eGameMode) { return ToStringCustom(eGameMode, GameController::Session().GameType); }

}  // namespace Vexlo
