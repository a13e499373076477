#pragma once
// The congratulation shown whenever the player has just received something: a skin of any kind (its
// picture under the kind's title) or the coins of a gacha spin ("+N"). It waits for a tap and closes;
// closing a coin prize over the gacha dialog flies the coins into that dialog's counter.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "shop/ShopDatabase.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

class ComplimentGetNewSkinDialog : public UIDialogBase {
 public:
  /// Coins of a gacha prize: how many images fly into the gacha dialog's counter.
  static constexpr int32_t kCoinImages = 15;

  ShopItemType SkinType = ShopItemType::Car;
  engine::Ref<engine::Button> _btnTapToContinue;
  /// The tap is the only way on.
  engine::Button* DismissControl() const override { return _btnTapToContinue.Get(); }
  engine::Ref<engine::GameObject> _holderCar, _holderTrail, _holderGranny, _holderEnvironment, _holderCoin;
  engine::Ref<engine::Image> _imgCar, _imgTrail, _imgGranny, _imgEnvironment;
  engine::Ref<engine::Text> _txtEnviName, _txtCoinAmount;
  /// Titles: 0 for an environment, 1 for a trail, 2 for a car.
  std::array<engine::Ref<engine::GameObject>, 3> _titles;
  /// Set by the offer dialog when it chains this one; cleared when this one hides.
  bool IsShowingFromWinDialog = false;
  /// The coins shown, replayed on the counters when they land.
  int32_t coinAmount = 0;

  /// Fills the dialog and shows it; a gacha coin prize ("gacha") first holds the gacha dialog's
  /// counter at the balance without the prize, which was credited before.
  void Show(ShopItemType type, const std::string& icon, int32_t coinAmount, const std::string& placement,
            const std::string& skinName);
  /// The dialog manager's instance shows the reward; nothing without a dialog manager.
  static ComplimentGetNewSkinDialog* ShowReward(ShopItemType type, const std::string& icon, int32_t coinAmount,
                                                const std::string& placement, const std::string& skinName);
  /// Fills the dialog without showing it: the kind's title and view, the picture, the name (an
  /// environment) or "+coinAmount" (coins).
  void SetupUI(ShopItemType type, const std::string& icon, const std::string& name, int32_t coinAmount);
  void SetFadeUI(float alpha);
  /// The firework, a fade in, the HUD faded out, one "Unlock skins" task point, the banner hidden.
  void Show() override;
  /// A coin prize over the gacha dialog flies in first; then a fade out.
  void Hide() override;
  void OnHideAction() override;
  /// Wires the tap button.
  void Awake() override;
  /// The tap: the button sound, the shop's red dot re-checked, then Hide.
  void OnClickTapToContinue();
  /// The dialog template: the five views, the titles and the tap button.
  static void RegisterTemplate();
};

}  // namespace Vexlo
