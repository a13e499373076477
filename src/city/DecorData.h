#pragma once
// One decor a house offers.
#include <cstdint>
#include <string>

#include "core/AssetIncome.h"
#include "engine/Json.h"

namespace Vexlo {

struct DecorData {
  /// Localisation term of the decor's name.
  std::string itemName;
  /// Coins to buy it.
  int32_t itemPrice = 0;
  /// The defaults-table "AssetIncome" record, read on first use and remembered for the run.
  static AssetIncome DefaultConfig_AssetIncome();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DecorData, itemName, itemPrice)
};

}  // namespace Vexlo
