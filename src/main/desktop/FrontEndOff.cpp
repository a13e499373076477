// The front-end of a build without SDL2, SDL2_ttf, OpenGL or libpng: it never opens, and the
// game runs as it does without a display.
#include "main/desktop/FrontEnd.h"

namespace desktop {

struct FrontEnd::Impl {};

std::unique_ptr<FrontEnd> FrontEnd::Open(bool, std::string& reason) {
  reason = "not built";
  return nullptr;
}

// No FrontEnd is ever made in this build, so the members below are never reached.
FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FrontEnd::~FrontEnd() = default;
bool FrontEnd::PumpEvents() { return false; }
void FrontEnd::Present() {}
std::string FrontEnd::Screenshot(const std::string&) { return {}; }
int FrontEnd::width() const { return 0; }
int FrontEnd::height() const { return 0; }

}  // namespace desktop
