#pragma once
// "dump ui": one line per UI object, "ui <path> active=0|1 alpha=<a> interactable=0|1
// [text="..."] [sprite=<name>]", for every root canvas of every loaded scene in hierarchy order,
// depth first. alpha is the effective alpha through canvas groups with 2 decimals; interactable
// is the canvas groups' verdict, and the widget's own flag for a selectable; text is quoted with
// '"', '\' and control characters escaped. An inactive object, or a disabled canvas, ends its
// branch: its own line is printed, its children are not. Other modules (the dialog framework)
// append their lines after the widgets.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UiDump {
 public:
  using ExtraLines = std::function<std::vector<std::string>()>;
  /// Every line of the dump, the extra lines last in the order they were added.
  static std::vector<std::string> Lines();
  /// Adds a source of further lines (kept for the whole process); returns a token.
  static int AddExtraLines(ExtraLines fn);
  static void RemoveExtraLines(int token);
  /// `text` quoted: '"' and '\' escaped, newline as \n, carriage return as \r, tab as \t.
  static std::string Quote(const std::string& text);
};

}  // namespace engine
