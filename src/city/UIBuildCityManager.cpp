/*
 * Opens and closes the city's panels by looking them up in an array indexed by UICity; an empty
 * slot makes Show return null and Hide do nothing. Each switch ends in a CoinToCollect event, and
 * the HUD answers it by asking CheckShowUI whether its collect buttons may be seen. Awake has to
 * run first, because it turns off the panels that would otherwise count as open.
 */
#include "city/UIBuildCityManager.h"

#include <algorithm>

#include "city/CityAmbient.h"
#include "city/CityPanels.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "engine/GameObject.h"
#include "engine/Transcript.h"
#include "ui/BannerArea.h"

namespace Vexlo {

void UIView::Show() {
  gameObject()->SetActive(true);
  if (!panelName.empty()) engine::Transcript::Write("city", "panel show " + panelName);
  // Raised after the activation, so a listener that asks CheckShowUI already counts this panel.
  EventDispatch::RaiseEvent(Defines::Events::CoinToCollect);
  OnShow();
}

void UIView::Hide() {
  // OnHide runs while the object is still active; the event waits until it is inactive, so
  // CheckShowUI no longer counts the panel.
  OnHide();
  gameObject()->SetActive(false);
  if (!panelName.empty()) engine::Transcript::Write("city", "panel hide " + panelName);
  EventDispatch::RaiseEvent(Defines::Events::CoinToCollect);
}

bool UIView::IsShowing() const { return gameObject()->activeSelf(); }

void UIBuildCityManager::Awake() {
  SingletonScene<UIBuildCityManager>::Awake();
  for (const auto& panel : _uiCity)
    if (panel && !panel->IsShowOnAwake) panel->gameObject()->SetActive(false);
  // An empty entry keeps a panel set directly.
  if (auto* build = dynamic_cast<UIBuildHouse*>(Get(UICity::BuildHouse))) buildHouseUI = build;
  if (auto* upgrade = dynamic_cast<UIUpgradeHouse*>(Get(UICity::UpgradeHouse))) upgradeHouseUI = upgrade;
  if (MapDecorManager* decor = _mapDecorManager.Get()) decor->GenarateCarAndGrannyFollowPath();
}

void UIBuildCityManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  if (UIUpgradeHouse* upgrade = upgradeHouseUI.Get(); upgrade != nullptr && upgrade->gameObject()->activeInHierarchy())
    upgrade->SetUpTime();
}

UIView* UIBuildCityManager::Show(UICity panel) {
  UIView* view = Get(panel);
  if (view != nullptr) view->Show();
  return view;
}

void UIBuildCityManager::Hide(UICity panel) {
  if (UIView* view = Get(panel)) view->Hide();
}

bool UIBuildCityManager::CheckShowUI() const {
  return std::any_of(_uiCity.begin(), _uiCity.end(), [](const engine::Ref<UIView>& panel) {
    const UIView* view = panel.Get();
    return view && !view->IsShowOnAwake && view->gameObject()->activeInHierarchy();
  });
}

void UIBuildCityManager::ShowUI(bool show) {
  if (BannerArea* banner = CityBannerArea.Get()) banner->CheckBannerAdsVisibility();
  gameObject()->SetActive(show);
}

}  // namespace Vexlo
