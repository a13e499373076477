#pragma once
// The bus-out tutorial panel of the HUD: one banner state per level and step of the scripted
// first level, and the panel's marker.
#include <string>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "ui/UIComponentMultiState.h"

namespace Vexlo {

class TutorialContentBusOut : public engine::Component {
 public:
  engine::Ref<UIComponentMultiState> _tutorialMultiState;
  engine::Ref<engine::RectTransform> _markerTutorialBusOut;

  engine::RectTransform* markerTutorialBusOut() const { return _markerTutorialBusOut.Get(); }
  /// The state id of a level (shown, from 1) and step: "Level" + level + "Step" + step.
  static std::string StateId(int level, int step);
  /// The localisation term of a state's banner text: "TXT_" + its state id.
  static std::string TermKey(int level, int step) { return "TXT_" + StateId(level, step); }
  /// Shows the state of that level and step, its text in the current language.
  void ShowTutorial(int level, int step);
  /// Hides the state of that level and step.
  void HideTutorial(int level, int step);
  /// The first n waiting passengers of the station's queue on the tutorial's highlight layer.
  void HighlightPassengerQueue(int32_t n);
  /// Shows or hides the marker.
  void SetMarkerVisibility(bool visible);
};

}  // namespace Vexlo
