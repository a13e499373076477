/*
 * Builds the four explanation dialogs from code and runs their show, close and path animations.
 * Registration stores a builder under each type's name; a builder makes an inactive root, adds the
 * panel, close button and dialog component, then activates it. Start binds the button, and Show
 * resets the alpha and the button before it builds seqShow and calls the base's Show last. The
 * two-lane dialog also swaps two dot paths in Update, but only between the show listener that sets
 * _canLoopAnimLineTutorial and the Hide that clears it.
 */
#include "roadgrid/TutorialDialogs.h"

#include "core/TypeName.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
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
  // The fade and the pops run side by side, so the longest sets when the button wakes: with a 0.25
  // s fade and 0.75 s pops that is 0.75 s in. A null group or node is skipped, so callers need not
  // filter them out.
  engine::Sequence seq = engine::Sequence::Create();
  if (group != nullptr) seq.Append(Vexlo::UiTween::Fade(group, alpha, fade));
  for (engine::Transform* node : pops)
    if (node != nullptr) seq.Join(engine::Tweens::Scale(node, 1.0f, pop).SetEase(engine::EaseType::OutBack));
  // The callback holds a Ref and tests it, because the button may be gone by the time the sequence
  // ends.
  engine::Ref<engine::Button> button(close);
  seq.AppendCallback([button] {
    if (button) button->SetInteractable(true);
  });
  return seq;
}

/// The dots of a path: five, one above the other between the two roads of the picture.
constexpr int kPathDots = 5;
constexpr float kDotGap = 90.0f, kDotSize = 36.0f;

/// The shared layout: a panel with the feature's picture and text, and the close button below it.
engine::GameObject* BuildPanel(engine::GameObject* root, const char* picture, const char* term) {
  engine::GameObject* panel = engine::CreateUi("panelContent", root->transform());
  engine::RectOf(panel)->SetSizeDelta({900, 1100});
  panel->AddComponent<engine::Image>()->SetSprite("TutorialPanel");
  engine::GameObject* image = engine::CreateUi("Picture", panel->transform());
  // With centred pivots the picture, 620 high around 120, reaches from -190 to 430, and the text,
  // 220 high around -340, starts at -230. That leaves 40 units between them, so a change to one
  // size or offset needs a look at the other.
  engine::RectOf(image)->SetSizeDelta({780, 620});
  engine::RectOf(image)->SetAnchoredPosition({0, 120});
  image->AddComponent<engine::Image>()->SetSprite(picture);
  engine::GameObject* label = engine::CreateUi("Text", panel->transform());
  engine::RectOf(label)->SetSizeDelta({820, 220});
  engine::RectOf(label)->SetAnchoredPosition({0, -340});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(52);
  text->SetRaycastTarget(false);
  // The term is looked up once, while the dialog is being built.
  text->SetText(engine::Localization::Get(term));
  return panel;
}

engine::Button* BuildClose(engine::GameObject* root) {
  engine::GameObject* close = engine::CreateUi("BtnClose", root->transform());
  engine::RectOf(close)->SetSizeDelta({420, 140});
  // The panel is 1100 high and ends at -550; a button 140 high around -680 starts at -610, which
  // is 60 below it.
  engine::RectOf(close)->SetAnchoredPosition({0, -680});
  close->AddComponent<engine::Image>()->SetSprite("ButtonGreen");
  engine::GameObject* label = engine::CreateUi("Text", close->transform());
  engine::RectOf(label)->SetSizeDelta({400, 120});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(56);
  // The words take no raycasts, so a tap on them goes to the button's image behind.
  text->SetRaycastTarget(false);
  text->SetText(engine::Localization::Get("TXT_OK"));
  return close->AddComponent<engine::Button>();
}

/// A dialog's root; fields are set while it is inactive, so its first frame finds them.
engine::GameObject* MakeRoot(std::string_view name, engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi(std::string(name), parent);
  root->SetActive(false);
  root->AddComponent<engine::CanvasGroup>();
  return root;
}

template <class T>
void RegisterFeature(const char* picture, const char* term) {
  // The lambda runs later and keeps picture and term as bare pointers, so callers must pass
  // strings that outlive the registration, such as literals.
  engine::RegisterTemplate(std::string(Vexlo::TypeName<T>::Short()), [picture, term](engine::Transform* parent) {
    engine::GameObject* root = MakeRoot(Vexlo::TypeName<T>::Short(), parent);
    BuildPanel(root, picture, term);
    root->AddComponent<T>()->_btnClose = BuildClose(root);
    root->SetActive(true);
    return root;
  });
}

/// A path of dots, drawn bottom to top from the car towards its road, the given side of the centre.
std::vector<engine::Ref<engine::Image>> BuildPath(engine::GameObject* panel, const char* name, float x, const char* sprite) {
  engine::GameObject* path = engine::CreateUi(name, panel->transform());
  std::vector<engine::Ref<engine::Image>> dots;
  for (int i = 0; i < kPathDots; ++i) {
    engine::GameObject* dot = engine::CreateUi("Dot" + std::to_string(i), path->transform());
    engine::RectOf(dot)->SetSizeDelta({kDotSize, kDotSize});
    // Heights run from -60 for dot 0 to 300 for dot 4. The order of the returned list matters:
    // PlayPath takes the delay from the index and treats the last entry as the path's end.
    engine::RectOf(dot)->SetAnchoredPosition({x, -60 + kDotGap * static_cast<float>(i)});
    auto* image = dot->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    dots.emplace_back(image);
  }
  return dots;
}

engine::GameObject* BuildTwoLaneDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeRoot(Vexlo::TypeName<TutorialTwoLaneRoadDialog>::Short(), parent);
  engine::GameObject* panel = BuildPanel(root, "TutorialTwoLaneRoad", "TXT_TUTORIAL_TWO_LANE");
  auto* dialog = root->AddComponent<TutorialTwoLaneRoadDialog>();
  dialog->panelContent = panel;
  // The canvas group is filled in here because this dialog's Start, unlike that of
  // FeatureTutorialDialog, does not look it up.
  dialog->_canvasGroup = root->GetComponent<engine::CanvasGroup>();
  // The right path keeps to the car's own lane; the wrong one crosses into the oncoming lane.
  dialog->_truePathSteps = BuildPath(panel, "TruePath", 90.0f, "TutorialPathDotTrue");
  dialog->_wrongPathSteps = BuildPath(panel, "WrongPath", -90.0f, "TutorialPathDotWrong");
  dialog->_btnClose = BuildClose(root);
  root->SetActive(true);
  return root;
}

}  // namespace

void RegisterTutorialDialogTemplates() {
  engine::RegisterTemplate(std::string(Vexlo::TypeName<TutorialTwoLaneRoadDialog>::Short()), BuildTwoLaneDialog);
  // These three differ only in picture and text, so they share one builder; the two-lane dialog
  // needs its own for the dot paths.
  RegisterFeature<PedestrianTutorialDialog>("TutorialPedestrian", "TXT_TUTORIAL_PEDESTRIAN");
  RegisterFeature<TrafficLightTutorialDialog>("TutorialTrafficLight", "TXT_TUTORIAL_TRAFFIC_LIGHT");
  RegisterFeature<BulldozerTutorialDialog>("TutorialBulldozer", "TXT_TUTORIAL_BULLDOZER");
}

void FeatureTutorialDialog::Start() {
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  // The listener tests a Ref to the dialog, so a click that comes after the dialog is gone does
  // nothing.
  engine::Ref<FeatureTutorialDialog> self(this);
  if (_btnClose) _btnClose->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
}

void FeatureTutorialDialog::Show() {
  // A second call while shown would turn the alpha back to 0 and start another sequence over the
  // first.
  if (IsShowed()) return;
  if (_btnClose) _btnClose->SetInteractable(false);
  // Looked up here as well as in Start, so that a Show that comes before Start still has a group
  // to fade.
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
    // Until this is set Update returns at once, so the paths stay hidden during the show
    // animation.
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
  // A full turn time is the mark Update reads as the start of a half, so the first Update after
  // the show plays a path without waiting.
  _curTurnTime = _loopTurnTime;
  DimBackground(true);
  UIDialogBase::Show();
}

// The flag and the dimming are undone here, not in the click handler, so closing by code has the
// same effect as the button.
void TutorialTwoLaneRoadDialog::Hide() {
  _canLoopAnimLineTutorial = false;
  DimBackground(false);
  UIDialogBase::Hide();
}

void TutorialTwoLaneRoadDialog::Update() {
  if (!_canLoopAnimLineTutorial) return;
  // Exact comparison of floats works here because a half is started by copying _loopTurnTime, not
  // by calculation. With _isShowTruePath false, the first pass hides the right path, plays the
  // wrong one and flips the flag, so the next half does the reverse.
  if (_curTurnTime == _loopTurnTime) {
    HidePath(_isShowTruePath ? _wrongPathSteps : _truePathSteps);
    PlayPath(_isShowTruePath ? _truePathSteps : _wrongPathSteps);
    _isShowTruePath = !_isShowTruePath;
  }
  _curTurnTime -= engine::Time::deltaTime;
  // Time left over below zero is dropped. At 0.5 s per frame, 2.0 goes through 1.5, 1.0 and 0.5 to
  // 0 and is set back to 2.0, and the following Update swaps the paths.
  if (_curTurnTime <= 0.0f) _curTurnTime = _loopTurnTime;
}

void TutorialTwoLaneRoadDialog::HidePath(const std::vector<engine::Ref<engine::Image>>& path) {
  for (const engine::Ref<engine::Image>& dot : path) {
    if (!dot) continue;
    // Running tweens must end before the alpha is cleared, or a fade still under way would bring
    // the dot back. This relies on PlayPath setting the dot as the target of both its tweens, the
    // scale included.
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
    // Dot 0 starts at 0.14 s and dot 4 at 0.42 s, so the last fade ends at 0.72 s and the last
    // growth at 0.92 s, well inside a 2 s half.
    const float delay = kDotDelay + kDotStep * static_cast<float>(i);
    Vexlo::UiTween::Fade(dot, 1.0f, kDotFade).SetDelay(delay).SetEase(engine::EaseType::OutQuart).SetTarget(dot);
    if (i + 1 != path.size()) continue;
    // The previous run left this dot at kLastTo and HidePath does not touch the scale, so it is
    // put back before it grows again.
    dot->transform()->SetLocalScale(engine::Vector3::one() * kLastFrom);
    engine::Tweens::Scale(dot->transform(), kLastTo, kLastGrow).SetDelay(delay).SetEase(engine::EaseType::OutBack).SetTarget(dot);
  }
}

}  // namespace Quazzle
