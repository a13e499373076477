#pragma once
// The shop's rules: what the level flow and the win dialog ask after a win, the shop button's red
// dot, and the shop dialog the home screen's "Skin" tab opens.
#include <cstdint>
#include <string>
#include <vector>

#include "shop/ShopDatabase.h"
#include "ui/TitledDialog.h"

namespace Vexlo {

/// The skin shop's titled dialog.
class ShopDialog : public TitledDialog {
 public:
  /// The tab the shop opens on ("Trail", "Environment", "Granny"); set by the red-dot test.
  std::string SelectedTabName;
  /// The dialog template: its title and close button.
  static void RegisterTemplate();
};

class ShopController {
 public:
  /// The current classic level is one of the environment gift target levels.
  static bool CheckUnlockEnvi();

  // ---- steps reached by wins ----
  /// The next trail (step TrailUnlockScreen) exists in the catalogue and its boss-win threshold is met.
  static bool CheckUnlockTrailByLevelBoss();
  /// The next pedestrian skin exists and the won normal challenges meet its threshold.
  static bool CheckUnlockGrannyByNormalChallengeWins();

  // ---- the shop's red dot and dialog ----
  /// A reached skin of the kind is still not owned (trails and pedestrians below their unlock step,
  /// environments on the waiting list); false for cars.
  static bool HaveItemCanUnlock(ShopItemType type);
  /// The shop button's red dot: a trail, environment or pedestrian can be taken (never before the
  /// HUD exists); the shop is set to open on that kind's tab.
  static bool IsShopNoti();
  /// The shop dialog, asked of the dialog manager and kept until it is gone; nullptr without one.
  static ShopDialog* GetDialogShop();

 private:
  static inline engine::Ref<ShopDialog> _shopDialog;
};

/// Step s is reached when s is below both the skins on offer and the thresholds and count meets
/// thresholds[s].
bool IsUnlockStepReached(int32_t step, int32_t available, const std::vector<int32_t>& thresholds, int32_t count);

}  // namespace Vexlo
