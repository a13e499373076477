#pragma once
// The offer of a skin the player has just reached (a trail, a pedestrian skin or an environment).
// Several offers may come due in one check: each Init queues its own kind and id, and the dialog
// shows them in turn, one showing each.
#include <cstdint>
#include <deque>

#include "shop/ShopDatabase.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

class UnlockNewSkinDialog : public TitledDialog {
 public:
  /// One offer: the kind and the id of the skin.
  struct Offer {
    ShopItemType type = ShopItemType::Trail;
    int32_t id = 0;
  };

  /// The offer shown now.
  ShopItemType skinType = ShopItemType::Trail;
  int32_t _skinID = 0;
  const ShopItemData* skinData = nullptr;
  /// The offered skin's name.
  engine::Ref<engine::Text> _txtSkin;

  /// Logs the kind's reach event ("ReachTrail", "reach_granny", "reach_environment") and queues the offer.
  void Init(ShopItemType type, int32_t skinID);
  /// Offers still to show, the current one first.
  const std::deque<Offer>& Offers() const { return offers_; }
  /// Base setup, the first queued offer laid out, the highest canvas order.
  void Setup() override;
  /// Drops the offer just shown; another queued offer shows next, before the rest of the pop-up queue.
  void OnHideAction() override;
  /// The dialog template: title, close button and the skin's name.
  static void RegisterTemplate();

 private:
  std::deque<Offer> offers_;
};

}  // namespace Vexlo
