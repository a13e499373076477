#include "city/UIBuildCityManager.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace Vexlo {

bool UIBuildCityManager::CheckShowUI() const {
  return std::any_of(panels.begin(), panels.end(), [](const engine::Ref<UIView>& panel) {
    UIView* view = panel.Get();
    return view && !view->IsShowOnAwake && view->gameObject()->activeInHierarchy();
  });
}

}  // namespace Vexlo
