/*
 * Runs the gacha screen, where a spin is paid with a ticket or with a rewarded video. Both routes
 * lock the controls through OnGacha_DisableInteractableUI, hand the spin to _gachapon and unlock
 * in its callback, so an exit taken after the lock has to unlock as well.
 * Gachapon::IsSpinningGacha is shared with the machine: Update keeps the pressed flags while it is
 * set, and unlocking clears it. The missing-ticket toast runs on its own timer in Update, with two
 * flags that tell waiting from fading out.
 */
#include "shop/GachaDialog.h"

#include <string>

#include "app/AdsManager.h"
#include "app/AdsReloadInterrupt.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/InternetConnectionWatcher.h"
#include "core/GameUtils.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "game/GameAudioController.h"
#include "live/NotifyController.h"
#include "shop/ShopSave.h"
#include "shop/ShopWidgets.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using ShopWidgets::Label;
using ShopWidgets::Picture;

constexpr float kShowFade = 0.25f;

void SetPressable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

void Grey(const engine::Ref<MultiImageTargetGraphicsGrayscale>& gray, bool on) {
  if (gray) gray->Grayscale(on);
}

// The machine: its body, the capsules that shake, the handle, the ball's spawn point, the inside
// collider, the particle effect and the confetti.
Gachapon* BuildMachine(engine::Transform* panel) {
  engine::GameObject* root = engine::CreatePlacedUi("Gachapon", panel, {0, 120}, {640, 720});
  // Inactive until every part is assigned, so that nothing on the machine starts with half of its
  // references missing.
  root->SetActive(false);
  auto* machine = root->AddComponent<Gachapon>();
  machine->settings = GachaponSettings::Load();
  engine::Transform* t = root->transform();
  machine->machineBody = Picture("MachineBody", t, {0, 40}, {520, 620}, "PanelGachaMachine", {0.86f, 0.3f, 0.42f, 1})->transform();
  // The capsules hang under the body and move with it; the handle, the ball's spawn point and the
  // collider are children of the root and do not.
  machine->gachaponObject = Picture("Capsules", machine->machineBody.Get(), {0, 90}, {400, 330}, "BoxCapsules",
                                    {0.72f, 0.88f, 0.98f, 1})->transform();
  machine->handleObject = Picture("Handle", t, {0, -150}, {130, 130}, "KnobButton", {0.98f, 0.8f, 0.3f, 1})->transform();
  machine->spawnTransform = engine::CreatePlacedUi("BallSpawn", t, {0, -300}, {10, 10})->transform();
  // Matches the capsules' box: they sit at 90 inside a body at 40, which is 130 in the root, with
  // the same 400 x 330 size. Move one and the other has to follow.
  engine::GameObject* inside = engine::CreatePlacedUi("InsideCollider", t, {0, 130}, {400, 330});
  inside->AddComponent<engine::BoxCollider>();
  machine->insideCollider = inside;
  engine::GameObject* particle = engine::CreatePlacedUi("Particle", t, {0, 130}, {10, 10});
  auto* effect = particle->AddComponent<engine::ParticleSystem>();
  effect->playOnAwake = false;
  machine->particle = effect;
  engine::GameObject* confetti = engine::CreatePlacedUi("Confetti", t, {0, 0}, {10, 10});
  confetti->SetActive(false);
  machine->confetti = confetti;
  root->SetActive(true);
  return machine;
}

// A spin button with its greying and its held flag.
engine::Button* SpinButton(GachaDialog& dialog, engine::Transform* panel, const std::string& name, engine::Vector2 pos,
                           const std::string& icon, engine::Ref<MultiImageTargetGraphicsGrayscale>& gray,
                           void (GachaDialog::*down)(), void (GachaDialog::*up)()) {
  // The caption starts empty; Fill later takes the ticket button's label for the cost. The gray
  // argument is a reference to the dialog's own field, which is filled in here.
  engine::Button* button = ShopWidgets::CaptionButton(name, panel, pos, {380, 150}, "", 56);
  engine::Transform* t = button->transform();
  Picture("Icon", t, {-90, 0}, {100, 100}, icon);
  gray = button->gameObject()->AddComponent<MultiImageTargetGraphicsGrayscale>();
  auto* hold = button->gameObject()->AddComponent<ButtonHold>();
  engine::Ref<GachaDialog> self(&dialog);
  // The member pointers let one builder serve both spin buttons, each reporting press and release
  // to its own pair of methods.
  hold->onDown = [self, down] { if (self) (self.Get()->*down)(); };
  hold->onUp = [self, up] { if (self) (self.Get()->*up)(); };
  return button;
}

void Fill(GachaDialog& dialog, engine::GameObject* root) {
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.85f});
  engine::GameObject* panel = engine::CreatePlacedUi("_pnlContent", root->transform(), {0, 60}, {900, 1500});
  panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
  engine::Transform* t = panel->transform();
  Label("_txtTitle", t, {0, 560}, {500, 100}, "Gacha", 64);
  engine::GameObject* back = engine::CreatePlacedUi("_btnBack", t, {-370, 660}, {110, 110});
  auto* backImage = back->AddComponent<engine::Image>();
  backImage->SetSprite("ButtonClose");
  backImage->SetColor({0.9f, 0.3f, 0.3f, 1});
  dialog._btnBack = back->AddComponent<engine::Button>();
  dialog._btnBack->targetGraphic = backImage;
  dialog.coinImg = Picture("coinImg", t, {160, 660}, {80, 80}, "IconCoin");
  dialog.coinAmountTxt = Label("coinAmountTxt", t, {320, 660}, {220, 80}, "0", 48);
  dialog._gachapon = BuildMachine(t);
  dialog.ticketImg = Picture("ticketImg", t, {-80, -340}, {80, 80}, "IconTicket");
  dialog.ticketAmountTxt = Label("ticketAmountTxt", t, {60, -340}, {180, 80}, "0", 48);
  dialog._btnGacha = SpinButton(dialog, t, "_btnGacha", {-215, -490}, "IconTicket", dialog._grayGacha,
                                &GachaDialog::GachaOnPointerDown, &GachaDialog::GachaOnPointerUp);
  // Relies on CaptionButton naming its label "Text"; a different name there would break this
  // lookup.
  dialog._txtCost = dialog._btnGacha->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
  // Makes room for the icon: that is 100 wide at -90 and ends at -40, and the label, 200 wide at
  // 60, begins at -40.
  engine::RectOf(dialog._txtCost->gameObject())->SetAnchoredPosition({60, 0});
  engine::RectOf(dialog._txtCost->gameObject())->SetSizeDelta({200, 120});
  dialog._btnWatchAdsToGacha = SpinButton(dialog, t, "_btnWatchAdsToGacha", {215, -490}, "IconVideo", dialog._grayAds,
                                          &GachaDialog::AdsGachaOnPointerDown, &GachaDialog::AdsGachaOnPointerUp);
  engine::GameObject* toast = engine::CreatePlacedUi("_toast", t, {0, -640}, {820, 100});
  toast->SetActive(false);
  dialog._toast = toast;
  engine::GameObject* missing = engine::CreatePlacedUi("_toastNotEnoughTicket", t, {0, -640}, {840, 110});
  auto* shade = missing->AddComponent<engine::Image>();
  shade->SetColor({0.05f, 0.05f, 0.1f, 0.95f});
  // Together with the group's setting below, this lets taps pass through the toast.
  shade->SetRaycastTarget(false);
  dialog._toastGroup = missing->AddComponent<engine::CanvasGroup>();
  dialog._toastGroup->SetBlocksRaycasts(false);
  dialog._txtToast = Label("Text", missing->transform(), {0, 0}, {820, 100}, "", 30);
  missing->SetActive(false);
  dialog._toastNotEnoughTicket = missing;
  // Invisible but stretched over the whole root and created after the panel, so that it lies over
  // the buttons and catches taps while a spin locks the screen.
  engine::GameObject* blocker = engine::CreateStretchedUi("_blocker", root->transform());
  blocker->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  blocker->SetActive(false);
  dialog._blocker = blocker;
}

}  // namespace

void GachaDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<GachaDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("GachaDialog", parent);
    // Awake wires the buttons only where the fields are set, so Fill has to finish before the root
    // is activated.
    root->SetActive(false);
    Fill(*root->AddComponent<GachaDialog>(), root);
    root->SetActive(true);
    return root;
  });
}

void GachaDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<GachaDialog> self(this);
  if (_btnBack) _btnBack->onClick.AddListener([self] { if (self) self->OnClick_BtnBack(); });
  if (_btnGacha) _btnGacha->onClick.AddListener([self] { if (self) self->OnClick_BtnGacha(); });
  if (_btnWatchAdsToGacha) _btnWatchAdsToGacha->onClick.AddListener([self] { if (self) self->OnClick_BtnWatchAdsToGacha(); });
}

void GachaDialog::OnEnable() {
  UIDialogBase::OnEnable();
  engine::Ref<GachaDialog> self(this);
  // The event outlives this dialog's enabled periods. The token lets OnDisable remove exactly this
  // listener; otherwise each enabling would leave one more behind.
  internetToken_ = AdsReloadInterrupt::OnCompleteCheckInternet.AddListener([self](bool avail) {
    if (self) self->CheckAdsInternet(avail);
  });
  RefreshGachaUI();
}

void GachaDialog::OnDisable() {
  AdsReloadInterrupt::OnCompleteCheckInternet.RemoveListener(internetToken_);
  // Also clears the counting flags, so the first press after the next opening fades the toast in
  // afresh.
  ForceHideToast();
  UIDialogBase::OnDisable();
}

void GachaDialog::Update() {
  // _startCountingDown is set while the timer runs, _countingDown for as long as the toast is up,
  // fade-out included. Hiding clears the first, so an expired timer starts the fade-out once and
  // not on every frame.
  if (_countingDown && _startCountingDown) {
    _currentTime -= engine::Time::deltaTime;
    if (_currentTime <= 0.0f) HideNotEnoughTicketToast();
  }
  // Clears both pressed flags once no finger or mouse button is down, even if a button never got
  // its release. During a spin they are kept.
  if (engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0) && !Gachapon::IsSpinningGacha) {
    _btnPressed = false;
    _btnAdsPressed = false;
  }
}

void GachaDialog::OnApplicationFocus(bool hasFocus) {
  // Acts only when focus is lost. The enabled test matters: without it, the off-and-on below would
  // enable a button that had been disabled elsewhere.
  if (!hasFocus || !_btnWatchAdsToGacha || !_btnWatchAdsToGacha->gameObject()->activeInHierarchy() ||
      !_btnWatchAdsToGacha->enabled())
    return;
  _btnWatchAdsToGacha->SetEnabled(false);
  _btnWatchAdsToGacha->SetEnabled(true);
}

// ---- the buttons' looks ----

void GachaDialog::RefreshGachaUI() {
  const ShopSave* shop = ShopSave::Ins();
  // A missing save counts as no tickets.
  const int32_t tickets = shop ? shop->GachaTickets : 0;
  SetTicket(tickets);
  if (_txtCost) _txtCost->SetText(engine::Localization::Get("TXT_GACHA_COST"));
  // Only the look changes. The button stays pressable without tickets, because the tap is what
  // brings up the toast explaining why nothing spins.
  Grey(_grayGacha, tickets <= 0);
  UpdateAdsSpinButton();
}

void GachaDialog::UpdateAdsSpinButton() {
  SetWatchAdsAvail(!InternetConnectionWatcher::IsTurnOffWifi() && AdsReloadInterrupt::IsInternetAvail);
}

void GachaDialog::SetWatchAdsAvail(bool isAvail) {
  engine::Input::multiTouchEnabled = false;
  if (!isAvail) Grey(_grayAds, true);
}

// Takes the event's answer alone, without the wifi test that UpdateAdsSpinButton adds.
void GachaDialog::CheckAdsInternet(bool isInternetAvail) { SetWatchAdsAvail(isInternetAvail); }

void GachaDialog::OnGacha_DisableInteractableUI() {
  if (_blocker) _blocker->SetActive(true);
  SetPressable(_btnGacha, false);
  SetPressable(_btnWatchAdsToGacha, false);
  // Has to come before the two greys below: with tickets left, the refresh would take the grey off
  // the ticket button again.
  RefreshGachaUI();
  Grey(_grayGacha, true);
  Grey(_grayAds, true);
}

void GachaDialog::OnGacha_EnableInteractableUI() {
  if (_blocker) _blocker->SetActive(false);
  SetPressable(_btnGacha, true);
  SetPressable(_btnWatchAdsToGacha, true);
  // Both greys are lifted first and the refresh then puts back those still due, such as the ticket
  // button's at zero tickets. In the reverse order the refresh's result would be wiped.
  Grey(_grayGacha, false);
  Grey(_grayAds, false);
  RefreshGachaUI();
  // Also reached when a video was refused and no spin ran. From here on Update may clear the
  // pressed flags again.
  Gachapon::IsSpinningGacha = false;
}

// ---- the toast ----

void GachaDialog::ShowNotEnoughTicketToast() {
  _currentTime = kToastSeconds;
  if (_toast) _toast->SetActive(false);
  if (_toastNotEnoughTicket) _toastNotEnoughTicket->SetActive(true);
  if (_txtToast) _txtToast->SetText(engine::Localization::Get("TXT_GACHA_NO_TICKET"));
  // Read before the flag is set below; it tells a first press from one made while the toast is
  // still up.
  const bool wasCounting = _countingDown;
  _startCountingDown = true;
  _countingDown = true;
  // A fade-out still running would go on pulling the alpha down under the renewed toast.
  toastFade_.Kill();
  if (!_toastGroup) return;
  // Pressed again while it shows: it stays, for a fresh 1.5 s.
  if (wasCounting) {
    // The fade just stopped may have left the alpha anywhere between 0 and 1.
    _toastGroup->SetAlpha(1.0f);
    return;
  }
  _toastGroup->SetAlpha(0.0f);
  toastFade_ = UiTween::Fade(_toastGroup.Get(), 1.0f, kToastFade).SetEase(engine::EaseType::OutQuad);
}

void GachaDialog::HideNotEnoughTicketToast() {
  // Stops the timer but leaves _countingDown set until the fade ends. A press during the fade-out
  // therefore counts as a repeat and brings the toast back at full alpha at once.
  _startCountingDown = false;
  if (!_toastGroup) return;
  engine::Ref<GachaDialog> self(this);
  toastFade_ = UiTween::Fade(_toastGroup.Get(), 0.0f, kToastFade).SetEase(engine::EaseType::OutQuad).OnComplete([self] {
    if (!self) return;
    // Checked again because the time may have been renewed during the fade. Still at or below
    // zero, the toast is switched off; back above zero, it was asked for again and stays in full
    // view.
    if (self->_currentTime <= 0.0f) {
      self->_countingDown = false;
      if (self->_toastNotEnoughTicket) self->_toastNotEnoughTicket->SetActive(false);
    } else if (self->_toastGroup) {
      self->_toastGroup->SetAlpha(1.0f);
    }
  });
}

// Drops the toast at once, without a fade. The object itself stays active at alpha 0, and the next
// ShowNotEnoughTicketToast sets what it needs again.
void GachaDialog::ForceHideToast() {
  _countingDown = false;
  _startCountingDown = false;
  toastFade_.Kill();
  if (_toastGroup) _toastGroup->SetAlpha(0.0f);
}

// ---- spins ----

void GachaDialog::OnClick_BtnGacha() {
  GameAudioController::PlayButtonAudio();
  RefreshGachaUI();
  // Ignores the tap while the video button is the one pressed, or while the dialog is busy, so
  // that the two routes cannot start together.
  if (_btnAdsPressed || Busy()) return;
  const ShopSave* shop = ShopSave::Ins();
  // A missing save or machine ends in the same toast as an empty ticket count.
  if (shop == nullptr || shop->GachaTickets <= 0 || !_gachapon) {
    ShowNotEnoughTicketToast();
    return;
  }
  // Locks before the spin starts: if the callback came during the Gacha call, a later lock would
  // never be lifted.
  OnGacha_DisableInteractableUI();
  engine::Ref<GachaDialog> self(this);
  // The false marks a ticket spin; the video route passes true. No ticket is deducted in this
  // method.
  _gachapon->Gacha(false, [self] { if (self) self->OnGacha_EnableInteractableUI(); });
}

void GachaDialog::OnClick_BtnWatchAdsToGacha() {
  GameAudioController::PlayButtonAudio();
  RefreshGachaUI();
  // Mirrors the ticket button's test with the other flag. No ticket count is checked here, and a
  // missing machine ends the tap without a toast.
  if (_btnPressed || Busy() || !_gachapon) return;
  OnGacha_DisableInteractableUI();
  // Set before the request, because an answer given during the call clears it, and setting it
  // afterwards would leave the dialog waiting for good.
  awaitingVideo_ = true;
  engine::Ref<GachaDialog> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo(
      [self](bool watched) {
        if (!self) return;
        self->awaitingVideo_ = false;
        // An answer after the dialog hid grants nothing: the player is no longer at the machine.
        if (!watched || !self->IsShowed() || !self->_gachapon) {
          // The controls were locked before the video, so this exit has to unlock them itself; no
          // spin will do it.
          self->OnGacha_EnableInteractableUI();
          return;
        }
        self->_gachapon->Gacha(true, [self] { if (self) self->OnGacha_EnableInteractableUI(); });
        // Reached only once a watched video has been granted its spin. The same placement goes out
        // twice, as a parameter and as text.
        FirebaseAnalyticsController::LogEventParams("ticket_use", {{"param_placement", std::string(kVideoPlacement)}});
        FirebaseAnalyticsController::LogEventByteBrewText("ticket_use", std::string("placement=") + kVideoPlacement + ";");
      },
      kVideoPlacement, true, "None");
}

void GachaDialog::OnClick_BtnBack() {
  GameAudioController::PlayButtonAudio();
  // Leaving is refused while prize coins are flying or the dialog is busy; the button sound plays
  // either way.
  if (IsAnimCoinPlaying || Busy()) return;
  Hide();
}

// ---- show and hide ----

void GachaDialog::Show() {
  // Done before the early return, so calling Show on an open dialog still updates the video button
  // but neither restarts the fade nor saves.
  UpdateAdsSpinButton();
  if (IsShowed()) return;
  seqShow = engine::Sequence::Create();
  if (canvasGroup) {
    // Set ahead of the base class's Show, so the dialog does not flash at full alpha before the
    // fade begins.
    canvasGroup->SetAlpha(0.0f);
    seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, kShowFade).SetEase(engine::EaseType::InSine));
  }
  UIDialogBase::Show();
  UserProfileData* profile = UserProfileData::Ins();
  // The profile is stamped and saved only when the stored time does not count as today, so further
  // openings on the same day cost no save.
  if (profile != nullptr && !Gachapon::IsShownToday(profile->LastTimeShowGacha)) {
    profile->LastTimeShowGacha = GameUtils::CurrentTime();
    profile->Save();
  }
}

void GachaDialog::OnHideAction() {
  // OnClick_BtnBack refuses to close while this is set; left over from a flight cut short, it
  // would block the back button at the next opening.
  IsAnimCoinPlaying = false;
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeShowMainMenuUI(0.0f);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
  UIDialogBase::OnHideAction();
  // Runs after the base class has done its part of the hiding; spins may have changed what the
  // notifications depend on, such as the ticket count.
  if (NotifyController* hub = NotifyController::Ins()) hub->CheckAllNoti();
}

}  // namespace Vexlo
