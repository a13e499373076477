#include "shop/ShopSave.h"

#include <algorithm>

namespace Vexlo {

bool ShopSave::IsEnvironmentUnlocked(int32_t id) const {
  return std::find(unlockedEnvironmentIds.begin(), unlockedEnvironmentIds.end(), id) != unlockedEnvironmentIds.end();
}

std::vector<int32_t> ShopSave::GetEnvironmentsLocked(EnviUnlockType unlockType) const {
  std::vector<int32_t> ids;
  const ShopDatabase* db = ShopDatabase::Ins();
  if (db == nullptr) return ids;
  const int32_t count = std::min<int32_t>(db->NumOfEnvironmentSkinAvailable, static_cast<int32_t>(db->DataEnvironment.size()));
  auto has = [](const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); };
  for (int32_t id = 0; id < count; ++id)
    if (db->DataEnvironment[static_cast<size_t>(id)].unlockType == unlockType && !has(unlockedEnvironmentIds, id) &&
        !has(enviUnlockWaitlist, id))
      ids.push_back(id);
  return ids;
}

void ShopSave::AddEnviToUnlockWaitlist(int32_t id) {
  if (std::find(enviUnlockWaitlist.begin(), enviUnlockWaitlist.end(), id) == enviUnlockWaitlist.end())
    enviUnlockWaitlist.push_back(id);
}

std::string ShopSave::OutOfRange() const {
  return FirstOutOfRange({{"GachaTickets", GachaTickets, 0, kMaxCount},
                          {"BlackHoleBooster", BlackHoleBooster, 0, kMaxCount},
                          {"NumOfCarSkinUnlocked", NumOfCarSkinUnlocked, 0, kMaxCount},
                          {"NumCarsUnlockToday", NumCarsUnlockToday, 0, kMaxCount}});
}

}  // namespace Vexlo
