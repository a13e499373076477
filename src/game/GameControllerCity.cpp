// The game controller's questions about the city that the home screen's red dots ask.
#include "city/CitySaveData.h"
#include "core/TimerCountdownManager.h"
#include "game/GameController.h"

namespace Vexlo {

bool GameController::IsNotiBuildCityBuy() {
  const CitySaveData* city = CitySaveData::Ins();
  return city != nullptr && (city->CheckCanUnlockAnyHouse() || city->CheckCanUnlockAnyDecor());
}

bool GameController::IsNotiBuildCityClaim() {
  const CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr) return false;
  const double shortest = city->GetShortestTimeCanCollectCoins();
  // -1 (no house bought) stops the collect timer.
  if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCollectCoins(shortest);
  return shortest == 0.0;
}

}  // namespace Vexlo
