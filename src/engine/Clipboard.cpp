/*
 * Keeps the clipboard as one string inside the process; the first SetText registers a reset hook
 * that empties it between engine runs.
 */
#include "engine/Clipboard.h"

#include "engine/Engine.h"

namespace engine {
namespace {
std::string& Buffer() {
  static std::string text;
  return text;
}
}  // namespace

std::string Clipboard::GetText() { return Buffer(); }

void Clipboard::SetText(std::string text) {
  static const bool hooked = [] {
    Engine::AddHook(Engine::Hook::Reset, [] { Buffer().clear(); });
    return true;
  }();
  (void)hooked;
  Buffer() = std::move(text);
}

}  // namespace engine
