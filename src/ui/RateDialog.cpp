/*
 * Runs the star rating dialog from entrance to exit. Awake wires the buttons, Setup preselects
 * five stars and shrinks the parts to scale 0, and Show grows them while dimming what lies behind.
 * Star clicks pass through SetupStar to SetStar, which keeps the number, the lit stars and the
 * submit button in step. Submit uses that number to decide whether the store link is opened, and
 * both Submit and Later end in Hide.
 */
#include "ui/RateDialog.h"

#include <algorithm>

#include "app/FirebaseManager.h"
#include "core/GameDefinesData.h"
#include "core/UserProfileData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/AudioManager.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

void LogLink(const std::string& url) { engine::Log::Info("Open URL: " + url); }

// The bool exists so that its initializer runs at program start, installing the logging opener and
// the hook that restores it on Reset.
const bool kResetHooked = [] {
  RateDialog::OpenUrl = LogLink;
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { RateDialog::OpenUrl = LogLink; });
  return true;
}();

void Dimming(bool on) {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(on, true);
}

}  // namespace

void RateDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<RateDialog> self(this);
  if (submitButton) submitButton->onClick.AddListener([self] { if (self) self->Submit(); });
  if (laterButton) laterButton->onClick.AddListener([self] { if (self) self->Later(); });
  for (auto& star : starButton) {
    // A copy for each star, so that its listener keeps hold of its own button after the loop has
    // moved on.
    engine::Ref<engine::Button> button = star;
    if (button) button->onClick.AddListener([self, button] { if (self) self->SetupStar(button.Get()); });
  }
}

void RateDialog::Setup() {
  UIDialogBase::Setup();
  // Submitting without touching a star therefore counts as five.
  SetStar(5);
  if (ratePanel) ratePanel->transform()->SetLocalScale({0, 0, 0});
  if (laterButton) laterButton->transform()->SetLocalScale({0, 0, 0});
}

// Out-of-range numbers are tolerated: 7 stores 5 and lights every star, -1 stores 0, lights none
// and disables submit. With 3, indices 0 to 2 are lit.
void RateDialog::SetStar(int n) {
  if (submitButton) submitButton->SetInteractable(n > 0);
  numStar = std::clamp(n, 0, 5);
  for (size_t i = 0; i < starShine.size(); ++i)
    if (engine::GameObject* lit = starShine[i].Get()) lit->SetActive(static_cast<int>(i) < n);
}

void RateDialog::SetupStar(engine::Button* button) {
  if (button == nullptr) return;
  try {
    // std::stoi throws on a name that does not start with a number or is too large; the earlier
    // choice then stays. Trailing text is ignored, so "4b" counts as 4.
    SetStar(std::stoi(button->gameObject()->name()));
  } catch (const std::exception&) {
    engine::Log::Warn("RateDialog: star button \"" + button->gameObject()->name() + "\" is not a number");
  }
}

void RateDialog::Show() {
  seqShow = engine::Sequence::Create();
  if (darkPanel) seqShow.Append(UiTween::Fade(darkPanel.Get(), 0.96f, 0.25f));
  if (ratePanel)
    seqShow.Join(engine::Tweens::Scale(ratePanel->transform(), 1.0f, 0.5f).SetEase(engine::EaseType::OutBack));
  // Appended rather than joined, so the later button grows only once the panel has finished.
  if (laterButton)
    seqShow.Append(engine::Tweens::Scale(laterButton->transform(), 1.0f, 0.5f).SetEase(engine::EaseType::OutBack));
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.25f);
  Dimming(true);
  UIDialogBase::Show();
}

void RateDialog::Hide() {
  seqHide = engine::Sequence::Create();
  if (ratePanel)
    seqHide.Append(engine::Tweens::Scale(ratePanel->transform(), 0.0f, 0.5f).SetEase(engine::EaseType::InBack));
  if (laterButton)
    seqHide.Join(engine::Tweens::Scale(laterButton->transform(), 0.0f, 0.4f).SetEase(engine::EaseType::InBack));
  // Appended, so the dark panel fades only after the panel and the later button have shrunk.
  if (darkPanel) seqHide.Append(UiTween::Fade(darkPanel.Get(), 0.0f, 0.25f));
  Dimming(false);
  UIDialogBase::Hide();
}

void RateDialog::OpenStoreRating() {
  const GameDefinesData* defines = GameDefinesData::Ins();
  if (defines == nullptr) {
    engine::Log::Error("[Rate] GameDefinesData missing or unreadable: no store link");
    return;
  }
  // Calling an empty std::function would throw, hence the test.
  if (OpenUrl) OpenUrl(defines->UrlStoreRating());
}

void RateDialog::Submit() {
  bool ratingGate = RemoteConfig::GetBool(kRatingKey);
  AudioManager::Play("ButtonAccepted");
  UserProfileData::Ins()->isRated = true;
  // With the gate on, 3 stars only close the dialog and 4 open the store; with it off any rating
  // does. The profile is marked rated in every case.
  if (!ratingGate || numStar >= 4) OpenStoreRating();
  Hide();
}

void RateDialog::Later() {
  AudioManager::Play("ButtonClick");
  Hide();
}

}  // namespace Vexlo
