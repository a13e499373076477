#pragma once
// The shop screen's panel: one tab per skin kind, one cell per skin with its state, the choice of any
// owned skin, the take of a reached one for a rewarded video (paid at the "watched" answer), and a
// video for coins. Cells are made from their kind's template the first time a tab is built and
// refreshed at every build; before the screen exists a grant finds no cell and only the by-id
// choices act.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/UiWidgets.h"
#include "shop/ShopDatabase.h"

namespace Vexlo {

class TabGroupShop;

enum class ShopStateCar : int32_t { Locked = 0, Unlocked = 1, Selected = 2, ComingSoon = 3 };
enum class ShopStateTrail : int32_t { LockedByLevel = 0, LockedByAds = 1, Unlocked = 2, Selected = 3, ComingSoon = 4 };

/// One skin cell: its picture, its id (-1 coming soon) and one layout object per state.
class ShopItem : public engine::Component {
 public:
  ShopItemType type = ShopItemType::Car;
  /// The picture shown.
  std::string Icon;
  std::vector<engine::Ref<engine::Image>> imgItem;
  int32_t ID = 0;
  bool IsComingSoon = false;
  bool _isUnlocked = false;
  /// By state value; only the current state's is active.
  std::vector<engine::Ref<engine::GameObject>> _layouts;
  engine::Ref<engine::Button> _btnItem;
  /// "{0}/{1}" toward a skin locked by level (not for cars).
  engine::Ref<engine::Text> _txtProgress;

  /// Wires the cell's button to OnClick.
  void Awake() override;
  /// A skin of the catalogue: its icon and id shown, its state refreshed.
  void Init(const std::string& icon, int32_t id);
  /// Coming soon: id -1 and the coming-soon layout.
  virtual void InitStateComingSoon();
  /// The state from the shop record (see each kind).
  virtual void UpdateState() = 0;
  /// The tap of the cell in its state.
  virtual void OnClick() = 0;
  /// The state value shown.
  virtual int32_t StateValue() const = 0;

 protected:
  /// The layout of `state` on, the others off.
  void ShowLayout(int32_t state);
  /// The shared steps of a take for a video, paid once on the "watched" answer.
  void TakeForVideo(const std::string& placement);
  /// The shared steps of a tap on a trail, pedestrian or environment cell.
  void OnClickTrailLike(ShopStateTrail state, const std::string& placement);
  /// The trail-like state: selected, owned, reachable (LockedByAds) or locked by level.
  ShopStateTrail TrailLikeState(int32_t selected, bool reachable) const;
};

class ShopItemCar : public ShopItem {
 public:
  ShopStateCar shopStateCar = ShopStateCar::Locked;
  /// Owned and selected Selected, owned Unlocked, else Locked.
  void UpdateState() override;
  void InitStateComingSoon() override;
  /// Unlocked: the car chosen one frame later; every other state only plays the sound.
  void OnClick() override;
  int32_t StateValue() const override { return static_cast<int32_t>(shopStateCar); }
};

class ShopItemTrail : public ShopItem {
 public:
  ShopStateTrail shopStateTrail = ShopStateTrail::LockedByLevel;
  /// LockedByAds below TrailUnlockScreen; LockedByLevel with "<boss wins>/<threshold>" beyond.
  void UpdateState() override;
  void InitStateComingSoon() override;
  void OnClick() override;
  int32_t StateValue() const override { return static_cast<int32_t>(shopStateTrail); }
};

class ShopItemGranny : public ShopItem {
 public:
  ShopStateTrail ShopStateGranny = ShopStateTrail::LockedByLevel;
  /// LockedByAds below GrannyUnlockScreen; LockedByLevel with "<normal challenges won>/<threshold>".
  void UpdateState() override;
  void InitStateComingSoon() override;
  void OnClick() override;
  int32_t StateValue() const override { return static_cast<int32_t>(ShopStateGranny); }
};

class ShopItemEnvironment : public ShopItem {
 public:
  ShopStateTrail State = ShopStateTrail::LockedByLevel;
  /// LockedByAds on the wait list; LockedByLevel otherwise (its text comes from the tab build).
  void UpdateState() override;
  void InitStateComingSoon() override;
  void OnClick() override;
  int32_t StateValue() const override { return static_cast<int32_t>(State); }
};

class ShopPanel : public SingletonScene<ShopPanel> {
 public:
  /// Cells of the car and pedestrian tabs, and the environment tab's six gift-box slots.
  static constexpr int32_t kCarCells = 12, kGrannyCells = 9, kGiftBoxCells = 6;
  /// Coins for one video.
  static constexpr int32_t kCoinsForVideo = 30;
  /// The cell templates, by kind.
  static constexpr const char *kTemplateCar = "ShopItemCar", *kTemplateTrail = "ShopItemTrail",
                              *kTemplateGranny = "ShopItemGranny", *kTemplateEnvironment = "ShopItemEnvironment";

  engine::Ref<engine::Transform> _contentItemsCar, _contentItemsTrail, _contentItemsGranny;
  engine::Ref<engine::Transform> _contentItemsEnviGiftbox, _contentItemsEnviWeekly, _holderContentEnvi;
  std::vector<engine::Ref<ShopItemCar>> ShopItemCarObjects;
  std::vector<engine::Ref<ShopItemTrail>> ShopItemTrailObjects;
  std::vector<engine::Ref<ShopItemEnvironment>> ShopItemEnvironmentObjects;
  std::vector<engine::Ref<ShopItemGranny>> ShopItemGrannyObjects;
  engine::Ref<ShopItemCar> selectedCarItem;
  engine::Ref<ShopItemTrail> selectedTrailItem;
  engine::Ref<ShopItemEnvironment> selectedEnvironmentItem;
  engine::Ref<ShopItemGranny> selectedGrannyItem;
  engine::Ref<TabGroupShop> tabGroupShop;
  /// Environment id to shop icon of the two sections, rebuilt with the environment tab.
  std::map<int32_t, std::string> listEnviGiftBox, listEnviWeekly;
  /// The video for coins; the random-car button (its tap does nothing, it follows the coin
  /// button's interactability); the developer unlock-all button.
  engine::Ref<engine::Button> _btnWatchAdsGetCoin, _btnBuyRandomCar, _btnCheat;
  /// Where the coins of a video fly to.
  engine::Ref<engine::Transform> _coinTarget;

  /// Wires the coin button (and the developer button).
  void Awake() override;
  /// The Shop red dot re-checked, then the selected tab shown, forced.
  void OnEnable() override;
  /// Builds the tab of a kind: its cells made when missing and every one refreshed.
  void Init(ShopItemType shopItemType);

  /// The cell becomes the selected car; it and the one before refresh.
  void UpdateDisplayAfterChangeCarSkin(ShopItemCar* cell);
  /// Saves the trail choice, refreshes both cells, raises "TrailChange".
  void SelectTrailSkin(ShopItemTrail* cell);
  void SelectGrannySkin(ShopItemGranny* cell);
  void SelectEnvironmentSkin(ShopItemEnvironment* cell);
  /// Saves the pedestrian choice (unless it is the saved one already) and raises "GrannyChange".
  static void SelectGrannySkin(int32_t id);
  /// Saves the environment choice (unless it is the saved one already), raises "EnvironmentChange"
  /// and refreshes the home grass and trees.
  static void SelectEnvironmentSkin(int32_t id);
  /// The live cell of that skin; nullptr when the screen has none.
  ShopItem* FindItem(ShopItemType type, int32_t id) const;
  /// Refreshes the cell of that skin, when there is one.
  void RefreshItem(ShopItemType type, int32_t id);

  /// A video for coins: the coin and random-car buttons off until the coin dialog hides.
  void OnClickWatchAdsGetCoin();
#ifdef VEXLO_DEV_TOOLS
  /// Owns every skin of every kind without choosing it and opens every step.
  void OnClickCheat();
#endif

 private:
  void BuildCars();
  void BuildTrails();
  void BuildGrannies();
  void BuildEnvironments();
  void SetCoinButtons(bool interactable);
};

}  // namespace Vexlo
