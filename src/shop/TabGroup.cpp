/*
 * Switches tabs by name and has the shop panel rebuild its content to match. A tap runs the
 * button's stored action, which for the shop bar plays a sound and calls ShowTab; that turns the
 * tabs off, records the name, turns the matching tab on and then starts the panel's build. The
 * recorded name is the shared state from which the skin kind is derived.
 */
#include "shop/TabGroup.h"

#include "core/GameConfig.h"
#include "game/GameAudioController.h"
#include "shop/ShopPanel.h"

namespace Vexlo {

// ---- TabButton ----

std::string TabButton::Name() const { return gameObject()->name(); }

void TabButton::Awake() {
  engine::Ref<TabButton> self(this);
  // The listener holds a Ref and tests it, and looks actionOnClick up at tap time, so the group
  // may set the action after this runs.
  if (_button) _button->onClick.AddListener([self] {
    if (self && self->actionOnClick) self->actionOnClick();
  });
}

void TabButton::TurnOn() {
  if (_tabPanel) _tabPanel->SetActive(true);
}

void TabButton::TurnOff() {
  if (_tabPanel) _tabPanel->SetActive(false);
}

engine::Sequence TabButton::SequenceOff() { return engine::Sequence::Create(); }

// ---- TabGroup ----

void TabGroup::ResetTabsState() {
  for (const engine::Ref<TabButton>& tab : TabButtons)
    if (tab) tab->TurnOff();
}

void TabGroup::ShowTab(const std::string& tab, bool forceShow) {
  if (tab == SelectedTabName() && !forceShow) return;
  // All go off before one goes on, so two panels never stay open together. A name without a button
  // is still recorded and leaves the tabs off.
  ResetTabsState();
  SetSelectedTabName(tab);
  if (TabButton* button = GetTab(tab)) button->TurnOn();
}

TabButton* TabGroup::GetTab(const std::string& tab) const {
  for (const engine::Ref<TabButton>& button : TabButtons)
    if (button && button->Name() == tab) return button.Get();
  return nullptr;
}

// ---- TabGroupShop ----

const char* TabGroupShop::TabName(Tab tab) {
  switch (tab) {
    case Tab::Car: return "Car";
    case Tab::Trail: return "Trail";
    case Tab::Granny: return "Granny";
    case Tab::Environment: return "Environment";
    case Tab::Gacha: return "Gacha";
  }
  return "Car";
}

ShopItemType TabGroupShop::KindOf(const std::string& tab) {
  if (tab == "Trail") return ShopItemType::Trail;
  if (tab == "Environment") return ShopItemType::Environment;
  if (tab == "Granny") return ShopItemType::Granny;
  // "Car" lands here, and so does "Gacha", which has no skin kind of its own.
  return ShopItemType::Car;
}

void TabGroupShop::Awake() {
  engine::Ref<TabGroupShop> self(this);
  for (const engine::Ref<TabButton>& tab : TabButtons) {
    if (!tab) continue;
    const std::string name = tab->Name();
    tab->tabGroup = this;
    tab->actionOnClick = [self, name] {
      GameAudioController::PlayButtonAudio();
      if (self) self->ShowTab(name, false);
    };
  }
}

void TabGroupShop::Start() {
  if (_tabTrail) _tabTrail->gameObject()->SetActive(GameConfig::IsBossModeAvailable());
}

void TabGroupShop::ShowTab(const std::string& tab, bool forceShow) {
  TabGroup::ShowTab(tab.empty() ? TabName(Tab::Car) : tab, forceShow);
  // A tap on the shown tab rebuilds it too.
  if (shopPanel) shopPanel->Init(SelectedTab());
}

// ---- TabButtonShop ----

void TabButtonShop::TurnOn() {
  TabButton::TurnOn();
  if (_layoutOn) _layoutOn->SetActive(true);
  if (_layoutOff) _layoutOff->SetActive(false);
}

void TabButtonShop::TurnOff() {
  TabButton::TurnOff();
  if (_layoutOn) _layoutOn->SetActive(false);
  if (_layoutOff) _layoutOff->SetActive(true);
}

}  // namespace Vexlo
