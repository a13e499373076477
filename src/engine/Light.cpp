/*
 * The getters and setters share one function-local static, so scene-wide values exist from the
 * first access on.
 */
#include "engine/Light.h"

#include "engine/Engine.h"

namespace engine {
namespace {
struct RenderState {
  Color ambientSky = Color::white();
  float shadowDistance = 50.0f;
  bool hdr = true;
};

RenderState& R() {
  static RenderState state;
  // This static's initializer runs once, so repeated R() calls add a single hook; the hook
  // restores every field by assigning a fresh RenderState.
  static const bool hooked = [] {
    Engine::AddHook(Engine::Hook::Reset, [] { state = RenderState{}; });
    return true;
  }();
  (void)hooked;
  return state;
}
}  // namespace

Color RenderSettings::ambientSkyColor() { return R().ambientSky; }
void RenderSettings::SetAmbientSkyColor(Color c) { R().ambientSky = c; }
float RenderSettings::shadowDistance() { return R().shadowDistance; }
void RenderSettings::SetShadowDistance(float d) { R().shadowDistance = d; }
bool RenderSettings::hdr() { return R().hdr; }
void RenderSettings::SetHdr(bool on) { R().hdr = on; }

}  // namespace engine
