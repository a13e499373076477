#pragma once
// One decor a house offers.
#include <cstdint>
#include <string>

#include "core/AssetIncome.h"
#include "engine/Json.h"

namespace Vexlo {

struct DecorData {
  /// Sprite name of the decor's picture.
  std::string imgItem;
  /// Localisation term of the decor's name.
  std::string itemName;
  /// Coins to buy it.
  int32_t itemPrice = 0;
  /// The defaults-table "AssetIncome" record, read on first use and remembered for the run.
  static AssetIncome DefaultConfig_AssetIncome();
  /// The coins this decor adds to its house's income per period: config's row for the price, else
  /// the default table's; 0, with one warning a run, when neither table covers the price.
  int32_t GetIncome(AssetIncome& config) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DecorData, imgItem, itemName, itemPrice)
};

}  // namespace Vexlo
