#pragma once
// The gacha machine's daily bookkeeping: the count of cars won today starts again each local day.
#include "core/DateTime.h"

namespace Vexlo {

class Gachapon {
 public:
  /// On a new local day (against ShopSave::LastDayOnline): today's midnight stored, the cars won today
  /// set to 0 and, with save, the shop record saved (a grant that follows saves it once instead);
  /// nothing on the same day.
  static void CheckNewDayToResetGacha(bool save = true);
  /// True when `lastShown` falls on the game clock's calendar day (year, month and day all equal):
  /// the gacha offer shows at most once a day, even a year apart on the same day of the year.
  static bool IsShownToday(DateTime lastShown);
};

}  // namespace Vexlo
