/*
 * Runs one road-grid level from its set-up to a win, a loss, a replay or a revive.
 * PlayCurrentLevel picks the level, hands it to the level builder and calls SetupGame, which
 * resets the state and draws the move budget. The builder reports back through
 * ListenGenLevelSuccess, which opens a tutorial or dialog and turns touches on. state_ guards the
 * ending: CheckWinLose answers only while playing, FinishLevel acts once, and a loss after a win
 * is ignored. The HUD, spawner and other controllers are looked up at each use, and a step whose
 * controller is absent is skipped.
 */
#include "roadgrid/GameQZManager.h"

#include <algorithm>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "app/LevelClassicSystem.h"
#include "live/LeaderboardManager.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "roadgrid/TutorialCore.h"
#include "roadgrid/TutorialDialogs.h"
#include "shop/ShopSave.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/GameUIController.h"
#include "ui/HintHandTouchPool.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {
namespace {

// Can be null, so each caller tests the result before using it.
GameUIController* Hud() { return GameUIController::Ins(); }

void FadeHud(float alpha, float seconds) {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(alpha, seconds);
}

void ReturnAllHints() {
  GameUIController* hud = Hud();
  if (HintHandTouchPool* pool = hud != nullptr ? hud->HintPool() : nullptr) pool->ReturnAllHintUsing();
}

void StopCountDown() {
  if (GameController* game = GameController::Instance()) game->StopCountDown();
}

void StopAllHumans() {
  if (Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins()) obstacles->StopAllHuman();
}

/// The hit ones of a list are put back with their Reset when kept, else removed from the list and
/// destroyed (the walk steps back, so none is skipped).
template <class T, class IsHit, class Remove>
void ResetOrRemoveHit(std::vector<engine::Ref<T>>& list, bool keep, IsHit isHit, Remove remove) {
  for (size_t i = 0; i < list.size(); ++i) {
    T* item = list[i].Get();
    // A reference that has gone empty is passed over and stays in the list.
    if (item == nullptr || !isHit(*item)) continue;
    if (keep) {
      item->Reset();
      continue;
    }
    remove(*item);
    // erase gets the current index and i then steps back. At index 0 the unsigned i wraps to its
    // maximum and the loop's ++i returns it to 0, so the element that slid into slot 0 is examined
    // next.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i--));
  }
}

/// A first-time dialog: its once-only flag in the shop record and its dialog type.
struct FirstTimeDialog {
  // A pointer to member lets one loop test and set a different flag of the same record for each
  // row.
  bool ShopSave::*flag;
  const char* dialog;
  bool due;
};

}  // namespace

void GameQZRule::SetMove(int32_t move) {
  MoveLeft = move;
  RuleGame = move > 0 ? Rule::Moves : Rule::Classic;
}

// onLose runs on every call that ends at 0 or less, not just the first. With 1 move left and an
// amount of 2, MoveLeft becomes -1 and onLose runs; another call would run it again.
void GameQZRule::ReduceMove(const std::function<void()>& onLose, int32_t amount) {
  if (RuleGame != Rule::Moves) return;
  MoveLeft -= amount;
  if (MoveLeft <= 0 && onLose) onLose();
}

GameQZManager::~GameQZManager() = default;

void GameQZManager::OnEnable() {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGamePlayQZ = GetComponent<SceneGame>();
}

void GameQZManager::OnDisable() {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGamePlayQZ = nullptr;
}

void GameQZManager::Start() {
  // Entered through the scene switcher, the scene plays the current level; loaded on its own it
  // stays empty for whoever builds a board into it.
  if (SceneGameManager::Instance() != nullptr) PlayCurrentLevel();
}

Quazzle::GridSystem* GameQZManager::GetGridSystem() const {
  return levelController ? levelController->Grid() : nullptr;
}

void GameQZManager::PlayCurrentLevel() {
  // Must be set before SetupGame and the builder's report, because the budget, the camera fit and
  // the traffic-light dialog test all read it.
  currentLevel = GameQZData::GetLevelConfig();
  if (currentLevel == nullptr) {
    engine::Log::Error("[GameQZ] no road-grid level for the current index");
    return;
  }
  LevelController::MarkLevelStart(GameController::GetCurrentLevelIdActual());
  if (levelController) levelController->GetLevel(*currentLevel);
  SetupGame();
}

// Copes with a null currentLevel: SetupUI then starts from a budget of 0 and the camera fit is
// skipped.
void GameQZManager::SetupGame() {
  LevelController::isExiting = false;
  detectCarHitHuman = detectCarHitCarForOneHit = false;
  if (GameUIController* hud = Hud()) {
    hud->SetupGameMode(GameController::Session().GameMode);
    hud->PlayAnimShowUI();
  }
  Quazzle::TouchController::IsEnableTouch = true;
  Reset();
  SetupUI();
  if (Quazzle::CameraQZController* camera = CameraControl(); camera != nullptr && currentLevel != nullptr)
    camera->Setup(*currentLevel);
  if (GameUIController* hud = Hud()) {
    // The HUD keeps this callback, so it captures a Ref and tests it when called instead of
    // relying on a bare this.
    engine::Ref<GameQZManager> self(this);
    hud->OnBackFromGP = [self] {
      if (self) self->OnBackFromGP();
    };
    hud->CheckVisibleHintSkip();
  }
}

// Leaves the detect flags, the budget and ReadyToMove alone. SetupGame and ListenGenLevelSuccess
// clear the flags, SetupUI draws the budget and CheckTutorial raises ReadyToMove.
void GameQZManager::Reset() {
  GameController::Session().IsStopCheckingLose = false;
  state_ = GameState::Playing;
  if (Quazzle::MovableController* spawner = Quazzle::MovableController::Ins()) spawner->CarTilting = false;
  Quazzle::HideTutorialHand();
}

void GameQZManager::SetupUI() {
  ReturnAllHints();
  int32_t budget = currentLevel != nullptr ? GameQZData::GetNumMoves(*currentLevel) : 0;
  const EGameMode mode = GameController::Session().GameMode;
  if (mode == EGameMode::Classic) {
    UserProfileData* profile = UserProfileData::Ins();
    // A replay or a return to the same classic level keeps the budget first drawn for it.
    if (const int32_t kept = profile->GetNumMoveOfCurrentLevelClassic(); kept != 0) budget = kept;
    else profile->SetCurrentLevelClassicMove(budget);
  }
  // Keeps the budget as drawn, while rule_.MoveLeft goes down during play.
  levelMoves_ = budget;
  if (mode == EGameMode::Boss) {
    if (GameController* game = GameController::Instance()) game->SetupBossMode();
  } else {
    // The HUD's move counter follows the road-grid budget, not a swipe-board level's.
    if (GameController* game = GameController::Instance()) game->isUseMovesLevel = budget > 0;
    if (GameUIController* hud = Hud()) hud->SetupClassicGroup(GameQZData::GetCurLevel(), budget);
  }
  rule_.SetMove(budget);
}

void GameQZManager::ListenGenLevelSuccess() {
  detectCarHitHuman = detectCarHitCarForOneHit = false;
  const bool opened = CheckTutorial();
  // CheckTutorial returns true for a step tutorial and for a dialog alike, so the index tells them
  // apart. Index 1 gives alpha 1, index 5 with a dialog gives 0, and index 5 without one gives 1.
  // The limit has to match the indexes CheckTutorial tests.
  const bool stepTutorial = UserProfileData::Ins()->CurrentlevelClassic < kStepTutorialLevels;
  // A first-time dialog keeps the HUD out; its hide fades it back in.
  FadeHud(!opened || stepTutorial ? 1.0f : 0.0f, kHudFade);
  UITouchHandler::Enabled = true;
}

bool GameQZManager::CheckTutorial() {
  // Drops the previous level's tutorial, so on a level without one CheckDoneTask finds null and
  // returns.
  tutorial_.reset();
  const int32_t index = UserProfileData::Ins()->CurrentlevelClassic;
  if (index == 0 || index == 1) {
    ReadyToMove = true;
    if (index == 0) tutorial_ = std::make_unique<Quazzle::TutorialLevel1>();
    else tutorial_ = std::make_unique<Quazzle::TutorialLevel2>();
    tutorial_->Init();
    return true;
  }
  const bool opened = OpenFirstTimeDialog();
  ReadyToMove = true;
  return opened;
}

bool GameQZManager::OpenFirstTimeDialog() {
  ShopSave* shop = ShopSave::Ins();
  const Quazzle::MapController* map = Quazzle::MapController::Ins();
  const Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins();
  const Quazzle::MovableController* spawner = Quazzle::MovableController::Ins();
  // Row order is the priority, and at most one dialog opens per call. If a level has both a
  // two-lane road and pedestrians, neither explained yet, only the road dialog shows; the
  // pedestrian flag stays clear for a later level. The due values are worked out here from the
  // live board, so the level must already be built. An absent manager counts as not due.
  const FirstTimeDialog dialogs[] = {
      {&ShopSave::IsDoubleTrackTutorialShowed, "TutorialTwoLaneRoadDialog", map != nullptr && map->IsMultiTrack()},
      {&ShopSave::IsPedestrianTutorialShowed, "PedestrianTutorialDialog",
       obstacles != nullptr && !obstacles->GetHumanIsVisible().empty()},
      {&ShopSave::IsTrafficLightTutorialShowed, "TrafficLightTutorialDialog",
       currentLevel != nullptr && !currentLevel->_listTrafficLight.empty()},
      {&ShopSave::IsBoulderTutorialShowed, "BulldozerTutorialDialog", spawner != nullptr && spawner->IsHaveBulldozerCar()},
  };
  for (const FirstTimeDialog& first : dialogs) {
    if (shop->*first.flag || !first.due) continue;
    // A dialog the build cannot make keeps its flag, so the player still sees it once it can.
    if (!engine::HasTemplate(first.dialog)) {
      engine::Log::Info(std::string("[GameQZ] no dialog to explain with: ") + first.dialog);
      continue;
    }
    // Saved before the dialog shows, so quitting over it does not bring it back.
    ReadyToMove = true;
    shop->*first.flag = true;
    shop->Save();
    UIDialogController* manager = UIDialogController::Instance();
    UIDialogBase* dialog = manager != nullptr ? manager->ShowDialog(first.dialog) : nullptr;
    if (dialog == nullptr) return false;  // no dialog to wait for: the HUD comes back at once
    dialog->ListActionOnHide_Add([] { FadeHud(1.0f, kHudFade); });
    return true;
  }
  return false;
}

// Does not change state_, so it can return true repeatedly until something else ends the level.
// The win itself is declared in FinishLevel.
bool GameQZManager::CheckWinLose(float) {
  if (!IsPlaying() || !CheckAllCarMove()) return false;
  StopCountDown();
  Quazzle::HideTutorialHand();
  FadeHud(0.0f, kHudFade);
  return true;
}

// Without a level builder the board counts as cleared, which also turns off the red-light penalty
// and makes ReviveHitHuman keep what was hit.
bool GameQZManager::CheckAllCarMove() const { return levelController == nullptr || levelController->IsMoveAllCar(); }

void GameQZManager::CheckDoneTask(const std::string& taskId) {
  if (tutorial_ == nullptr || tutorial_->IsDone()) return;
  tutorial_->CheckDoneTask(taskId);
  if (GameUIController* hud = Hud()) hud->HideTutorialLevel1();
}

void GameQZManager::FinishLevel() {
  if (state_ == GameState::Win) return;
  // Set before the remaining steps, so a second call, even one made from inside them, returns at
  // the test above and the level-up and rank points are granted once.
  state_ = GameState::Win;
  ReturnAllHints();
  StopCountDown();
  FadeHud(0.0f, kHudFade);
  LevelController::MarkLevelEnd(true);
  if (GameController* game = GameController::Instance()) game->LevelUp();
  Dravolin::AdsManager::RequestAdsInGame();
  GameAudioController::VibrateLevelFinish();
  FirebaseAnalyticsController::LogEventLevelEnd(true);
  LeaderboardManager::TryUpPlayerRankPoint(kWinRankPoints);
  StopAllHumans();
  LevelController::OnWin_CurrentMode();
}

void GameQZManager::CheckLose() {
  // A car still driving its way out past the edge after the win may knock over a pedestrian there:
  // the level is won, and stays won.
  if (state_ == GameState::Win) return;
  state_ = GameState::Lose;
  StartRoutine(LoseForHitHuman());
}

engine::Routine GameQZManager::LoseForHitHuman() {
  LevelObjectsSpawner::SetInteractables(false);
  if (GameController* game = GameController::Instance()) game->GameOver(FailDialog::LoseReason::HitHuman);
  StopAllHumans();
  StopCountDown();
  if (GameUIController* hud = Hud()) hud->SetInteractableGenerateButton(false);
  co_await engine::Seconds(kHitHumanButtonLock);
  // The HUD is looked up again because it may have gone during the wait.
  if (GameUIController* hud = Hud()) hud->SetInteractableGenerateButton(true);
}

// Bypasses PlayCurrentLevel and SetupGame, so currentLevel stays and no new level start is marked
// here. In Classic a kept budget of 12 played down to 3 is 12 again after SetupUI.
void GameQZManager::ReplayGame() {
  if (levelController) levelController->isReplaying = true;
  Reset();
  SetupUI();
  if (levelController) levelController->ReplayGame();
}

void GameQZManager::ReviveHitHuman() {
  detectCarHitHuman = false;
  state_ = GameState::Playing;
  Quazzle::MovableController* spawner = Quazzle::MovableController::Ins();
  if (spawner != nullptr) spawner->CarTilting = false;
  Quazzle::TouchController::IsEnableTouch = true;
  // Decided once, before either list changes, so cars and pedestrians are treated alike. The index
  // counts from 0, hence the + 1: if the condition is 10, index 9 with no moves left keeps the hit
  // ones, while index 9 with 3 moves and cars still on the grid removes them. MoveLeft is also 0
  // on a level without a limit.
  const bool keep = CheckAllCarMove() || (rule_.MoveLeft <= 0 && UserProfileData::Ins()->CurrentlevelClassic + 1 >=
                                                                     GameConfig::GetClassicMoveCountCondition());
  if (spawner != nullptr)
    ResetOrRemoveHit(spawner->ListCars, keep, [](Quazzle::CarObject& car) {
      return car.CarStatus() == Quazzle::CarObject::CarMoveStatus::HitHuman;
    }, [](Quazzle::CarObject& car) { car.Destroy(); });
  if (Quazzle::ObstacleManager* obstacles = Quazzle::ObstacleManager::Ins())
    ResetOrRemoveHit(obstacles->_lsHuman, keep, [](Quazzle::HumanControllerQZ& human) {
      return human.State() == Quazzle::HumanControllerQZ::HumanState::HitCar;
    }, [](Quazzle::HumanControllerQZ& human) { engine::Destroy(human.gameObject()); });
}

void GameQZManager::ReviveHitCar() {
  detectCarHitCarForOneHit = false;
  if (Quazzle::MovableController* spawner = Quazzle::MovableController::Ins()) {
    for (const engine::Ref<Quazzle::CarObject>& car : spawner->CollisionPair)
      if (car) car->Reset();
    // Emptied after the resets, so a later revive does not put the same cars back again.
    spawner->CollisionPair.clear();
  }
  Quazzle::TouchController::IsEnableTouch = true;
  state_ = GameState::Playing;
}

engine::GameObject* GameQZManager::FindCarToHint() {
  Quazzle::CarObject* car = levelController ? levelController->FindCarToHint() : nullptr;
  return car != nullptr ? car->gameObject() : nullptr;
}

void GameQZManager::HintToCar(engine::GameObject* car) {
  GameUIController* hud = Hud();
  HintHandTouchPool* pool = hud != nullptr ? hud->HintPool() : nullptr;
  if (car == nullptr || pool == nullptr) return;
  HintHandTouch* marker = pool->GetAvailableHint();
  const Quazzle::CarObject* board = car->GetComponent<Quazzle::CarObject>();
  // CheckHideHint finds the hand by CarObject::ID(), so a board car must be tagged with that same
  // id. An object without a CarObject falls back to its name.
  marker->IDTarget = board != nullptr ? board->ID() : car->name();
  Quazzle::PlaceOverWorld(marker->transform(), car->transform()->position());
}

void GameQZManager::CheckHideHint(const Quazzle::CarObject* car) {
  GameUIController* hud = Hud();
  HintHandTouchPool* pool = hud != nullptr ? hud->HintPool() : nullptr;
  if (car == nullptr || pool == nullptr) return;
  if (HintHandTouch* hint = pool->GetHintUsing(car->ID())) pool->ReTurnHint(hint);
}

void GameQZManager::ListenStartMoveCar() {
  if (GameController::Session().GameMode != EGameMode::Boss) return;
  GameController* game = GameController::Instance();
  // While the clock is counting, further taps leave it alone.
  if (game == nullptr || game->isCounting) return;
  game->PauseCountDown(false);
  game->StartCountDown();
}

void GameQZManager::ApplyRedLightPenalty() {
  // Once the board is cleared a red light costs nothing, so the last car out cannot turn a
  // finished level into a loss. Otherwise 5 moves become 3, and 1 becomes -1 and ends the game; a
  // level without a limit loses nothing.
  if (CheckAllCarMove()) return;
  rule_.ReduceMove([] {
    if (GameController* game = GameController::Instance()) game->GameOver(FailDialog::LoseReason::OutOfMove);
  }, kRedLightPenalty);
}

// SetupUI sets isUseMovesLevel from the budget outside Boss mode. With it on, 7 moves show as 7
// and -1 shows as 0; with it off, or without a GameController, -1 is passed.
void GameQZManager::RefreshMoveCounter() const {
  GameUIController* hud = Hud();
  if (hud == nullptr) return;
  const GameController* game = GameController::Instance();
  // A red light may take MoveLeft below 0; the counter never shows less than none left.
  hud->SetTextMoveLeft(game != nullptr && game->isUseMovesLevel ? std::max(0, rule_.MoveLeft) : -1);
}

void GameQZManager::OnBackFromGP() {
  FadeHud(0.0f, kBackHomeFade);
  GameUIController* hud = Hud();
  // The banner's own CanvasGroup goes to 0 at once, while the HUD fades over half a second.
  // Leaving the scene is requested without waiting for that fade.
  if (TutorialContent* banner = hud != nullptr ? hud->tutorialContent() : nullptr)
    if (auto* group = banner->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->BackFromGameQZ();
}

// The road grid has no bus station: a car leaving this board never asks for a parking slot.
void GameQZManager::ListenCarRequestJoinBusStation(Quazzle::CarObject*) {}

}  // namespace Vexlo
