// The game controller's questions about the city that the home screen's red dots ask.
#include <algorithm>
#include <limits>
#include <string>

#include "city/CityDefinesData.h"
#include "core/CitySaveData.h"
#include "core/TimeUtils.h"
#include "core/TimerCountdownManager.h"
#include "core/UserProfileData.h"
#include "game/GameController.h"

namespace Vexlo {

bool GameController::IsNotiBuildCityBuy() {
  const CityDefinesData* defines = CityDefinesData::Ins();
  CitySaveData* city = CitySaveData::Ins();
  if (defines == nullptr || city == nullptr) return false;
  const int32_t coins = UserProfileData::Ins()->Coin;
  for (size_t i = 0; i < defines->ListHouseData.size(); ++i) {
    const HouseDataSO& definition = defines->ListHouseData[i];
    const HouseData* bought = city->FindHouse(std::to_string(i));
    if (bought == nullptr) {
      if (definition.PriceToUnlock <= coins) return true;
      continue;
    }
    for (int32_t decorId : bought->DecorHouseAvailable)
      if (decorId >= 0 && decorId < static_cast<int32_t>(definition.listItem.size()) &&
          definition.listItem[static_cast<size_t>(decorId)].itemPrice <= coins)
        return true;
  }
  return false;
}

bool GameController::IsNotiBuildCityClaim() {
  const CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr || city->ListHouseData.empty()) return false;
  double shortest = std::numeric_limits<double>::max();
  for (const HouseData& house : city->ListHouseData)
    shortest = std::min(shortest, std::max(0.0, house.TimeToGetCoin - Dravolin::TimeUtils::TotalSecondsUnixTime));
  if (TimerCountdownManager* timers = TimerCountdownManager::Ins()) timers->UpdateTimerCollectCoins(shortest);
  return shortest == 0.0;
}

}  // namespace Vexlo
