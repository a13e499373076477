#include "live/TutorialDialogChallenge.h"

#include "engine/Tween.h"

namespace Vexlo {
namespace {

void FadePanel(engine::CanvasGroup* panel, float to) {
  if (panel == nullptr) return;
  engine::Ref<engine::CanvasGroup> p(panel);
  engine::Tweens::To<float>([p] { return p ? p->alpha() : 0.0f; }, [p](float a) { if (p) p->SetAlpha(a); }, to, 1.0f)
      .SetTarget(panel);
}

}  // namespace

void TutorialDialogChallenge::FadeIn() { FadePanel(_panel.Get(), 1.0f); }
void TutorialDialogChallenge::FadeOut() { FadePanel(_panel.Get(), 0.0f); }

}  // namespace Vexlo
