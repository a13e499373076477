#include "shop/ShopDialogs.h"

#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/CustomAvatarDialog.h"
#include "shop/GachaDialog.h"
#include "shop/ShopDialog.h"
#include "shop/UnlockNewSkinDialog.h"

namespace Vexlo {

void RegisterShopDialogs() {
  GachaDialog::RegisterTemplate();
  UnlockNewSkinDialog::RegisterTemplate();
  ShopDialog::RegisterTemplate();
  ComplimentGetNewSkinDialog::RegisterTemplate();
  CustomAvatarDialog::RegisterTemplate();
}

}  // namespace Vexlo
