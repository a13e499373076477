#pragma once
// The strip at the screen's edge kept free for the banner ad, which the mediation SDK draws over it.
#include "engine/Component.h"
#include "engine/Object.h"

namespace Vexlo {

class BannerArea : public engine::Component {
 public:
  /// The strip's scene object.
  engine::Ref<engine::GameObject> ObjBannerArea;
  /// Shows the strip whenever the component is enabled.
  void OnEnable() override { CheckBannerAdsVisibility(); }
  /// Activates the strip.
  void CheckBannerAdsVisibility();
};

}  // namespace Vexlo
