#pragma once
// The shop screen's panel: its skin cells and the choices made from them. Until the screen lays out
// its tabs it has no cells, so a grant finds none and only the by-id choices act.
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "shop/ShopDatabase.h"

namespace Vexlo {

/// One skin cell of the shop screen.
class ShopItem : public engine::Component {
 public:
  ShopItemType type = ShopItemType::Car;
  int32_t id = 0;
};

class ShopPanel : public SingletonScene<ShopPanel> {
 public:
  /// The cells of every tab, in layout order.
  std::vector<engine::Ref<ShopItem>> cells;

  /// The live cell of that skin; nullptr when the screen has none.
  ShopItem* FindItem(ShopItemType type, int32_t id) const;
  /// Saves the pedestrian choice (unless it is the saved one already) and raises "GrannyChange".
  static void SelectGrannySkin(int32_t id);
  /// Saves the environment choice (unless it is the saved one already) and raises "EnvironmentChange".
  static void SelectEnvironmentSkin(int32_t id);
};

}  // namespace Vexlo
