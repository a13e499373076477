#pragma once
// The shop's rules: what the level flow and the win dialog ask after a win, the shop button's red
// dot, and the shop dialog the home screen's "Skin" tab opens.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Random.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "shop/ShopDialog.h"

namespace Vexlo {

class ShopItem;

/// A component of the main scene: its start runs the catch-up; the rules are static.
class ShopController : public SingletonScene<ShopController> {
 public:
  /// The catch-up of the trail and pedestrian steps, then the shop's red dot re-checked.
  void Start() override;
  /// The start-up catch-up, without saving or offers: each step moves past every threshold its
  /// count meets, never past the skins on offer.
  static void CheckUnlockTrailAndGranny();

  /// The current classic level is one of the environment gift target levels.
  static bool CheckUnlockEnvi();

  // ---- steps reached by wins ----
  /// The next trail (step TrailUnlockScreen) exists in the catalogue and its boss-win threshold is met.
  static bool CheckUnlockTrailByLevelBoss();
  /// The next pedestrian skin exists and the won normal challenges meet its threshold.
  static bool CheckUnlockGrannyByNormalChallengeWins();

  // ---- grants ----
  /// Grants a skin of any kind (the record written once), then lets the shop screen select or
  /// refresh its cell; without a cell, a selected pedestrian or environment raises its change event.
  static void UnlockItem(ShopItemType type, int32_t id, bool isSelected, const std::string& placement);
  /// Grants a random car not owned, selected, counted toward today's cars (on a new day the count
  /// starts again first), in one write; then congratulates. False, and nothing done, when every car
  /// on offer is owned. A gacha prize passes its spin, written in the same write (see GrantRandomCar).
  static bool UnlockRandomCar(const std::string& placement, engine::Rng& rng = engine::Random::Global(),
                              std::optional<ShopSave::GachaSpin> spin = std::nullopt);
  /// Selects the car (saved, home scenery re-dressed); always true.
  static bool TryToChangeCarSkin(ShopItem* cell, int32_t carId);

  // ---- the shop's red dot and dialog ----
  /// A reached skin of the kind is still not owned (trails and pedestrians below both their unlock
  /// step and the skins on offer, environments on the waiting list); false for cars.
  static bool HaveItemCanUnlock(ShopItemType type);
  /// The shop button's red dot: a trail, environment or pedestrian can be taken (never before the
  /// HUD exists); the shop is set to open on that kind's tab.
  static bool IsShopNoti();
  /// The shop dialog, asked of the dialog manager and kept until it is gone; nullptr without one.
  static ShopDialog* GetDialogShop();

 private:
  static inline engine::Ref<ShopDialog> _shopDialog;
};

/// The catch-up of one step: moves past every threshold from the step on that count meets (a
/// negative one never), stopping at the thresholds' end, and never past `available`.
int32_t CatchUpStep(int32_t step, int32_t available, const std::vector<int32_t>& thresholds, int32_t count);

/// Step s is reached when s is below both the skins on offer and the thresholds and count meets
/// thresholds[s].
bool IsUnlockStepReached(int32_t step, int32_t available, const std::vector<int32_t>& thresholds, int32_t count);

}  // namespace Vexlo
