/*
 * Runs a bus-out level from picking it to winning it. The profile's counter picks a level from the
 * hard or normal set and the level controller is told to build it; once ListenGenLevelSuccess is
 * called, the tutorial script is prepared, the rules model is dealt and the station is set up, in
 * that order. Taps, cars leaving the map, jams and passenger arrivals then come in through the
 * Listen and Try methods, which pass them on to the station, the cars or the game controller.
 * FinishLevel advances the counter, so the next PlayCurrentLevel picks the next level.
 */
#include "busout/GameBusOutManager.h"

#include <fstream>
#include <map>
#include <sstream>

#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/TutorialContentBusOut.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/DailyTaskController.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TutorialCore.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace Vexlo {
namespace {

/// Names what the level choice falls back to when a set is too small; empty when nothing does.
std::string FallbackNote(int32_t hardCount, int32_t normalCount) {
  // Without hard levels ChooseLevel picks nothing even when normal ones exist, so this case
  // returns alone. The other two can hold together: counts 1 and 0 give both notes joined by "; ".
  if (hardCount == 0) return "no hard level: nothing is built";
  std::string note;
  if (hardCount == 1) note = "one hard level: hard 0 plays again after the first level";
  if (normalCount == 0) note += std::string(note.empty() ? "" : "; ") + "no normal level: hard levels only";
  return note;
}

// A file that can't be opened gives nullopt, while an empty file gives an empty string that goes
// on to the parser and is judged there. Binary mode keeps the bytes as they are, with no newline
// translation.
std::optional<std::string> ReadLevelSetText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Warn("[BusOut] no level set at " + path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // str() on an rvalue stream may hand over its buffer instead of copying the whole text; the
  // stream is not used again.
  return std::move(text).str();
}

// All or nothing: one level that validate refuses discards the whole set, and the caller gets an
// empty one. An empty result is therefore the sign of failure for the callers.
Quazzle::LevelEscapeDatabase CheckedLevelSet(
    const std::string& path, const std::string& text,
    const std::function<std::optional<std::string>(const Quazzle::LevelConfig&)>& validate) {
  std::string error;
  std::optional<Quazzle::LevelEscapeDatabase> set = Quazzle::ParseLevelEscapeDatabase(text, error);
  // The set is tested on each round because the body resets it at the first refused level, which
  // ends the loop with that level's reason kept in error. Levels are numbered from 0 in the
  // message.
  for (int32_t i = 0; set && i < set->GetLength(); ++i) {
    if (auto reason = validate(*set->GetLevel(i))) {
      error = "level " + std::to_string(i) + ": " + *reason;
      set.reset();
    }
  }
  if (!set) {
    engine::Log::Error("[BusOut] " + path + " refused: " + error);
    return {};
  }
  return std::move(*set);
}

// The scene is built anew for every level, and parsing both shipped sets each time was a quarter of
// a long session's work: a set taken once is kept with the text and palette it was checked against.
struct TakenSet {
  std::string text;
  int32_t palette = 0;
  Quazzle::LevelEscapeDatabase set;
};

// Reads the file on each call but parses and validates only when its text or the palette size
// differs from what was last accepted for this path. The palette belongs to the key because the
// validator depends on it: a set accepted for 8 colours has to be checked again for 6.
Quazzle::LevelEscapeDatabase ShippedLevelSet(const std::string& path, int32_t palette) {
  std::optional<std::string> text = ReadLevelSetText(path);
  if (!text) return {};
  static std::map<std::string, TakenSet> taken;
  TakenSet& last = taken[path];
  // The length test keeps a freshly inserted, empty entry from counting as a hit.
  if (last.set.GetLength() > 0 && last.palette == palette && last.text == *text) return last.set;
  Quazzle::LevelEscapeDatabase set = CheckedLevelSet(
      path, *text, [palette](const Quazzle::LevelConfig& level) { return ValidateBusOutLevel(level, palette); });
  // A refused set is not kept, so the last accepted entry stays and the refused text is parsed and
  // logged again on the next call. The set is copied into the entry because it is also returned
  // below.
  if (set.GetLength() > 0) last = {std::move(*text), palette, set};
  return set;
}

}  // namespace

// Maps the level counter n, counted from 0, to a set and an index. Hard 0 is reserved for the
// first level; later hard turns cycle through 1 to hardCount - 1, and normal turns cycle through
// the whole normal set. The result depends on the arguments alone, so a replay with the same
// counter and sets gets the same level.
std::optional<BusOutLevelPick> GameBusOutManager::ChooseLevel(int32_t n, int32_t hardCount, int32_t normalCount) {
  if (hardCount <= 0) return std::nullopt;
  if (n <= 0) return BusOutLevelPick{BusOutSet::Hard, 0};
  const int32_t a = n - 1;
  // Each block of three counters moves the normal set on by one: with 4 normal levels, a normal
  // turn at n = 6 has a = 5 and 5 / 3 = 1, so it takes normal 1.
  if (IsNormalLevel(n) && normalCount > 0) return BusOutLevelPick{BusOutSet::Normal, (a / 3) % normalCount};
  // This must come before the remainders below, which would divide by hardCount - 1 = 0.
  if (hardCount == 1) return BusOutLevelPick{BusOutSet::Hard, 0};
  // Without normal levels their turns go to the hard walk too, so it never repeats a level early.
  if (normalCount <= 0) return BusOutLevelPick{BusOutSet::Hard, 1 + a % (hardCount - 1)};
  // a / 3 takes the turns given to normal levels out of the count, so the hard walk doesn't skip
  // indices. With 4 hard levels, a hard turn at n = 4 has a = 3, 3 - 1 = 2 and 2 % 3 = 2, which
  // gives hard 3; at n = 5 it is 4 - 1 = 3, 3 % 3 = 0, and the walk starts over at hard 1.
  return BusOutLevelPick{BusOutSet::Hard, 1 + (a - a / 3) % (hardCount - 1)};
}

// Reads and checks a set with the caller's own validator, past the store that ShippedLevelSet
// keeps. A missing or refused file gives an empty set.
Quazzle::LevelEscapeDatabase GameBusOutManager::LoadLevelSet(
    const std::string& path, const std::function<std::optional<std::string>(const Quazzle::LevelConfig&)>& validate) {
  std::optional<std::string> text = ReadLevelSetText(path);
  return text ? CheckedLevelSet(path, *text, validate) : Quazzle::LevelEscapeDatabase{};
}

void GameBusOutManager::LoadLevelSets() {
  // The palette size is the number of car skins the level controller holds, so those have to be in
  // place before this runs; without a controller the levels are checked against 0 colours.
  const int32_t palette = _levelController ? static_cast<int32_t>(_levelController->_carSkins.size()) : 0;
  Quazzle::LevelEscapeDatabase hard = ShippedLevelSet(engine::Resources::FullPath(kHardSetPath), palette);
  Quazzle::LevelEscapeDatabase normal = ShippedLevelSet(engine::Resources::FullPath(kNormalSetPath), palette);
  // An empty result means missing or refused, and then the set already in the member is kept.
  if (hard.GetLength() > 0) _levelHardConfig = std::move(hard);
  if (normal.GetLength() > 0) _levelNormalConfig = std::move(normal);
}

void GameBusOutManager::Awake() {
  SingletonScene::Awake();
  // The sets have to be loaded before the first level is chosen, because the choice works from
  // their lengths.
  LoadLevelSets();
  PlayCurrentLevel();
}

void GameBusOutManager::OnEnable() {
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->SceneGamePlayBO = GetComponent<SceneGame>();
}

// Shared by the first start and the replay. Taps go off at once and stay off until the first
// passenger reports its arrival, so no car can be sent while the board and queue are being
// rebuilt.
void GameBusOutManager::PlayCurrentLevel() {
  UITouchHandler::Enabled = false;
  // A rebuild drops the last script with its pending steps.
  _tutorialLevel.reset();
  const int32_t n = UserProfileData::Ins()->CurrentBusOutLevel;
  const int32_t hardCount = _levelHardConfig.GetLength(), normalCount = _levelNormalConfig.GetLength();
  if (std::string note = FallbackNote(hardCount, normalCount); !note.empty()) engine::Log::Warn("[BusOut] " + note);
  const std::optional<BusOutLevelPick> pick = ChooseLevel(n, hardCount, normalCount);
  const Quazzle::LevelEscapeDatabase& set = pick && pick->set == BusOutSet::Normal ? _levelNormalConfig : _levelHardConfig;
  const Quazzle::LevelConfig* level = pick ? set.GetLevel(pick->index) : nullptr;
  // The level is copied into the member; when nothing was picked, an empty config replaces the
  // last level's.
  _levelConfig = level != nullptr ? *level : Quazzle::LevelConfig{};
  // A replay was marked as such by the game controller.
  if (!IsReplaying) LevelController::MarkLevelStart(n);
  if (level != nullptr && _levelController) _levelController->StartBuild(_levelConfig);
  else engine::Log::Error("[BusOut] no level for counter " + std::to_string(n) + ": the board stays empty");
  SetupGame();
}

// The flags are set before PlayCurrentLevel, which reads IsReplaying to avoid marking a second
// level start. The queue's passengers go back to their pool first, so none of the old run is still
// waiting when the new queue is set up.
void GameBusOutManager::ReplayGame() {
  UITouchHandler::Enabled = false;
  IsReplaying = true;
  _replayAwaitingSetUp = true;
  if (_levelController) _levelController->isReplaying = true;
  if (BusStationController* station = BusStation())
    if (BusPassengerController* queue = station->_passengerController.Get()) queue->ReturnAllPassengerToReadyQueue();
  PlayCurrentLevel();
}

void GameBusOutManager::SetupGame() {
  // Arms ListenPassengerFillWaitTargetSuccess, which acts once per set-up and clears this flag.
  _SetupGameProgress = true;
  LevelController::isExiting = false;
  if (GameUIController* hud = GameUIController::Ins()) {
    hud->SetupGameMode(GameController::Session().GameMode);
    // The counter starts at 0 and the shown level number at 1.
    hud->SetupBusOutLevelText(UserProfileData::Ins()->CurrentBusOutLevel + 1);
    hud->PlayAnimShowUI();
    hud->SetVisibleHintSkip(false);
  }
  Reset();
  if (CameraBusOutController* camera = _cameraBOController.Get()) camera->Setup();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kHudFadeIn);
}

Quazzle::GridSystem* GameBusOutManager::GetGridSystem() const {
  return _levelController ? _levelController->Grid() : nullptr;
}

std::string GameBusOutManager::GetCarTemplateBySize(int32_t length) const {
  for (const Quazzle::ListCarSkin::Entry& entry : _carTemplates)
    if (entry.size == length) return entry.templateName;
  // A length without a template gives an empty name, which the caller has to handle.
  return {};
}

// The script has to exist before SetUpBusStation, because BuildModel takes the scripted order only
// when _tutorialLevel is set. The HUD fades in here just for a level without the script;
// HandleTutorial fades it out for one that has it.
void GameBusOutManager::ListenGenLevelSuccess() {
  if (IsTutorial()) HandleTutorial();
  if (cameraHighlightPassenger) cameraHighlightPassenger->SetActive(_tutorialLevel != nullptr);
  if (!_tutorialLevel)
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(1.0f, kHudFadeInBuilt);
  SetUpBusStation();
  IsLoseGame = false;
  _replayAwaitingSetUp = false;
}

void GameBusOutManager::HandleTutorial() {
  _tutorialLevel.reset();
  if (!IsTutorial()) return;
  // The level built, which a tool may have chosen over the counter's.
  const size_t cars = (_levelController ? _levelController->Level() : _levelConfig).ListCars().size();
  if (cars != static_cast<size_t>(Tutorial_BusOut_Level1::kCarCount)) {
    engine::Log::Warn("[BusOut] the first level has " + std::to_string(cars) + " cars, the script needs " +
                      std::to_string(Tutorial_BusOut_Level1::kCarCount) + ": it plays without the script");
    return;
  }
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFadeInBuilt);
  _tutorialLevel = std::make_unique<Tutorial_BusOut_Level1>();
  _tutorialLevel->Init();
}

// Undoes ListenBusStationStuck: the station frees the reservations and recolours the queue, then
// the lost flag is dropped so play goes on with the same board.
void GameBusOutManager::Revive() {
  if (BusStationController* station = BusStation()) station->ForceReleaseCarsOnBusSlots();
  IsLoseGame = false;
}

void GameBusOutManager::OnBackFromGameplayBO() {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFadeIn);
  GameUIController* hud = GameUIController::Ins();
  if (TutorialContentBusOut* panel = hud ? hud->tutorialLevelBusOut() : nullptr)
    if (auto* group = panel->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->BackFromGameBO();
}

void GameBusOutManager::ListenCarMoveOutOfMap(BOCarObject* car) {
  // A car that left upward drove into its slot in one go; a jumping car arrives later.
  if (car == nullptr || car->NeedTeleportToBusSlot()) return;
  BusStationController* station = BusStation();
  // A car that holds no slot is ignored; for the others the slot reports the arrival, and the
  // station asks the rules to park the car.
  if (BusSlot* slot = station != nullptr ? station->GetBusSlot(car) : nullptr) slot->DetectCarJoinSlotSuccess();
}

void GameBusOutManager::TryMoveCar(Quazzle::CarObject* car) {
  if (car == nullptr) return;
  // While the script runs only the cars it points at go.
  if (_tutorialLevel && !_tutorialLevel->CheckCanBeMoveCar(dynamic_cast<BOCarObject*>(car))) return;
  car->StartMove();
}

void GameBusOutManager::TapBoard(engine::GameObject& hit) {
  // A hit on a car ends here even when the car may not go, so one tap never also reaches a slot.
  // The unlock request below is for slots that are VIP or Locked.
  if (const Quazzle::CarObjectLinker* link = hit.GetComponent<Quazzle::CarObjectLinker>()) {
    Quazzle::CarObject* car = link->GetCarObject();
    if (car == nullptr || GameController::IsMultiHitCar()) return;
    if (GameBusOutManager* busOut = Ins()) busOut->TryMoveCar(car);
    else car->StartMove();
    return;
  }
  if (auto* slot = hit.GetComponent<BusSlot>(); slot && slot->currentState != BusSlot::State::Available)
    slot->UnlockSlotWithAds();
}

BusStationController* GameBusOutManager::BusStation() const { return _busStation.Get(); }

void GameBusOutManager::ListenBusStationStuck() {
  IsLoseGame = true;
  if (GameController* game = GameController::Instance()) game->GameOver(FailDialog::LoseReason::ParkingSpaceFull);
}

// Builds the rules' picture of the level from the live scene: the cars' colours and seats, the
// slots open now and the passenger draws. Without a level controller or queue the old model is
// dropped, so no rules of an earlier level stay in force.
void GameBusOutManager::BuildModel() {
  BusStationController* station = BusStation();
  BusPassengerController* queue = station != nullptr ? station->passengerController() : nullptr;
  if (!_levelController || queue == nullptr) {
    _model.reset();
    return;
  }
  const Quazzle::LevelConfig& level = _levelController->Level();
  auto rules = std::make_shared<BusOutRules>();
  rules->name = IsTutorial() ? "script" : "game";
  const size_t cars = level.ListCars().size();
  // Both lists are indexed by the car's place in the level, not by its place in the manager's
  // list. A level car with no matching object keeps colour -1 and the standard seat count.
  rules->colours.assign(cars, -1);
  rules->seats.assign(cars, BOCarObject::kStandardSeats);
  for (const auto& ref : _levelController->GetCarManager()->ListCars)
    if (const auto* car = dynamic_cast<const BOCarObject*>(ref.Get()); car != nullptr && car->CarIdx() >= 0 &&
                                                                        static_cast<size_t>(car->CarIdx()) < cars) {
      rules->colours[static_cast<size_t>(car->CarIdx())] = car->SkinIndex();
      rules->seats[static_cast<size_t>(car->CarIdx())] = car->NumSeat;
    }
  for (size_t i = 0; i < BusOutRules::kSlots && i < station->BusSlots().size(); ++i) {
    const BusSlot* slot = station->BusSlots()[i].Get();
    rules->available[i] = slot != nullptr && slot->currentState == BusSlot::State::Available;
  }
  rules->draw = DealtDraws(queue->previousPassengerType);
  if (_tutorialLevel) rules->scriptedOrder = ScriptedBusOutRules(level).scriptedOrder;
  rules->passengers = DrawnPassengers(rules->draw);
  _model = std::make_unique<BusOutModel>(level, std::move(rules));
  // The last colour drawn goes back to the queue, which keeps it across levels, so the next
  // level's DealtDraws starts from it.
  queue->previousPassengerType = _model->PreviousColour();
}

// Needs a level controller; BuildModel checks for one before calling.
PassengerDraw GameBusOutManager::DealtDraws(int32_t previous) const {
  PassengerDraw draw;
  draw.counts = _levelController->GetPassengerTypeData().Entries();
  draw.rng = _levelController->PassengerRandom;
  draw.previous = previous;
  const std::span<const int32_t> lengths =
      BusStationRules::RunLengths(GameConfig::GetOddEvenPassengerConfig(), UserProfileData::Ins()->CurrentBusOutLevel + 1);
  draw.lengths.assign(lengths.begin(), lengths.end());
  // The scripted level's queue takes every car's colour by its seats, in spawn order.
  if (IsTutorial())
    for (const auto& ref : _levelController->GetCarManager()->ListCars)
      if (const auto* car = dynamic_cast<const BOCarObject*>(ref.Get()))
        draw.run.insert(draw.run.end(), static_cast<size_t>(std::max(car->NumSeat, 0)), car->SkinIndex());
  return draw;
}

// A car that jumped to a road end drives its current path backwards; another car gets a path to
// the nearer road end. onArrive is moved away only in branches that return, so it is still intact
// for the direct call at the end, which lets the departure finish even without a path.
void GameBusOutManager::ListenCarRequestOutBusStation(BOCarObject* car, std::function<void()> onArrive) {
  BusStationController* station = BusStation();
  if (car == nullptr || station == nullptr) return;
  if (station->IsCarWasTeleportToBusSlot(car)) {
    car->PlayBackCurrentPath(std::move(onArrive));
    return;
  }
  std::vector<engine::Vector3> out = station->FindPathOutBusStation(car);
  if (!out.empty()) {
    car->SetMovePath(std::move(out), std::move(onArrive));
    return;
  }
  // No way out is never driven: the car is done with the station where it stands.
  engine::Log::Warn("A leaving bus-out car found no way out of its slot");
  if (onArrive) onArrive();
}

bool GameBusOutManager::CheckAllCarMove() const { return !_levelController || _levelController->IsMoveAllCar(); }

// Has two meanings of true. While playing, it is enough that all cars have left the map, and the
// countdown, hint hand and HUD are put away as a side effect. Otherwise the queue must also be
// empty, with no passenger still to enter, and an Available slot must be free.
bool GameBusOutManager::CheckIsLastCarOnMap() {
  const bool allGone = CheckAllCarMove();
  if (IsPlaying() && allGone) {
    if (GameController* game = GameController::Instance()) game->StopCountDown();
    Quazzle::HideTutorialHand();
    if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFadeInBuilt);
    return true;
  }
  const BusStationController* station = BusStation();
  return allGone && station != nullptr && station->GetTotalPassengerOnLevel() <= 0 && station->HaveEmptySlot();
}

void GameBusOutManager::CheckDoneTask(const std::string& stepId) {
  if (!_tutorialLevel || _tutorialLevel->IsDone()) return;
  _tutorialLevel->CheckDoneTask(stepId);
  if (GameUIController* hud = GameUIController::Ins()) hud->HideTutorialLevel1();
}

void GameBusOutManager::ListenPassengerFillWaitTargetSuccess() {
  // Later arrivals in the same level stop here, so taps and buttons are switched on once per
  // set-up.
  if (!_SetupGameProgress) return;
  _SetupGameProgress = false;
  if (BusStationController* station = BusStation()) station->ListenSetupPassengerSuccess();
  const GameController* game = GameController::Instance();
  if (game != nullptr && game->IsInTutorial()) return;
  if (GameUIController* hud = GameUIController::Ins()) hud->SetVisibleNewUIBtn(true, true);
}

void GameBusOutManager::SetUpBusStation() {
  BusStationController* station = BusStation();
  if (station == nullptr) return;
  // The board first: the queue's set-up lets in the passengers it deals.
  BuildModel();
  station->SetUp();
}

int32_t GameBusOutManager::GetTotalSeatOnMap() const { return _levelController ? _levelController->GetTotalSeat() : 0; }

// True for the first level until it has been won once; it says nothing about whether the script is
// running, which is what _tutorialLevel tells.
bool GameBusOutManager::IsTutorial() {
  const UserProfileData* profile = UserProfileData::Ins();
  return profile->CurrentBusOutLevel == 0 && !profile->IsTutorialBusOutLevel1;
}

void GameBusOutManager::FinishLevel() {
  // A second call for the same win would advance the counter twice and count the daily tasks
  // again; Reset opens the way for the next level.
  if (state_ == GameState::Win) return;
  IsReplaying = false;
  state_ = GameState::Win;
  GameUIController* hud = GameUIController::Ins();
  if (HintHandTouchPool* hints = hud ? hud->HintPool() : nullptr) hints->ReturnAllHintUsing();
  GameAudioController::VibrateLevelFinish();
  LevelController::MarkLevelEnd(true);
  FirebaseAnalyticsController::LogEventLevelEnd(true);
  UserProfileData* profile = UserProfileData::Ins();
  const int shown = profile->CurrentBusOutLevel + 1;
  for (int tracked : kLevelToTrack)
    if (tracked == shown) FirebaseAnalyticsController::LogEvent("finish_bo_level_" + std::to_string(shown));
  // IsTutorial reads both the flag and the counter, so it must be asked before either changes.
  // Winning the scripted level earns no daily task points.
  if (IsTutorial()) {
    profile->IsTutorialBusOutLevel1 = true;
    if (hud != nullptr) hud->HideTutorialBusOutLevel1();
  } else if (DailyTaskController* tasks = DailyTaskController::Ins()) {
    tasks->UpdateTaskPoint("finish_level", 1);
    if (!isLeveBumCar) tasks->UpdateTaskPoint("finish_levelnohit", 1);
  }
  // The counter moves before the win is announced, so whatever starts the next level from there
  // already finds the new number.
  profile->CurrentBusOutLevel += 1;
  LevelController::OnWin_CurrentMode();
}

// Called by SetupGame for each build, replays included, so a bump in an earlier try doesn't cost
// the no-hit task point in this one.
void GameBusOutManager::Reset() {
  GameController::Session().IsStopCheckingLose = false;
  state_ = GameState::Playing;
  if (Quazzle::MovableController* spawner = Quazzle::MovableController::Ins()) spawner->CarTilting = false;
  isLeveBumCar = false;
}

}  // namespace Vexlo
