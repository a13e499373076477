/*
 * Greys watch-ad buttons while the game believes it is offline. Two components do this in the same
 * way: OnEnable subscribes to the internet check's answers and applies the known state at once,
 * and OnDisable unsubscribes with the token kept from then. Known state means the watcher's
 * network flag together with the last check's stored answer; the callbacks use the answer they are
 * handed instead.
 */
#include "ui/ButtonInternetStatus.h"

#include "app/AdsReloadInterrupt.h"
#include "app/InternetConnectionWatcher.h"
#include "engine/GameObject.h"

namespace Vexlo {

bool IsWatchAdsAvailable() {
  return !InternetConnectionWatcher::IsTurnOffWifi() && AdsReloadInterrupt::IsInternetAvail;
}

void ButtonInternetStatus::Awake() {
  if (!_btnAds) _btnAds = GetComponent<engine::Button>();
  if (!_multiImageTargetGraphicsGrayscale)
    _multiImageTargetGraphicsGrayscale = GetComponent<MultiImageTargetGraphicsGrayscale>();
}

void ButtonInternetStatus::OnEnable() {
  engine::Ref<ButtonInternetStatus> self(this);
  // The listener hears later answers only, so the call after it covers the state already known.
  token_ = AdsReloadInterrupt::OnCompleteCheckInternet.AddListener([self](bool avail) {
    if (ButtonInternetStatus* live = self.Get()) live->CheckAdsInternet(avail);
  });
  UpdateAdsSpinButton();
}

void ButtonInternetStatus::OnDisable() { AdsReloadInterrupt::OnCompleteCheckInternet.RemoveListener(token_); }

void ButtonInternetStatus::UpdateAdsSpinButton() { SetWatchAdsAvail(IsWatchAdsAvailable()); }

void ButtonInternetStatus::CheckAdsInternet(bool isInternetAvail) {
  // The network flag is asked again, because a positive answer alone does not show that the device
  // still has a network.
  SetWatchAdsAvail(isInternetAvail && !InternetConnectionWatcher::IsTurnOffWifi());
}

void ButtonInternetStatus::SetWatchAdsAvail(bool isAvail) {
  if (MultiImageTargetGraphicsGrayscale* grey = _multiImageTargetGraphicsGrayscale.Get()) grey->Grayscale(!isAvail);
}

void GreyscaleIfNoInternet::Awake() {
  if (!_btnWatchAds) _btnWatchAds = GetComponent<engine::Button>();
  if (!_multiImageTargetGraphicsGrayscale)
    _multiImageTargetGraphicsGrayscale = GetComponent<MultiImageTargetGraphicsGrayscale>();
}

void GreyscaleIfNoInternet::OnEnable() {
  engine::Ref<GreyscaleIfNoInternet> self(this);
  token_ = AdsReloadInterrupt::OnCompleteCheckInternet.AddListener([self](bool avail) {
    if (GreyscaleIfNoInternet* live = self.Get())
      live->UpdateButtonLayout(avail && !InternetConnectionWatcher::IsTurnOffWifi());
  });
  CheckInternetToUpdateButtonsLayout();
}

void GreyscaleIfNoInternet::OnDisable() { AdsReloadInterrupt::OnCompleteCheckInternet.RemoveListener(token_); }

void GreyscaleIfNoInternet::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  CheckInternetToUpdateButtonsLayout();
  engine::Button* button = _btnWatchAds.Get();
  if (button != nullptr && button->gameObject()->activeInHierarchy() && button->enabled()) {
    // Off and on within one call makes the button go through its disable and enable steps and
    // redraw. The test above leaves a disabled button alone, as this would otherwise switch it on.
    button->SetEnabled(false);
    button->SetEnabled(true);
  }
}

void GreyscaleIfNoInternet::CheckInternetToUpdateButtonsLayout() { UpdateButtonLayout(IsWatchAdsAvailable()); }

void GreyscaleIfNoInternet::UpdateButtonLayout(bool hasInternet) {
  if (MultiImageTargetGraphicsGrayscale* grey = _multiImageTargetGraphicsGrayscale.Get())
    grey->Grayscale(hasInternet ? 0.0f : 1.0f);
}

}  // namespace Vexlo
