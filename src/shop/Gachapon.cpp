#include "shop/Gachapon.h"

#include "core/TimeUtils.h"
#include "shop/ShopSave.h"

namespace Vexlo {

void Gachapon::CheckNewDayToResetGacha(bool save) {
  ShopSave* shop = ShopSave::Ins();
  if (shop == nullptr) return;
  const DateTime today = Dravolin::TimeUtils::GetCurTime().Date();
  if (today == shop->LastDayOnline.Date()) return;
  shop->LastDayOnline = today;
  shop->NumCarsUnlockToday = 0;
  if (save) shop->Save();
}

bool Gachapon::IsShownToday(DateTime lastShown) {
  return lastShown.Date() == Dravolin::TimeUtils::GetCurTime().Date();
}

}  // namespace Vexlo
