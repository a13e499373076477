#pragma once
// The gameplay HUD's overlay of the challenge tutorial: a mask, a panel and a hand at the HUD's
// challenge button. While it runs, the HUD's other buttons and the swipes on the board are held.
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace Vexlo {

class TutorialDialogChallenge : public engine::Component {
 public:
  /// True while its tutorial runs; swipes on the board are ignored meanwhile.
  bool IsInTutorial = false;
  engine::Ref<engine::CanvasGroup> _challengeTutorialPanel, _challengeTutorialMask;
  engine::Ref<engine::GameObject> _challengeTutorialHand;

  /// Only while the challenge tutorial is unlocked: the HUD's buttons held, IsInTutorial set, and
  /// once the frame ends and no pop-up waits, the overlay fades in and the challenge button frees.
  /// Should the tutorial be over by then, the buttons and swipes come back and nothing shows.
  void ChallengeTutorial_Show();
  /// Mask and panel shown from transparent; "EnableBtnShowLevel" raised.
  void ChallengeTutorial_OnStart();
  /// The mask fades out, panel and hand hide, the HUD's buttons and swipes come back;
  /// "DisableBtnShowLevel" raised.
  void ChallengeTutorial_OnEnd();
  /// Everything hidden at once and IsInTutorial cleared, without an event.
  void Hide();
  /// The panel to alpha 1 over 1 s (at once when the tween is cut short).
  void FadeIn();
  /// The panel to alpha 0 over 1 s (at once when the tween is cut short).
  void FadeOut();
  /// The overlay under the HUD's canvas, every part hidden.
  static TutorialDialogChallenge* Build(engine::Transform* canvas);

 private:
  engine::Routine ShowRoutine();
  void Reveal();
  void ReleaseHud();
  engine::RoutineHandle _showRoutine;
  engine::Sequence _seqShow;
  engine::Tween _panelFade, _maskFade;
};

}  // namespace Vexlo
