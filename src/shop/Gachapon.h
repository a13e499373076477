#pragma once
// The gacha machine's daily bookkeeping: the count of cars won today starts again each local day.
// (The spins and their prizes join with the gacha machine.)

namespace Vexlo {

class Gachapon {
 public:
  /// On a new local day (against ShopSave::LastDayOnline): today's midnight stored, the cars won today
  /// set to 0 and the shop record saved; nothing on the same day.
  static void CheckNewDayToResetGacha();
};

}  // namespace Vexlo
