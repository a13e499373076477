/*
 * Stands in for a support SDK by remembering whether it was installed and which screens were asked
 * for, with a log line for each. Install must succeed before Show records anything.
 */
#include "services/CustomerSupport.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace services {
namespace {
struct SupportState {
  bool installed = false;
  std::vector<SupportScreen> shown;
};

SupportState& S() {
  static SupportState state;
  // On Reset the install flag and the screen list both go back to empty, so Install has to be
  // called again.
  static bool hooked = (engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { state = {}; }), true);
  (void)hooked;
  return state;
}
}  // namespace

bool CustomerSupport::Install(const std::string& platformId, const std::string& domain, const Options&) {
  // A second Install returns false and leaves the first in force.
  if (S().installed || platformId.empty() || domain.empty()) return false;
  S().installed = true;
  engine::Log::Info("Customer support installed");
  return true;
}

bool CustomerSupport::IsInstalled() { return S().installed; }

bool CustomerSupport::Show(SupportScreen screen, const Options&) {
  if (!S().installed) {
    engine::Log::Warn("Customer support screen asked for before the SDK was installed");
    return false;
  }
  // Screens are added in call order, repeats included.
  S().shown.push_back(screen);
  engine::Log::Info(screen == SupportScreen::Faq ? "Customer support: FAQ screen" : "Customer support: conversation screen");
  return true;
}

const std::vector<SupportScreen>& CustomerSupport::Shown() { return S().shown; }

}  // namespace services
