/*
 * Connects button clicks to a tab bar's selection. A click travels from the button through the
 * tab's OnTabSelect to TabSelectedCallBack, which filters it, stores the names, gives each tab its
 * look and then calls the owner. SetTab enters further down that path: it changes the current name
 * and the looks. Both compare against CurTabSelected, so selecting the current name again does no
 * work.
 */
#include "ui/UITabSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/GButtonPlus.h"
#include "ui/UiTweens.h"

namespace Vexlo {

void UITab::Awake() {
  if (!_btnTab) _btnTab = GetComponent<engine::Button>();
  if (!_btnTab) return;
  engine::Ref<UITab> self(this);
  _btnTab->onClick.AddListener([self] {
    if (self && self->OnTabSelect) self->OnTabSelect(self.Get());
  });
}

void UITab::SetTabSelected(bool isSelected) {
  _curState = isSelected ? 1 : 0;
  // An index without an object is skipped, and elements beyond the second are switched off in both
  // states.
  for (size_t i = 0; i < _stateObjects.size(); ++i)
    if (_stateObjects[i]) _stateObjects[i]->SetActive(static_cast<int32_t>(i) == _curState);
}

void UITab::SetTouchAbility(bool state) {
  if (_btnTab) _btnTab->SetEnabled(state);
  if (auto* feel = GetComponent<GButtonPlus>()) feel->SetEnabled(state);
}

void UiTab_MainMenu::SetTabSelected(bool isSelected) {
  // The earlier pop is killed first, so that its tweens don't go on writing the scale and alpha
  // set below. An unselected tab stops after the base look with its caption at alpha 0.
  _seqAnimSelected.Kill();
  _seqAnimSelected = engine::Sequence::Create();
  if (_iconName) {
    engine::Color c = _iconName->color();
    c.a = 0.0f;
    _iconName->SetColor(c);
  }
  UITab::SetTabSelected(isSelected);
  if (!isSelected || !_iconTab || !_iconName) return;
  engine::Transform* icon = _iconTab->transform();
  engine::Transform* caption = _iconName->transform();
  icon->SetLocalPosition(engine::Vector3::zero());
  icon->SetLocalScale(engine::Vector3{0.9f, 0.9f, 0.9f});
  caption->SetLocalScale(engine::Vector3{0.6f, 0.6f, 0.6f});
  _seqAnimSelected.Join(engine::Tweens::LocalMoveY(icon, _iconMaxHigh, 0.1f));
  _seqAnimSelected.Join(engine::Tweens::Scale(icon, 1.0f, 0.3f));
  _seqAnimSelected.Join(engine::Tweens::Scale(caption, 1.0f, 0.4f));
  _seqAnimSelected.Join(UiTween::Fade(_iconName.Get(), 1.0f, 0.3f));
  _seqAnimSelected.SetEase(engine::EaseType::InOutQuart).SetTarget(this);
}

void UITabSystem::Awake() {
  engine::Ref<UITabSystem> self(this);
  for (auto& tab : ListTab())
    if (tab) tab->OnTabSelect = [self](UITab* t) { if (self) self->TabSelectedCallBack(t); };
}

const std::vector<engine::Ref<UITab>>& UITabSystem::ListTab() {
  // A list that already has entries is kept; otherwise the children are searched once, and filled_
  // prevents a repeat even when none were found.
  if (!filled_ && _listTab.empty())
    for (UITab* tab : gameObject()->GetComponentsInChildren<UITab>(true)) _listTab.emplace_back(tab);
  filled_ = true;
  return _listTab;
}

void UITabSystem::SetTab(const std::string& tabName) {
  if (tabName == CurTabSelected) return;
  CurTabSelected = tabName;
  for (auto& tab : ListTab())
    if (tab) tab->SetTabSelected(tab->TabName() == tabName);
}

void UITabSystem::TabSelectedCallBack(UITab* tab) {
  if (tab == nullptr || tab->TabName() == CurTabSelected || !IsEnable) return;
  if (std::find(_disableTabs.begin(), _disableTabs.end(), tab->TabName()) != _disableTabs.end()) return;
  // The old name has to be copied before the next line overwrites it.
  LastTabSelected = CurTabSelected;
  CurTabSelected = tab->TabName();
  for (auto& t : ListTab())
    if (t) t->SetTabSelected(t.Get() == tab);
  if (OnTabSelectedAction) OnTabSelectedAction(tab);
}

}  // namespace Vexlo
