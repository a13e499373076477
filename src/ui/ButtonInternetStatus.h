#pragma once
// Components on watch-ad buttons that grey the button while the game believes it is offline:
// available means the device has a network and the last focus check found the internet. The
// buttons stay pressable; the rewarded flow refuses offline requests itself.
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/MultiImageTargetGraphics.h"

namespace Vexlo {

/// Reachability present and AdsReloadInterrupt's last check online.
bool IsWatchAdsAvailable();

/// Greys its button fully when unavailable.
class ButtonInternetStatus : public engine::Component {
 public:
  engine::Ref<engine::Button> _btnAds;
  engine::Ref<MultiImageTargetGraphicsGrayscale> _multiImageTargetGraphicsGrayscale;

  /// Takes the button and the grey-out from this object when not set.
  void Awake() override;
  /// Follows the focus checks while enabled; applies the test at once.
  void OnEnable() override;
  void OnDisable() override;
  /// Applies the availability test now.
  void UpdateAdsSpinButton();
  /// A focus check answered.
  void CheckAdsInternet(bool isInternetAvail);
  /// Grey when not available, restored when available.
  void SetWatchAdsAvail(bool isAvail);

 private:
  int token_ = 0;
};

/// Sets the grey ratio 0 when available and 1 when not, and redraws its button on focus regain.
class GreyscaleIfNoInternet : public engine::Component {
 public:
  engine::Ref<engine::Button> _btnWatchAds;
  engine::Ref<MultiImageTargetGraphicsGrayscale> _multiImageTargetGraphicsGrayscale;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Regained focus: the test again, and an active, enabled button is switched off and on once.
  void OnApplicationFocus(bool hasFocus) override;
  /// Applies the availability test now.
  void CheckInternetToUpdateButtonsLayout();
  void UpdateButtonLayout(bool hasInternet);

 private:
  int token_ = 0;
};

}  // namespace Vexlo
