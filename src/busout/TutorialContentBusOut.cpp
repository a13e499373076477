#include "busout/TutorialContentBusOut.h"

#include "engine/GameObject.h"

namespace Vexlo {

std::string TutorialContentBusOut::StateId(int level, int step) {
  return "Level" + std::to_string(level) + "Step" + std::to_string(step);
}

void TutorialContentBusOut::ShowTutorial(int level, int step) {
  if (_tutorialMultiState) _tutorialMultiState->ShowStateForID(StateId(level, step));
}

void TutorialContentBusOut::HideTutorial(int level, int step) {
  if (_tutorialMultiState) _tutorialMultiState->HideStateForID(StateId(level, step));
}

void TutorialContentBusOut::SetMarkerVisibility(bool visible) {
  if (_markerTutorialBusOut) _markerTutorialBusOut->gameObject()->SetActive(visible);
}

}  // namespace Vexlo
