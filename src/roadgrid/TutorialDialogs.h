#pragma once
// The once-only explanation dialogs of road-grid features: two-lane roads (with a looping right
// and wrong path), pedestrians, traffic lights and the bulldozer. Each shows over a faded HUD with
// one close button, which becomes usable when the show animation ends.
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/UiWidgets.h"
#include "ui/UIDialogBase.h"

namespace Quazzle {

/// The pedestrian, traffic-light and bulldozer dialogs' shared behaviour.
class FeatureTutorialDialog : public Vexlo::UIDialogBase {
 public:
  /// The show: fade to 0.96 over 0.25 s with the close button popping in over 0.75 s.
  static constexpr float kShownAlpha = 0.96f, kFadeSeconds = 0.25f, kPopSeconds = 0.75f;
  engine::Ref<engine::Button> _btnClose;

  /// Binds the close button and looks up the dialog's canvas group.
  void Start() override;
  /// The show sequence, the HUD faded out and the background dimmed, then the base's show.
  void Show() override;
  /// The background undimmed, then Hide at once.
  void OnClickClose();

 protected:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

class PedestrianTutorialDialog : public FeatureTutorialDialog {};
class TrafficLightTutorialDialog : public FeatureTutorialDialog {};
class BulldozerTutorialDialog : public FeatureTutorialDialog {};

class TutorialTwoLaneRoadDialog : public Vexlo::UIDialogBase {
 public:
  /// Dots of a path: each fades in over 0.3 s, 0.14 s + 0.07 s per dot in; the last also grows
  /// from 0.9 to 1.3 over 0.5 s.
  static constexpr float kDotFade = 0.3f, kDotDelay = 0.14f, kDotStep = 0.07f, kLastFrom = 0.9f, kLastTo = 1.3f,
                         kLastGrow = 0.5f;
  engine::Ref<engine::Button> _btnClose;
  engine::Ref<engine::GameObject> panelContent;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  /// The dots of the right and the wrong path, in drawing order.
  std::vector<engine::Ref<engine::Image>> _truePathSteps, _wrongPathSteps;
  /// Seconds per half of the loop, and left of the current half.
  float _loopTurnTime = 2.0f, _curTurnTime = 2.0f;
  bool _isShowTruePath = false;
  bool _canLoopAnimLineTutorial = false;

  /// Binds the close button; the loop may run once the show has ended.
  void Start() override;
  /// Alternates the two paths every half loop while allowed.
  void Update() override;
  /// The show sequence with both paths hidden, the wrong one coming first, then the base's show.
  void Show() override;
  /// The loop stops and the background undims, then the base's hide.
  void Hide() override;
  /// Hide at once.
  void OnClickClose() { Hide(); }

 private:
  static void HidePath(const std::vector<engine::Ref<engine::Image>>& path);
  static void PlayPath(const std::vector<engine::Ref<engine::Image>>& path);
};

/// Registers the four dialogs' templates, each under its type's name.
void RegisterTutorialDialogTemplates();

}  // namespace Quazzle
