/*
 * Turns a haptic pattern into a named AudioRecord stamped with unscaled time and hands it to
 * AudioLog; while the shared switch is off, Play records nothing.
 */
#include "engine/Haptics.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {
namespace {
bool& Enabled() {
  static bool on = true;
  // The static initialiser registers the reset hook once, on first use of the switch; until then
  // the flag still has its initial true, so a reset has nothing to undo.
  static const bool hooked = [] {
    Engine::AddHook(Engine::Hook::Reset, [] { on = true; });
    return true;
  }();
  (void)hooked;
  return on;
}
}  // namespace

const char* Haptics::Name(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection: return "Selection";
    case HapticPattern::Success: return "Success";
    case HapticPattern::Warning: return "Warning";
    case HapticPattern::Failure: return "Failure";
    case HapticPattern::LightImpact: return "LightImpact";
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::HeavyImpact: return "HeavyImpact";
    case HapticPattern::RigidImpact: return "RigidImpact";
    case HapticPattern::SoftImpact: return "SoftImpact";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

void Haptics::Play(HapticPattern pattern) {
  if (!Enabled()) return;
  AudioRecord r;
  r.time = Time::unscaledTime;
  r.kind = AudioRecord::Kind::Haptic;
  r.clip = Name(pattern);
  AudioLog::Record(std::move(r));
}

bool Haptics::enabled() { return Enabled(); }
void Haptics::SetEnabled(bool on) { Enabled() = on; }

}  // namespace engine
