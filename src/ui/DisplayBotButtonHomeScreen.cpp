/*
 * Shows or hides the hint and skip items of a row, switching the layout group on first so that it
 * can place whatever remains active.
 */
#include "ui/DisplayBotButtonHomeScreen.h"

namespace Vexlo {

void DisplayBotButtonHomeScreen::SetActiveSkipItem(bool active) {
  if (_horizontalLayoutGroup) _horizontalLayoutGroup->SetEnabled(true);
  if (_skipItem) _skipItem->SetActive(active);
  _isShowSkip = active;
}

void DisplayBotButtonHomeScreen::SetActiveHintItem(bool active) {
  if (_horizontalLayoutGroup) _horizontalLayoutGroup->SetEnabled(true);
  if (_hintItem) _hintItem->SetActive(active);
  _isShowHint = active;
}

}  // namespace Vexlo
