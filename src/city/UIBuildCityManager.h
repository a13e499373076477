#pragma once
// The city interface root: the registry of the city's panels (build, upgrade, HUD) over the panel
// base UIView, the city banner area and the coin counter every city coin flight lands on.
#include <array>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace Vexlo {

class BannerArea;
class MapDecorManager;
class UIBuildHouse;
class UIUpgradeHouse;

/// A city panel: shown and hidden through Show and Hide, which tell the HUD ("CoinToCollect").
class UIView : public engine::Component {
 public:
  /// Shown from the start of the city scene (not counted as an open panel).
  bool IsShowOnAwake = false;
  /// Named in the transcript as "city panel show|hide <name>"; empty: not written.
  std::string panelName;
  /// Active, "CoinToCollect", then OnShow.
  void Show();
  /// OnHide, inactive, "CoinToCollect".
  void Hide();
  /// The panel's own object is active.
  bool IsShowing() const;
  virtual void OnShow() {}
  virtual void OnHide() {}
};

class UIBuildCityManager : public SingletonScene<UIBuildCityManager> {
 public:
  enum class UICity { BuildHouse = 0, UpgradeHouse = 1, UIMainCity = 2 };
  /// The panels, indexed by UICity.
  std::array<engine::Ref<UIView>, 3> _uiCity;
  engine::Ref<MapDecorManager> _mapDecorManager;
  engine::Ref<UIBuildHouse> buildHouseUI;
  engine::Ref<UIUpgradeHouse> upgradeHouseUI;
  /// The HUD's coin counter, where collected coins fly.
  engine::Ref<engine::RectTransform> coinUI;
  /// Parent of the coins that fly from a house ring.
  engine::Ref<engine::RectTransform> coinTransformParent;
  engine::Ref<BannerArea> CityBannerArea;

  /// Panels not shown from the start are switched off; the two panels taken; the walkers started.
  void Awake() override;
  /// The upgrade panel restarts its countdown when the app comes back.
  void OnApplicationFocus(bool hasFocus) override;
  UIView* Show(UICity panel);
  void Hide(UICity panel);
  UIView* Get(UICity panel) const { return _uiCity[static_cast<size_t>(panel)].Get(); }
  template <class T>
  T* Show(UICity panel) {
    return dynamic_cast<T*>(Show(panel));
  }
  template <class T>
  T* Get(UICity panel) const {
    return dynamic_cast<T*>(Get(panel));
  }
  /// True when a panel not shown from the start is active.
  bool CheckShowUI() const;
  /// The banner area shown, the interface root switched on or off.
  void ShowUI(bool show);
};

}  // namespace Vexlo
