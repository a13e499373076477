#include "ui/DialogMainMenu.h"

#include "ui/UiTweens.h"

namespace Vexlo {

engine::Sequence DialogMainMenu::DOFadeShowDialog(float duration) {
  Setup();
  engine::Sequence seq = engine::Sequence::Create();
  if (canvasGroup) seq.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, duration));
  seq.SetTarget(this);
  return seq;
}

engine::Sequence DialogMainMenu::DOFadeHideDialog(bool isIncludeBottom, float duration) {
  // The bottom bar that isIncludeBottom concerns comes with the home screen's layout.
  (void)isIncludeBottom;
  engine::Sequence seq = engine::Sequence::Create();
  if (canvasGroup) seq.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, duration));
  seq.SetTarget(this);
  return seq;
}

}  // namespace Vexlo
