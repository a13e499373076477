#pragma once
// The gacha machine's dialog: a spin for a ticket or for a rewarded video, the ticket count, the
// missing-ticket toast, and a back button refused while a spin runs or coins fly in.
#include <functional>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "shop/Gachapon.h"
#include "ui/MultiImageTargetGraphics.h"
#include "ui/UIDialogBase.h"

namespace Vexlo {

/// Tells its owner when its button is pressed and released.
class ButtonHold : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  std::function<void()> onDown, onUp;
  void OnPointerDown(engine::PointerEventData&) override {
    if (onDown) onDown();
  }
  void OnPointerUp(engine::PointerEventData&) override {
    if (onUp) onUp();
  }
};

class GachaDialog : public UIDialogBase {
 public:
  /// Seconds the missing-ticket toast stays, and of its fades.
  static constexpr float kToastSeconds = 1.5f, kToastFade = 0.7f;
  /// The video spin's rewarded placement.
  static constexpr const char* kVideoPlacement = "rv_ticket";

  engine::Ref<engine::Button> _btnBack, _btnGacha, _btnWatchAdsToGacha;
  engine::Button* DismissControl() const override { return _btnBack.Get(); }
  engine::Ref<Gachapon> _gachapon;
  /// The generic toast (kept hidden) and the missing-ticket one with its text and group.
  engine::Ref<engine::GameObject> _toast, _toastNotEnoughTicket;
  engine::Ref<engine::Text> _txtToast;
  engine::Ref<engine::CanvasGroup> _toastGroup;
  /// The ticket button's cost label.
  engine::Ref<engine::Text> _txtCost;
  /// Takes every press while a spin runs.
  engine::Ref<engine::GameObject> _blocker;
  engine::Ref<MultiImageTargetGraphicsGrayscale> _grayGacha, _grayAds;
  /// Held flags of the ticket and the video button.
  bool _btnPressed = false, _btnAdsPressed = false;
  /// The toast's countdown.
  float _currentTime = 0.0f;
  bool _startCountingDown = false, _countingDown = false;
  /// Set while a coin prize flies into the counter: the back button is refused meanwhile. Cleared at
  /// the landing and when the dialog hides, so the back button is never refused for good.
  bool IsAnimCoinPlaying = false;

  /// Wires the three buttons and their held flags.
  void Awake() override;
  /// Listens to the internet checks and refreshes.
  void OnEnable() override;
  /// Stops listening and hides the toast at once.
  void OnDisable() override;
  /// The toast's countdown; the held flags cleared while nothing is touched and no spin runs.
  void Update() override;
  /// Regaining focus resets the video button's look.
  void OnApplicationFocus(bool hasFocus) override;

  /// Tickets and cost written, the ticket button grey without tickets, then the video button.
  void RefreshGachaUI();
  /// The video spin is offered while the device is reachable and the last internet check passed.
  void UpdateAdsSpinButton();
  /// Multi-touch off; the video button grey when not available (it stays pressable: the ads
  /// facade then reports the failure).
  void SetWatchAdsAvail(bool isAvail);
  void CheckAdsInternet(bool isInternetAvail);
  /// The blocker on, both spin buttons off and grey.
  void OnGacha_DisableInteractableUI();
  /// The blocker off, both buttons back, the spin over.
  void OnGacha_EnableInteractableUI();
  void ShowNotEnoughTicketToast();
  void HideNotEnoughTicketToast();
  void ForceHideToast();

  /// A ticket spin: refused while the video button is held or a spin runs; the toast without tickets.
  void OnClick_BtnGacha();
  /// A video spin: refused while the ticket button is held or a spin runs; the spin on "watched".
  void OnClick_BtnWatchAdsToGacha();
  /// The back button: refused while a spin runs or coins fly in, else Hide.
  void OnClick_BtnBack();
  void GachaOnPointerDown() { _btnPressed = true; }
  void GachaOnPointerUp() { _btnPressed = false; }
  void AdsGachaOnPointerDown() { _btnAdsPressed = true; }
  void AdsGachaOnPointerUp() { _btnAdsPressed = false; }

  /// A fade in over 0.25 s; the first showing of a day notes the day, so the offer waits for the next.
  void Show() override;
  /// The home screen back at once, the banner area hidden, every red dot re-checked.
  void OnHideAction() override;
  /// The dialog template.
  static void RegisterTemplate();

 private:
  /// A spin or its video is under way: the back button and both spin buttons wait.
  bool Busy() const { return Gachapon::IsSpinningGacha || awaitingVideo_; }
  bool awaitingVideo_ = false;
  int internetToken_ = 0;
  engine::Tween toastFade_;
};

}  // namespace Vexlo
