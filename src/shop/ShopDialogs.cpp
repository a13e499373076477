#include "shop/ShopDialogs.h"

#include "shop/ChestRewardPanel.h"
#include "shop/CoinUI.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/CurrencyCloudController.h"
#include "shop/CustomAvatarDialog.h"
#include "shop/GachaDialog.h"
#include "shop/ShopController.h"
#include "shop/ShopDialog.h"
#include "shop/UnBoxPanelController.h"
#include "shop/UnlockNewSkinDialog.h"

namespace Vexlo {

void RegisterShopDialogs() {
  GachaDialog::RegisterTemplate();
  UnlockNewSkinDialog::RegisterTemplate();
  ShopDialog::RegisterTemplate();
  ComplimentGetNewSkinDialog::RegisterTemplate();
  // The reward panels and pieces: the flight's image, the coin counter, the box and the chests.
  CurrencyCloudController::RegisterTemplate();
  CoinUI::RegisterTemplate();
  UnBoxPanelController::RegisterTemplate();
  ChestRewardPanel::RegisterTemplate();
  CustomAvatarDialog::RegisterTemplate();
}

}  // namespace Vexlo
