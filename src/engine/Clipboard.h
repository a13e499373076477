#pragma once
// The system clipboard. Headless (and in this build) an in-process stand-in, emptied by Engine::Reset.
#include <string>

namespace engine {

class Clipboard {
 public:
  static std::string GetText();
  static void SetText(std::string text);
};

}  // namespace engine
