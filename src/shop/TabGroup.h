#pragma once
// Tab bars whose tap on the shown tab rebuilds it: a TabGroup keeps the selected tab by name and
// turns its TabButtons on and off; TabGroupShop is the shop's bar of skin kinds, whose every
// ShowTab ends with the panel building the selected kind's tab.
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"
#include "shop/ShopDatabase.h"

namespace Vexlo {

class TabGroup;
class ShopPanel;

class TabButton : public engine::Component {
 public:
  engine::Ref<TabGroup> tabGroup;
  /// Shown while the tab is on.
  engine::Ref<engine::GameObject> _tabPanel;
  /// Run by a tap.
  std::function<void()> actionOnClick;
  engine::Ref<engine::Button> _button;

  /// The tab's name: its object's name.
  virtual std::string Name() const;
  /// Wires the button to actionOnClick.
  void Awake() override;
  virtual void TurnOn();
  virtual void TurnOff();
  /// The tween sequence played when the tab goes off: empty.
  virtual engine::Sequence SequenceOff();
};

class TabGroup : public engine::Component {
 public:
  std::string name;
  std::vector<engine::Ref<TabButton>> TabButtons;
  engine::Sequence Seq;

  virtual const std::string& SelectedTabName() const { return selectedTabName_; }
  virtual void SetSelectedTabName(const std::string& tab) { selectedTabName_ = tab; }
  /// Every tab off.
  virtual void ResetTabsState();
  /// A tab other than the selected one, or forceShow: every tab off, then the named one on.
  virtual void ShowTab(const std::string& tab, bool forceShow);
  /// The first button of that name; nullptr when none.
  TabButton* GetTab(const std::string& tab) const;

 protected:
  std::string selectedTabName_;
};

class TabGroupShop : public TabGroup {
 public:
  enum class Tab : int32_t { Car = 0, Trail = 1, Granny = 2, Environment = 3, Gacha = 4 };
  /// "Car", "Trail", "Granny", "Environment", "Gacha".
  static const char* TabName(Tab tab);
  /// The skin kind of a tab name; Car for any other name.
  static ShopItemType KindOf(const std::string& tab);

  engine::Ref<TabButton> _tabCar, _tabTrail, _tabGranny, _tabEnvironment;
  /// The panel that builds the tabs.
  engine::Ref<ShopPanel> shopPanel;

  /// The selected tab as a kind: Car, Trail, Environment or Granny; Car for any other name.
  ShopItemType SelectedTab() const { return KindOf(SelectedTabName()); }
  /// Each tab's tap plays the button sound and shows that tab, not forced.
  void Awake() override;
  /// The trail tab only while boss levels are available.
  void Start() override;
  /// An empty name is "Car"; the base switch; then the panel builds the selected kind's tab.
  void ShowTab(const std::string& tab, bool forceShow) override;
  void ShowTab(Tab tab, bool forceShow) { ShowTab(TabName(tab), forceShow); }
};

class TabButtonShop : public TabButton {
 public:
  TabGroupShop::Tab _nameTab = TabGroupShop::Tab::Car;
  engine::Ref<engine::GameObject> _contentOfScrollRect;
  engine::Ref<engine::Image> _imgIcon, _imgBg;
  engine::Ref<engine::GameObject> _layoutOn, _layoutOff;

  std::string Name() const override { return TabGroupShop::TabName(_nameTab); }
  /// The panel on and the "on" look.
  void TurnOn() override;
  void TurnOff() override;
};

}  // namespace Vexlo
