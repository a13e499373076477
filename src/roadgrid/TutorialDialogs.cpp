#include "roadgrid/TutorialDialogs.h"

#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Quazzle {
namespace {

constexpr float kHudFade = 0.25f;

void FadeHudOut() {
  if (Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFade);
}

void DimBackground(bool on) {
  if (Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(on, true);
}

/// Fade to shown alpha, joined by a pop of each node; the close button becomes usable at the end.
engine::Sequence ShowSequence(engine::CanvasGroup* group, std::vector<engine::Transform*> pops, engine::Button* close,
                              float alpha, float fade, float pop) {
  engine::Sequence seq = engine::Sequence::Create();
  if (group != nullptr) seq.Append(Vexlo::UiTween::Fade(group, alpha, fade));
  for (engine::Transform* node : pops)
    if (node != nullptr) seq.Join(engine::Tweens::Scale(node, 1.0f, pop).SetEase(engine::EaseType::OutBack));
  engine::Ref<engine::Button> button(close);
  seq.AppendCallback([button] {
    if (button) button->SetInteractable(true);
  });
  return seq;
}

}  // namespace

void FeatureTutorialDialog::Start() {
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  engine::Ref<FeatureTutorialDialog> self(this);
  if (_btnClose) _btnClose->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
}

void FeatureTutorialDialog::Show() {
  if (IsShowed()) return;
  if (_btnClose) _btnClose->SetInteractable(false);
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
  seqShow = ShowSequence(_canvasGroup.Get(), {_btnClose ? _btnClose->transform() : nullptr}, _btnClose.Get(), kShownAlpha,
                         kFadeSeconds, kPopSeconds);
  FadeHudOut();
  DimBackground(true);
  UIDialogBase::Show();
}

void FeatureTutorialDialog::OnClickClose() {
  DimBackground(false);
  Hide();
}

void TutorialTwoLaneRoadDialog::Start() {
  engine::Ref<TutorialTwoLaneRoadDialog> self(this);
  if (_btnClose) _btnClose->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
  actionOnShow.AddListener([self] {
    if (!self) return;
    if (self->_btnClose) self->_btnClose->SetInteractable(true);
    self->_canLoopAnimLineTutorial = true;
  });
}

void TutorialTwoLaneRoadDialog::Show() {
  if (IsShowed()) return;
  if (_btnClose) _btnClose->SetInteractable(false);
  if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
  seqShow = ShowSequence(_canvasGroup.Get(),
                         {panelContent ? panelContent->transform() : nullptr, _btnClose ? _btnClose->transform() : nullptr},
                         _btnClose.Get(), FeatureTutorialDialog::kShownAlpha, FeatureTutorialDialog::kFadeSeconds,
                         FeatureTutorialDialog::kPopSeconds);
  FadeHudOut();
  HidePath(_truePathSteps);
  HidePath(_wrongPathSteps);
  _isShowTruePath = false;
  _curTurnTime = _loopTurnTime;
  DimBackground(true);
  UIDialogBase::Show();
}

void TutorialTwoLaneRoadDialog::Hide() {
  _canLoopAnimLineTutorial = false;
  DimBackground(false);
  UIDialogBase::Hide();
}

void TutorialTwoLaneRoadDialog::Update() {
  if (!_canLoopAnimLineTutorial) return;
  if (_curTurnTime == _loopTurnTime) {
    HidePath(_isShowTruePath ? _wrongPathSteps : _truePathSteps);
    PlayPath(_isShowTruePath ? _truePathSteps : _wrongPathSteps);
    _isShowTruePath = !_isShowTruePath;
  }
  _curTurnTime -= engine::Time::deltaTime;
  if (_curTurnTime <= 0.0f) _curTurnTime = _loopTurnTime;
}

void TutorialTwoLaneRoadDialog::HidePath(const std::vector<engine::Ref<engine::Image>>& path) {
  for (const engine::Ref<engine::Image>& dot : path) {
    if (!dot) continue;
    engine::Scheduler::KillByTarget(dot.Get());
    engine::Color c = dot->color();
    c.a = 0.0f;
    dot->SetColor(c);
  }
}

void TutorialTwoLaneRoadDialog::PlayPath(const std::vector<engine::Ref<engine::Image>>& path) {
  for (size_t i = 0; i < path.size(); ++i) {
    engine::Image* dot = path[i].Get();
    if (dot == nullptr) continue;
    const float delay = kDotDelay + kDotStep * static_cast<float>(i);
    Vexlo::UiTween::Fade(dot, 1.0f, kDotFade).SetDelay(delay).SetEase(engine::EaseType::OutQuart).SetTarget(dot);
    if (i + 1 != path.size()) continue;
    dot->transform()->SetLocalScale(engine::Vector3::one() * kLastFrom);
    engine::Tweens::Scale(dot->transform(), kLastTo, kLastGrow).SetDelay(delay).SetEase(engine::EaseType::OutBack).SetTarget(dot);
  }
}

}  // namespace Quazzle
