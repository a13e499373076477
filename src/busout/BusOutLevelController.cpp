/*
 * Adapts the shared level builder to the bus-out mode through its build hooks. The start hook
 * locks touch and clears the manager's ready flag, the car hook prepares the colours before the
 * base places the cars, and the end hook reports the finished level to its listener and then to
 * the manager. The car skin list does double duty: it paints cars, and its size is the number of
 * colours given to level checking and colour set-up.
 */
#include "busout/BusOutLevelController.h"

#include "busout/BOCarObject.h"
#include "busout/BOGridSystem.h"
#include "busout/BusOutMapController.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "core/UserProfileData.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/TouchController.h"
#include "ui/GameUIController.h"

namespace Vexlo {
namespace {

engine::MaterialPtr At(const std::vector<engine::MaterialPtr>& list, int32_t index) {
  // The sign is tested before the cast, since -1, the index of an unpainted car, would become a
  // huge size_t. Any index off the list gives null.
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

engine::MaterialPtr BusOutLevelController::GetCarSkin(int32_t colour) const { return At(_carSkins, colour); }

engine::MaterialPtr BusOutLevelController::GetPassengerSkin(int32_t colour) const { return At(_passengerSkins, colour); }

std::optional<std::string> BusOutLevelController::RefuseLevel(const Quazzle::LevelConfig& level) const {
  return ValidateBusOutLevel(level, static_cast<int32_t>(_carSkins.size()));
}

std::unique_ptr<Quazzle::GridSystem> BusOutLevelController::MakeGrid(const Quazzle::LevelConfig& level) const {
  return std::make_unique<BOGridSystem>(level, Quazzle::ObstacleManager::Ins(), MakeGridFrame());
}

void BusOutLevelController::OnBuildStart() {
  Quazzle::TouchController::IsEnableTouch = false;
  _passengerTypeData.Clear();
  if (GameBusOutManager* manager = GameBusOutManager::Ins()) manager->ReadyToMove = false;
}

void BusOutLevelController::OnBeforeTiles() {
  const BusOutMapController* map = BusOutMapController::Current();
  if (BusStationController* station = map != nullptr ? map->BusStation() : nullptr) station->UpdateBusSlotState();
}

engine::Routine BusOutLevelController::GenCar(const Quazzle::LevelConfig& level) {
  const UserProfileData* profile = UserProfileData::Ins();
  // The colour set-up must come before the base call, which creates the cars. Without a profile
  // the level number is 0.
  LevelColorManager::Init(profile != nullptr ? profile->CurrentBusOutLevel : 0, static_cast<int32_t>(_carSkins.size()),
                          level.maxNumberOfColors);
  // The scripted level colours its cars by position and draws nothing more.
  if (GameBusOutManager::IsTutorial()) KeepPassengerRandom();
  return LevelController::GenCar(level);
}

void BusOutLevelController::OnBuildEnd() {
  if (ActionGenLevelSuccess) ActionGenLevelSuccess();
  if (GameBusOutManager* manager = GameBusOutManager::Ins()) manager->ListenGenLevelSuccess();
}

void BusOutLevelController::ReplayGame() {
  // Builds from the stored level record, so a replay needs no new level data.
  StartBuild(level_);
  if (GameUIController* hud = GameUIController::Ins()) {
    if (hud->_btnReplay) hud->_btnReplay->SetInteractable(false);
    hud->SetInteractableGenerateButton(true);
  }
}

int32_t BusOutLevelController::GetTotalSeat() const {
  const Quazzle::MovableController* cars = GetCarManager();
  int32_t total = 0;
  if (cars == nullptr) return total;
  for (const auto& ref : cars->ListCars)
    if (const auto* car = dynamic_cast<const BOCarObject*>(ref.Get())) total += car->NumSeat;
  return total;
}

}  // namespace Vexlo
