#include "shop/ShopPanel.h"

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "shop/ShopSave.h"

namespace Vexlo {

ShopItem* ShopPanel::FindItem(ShopItemType type, int32_t id) const {
  for (const engine::Ref<ShopItem>& cell : cells)
    if (ShopItem* item = cell.Get(); item != nullptr && item->type == type && item->id == id) return item;
  return nullptr;
}

void ShopPanel::SelectGrannySkin(int32_t id) {
  ShopSave* shop = ShopSave::Ins();
  if (shop == nullptr) return;
  // A grant with selection has written the choice already: one write per grant.
  if (shop->GrannySkinIdSelected != id) shop->SelectGrannySkin(id);
  EventDispatch::RaiseEventWithData(id, Defines::Events::GrannyChange);
}

void ShopPanel::SelectEnvironmentSkin(int32_t id) {
  ShopSave* shop = ShopSave::Ins();
  if (shop == nullptr) return;
  if (shop->EnvironmentSkinIdSelected != id) shop->SelectEnvironmentSkin(id);
  EventDispatch::RaiseEventWithData(id, Defines::Events::EnvironmentChange);
}

}  // namespace Vexlo
