/*
 * Runs the challenge tutorial's overlay on the gameplay HUD, from the wait for a clear screen to
 * the fade-out. ChallengeTutorial_Show holds the HUD and starts ShowRoutine, which waits, resets
 * the parts through ChallengeTutorial_OnStart and then lets Reveal fade them in.
 * ChallengeTutorial_OnEnd and Hide both stop the routine and the reveal before hiding anything,
 * because a killed reveal jumps to its shown state. IsInTutorial is set when the HUD is held and
 * cleared on each way out: the abandoned wait, the end and Hide.
 */
#include "live/TutorialDialogChallenge.h"

#include "core/EventDispatch.h"
#include "engine/Ease.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"
#include "live/ChallengeSave.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

// With no save instance the tutorial counts as not unlocked, so nothing is held or shown.
bool TutorialUnlocked() {
  const ChallengeSave* save = ChallengeSave::Ins();
  return save != nullptr && save->_ChallengeTutorial == ChallengeTutorial::Unlocked;
}

void HudButtons(bool interactable) {
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractableGenerateButton(interactable);
}

// The alpha is set before the object is switched on, so a group shown at 0 never appears at the
// alpha it had before.
void SetShown(const engine::Ref<engine::CanvasGroup>& group, bool on, float alpha) {
  if (!group) return;
  group->SetAlpha(alpha);
  group->gameObject()->SetActive(on);
}

engine::Image* ImageOf(const engine::Ref<engine::CanvasGroup>& group) {
  return group ? group->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// A fade that, cut short, still leaves the group at its end value.
engine::Tween FadeTo(engine::CanvasGroup* group, float to, float duration) {
  // The callback holds its own reference and tests it, since the group may be gone by the time the
  // tween is killed.
  engine::Ref<engine::CanvasGroup> ref(group);
  return UiTween::Fade(group, to, duration).OnKill([ref, to] {
    if (ref) ref->SetAlpha(to);
  });
}

engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* part = engine::CreateUi(name, parent);
  engine::RectTransform* rect = engine::RectOf(part);
  // Placed from the lower-left corner, where the HUD's side buttons are.
  rect->SetAnchorMin({0, 0});
  // Both anchors sit on the same corner, so the size delta is the part's full size and its
  // position counts from that corner.
  rect->SetAnchorMax({0, 0});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  part->SetActive(false);
  return part;
}

}  // namespace

void TutorialDialogChallenge::ChallengeTutorial_Show() {
  // Holding the HUD for a tutorial that will not show would leave its buttons and swipes dead.
  if (!TutorialUnlocked()) return;
  HudButtons(false);
  IsInTutorial = true;
  // A second call replaces a routine still waiting, so two never reveal the same overlay.
  engine::Routines::Stop(_showRoutine);
  _showRoutine = engine::Routines::Start(this, ShowRoutine());
}

engine::Routine TutorialDialogChallenge::ShowRoutine() {
  co_await engine::EndOfFrame();
  // A missing dialog controller counts as no pop-up; otherwise the wait would not end without one.
  auto noPopUp = [] {
    UIDialogController* dialogs = UIDialogController::Instance();
    return dialogs == nullptr || dialogs->IsEmptyStack();
  };
  co_await engine::Until(noPopUp);
  // The wait can last as long as pop-ups stay open, so the state is read again; if the tutorial is
  // no longer unlocked, the hold taken in ChallengeTutorial_Show is undone here.
  if (!TutorialUnlocked()) {
    ReleaseHud();
    co_return;
  }
  // Must come before Reveal: the parts have to be active and at alpha 0 for the fades to start
  // from nothing.
  ChallengeTutorial_OnStart();
  engine::Image* mask = ImageOf(_challengeTutorialMask);
  if (mask != nullptr) mask->SetEnabled(false);
  Reveal();
  co_await engine::EndOfFrame();
  if (mask != nullptr) mask->SetEnabled(true);
}

// Appended steps run one after another: the mask takes 1 s, the panel the next 0.5 s, and the hand
// appears at 1.5 s. A missing part adds no step, so without a mask the hand appears at 0.5 s.
void TutorialDialogChallenge::Reveal() {
  _seqShow.Kill();
  _seqShow = engine::Sequence::Create();
  if (_challengeTutorialMask)
    _seqShow.Append(UiTween::Fade(_challengeTutorialMask.Get(), 1.0f, 1.0f).SetEase(engine::EaseType::InOutSine));
  if (_challengeTutorialPanel)
    _seqShow.Append(UiTween::Fade(_challengeTutorialPanel.Get(), 1.0f, 0.5f).SetEase(engine::EaseType::InOutSine));
  engine::Ref<engine::GameObject> hand = _challengeTutorialHand;
  engine::Ref<engine::CanvasGroup> panel = _challengeTutorialPanel;
  _seqShow.AppendCallback([hand] {
    if (hand) hand->SetActive(true);
  });
  // The final state, used for both completion and kill, so a reveal cut short still frees the
  // challenge button. It only sets fixed values, so running it twice changes nothing.
  auto settle = [hand, panel] {
    if (hand) hand->SetActive(true);
    if (panel) panel->SetAlpha(1.0f);
    if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractableChallenge(true);
  };
  _seqShow.OnComplete(settle).OnKill(settle);
  _seqShow.SetTarget(this);
}

void TutorialDialogChallenge::ChallengeTutorial_OnStart() {
  SetShown(_challengeTutorialMask, true, 0.0f);
  SetShown(_challengeTutorialPanel, true, 0.0f);
  EventDispatch::RaiseEvent("EnableBtnShowLevel");
}

void TutorialDialogChallenge::ChallengeTutorial_OnEnd() {
  engine::Routines::Stop(_showRoutine);
  // Killed before the hiding below: the kill runs settle, which turns the hand on and sets the
  // panel to alpha 1. In the other order both would be left that way.
  _seqShow.Kill();
  // A mask that was never shown, as when the tutorial ends during the wait, needs no fade. A shown
  // one stays active until its 0.5 s fade completes and is switched off only then.
  if (_challengeTutorialMask && _challengeTutorialMask->gameObject()->activeSelf()) {
    engine::Ref<engine::CanvasGroup> mask = _challengeTutorialMask;
    _maskFade.Kill();
    _maskFade = UiTween::Fade(mask.Get(), 0.0f, 0.5f).SetEase(engine::EaseType::InOutSine).OnComplete([mask] {
      SetShown(mask, false, 0.0f);
    });
  }
  SetShown(_challengeTutorialPanel, false, 0.0f);
  if (_challengeTutorialHand) _challengeTutorialHand->SetActive(false);
  ReleaseHud();
  EventDispatch::RaiseEvent("DisableBtnShowLevel");
}

void TutorialDialogChallenge::Hide() {
  engine::Routines::Stop(_showRoutine);
  _seqShow.Kill();
  // A fade left over from ChallengeTutorial_OnEnd is stopped too, so it can't go on changing the
  // mask after this.
  _maskFade.Kill();
  SetShown(_challengeTutorialMask, false, 0.0f);
  SetShown(_challengeTutorialPanel, false, 0.0f);
  if (_challengeTutorialHand) _challengeTutorialHand->SetActive(false);
  IsInTutorial = false;
}

void TutorialDialogChallenge::ReleaseHud() {
  HudButtons(true);
  IsInTutorial = false;
}

void TutorialDialogChallenge::FadeIn() {
  if (!_challengeTutorialPanel) return;
  // Killing the opposite fade first puts the panel at that fade's end: a FadeOut cut at alpha 0.4
  // jumps to 0, and the new fade follows.
  _panelFade.Kill();
  _panelFade = FadeTo(_challengeTutorialPanel.Get(), 1.0f, 1.0f);
}

void TutorialDialogChallenge::FadeOut() {
  if (!_challengeTutorialPanel) return;
  _panelFade.Kill();
  _panelFade = FadeTo(_challengeTutorialPanel.Get(), 0.0f, 1.0f);
}

// The parts are made in drawing order, mask, panel, then hand, so the later ones lie over the
// dimming. None of the images or the text takes touches.
TutorialDialogChallenge* TutorialDialogChallenge::Build(engine::Transform* canvas) {
  engine::GameObject* root = engine::CreateStretchedUi("_tutorialDialogChallenge", canvas);
  auto* overlay = root->AddComponent<TutorialDialogChallenge>();
  // The mask dims the board; it takes no touch, so the freed challenge button still answers.
  engine::GameObject* mask = engine::CreateStretchedUi("_challengeTutorialMask", root->transform());
  auto* dim = mask->AddComponent<engine::Image>();
  dim->SetColor({0, 0, 0, 0.6f});
  dim->SetRaycastTarget(false);
  overlay->_challengeTutorialMask = mask->AddComponent<engine::CanvasGroup>();
  mask->SetActive(false);
  engine::GameObject* panel = Part("_challengeTutorialPanel", root->transform(), {580, 900}, {700, 260});
  auto* bubble = panel->AddComponent<engine::Image>();
  bubble->SetSprite("TutorialBubble");
  bubble->SetRaycastTarget(false);
  overlay->_challengeTutorialPanel = panel->AddComponent<engine::CanvasGroup>();
  engine::GameObject* label = engine::CreateStretchedUi("Text", panel->transform());
  // The label is stretched over its panel, so a negative size delta is a margin: 700 by 260 leaves
  // 660 by 236 for the text.
  engine::RectOf(label)->SetSizeDelta({-40, -24});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(34);
  text->SetColor({0.16f, 0.18f, 0.27f, 1});
  text->SetText(engine::Localization::Get("TXT_CHALLENGE_TUT_DESC"));
  text->SetRaycastTarget(false);
  engine::GameObject* hand = Part("_challengeTutorialHand", root->transform(), {220, 670}, {120, 120});
  auto* handImage = hand->AddComponent<engine::Image>();
  handImage->SetSprite("TutorialHand");
  handImage->SetRaycastTarget(false);
  overlay->_challengeTutorialHand = hand;
  return overlay;
}

}  // namespace Vexlo
