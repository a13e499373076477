/*
 * Drives the HUD panel's banners by turning a level and step into one state id. ShowTutorial and
 * HideTutorial both build it the same way, so a banner hides only when given the pair that showed
 * it. The queue highlight goes through the running manager to its station, and a call on a missing
 * object is passed over.
 */
#include "busout/TutorialContentBusOut.h"

#include "busout/BusPassengerController.h"
#include "busout/BusStationController.h"
#include "busout/GameBusOutManager.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

std::string TutorialContentBusOut::StateId(int level, int step) {
  return "Level" + std::to_string(level) + "Step" + std::to_string(step);
}

void TutorialContentBusOut::ShowTutorial(int level, int step) {
  if (!_tutorialMultiState) return;
  const std::string id = StateId(level, step);
  _tutorialMultiState->ShowStateForID(id);
  // Written at each show, so a language picked since the HUD was built is the one read.
  UIComponentState* state = _tutorialMultiState->GetUI(id);
  // A state without a text child still shows, only without new text. Step 2 of level 1 reads the
  // term TXT_Level1Step2.
  if (engine::Text* text = state ? state->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr)
    text->SetText(engine::Localization::Get(TermKey(level, step)));
}

void TutorialContentBusOut::HideTutorial(int level, int step) {
  if (_tutorialMultiState) _tutorialMultiState->HideStateForID(StateId(level, step));
}

void TutorialContentBusOut::HighlightPassengerQueue(int32_t n) {
  const GameBusOutManager* manager = GameBusOutManager::Ins();
  const BusStationController* station = manager != nullptr ? manager->BusStation() : nullptr;
  if (BusPassengerController* queue = station != nullptr ? station->_passengerController.Get() : nullptr)
    queue->HighlightPassengerFor_Tutorial_Level1(n);
}

void TutorialContentBusOut::SetMarkerVisibility(bool visible) {
  if (_markerTutorialBusOut) _markerTutorialBusOut->gameObject()->SetActive(visible);
}

}  // namespace Vexlo
