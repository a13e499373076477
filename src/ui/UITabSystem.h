#pragma once
// Tab bars: a UITabSystem over its UITab children keeps the current and the previous tab by name,
// ignores taps on the current tab, on disabled tabs and while it is switched off, and tells its
// owner about a changed selection. UiTab_MainMenu is the home screen's tab with its pop-up icon.
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class UITab : public engine::Component {
 public:
  std::string _tabName;
  engine::Ref<engine::Button> _btnTab;
  /// Element 0 the unselected look, element 1 the selected look.
  std::vector<engine::Ref<engine::GameObject>> _stateObjects;
  std::function<void(UITab*)> OnTabSelect;
  int32_t _curState = 0;

  const std::string& TabName() const { return _tabName; }
  engine::Button* Button() const { return _btnTab.Get(); }
  /// Finds its own button when unset; a click calls OnTabSelect with the tab.
  void Awake() override;
  /// Shows look 1 when selected, look 0 otherwise.
  virtual void SetTabSelected(bool isSelected);
  /// Enables or disables its button and the button feel beside it.
  void SetTouchAbility(bool state);
};

/// The home screen's tab: when selected its icon pops up and its caption fades in.
class UiTab_MainMenu : public UITab {
 public:
  engine::Ref<engine::Image> _iconTab;
  engine::Ref<engine::Text> _iconName;
  /// The icon's raised local y.
  float _iconMaxHigh = 0.0f;
  engine::Sequence _seqAnimSelected;
  /// The base look, then the pop (0.1-0.4 s, InOutQuart) when selected; the caption stays hidden otherwise.
  void SetTabSelected(bool isSelected) override;
};

class UITabSystem : public engine::Component {
 public:
  /// Called after a tap changed the selection.
  std::function<void(UITab*)> OnTabSelectedAction;
  std::vector<engine::Ref<UITab>> _listTab;
  std::string CurTabSelected;
  std::string LastTabSelected;
  bool IsEnable = true;
  std::vector<std::string> _disableTabs;

  /// Points every tab's OnTabSelect at TabSelectedCallBack.
  void Awake() override;
  /// The tabs; filled on first use with every UITab below the system.
  const std::vector<engine::Ref<UITab>>& ListTab();
  /// Selects by name without asking the disabled list or IsEnable and without telling the owner.
  void SetTab(const std::string& tabName);
  /// A tap: ignored on the current tab, while off, or for a disabled name; otherwise selects and tells the owner.
  void TabSelectedCallBack(UITab* tab);
  void AddDisableTabs(const std::string& tabName) { _disableTabs.push_back(tabName); }
  void ClearDisableTabs() { _disableTabs.clear(); }

 private:
  bool filled_ = false;
};

}  // namespace Vexlo
