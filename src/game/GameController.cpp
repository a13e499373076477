#include "game/GameController.h"

#include <exception>
#include <string>

#include "app/AdsManager.h"
#include "app/DeepLinkManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "busout/GameBusOutManager.h"
#include "city/CitySaveData.h"
#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/LevelController.h"
#include "levels/LevelGenerator.h"
#include "live/DailyTaskController.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/TouchController.h"
#include "shop/ShopSave.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {
namespace {

// The static state belongs to the run: a fresh engine starts it again.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { GameController::ResetStatics(); });
  return true;
}();

void WriteLastGameMode(EGameMode mode) {
  if (UserProfileData* profile = UserProfileData::Ins()) profile->lastGameMode = mode;
}

UserProfileData& Profile() { return *UserProfileData::Ins(); }

bool ModeOrTypeChanged() {
  return GameController::GameMode != GameController::LastGameMode ||
         GameController::GameType != GameController::LastGameType;
}

void SetHintSkipVisible(bool visible) {
  if (GameUIController* hud = GameUIController::Ins()) hud->SetVisibleHintSkip(visible);
}

void SetupHudForMode() {
  if (GameUIController* hud = GameUIController::Ins()) hud->SetupGameMode(GameController::GameMode);
}

}  // namespace

const char* ModeName(EGameMode mode) {
  switch (mode) {
    case EGameMode::Classic: return "Classic";
    case EGameMode::Escapse: return "Escapse";
    case EGameMode::Boss: return "Boss";
    case EGameMode::Custom: return "Custom";
    case EGameMode::FindCar: return "FindCar";
    case EGameMode::BusOut: return "BusOut";
  }
  return "Custom";
}

void GameController::ResetStatics() {
  GameMode = LastGameMode = EGameMode::Classic;
  GameType = LastGameType = EGameType::Normal;
  ChallengeDifficulty = Vexlo::ChallengeDifficulty::Normal;
  IsInitialized = isSKipLevel = isReplayCurrentLevel = IsInWatchingAds = IsStopCheckingLose = WinStage = false;
  TurnsAfterRewardVideo = 0;
  numCarPlayAnimHit = 0;
  gameLogic.reset();
  _curLevelClassic.reset();
  _hintCurr.clear();
  _hintCarCurr = nullptr;
  LevelController::ResetStatics();
}

// ---- mode and level counters ----

void GameController::SetGameMode(EGameMode mode) {
  LastGameMode = GameMode;
  LastGameType = GameType;
  GameMode = mode;
  if (mode == EGameMode::Classic && GameConfig::IsFreeTheEmergencyMode()) GameType = EGameType::FTEC;
  else if (mode == EGameMode::Classic && GameConfig::IsMultipleStageLevel()) GameType = EGameType::MSL;
  else GameType = EGameType::Normal;
  WriteLastGameMode(mode);
}

void GameController::SetGameMode(EGameMode mode, EGameType gameType) {
  GameMode = mode;
  GameType = gameType;
  WriteLastGameMode(mode);
}

int32_t GameController::GetCurrentLevelId() {
  UserProfileData* p = UserProfileData::Ins();
  if (p == nullptr) return -1;
  switch (GameMode) {
    case EGameMode::Classic:
      if (GameType == EGameType::FTEC) return p->CurrentLevelFreeTheBus;
      if (GameType == EGameType::MSL) return p->CurrentLevelMSL;
      return p->CurrentlevelClassic;
    case EGameMode::Escapse: return p->CurrentLevelChallenge;
    case EGameMode::Boss: return p->CurrentLevelBoss;
    case EGameMode::FindCar: return p->CurrentLevelFindCar;
    case EGameMode::BusOut: return p->CurrentBusOutLevel;
    case EGameMode::Custom: return -1;
  }
  return -1;
}

void GameController::SetCurrentLevelId(int32_t level) {
  UserProfileData* p = UserProfileData::Ins();
  if (p == nullptr) return;
  switch (GameMode) {
    case EGameMode::Classic:
      if (GameType == EGameType::FTEC) p->CurrentLevelFreeTheBus = level;
      else if (GameType == EGameType::Normal) p->CurrentlevelClassic = level;
      break;
    case EGameMode::Escapse: p->CurrentLevelChallenge = level; break;
    case EGameMode::Boss: p->CurrentLevelBoss = level; break;
    case EGameMode::FindCar: p->CurrentLevelFindCar = level; break;
    case EGameMode::BusOut:
    case EGameMode::Custom: break;
  }
  p->Save();
}

int32_t GameController::GetCurrentLevelIdActual() {
  if (IsClassicNormal()) {
    UserProfileData* p = UserProfileData::Ins();
    return p ? p->CurrentLevelNormal : -1;
  }
  return GetCurrentLevelId();
}

void GameController::SetCurrentLevelIdActual(int32_t level) {
  if (!IsClassicNormal()) {
    SetCurrentLevelId(level);
    return;
  }
  if (UserProfileData* p = UserProfileData::Ins()) p->CurrentLevelNormal = level;
}

// ---- level start and flow ----

engine::Routine GameController::Initialize() {
  if (IsInitialized) {
    PlayGame(false);
    co_return;
  }
  TurnsAfterRewardVideo = 5;
  engine::Engine::targetFrameRate = 61;
  engine::Engine::vSyncCount = 0;
  LevelController::CreateEnvironment();
  co_await engine::NextFrame();
  StartLevel(GetCurrentLevelIdActual(), true);
  WinStage = false;
  co_await engine::NextFrame();
  // The same first start again: the scene switcher ignores a second request for the scene it is entering.
  PlayGame(true);
  IsInitialized = true;
}

void GameController::PlayGame(bool isFirstTime) {
  gameLogic.reset();
  LevelController::isExiting = false;
  SetHintSkipVisible(false);
  StartLevel(GetCurrentLevelIdActual(), isFirstTime);
}

void GameController::StartLevel(int32_t levelId, bool isFirstTime) {
  std::shared_ptr<Dravolin::Level> level = GetLevel(GameMode, levelId);
  GameController* self = Instance();
  if (isFirstTime) {
    if (GameMode == EGameMode::Classic) {
      if (EnvironmentController* environment = EnvironmentController::Instance()) environment->Init(level.get(), false);
      CameraController::Ins()->InitLevel(level.get());
      LevelController::CurrentLevel = level;
    }
    if (self != nullptr && self->IsInTutorial()) {
      if (GameMode == EGameMode::Classic || GameMode == EGameMode::Boss) UpdateCarSkin(0, LevelController::CurrentLevel.get());
      LevelController::MarkLevelStart(levelId);
      if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(GameMode, false);
    } else {
      ShowHome();
    }
  } else {
    if (GameMode == EGameMode::Escapse || ModeOrTypeChanged()) UpdateCarSkin(0, level.get());
    LevelController::MarkLevelStart(levelId);
    LevelController::InitLevel(level);
  }
  if (self != nullptr) self->SetupBeforePlayGameMode();
  SetupHudForMode();
  UIDialogController* dialogs = UIDialogController::Instance();
  DeepLinkManager* deepLink = DeepLinkManager::Instance();
  if (dialogs != nullptr && dialogs->IsEmptyStack() && GameConfig::IsDailyTaskUnlock() && deepLink != nullptr &&
      deepLink->IsDailyTask())
    dialogs->ShowDialog("TasksDialog");
  if (deepLink != nullptr) deepLink->parameterName = "";
  WinStage = false;
}

void GameController::ShowHome() {
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr) return;
  if (auto* home = dialogs->GetDialog<DialogMainMenu>(true); home != nullptr && !home->IsShowed()) home->Show();
}

void GameController::StartLevelBusOut(int32_t, bool) {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToGameplay(EGameMode::BusOut, false);
}

void GameController::NextLevel() { NextLevel(true, false, false, "iv_nextlevel_classic"); }

void GameController::NextLevel(bool withTransition, bool isForceShowAds, bool isRemoveAds, const std::string& fromMode) {
  isReplayCurrentLevel = false;
  try {
    SetGameMode(EGameMode::Classic);
    if (!isRemoveAds && (GameConfig::IsCanShowInterstitial(Profile().CurrentlevelClassic) || isForceShowAds) &&
        !GameConfig::IsShowInterFirst())
      Dravolin::AdsManager::ShowInterstitial([](bool) {}, fromMode, Utils::ToStringCustom(GameMode));
    UITouchHandler::CanReplay = false;
    const int32_t id = GetCurrentLevelIdActual();
    if (withTransition) StartConsistenceLevelWithTransition(id);
    else StartLevel(id, false);
    engine::DelayedCall(1.2f, [] { Dravolin::AdsManager::ShowBanner(); }, /*ignoreTimeScale=*/true);
  } catch (const std::exception& e) {
    // Leaving the player on a half-started board is worse than going home.
    engine::Log::Error(std::string("[GameController] NextLevel failed: ") + e.what());
    ShowHome();
  }
}

void GameController::StartConsistenceLevelWithTransition(int32_t id) {
  if (GameMode != EGameMode::Escapse) {
    LevelController::MarkLevelStart(id);
    if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->PlayCurrentLevel();
    return;
  }
  std::shared_ptr<Dravolin::Level> level = GetAndSetupLevel(id);
  if (ModeOrTypeChanged()) UpdateCarSkin(0, level.get());
  LevelController::MarkLevelStart(id);
  if (LevelController* flow = LevelController::instance())
    flow->StartRoutine(flow->InitLevelWithTransition(level, {}, {}));
  else LevelController::CurrentLevel = level;
  if (GameController* self = Instance()) self->SetupBeforePlayGameMode();
  WinStage = false;
}

void GameController::ReplayLevel() {
  GameController* self = Instance();
  // A loss still being gathered belongs to the board being replaced.
  if (self != nullptr) self->StopCheckingLose();
  numCarPlayAnimHit = 0;
  isReplayCurrentLevel = true;
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckVisibleHintSkip();
  engine::Log::Info(std::string("gameMode: ") + ModeName(GameMode));
  LevelController::MarkLevelStart(GetCurrentLevelIdActual(), /*replay=*/true);
  if (self != nullptr) self->SetupBeforePlayGameMode();
  switch (GameMode) {
    case EGameMode::Escapse:
      if (!LevelController::isReplaying) {
        UITouchHandler::Enabled = false;
        LevelController::ReplayLevel();
      }
      Dravolin::AdsManager::RequestAdsInGame();
      break;
    case EGameMode::Boss:
    case EGameMode::Classic:
      if (GameQZManager* roadGrid = GameQZManager::Ins()) roadGrid->ReplayGame();
      break;
    case EGameMode::BusOut:
      if (GameBusOutManager* busOut = GameBusOutManager::Ins()) busOut->ReplayGame();
      break;
    case EGameMode::Custom:
    case EGameMode::FindCar: break;
  }
}

void GameController::LevelUp() {
  if (numCarPlayAnimHit > 0) numCarPlayAnimHit = 0;
  UserProfileData& p = Profile();
  DailyTaskController* tasks = DailyTaskController::Ins();
  if (GameMode == EGameMode::Classic) {
    if (tasks != nullptr) tasks->UpdateTaskPoint(TaskDefines::FINISH_LEVEL, 1);
    FirebaseAnalyticsController::LogEvent("level_up");
    const int32_t completed = GetCurrentLevelId() + 1;
    if (GameUtils::CanTrackingLevelComplete(completed))
      FirebaseAnalyticsController::LogEvent("LevelComplete_" + std::to_string(completed));
  }
  if (GameMode == EGameMode::Classic || GameMode == EGameMode::Boss) {
    if (isLeveBumCar) isLeveBumCar = false;
    else if (tasks != nullptr) tasks->UpdateTaskPoint(TaskDefines::FINISH_LEVEL_NO_HIT, 1);
  }
  switch (GameMode) {
    case EGameMode::Escapse:
    case EGameMode::Boss: return;
    case EGameMode::Classic:
      p.CurrentlevelClassic += 1;
      if (GameType == EGameType::Normal) p.CurrentLevelNormal += 1;
      else if (GameType == EGameType::FTEC) p.CurrentLevelFreeTheBus += 1;
      else p.CurrentLevelMSL += 1;
      return;
    default: SetCurrentLevelId(GetCurrentLevelId() + 1);
  }
}

// ---- skins ----

void GameController::SetCarSkinInPool() {
  // The swipe-board pools are built by the spawner's pool handler; without them there is nothing to rebuild.
}

void GameController::UpdateCarSkin(int32_t, Dravolin::Level* level) {
  SetCarSkinInPool();
  if (GameMode != EGameMode::Escapse && level != nullptr) PGameLogic::FillCarColor(*level, GameMode);
}

void GameController::SetCarSkin() {
  // Live swipe cars are respawned from the pools once the spawner keeps them.
  SetCarSkinInPool();
}

void GameController::SetGrannySkin() {
  // The obstacle and pedestrian pools come with the spawner; until then no live object wears the skin.
}

void GameController::ChangeEnvironment(const std::any& idx) {
  const int32_t* id = std::any_cast<int32_t>(&idx);
  if (id == nullptr) return;
  if (ShopSave* shop = ShopSave::Ins()) shop->EnvironmentSkinIdSelected = *id;
  LevelController::ResetEnvironment();
}

const EventListenTable<GameController>& GameController::EventListeners() {
  static const EventListenTable<GameController> table = {
      {"GrannyChange", "SetGrannySkin", &GameController::SetGrannySkin},
      {"EnvironmentChange", "ChangeEnvironment", &GameController::ChangeEnvironment},
      {"InterruptTime", "UpdateTimerAfterInterrupt", &GameController::UpdateTimerAfterInterrupt}};
  return table;
}

// ---- hit animations ----

void GameController::ListenSomeCarPlayAnimHit() { ++numCarPlayAnimHit; }

void GameController::ListenSomeCarCompletedAnimHit() {
  if (numCarPlayAnimHit > 0) --numCarPlayAnimHit;
  if (numCarPlayAnimHit == 0) Quazzle::TouchController::IsEnableTouch = true;
}

bool GameController::IsMultiHitCar() { return numCarPlayAnimHit > 0; }

// ---- small queries ----

bool GameController::IsInTutorial() const {
  if (GameMode == EGameMode::Classic && Profile().CurrentlevelClassic <= 1) return true;
  return Profile().CurrentBusOutLevel == 0;
}

bool GameController::IsCanShowHintSkip() const {
  if (IsInTutorial()) return false;
  return GameMode == EGameMode::Classic || GameMode == EGameMode::Boss || GameMode == EGameMode::BusOut;
}

bool GameController::IsLastLevelTutorial() const {
  return GameMode == EGameMode::Classic && Profile().CurrentlevelClassic == 2;
}

bool GameController::IsLevelShowHaveTwoLaneRoad() const { return Profile().CurrentlevelClassic == 8; }

bool GameController::CheckShowDialogUnlockCity() const {
  if (Profile().isUnlockCity) return false;
  return Profile().CurrentlevelClassic >= GameConfig::GetLevelCityUnlock();
}

bool GameController::ExtraInterstitialCondition() const {
  if (TurnsAfterRewardVideo > 4) return true;
  engine::Log::Info("[AdsManager]: Custom condition - TurnsAfterRewardVideo <= 4");
  return false;
}

const CarSkinColor& GameController::carSkinColorsRef() const {
  return GameMode == EGameMode::Escapse ? content.carSkinColorChallenge : content.carSkinColorClassic;
}

const Dravolin::Level* GameController::LevelHome() const {
  return content.levelDatabase ? content.levelDatabase->GetLevel(3, false) : nullptr;
}

// ---- lifecycle ----

void GameController::Awake() {
  instance_ = this;
  content = GameControllerContent::Load();
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGameplay = GetComponent<SceneGame>();
}

void GameController::OnApplicationQuit() {
  if (!LevelController::IsLevelInPlay()) return;
  FirebaseAnalyticsController::LogEventLevelEnd(false, "quit_game");
}

}  // namespace Vexlo
