#pragma once
// One decor a house offers.
#include "city/AssetIncome.h"

namespace Vexlo {

struct DecorData {
  /// The defaults-table "AssetIncome" record, read on first use and remembered for the run.
  static AssetIncome DefaultConfig_AssetIncome();
};

}  // namespace Vexlo
