#pragma once
// The city interface root and its panels, as far as the rest of the game asks about them.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace Vexlo {

/// A city panel.
class UIView : public engine::Component {
 public:
  /// Shown from the start of the city scene (not counted as an open panel).
  bool IsShowOnAwake = false;
};

class UIBuildCityManager : public engine::Component {
 public:
  /// The city interface while the city scene is loaded, else nullptr.
  static UIBuildCityManager* Ins() { return instance_.Get(); }
  /// The HUD's coin counter, where collected coins fly.
  engine::Ref<engine::RectTransform> coinUI;
  engine::Ref<UIView> buildHouseUI;
  engine::Ref<UIView> upgradeHouseUI;
  /// The city panels it manages.
  std::vector<engine::Ref<UIView>> panels;

  void Awake() override { instance_ = this; }
  /// True when a panel not shown from the start is active.
  bool CheckShowUI() const;

 private:
  static inline engine::Ref<UIBuildCityManager> instance_;
};

}  // namespace Vexlo
