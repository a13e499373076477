#pragma once
// The desktop window's way into the developer console: the backquote key opens a one-line text
// field on top of everything; typed text goes into it, Return runs the line and shows its answer,
// Escape or the backquote key closes it. Both the line and the answer reach the transcript as a
// script's console line does. Developer builds only; installed only where a window is open.
#ifdef VEXLO_DEV_TOOLS
#include <string>

#include "engine/Component.h"
#include "engine/InputField.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class ConsoleWindow : public engine::Component {
 public:
  /// Sorting order of its canvas: above every dialog.
  static constexpr int kSortingOrder = 30000;
  /// Creates the persistent object "DeveloperConsole" with the closed field; safe to call again.
  static ConsoleWindow* Install();

  engine::Ref<engine::InputField> field;
  engine::Ref<engine::Text> answer;

  bool IsOpen() const;
  /// Opens (focused, emptied) or closes the field.
  void SetOpen(bool open);
  /// Runs the field's line: echoed and answered in the transcript, the answer shown under the field.
  void Submit();
  /// Follows the keys and the typed text of the frame.
  void Update() override;
};

}  // namespace Vexlo
#endif
