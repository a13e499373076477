/*
 * Keeps the state of a free-the-emergency attempt and decides when it is won. SetupMainCars
 * collects the main cars from the spawned ones, and SetupPlay turns the level's moves into the
 * budget. During play OnSwipe notes a pedestrian hit and OnRoadEntry takes leaving cars off the
 * list, while the level itself finishes later, when ScannerFinishes is asked about the car that
 * emptied it. MainCars, LastCar and WillHitGranny carry this between the calls, and
 * OnRevive_HitGranny rebuilds them after a hit.
 */
#include "swipeboard/GameControllerFTEC.h"

#include <algorithm>
#include <any>
#include <string>

#include "core/EventDispatch.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/CountDownBus.h"
#include "swipeboard/DriverFreeBus.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/VariantPanels.h"
#include "ui/GameUIController.h"

namespace Vexlo {

namespace {

/// The drivers' skins the catalogue offers.
int32_t DriverSkinCount() {
  const ShopDatabase* shop = ShopDatabase::Ins();
  return shop != nullptr ? static_cast<int32_t>(shop->_freeTheBusLooks.driverSkins.size()) : 0;
}

template <class T>
T* PartOf(MovableController* car) {
  // The argument true asks for inactive children as well, so a bar or driver that is hidden at the
  // moment can still be found. A null car gives null, which lets callers pass an expired
  // reference.
  return car != nullptr ? car->gameObject()->GetComponentInChildren<T>(true) : nullptr;
}
CountDownBus* BarOf(MovableController* car) { return PartOf<CountDownBus>(car); }
DriverFreeBusBehavior* DriverOf(MovableController* car) { return PartOf<DriverFreeBusBehavior>(car); }

bool SamePlacement(const std::vector<engine::Ref<MovableController>>& cars, const MovableController& car) {
  // Compares the placement data and not the objects, because a respawned car may be another object
  // standing for the same place in the level.
  return std::any_of(cars.begin(), cars.end(), [&car](const auto& ref) { return ref && ref->Data == car.Data; });
}

}  // namespace

engine::Rng& GameControllerFTEC::Draws() {
  static engine::Rng rng(Dravolin::TimeUtils::CurrentMillisecond());
  return rng;
}

bool GameControllerFTEC::IsWin() const {
  return GameController::IsClassicFTEC() && !WillHitGranny && AreAllMainCarsReleased();
}

void GameControllerFTEC::ResetVariables() {
  LastCar = nullptr;
  WillHitGranny = false;
}

// ---- level set-up ----

std::vector<int32_t> GameControllerFTEC::DriverSkins(UserProfileData& profile, int32_t mainCars, int32_t skinCount,
                                                     engine::Rng& rng) {
  // A reference into the profile: clearing and drawing change the stored list itself, while the
  // caller receives a copy.
  std::vector<int32_t>& stored = profile.listDriverSkinIndex;
  const bool sameLevel = profile.lastLevelFTEC == profile.CurrentlevelClassic;
  if (!sameLevel) stored.clear();
  if (sameLevel && static_cast<int32_t>(stored.size()) == mainCars) return stored;
  // A replay with another number of main cars draws again; the list then holds this level's skins.
  stored.clear();
  // With 2 skins stored and 3 main cars on the same level, the lengths differ and all three are
  // drawn anew, so the result holds exactly one skin per main car.
  for (int32_t k = 0; k < mainCars; ++k) stored.push_back(rng.Range(0, skinCount));
  profile.lastLevelFTEC = profile.CurrentlevelClassic;
  return stored;
}

std::vector<float> GameControllerFTEC::DriverOffsets(int32_t mainCars) {
  std::vector<float> offsets;
  float x = 0.0f;
  for (int32_t k = 0; k < mainCars; ++k) {
    offsets.push_back(x);
    // Quarters are exact in binary floating point, so the sum reaches exactly 1 and the comparison
    // is reliable. Six cars get 0, 0.25, 0.5, 0.75, 1 and 0.25; zero is used just for the first.
    x = x < 1.0f ? x + 0.25f : 0.25f;
  }
  return offsets;
}

void GameControllerFTEC::SetupMainCars(UserProfileData& profile) {
  MainCars.clear();
  for (const auto& ref : LevelObjectsSpawner::movables)
    if (ref && ref->IsMainCarFtec) MainCars.push_back(ref);
  // The starting amount is kept apart from the list, which shrinks in play. ScannerFinishes needs
  // it to tell a level without main cars from one whose main cars have all left.
  MainCarAmount = static_cast<int32_t>(MainCars.size());
  engine::Rng& rng = Draws();
  rng.Seed(Dravolin::TimeUtils::CurrentMillisecond());
  // With one main car or none the index is 0 and nothing is drawn for it.
  HintCarIndex = MainCarAmount > 1 ? rng.Range(0, MainCarAmount) : 0;
  const std::vector<int32_t> skins = DriverSkins(profile, MainCarAmount, DriverSkinCount(), rng);
  for (int32_t k = 0; k < MainCarAmount; ++k) {
    MovableController* car = MainCars[static_cast<size_t>(k)].Get();
    // DriverSkins returns MainCarAmount entries, so k is a valid index for both lists.
    if (DriverFreeBusBehavior* driver = DriverOf(car)) driver->SetSkinForDriver(skins[static_cast<size_t>(k)]);
    if (CountDownBus* bar = BarOf(car)) bar->Hide(false);
    TutorialMainCarFETC* hint = PartOf<TutorialMainCarFETC>(car);
    if (hint == nullptr) continue;
    if (k == HintCarIndex) hint->IsShowHint();
    if (!profile.HasPlayedFtecBefore) hint->ShowHintAndStartAnim();
  }
  EventDispatch::RaiseEvent("ConpleteGenerateCar");
  DriversAppear(true);
}

void GameControllerFTEC::SetupPlay() {
  GameController* game = GameController::Instance();
  if (game == nullptr) return;
  // The variant plays by moves alone: a level's time limit is ignored and its clock never runs.
  game->StopCountDown();
  game->TimeLeft = game->Duration = 0.0f;
  // Without a level, or with a negative number of moves, the budget is 0, and the next line then
  // turns the move rule off.
  game->moveLeft = LevelController::CurrentLevel ? std::max(0, LevelController::CurrentLevel->moves) : 0;
  game->isUseMovesLevel = game->moveLeft > 0;
  UserProfileData* profile = UserProfileData::Ins();
  if (GameUIController* hud = GameUIController::Ins(); hud != nullptr && profile != nullptr)
    hud->SetupFreeTheBusGroup(profile->CurrentLevelFreeTheBus, 0.0f, game->moveLeft);
  if (GameControllerFTEC* ftec = Ins()) ftec->EnableMainCarCountdown(false, false);
}

// ---- play ----

void GameControllerFTEC::OnSwipe(bool blocked, bool pedestrianAhead) {
  UpdateMainCarCountdown();
  if (pedestrianAhead) WillHitGranny = true;
  // A blocked car sends the payload true; a free one sends the same event without a payload, so
  // listeners must handle both forms.
  if (blocked) EventDispatch::RaiseEventWithData(std::any(true), "ReleaseCarInDETC");
  else EventDispatch::RaiseEvent("ReleaseCarInDETC");
}

bool GameControllerFTEC::OnRoadEntry(MovableController& car) {
  const auto at = std::find_if(MainCars.begin(), MainCars.end(), [&car](const auto& ref) { return ref.Get() == &car; });
  // An ordinary car never wins here, and neither does a main car that has already been taken off
  // the list.
  if (at == MainCars.end()) return false;
  MainCars.erase(at);
  // Recorded even when a pedestrian hit prevents the win, because the revive needs to know which
  // car to put back.
  if (MainCars.empty()) LastCar = &car;
  if (CountDownBus* bar = BarOf(&car)) bar->Hide(true);
  EventDispatch::RaiseEventWithData(std::any(car.gameObject()->name()), "ReleaseMainCarDETC");
  return IsWin();
}

bool GameControllerFTEC::ScannerFinishes(const MovableController& car) {
  // A level without a main car has no last one: it finishes on an empty board, as a classic level does.
  const bool finishes = MainCarAmount == 0 ? LevelObjectsSpawner::IsMovablesEmpty() : LastCar.Get() == &car && IsWin();
  // Being on the road is not enough: the finish waits until the scanner reports the very car that
  // emptied the list, so other cars scanned in between do not end the level.
  if (!finishes) return false;
  if (GameController* game = GameController::Instance()) game->StopCheckingLose();
  if (LevelController* level = LevelController::instance()) level->StartRoutine(LevelObjectsSpawner::HideBounceCars(false));
  MainCars.clear();
  // This forgets LastCar, so in a level with main cars a later scan cannot finish it a second
  // time.
  ResetVariables();
  return true;
}

void GameControllerFTEC::ShowBubble(bool status) {
  if (!GameController::IsClassicFTEC()) return;
  for (const auto& ref : MainCars)
    if (DriverFreeBusBehavior* driver = DriverOf(ref.Get())) driver->ShowBubble(status);
}

void GameControllerFTEC::DriversAppear(bool status) {
  if (!GameController::IsClassicFTEC()) return;
  // Offsets follow the position in the list, and a car without a driver still uses up its own.
  const std::vector<float> offsets = DriverOffsets(static_cast<int32_t>(MainCars.size()));
  for (size_t k = 0; k < MainCars.size(); ++k)
    if (DriverFreeBusBehavior* driver = DriverOf(MainCars[k].Get())) {
      driver->SetDriverAnimDifference(offsets[k]);
      driver->SetDriverApppearBehavior(status, false);
    }
}

void GameControllerFTEC::OnRevive_HitGranny() {
  HitRevive revive(CollisionPairs);
  auto respawn = [this](MovableController* car) {
    MovableController* fresh = HitRevive::Respawn(car);
    if (CountDownBus* bar = BarOf(fresh)) bar->Show(true);
    // The placement test keeps one car from being listed twice, which would leave an entry behind
    // when it drives out and make the win unreachable.
    if (fresh != nullptr && !SamePlacement(MainCars, *fresh)) MainCars.emplace_back(fresh);
  };
  for (const auto& [car, humans] : CollisionPairs.Cars()) {
    MovableController* hit = HitRevive::LiveCar(car);
    if (hit == nullptr) continue;
    if (!hit->IsMainCarFtec) {
      LevelObjectsSpawner::RemoveCar(hit, false);  // an ordinary car and its pedestrians stay gone
      continue;
    }
    respawn(hit);
    revive.BringBack(humans);
  }
  // The main car whose release would have won comes back onto the board.
  if (MovableController* last = LastCar.Get(); last != nullptr && !CollisionPairs.Cars().Contains(last)) respawn(last);
  // The last car is handled before this point, and only if it was not among the hit cars, since
  // the loop has already respawned it in that case.
  revive.Finish(*this, CollisionPairs);
  if (GameUIController* hud = GameUIController::Ins())
    if (FreeTheBusUI* panel = hud->GetFreeTheBusUI()) panel->UpdateTextMainCarCountDown();
  // Comes last because LastCar is still needed above; clearing the hit flag makes a win possible
  // again.
  ResetVariables();
}

void GameControllerFTEC::UpdateMainCarCountdown() {
  if (!GameController::IsClassicFTEC()) return;
  // Cars that have left are no longer in the list, so their hidden bars are not touched.
  for (const auto& ref : MainCars)
    if (CountDownBus* bar = BarOf(ref.Get())) bar->UpdateProgress();
}

void GameControllerFTEC::EnableMainCarCountdown(bool enable, bool withAnimation) {
  if (!GameController::IsClassicFTEC()) return;
  for (const auto& ref : MainCars)
    if (CountDownBus* bar = BarOf(ref.Get())) enable ? bar->Show(withAnimation) : bar->Hide(withAnimation);
}

}  // namespace Vexlo
