/*
 * Runs a dialog that types out a localised description and only then offers a button to close it.
 * RegisterTemplate builds the object tree and fills the fields, Awake wires the listeners, and
 * Show fades the dialog in. The base's actionOnShow then starts PlayText, whose timed sequence
 * reveals the button. A tap leads through Hide to OnHideAction, which stops what PlayText left
 * running.
 */
#include "live/TutorialChallengeDialog.h"

#include "core/TypeName.h"
#include "engine/Ease.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

// Does nothing when no dialog controller exists.
void FadeBackground(bool visible) {
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(visible, true);
}

}  // namespace

void TutorialChallengeDialog::Awake() {
  UIDialogBase::Awake();
  if (_btnTapToPlay) {
    _btnTapToPlay->gameObject()->SetActive(false);
    engine::Ref<TutorialChallengeDialog> self(this);
    _btnTapToPlay->onClick.AddListener([self] {
      if (self) self->OnClickTapToPlay();
    });
  }
  Description = engine::Localization::Get("TXT_CHALLENGE_TUT_DESC");
  engine::Ref<TutorialChallengeDialog> self(this);
  // Added once here, yet it replays the text and pulse on each later show.
  actionOnShow.AddListener([self] {
    if (self) self->PlayText();
  });
}

void TutorialChallengeDialog::Show() {
  // A repeated call while shown must not reset the alpha and restart the fade.
  if (IsShowed()) return;
  if (canvasGroup) {
    canvasGroup->SetAlpha(0.0f);
    seqShow = engine::Sequence::Create();
    seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, 0.25f));
  }
  FadeBackground(true);
  UIDialogBase::Show();
}

void TutorialChallengeDialog::PlayText() {
  if (_btnTapToPlay) _btnTapToPlay->gameObject()->SetActive(false);
  if (engine::Text* text = _textWarning.Get()) {
    // On a replay, an earlier typing tween would otherwise keep writing to the same text as the
    // new one.
    engine::Scheduler::KillByTarget(text);
    text->SetRichText(true);
    text->SetText("");
    engine::Ref<engine::Text> ref(text);
    engine::Tweens::Text([ref] { return ref ? ref->text() : std::string(); },
                         [ref](const std::string& t) {
                           if (ref) ref->SetText(t);
                         },
                         Description, _durationRunText, true)
        .SetEase(engine::EaseType::OutSine)
        .SetTarget(text);
  }
  if (_iconWarning) {
    engine::Transform* icon = _iconWarning->transform();
    engine::Scheduler::KillByTarget(icon);
    // A killed pulse can leave the icon at any size. Starting from one keeps the swing between 1
    // and _scaleIcon, 1.5 by default.
    icon->SetLocalScale(engine::Vector3::one());
    engine::Tweens::Scale(icon, _scaleIcon, _durationScaleIcon).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(icon);
  }
  // Drops a reveal still pending from an earlier run, which would show the button before the new
  // text is in.
  _seqText.Kill();
  _seqText = engine::Sequence::Create();
  engine::Ref<engine::Button> button = _btnTapToPlay;
  // With the default 3 s of typing, the button appears 3.5 s after PlayText starts.
  _seqText.AppendInterval(_durationRunText + 0.5f).AppendCallback([button] {
    if (button) button->gameObject()->SetActive(true);
  });
  _seqText.SetTarget(this);
}

void TutorialChallengeDialog::OnClickTapToPlay() {
  GameAudioController::PlayButtonAudio();
  Hide();
}

void TutorialChallengeDialog::OnHideAction() {
  // The pulse loops for ever; it stops with the dialog.
  if (_iconWarning) engine::Scheduler::KillByTarget(_iconWarning->transform());
  // If the dialog hides before the delay is over, the button must not be switched on afterwards.
  _seqText.Kill();
  FadeBackground(false);
  UIDialogBase::OnHideAction();
}

void TutorialChallengeDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<TutorialChallengeDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("TutorialChallengeDialog", parent);
    // Kept inactive while the parts are assembled: Awake skips the button's wiring when
    // _btnTapToPlay is null, so the fields must be set before activation.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    // Clear, but it takes the touches meant for the board behind.
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    auto* dialog = root->AddComponent<TutorialChallengeDialog>();
    engine::GameObject* panel = engine::CreatePlacedUi("_pnlContent", root->transform(), {0, 0}, {900, 900});
    panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
    engine::CreatePlacedText("_txtTitle", panel->transform(), {0, 360}, {800, 100}, 72, "Challenge");
    dialog->_iconWarning =
        engine::CreatePlacedUi("_iconWarning", panel->transform(), {0, 170}, {200, 200})->AddComponent<engine::Image>();
    dialog->_iconWarning->SetSprite("IconWarning");
    dialog->_iconWarning->SetRaycastTarget(false);
    // Created without words, since PlayText fills it from Description.
    dialog->_textWarning = engine::CreatePlacedText("_textWarning", panel->transform(), {0, -80}, {800, 300}, 44);
    engine::GameObject* button = engine::CreatePlacedUi("_btnTapToPlay", panel->transform(), {0, -330}, {460, 140});
    auto* image = button->AddComponent<engine::Image>();
    image->SetSprite("ButtonGreen");
    dialog->_btnTapToPlay = button->AddComponent<engine::Button>();
    dialog->_btnTapToPlay->targetGraphic = image;
    engine::CreatePlacedText("Text", button->transform(), {0, 0}, {440, 120}, 56, "Tap to play");
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
