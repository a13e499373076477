#pragma once
// The offer of a skin the player has just reached (a trail, a pedestrian skin or an environment): take
// it now for a rewarded video or decline it (it stays reached, takeable from its shop cell). Several
// offers may come due in one check: each Init queues its own kind and id, and the dialog shows them in
// turn, one showing each. A take is owned, selected and written at the "watched" answer.
#include <cstdint>
#include <deque>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "shop/ShopDatabase.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class UnlockNewSkinDialog : public UIDialogBase {
 public:
  /// Seconds from the "watched" answer to the reward dialog and the hide (unscaled).
  static constexpr float kTakeDelay = 0.5f;
  /// One offer: the kind and the id of the skin.
  struct Offer {
    ShopItemType type = ShopItemType::Trail;
    int32_t id = 0;
  };

  engine::Ref<engine::Button> _btnGetSkin, _btnLoseSkin;
  engine::Button* DismissControl() const override { return _btnLoseSkin.Get(); }
  engine::Ref<engine::GameObject> _holderTrail, _holderEnvi, _holderGranny;
  engine::Ref<engine::Image> _imgTrail, _imgEnvi, _imgGranny;
  engine::Ref<engine::Text> _txtTrail, _txtEnvi, _txtGranny;
  /// The kind's title.
  engine::Ref<engine::Text> _txtTitle;
  /// The offer shown now.
  int32_t _skinID = 0;
  ShopItemType skinType = ShopItemType::Trail;
  const ShopItemData* skinData = nullptr;

  /// Logs the kind's reach event ("ReachTrail", "reach_granny", "reach_environment") and queues the offer.
  void Init(ShopItemType type, int32_t skinID);
  /// Offers still to show, the current one first.
  const std::deque<Offer>& Offers() const { return offers_; }
  /// The rewarded placement of a kind's take ("rv_play_trail", "rv_play_granny", "rv_play_envi"; empty otherwise).
  static const char* Placement(ShopItemType type);

  /// Wires the two buttons.
  void Awake() override;
  /// Base setup, the first queued offer laid out (only its kind's view), the highest canvas order.
  void Setup() override;
  /// The view begun, a 0.25 s fade in, the HUD faded out, both buttons pressable, the banner area hidden.
  void Show() override;
  /// The view ended, a 0.25 s fade out, the banner area hidden.
  void Hide() override;
  /// Drops the offer just shown; another queued offer shows next, before the rest of the pop-up queue.
  void OnHideAction() override;
  /// Take: both buttons off and the HUD without input until the video's answer.
  void OnClickGetSkin();
  /// Decline: the skin stays reached; the dialog hides.
  void OnClickLoseSkin();
  /// The dialog template: the three views, the title and the two buttons.
  static void RegisterTemplate();

 private:
  void OnAnswer(bool watched);
  void SetButtons(bool on);
  std::deque<Offer> offers_;
};

}  // namespace Vexlo
