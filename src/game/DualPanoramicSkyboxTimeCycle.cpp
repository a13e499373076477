/*
 * Runs a day clock that cross-fades two sky sprite layers and recolours a main and a secondary
 * light. Create builds the objects and copies the settings in, and Start turns the configured
 * duration into clock speeds. Update then advances two clocks: whole hours, which trigger
 * transitions through SetHours, and a continuous hour, which drives the sky angle. Transitions run
 * over many frames as routines and tweens beside the clock. Challenge mode stops the clock while
 * the cycle is enabled, and a disabled cycle gets fixed light values.
 */
#include "game/DualPanoramicSkyboxTimeCycle.h"

#include <cmath>

#include "core/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace Vexlo {

namespace {
/// {"colorKeys": [[time, r, g, b], ...], "alphaKeys": [[time, alpha], ...]}.
engine::Gradient GradientFrom(const nlohmann::json& j) {
  std::vector<engine::GradientColorKey> colors;
  std::vector<engine::GradientAlphaKey> alphas;
  // The asset puts the time first and the engine's key puts it last, so the values are reordered
  // here. Keys of the wrong length are skipped without failing the load.
  for (const auto& k : j.value("colorKeys", nlohmann::json::array()))
    if (k.is_array() && k.size() == 4)
      colors.push_back({{k[1].get<float>(), k[2].get<float>(), k[3].get<float>(), 1.0f}, k[0].get<float>()});
  for (const auto& k : j.value("alphaKeys", nlohmann::json::array()))
    if (k.is_array() && k.size() == 2) alphas.push_back({k[1].get<float>(), k[0].get<float>()});
  engine::Gradient g;
  g.SetKeys(std::move(colors), std::move(alphas));
  return g;
}

engine::Sprite SpriteFrom(const nlohmann::json& j) {
  engine::Sprite s;
  s.name = j.value("name", s.name);
  // A sprite without its own texture entry uses its name as the texture, so the name has to be
  // read first.
  s.texture = j.value("texture", s.name);
  return s;
}

void ReadGradient(const nlohmann::json& j, const char* key, engine::Gradient& out) {
  // A missing or non-object entry leaves the target as it was, which lets an asset override only
  // some of the defaults.
  if (auto it = j.find(key); it != j.end() && it->is_object()) out = GradientFrom(*it);
}

void ReadSprite(const nlohmann::json& j, const char* key, engine::Sprite& out) {
  if (auto it = j.find(key); it != j.end() && it->is_object()) out = SpriteFrom(*it);
}
}  // namespace

void from_json(const nlohmann::json& j, SkySettings& s) {
  ReadSprite(j, "spriteNight", s.spriteNight);
  ReadSprite(j, "spriteDay", s.spriteDay);
  ReadSprite(j, "spriteSunset", s.spriteSunset);
  ReadGradient(j, "gradientNightToDay", s.gradientNightToDay);
  ReadGradient(j, "gradientDayToSunset", s.gradientDayToSunset);
  ReadGradient(j, "gradientSunsetToNight", s.gradientSunsetToNight);
  ReadGradient(j, "ambientGradientNightToDay", s.ambientGradientNightToDay);
  ReadGradient(j, "secondaryLightNightToDay", s.secondaryLightNightToDay);
  ReadGradient(j, "secondaryLightDayToNight", s.secondaryLightDayToNight);
  s.dayBeginHour = j.value("dayBeginHour", s.dayBeginHour);
  s.sunsetBeginHour = j.value("sunsetBeginHour", s.sunsetBeginHour);
  s.nightBeginHour = j.value("nightBeginHour", s.nightBeginHour);
  s.scrollerSpeeds = j.value("scrollerSpeeds", s.scrollerSpeeds);
}

SkySettings SkySettings::Load() {
  auto loaded = engine::Resources::Load<SkySettings>("GameAssets/DualPanoramicSkyboxTimeCycleSettings");
  if (!loaded) engine::Log::Warn("DualPanoramicSkyboxTimeCycleSettings unusable: using the defaults");
  return loaded.value_or(SkySettings{});
}

DualPanoramicSkyboxTimeCycle* DualPanoramicSkyboxTimeCycle::Create(const SkySettings& settings) {
  engine::GameObject* root = engine::GameObject::Create("Sky");
  engine::GameObject* sky = engine::GameObject::Create("SkyPanorama", root->transform());
  // The panorama hangs far beyond the board, facing the camera, wide enough to fill any view's horizon.
  sky->transform()->SetPosition({4, 30, 120});
  auto* cycle = sky->AddComponent<DualPanoramicSkyboxTimeCycle>();
  cycle->_spriteNight = settings.spriteNight;
  cycle->_spriteDay = settings.spriteDay;
  cycle->_spriteSunset = settings.spriteSunset;
  cycle->_gradientNightToDay = settings.gradientNightToDay;
  cycle->_gradientDayToSunset = settings.gradientDayToSunset;
  cycle->_gradientSunsetToNight = settings.gradientSunsetToNight;
  cycle->_ambientGradientNightToDay = settings.ambientGradientNightToDay;
  cycle->_secondaryLightNightToDay = settings.secondaryLightNightToDay;
  cycle->_secondaryLightDayToNight = settings.secondaryLightDayToNight;
  cycle->_dayBeginHour = settings.dayBeginHour;
  cycle->_sunsetBeginHour = settings.sunsetBeginHour;
  cycle->_nightBeginHour = settings.nightBeginHour;
  // Layer 0 starts opaque with the day sprite and layer 1 starts transparent with the night
  // sprite. Renderer and scroller are stored under the same index, and LerpSprite relies on that
  // pairing.
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* layer = engine::GameObject::Create("Layer" + std::to_string(i), sky->transform());
    auto* renderer = layer->AddComponent<engine::SpriteRenderer>();
    // Each layer gets a material object of its own, so a change to one layer's material does not
    // show on the other.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("SkyPanorama"));
    renderer->sprite = i == 0 ? settings.spriteDay : settings.spriteNight;
    renderer->color.a = i == 0 ? 1.0f : 0.0f;
    renderer->sprite.size = {400, 160};
    auto* scroller = layer->AddComponent<MaterialOffsetScroller>();
    scroller->_background = renderer;
    scroller->_speed = settings.scrollerSpeeds[static_cast<size_t>(i)];
    cycle->_listRenderers[static_cast<size_t>(i)] = renderer;
    cycle->_listMaterials[static_cast<size_t>(i)] = scroller;
  }
  cycle->_globalLight = engine::GameObject::Create("MainLight", root->transform())->AddComponent<engine::Light>();
  cycle->_secondaryLight =
      engine::GameObject::Create("SecondaryLight", root->transform())->AddComponent<engine::Light>();
  // The sun from high behind the left shoulder; the fill light low from the front right.
  cycle->_globalLight->transform()->SetEulerAngles({55, 30, 0});
  cycle->_secondaryLight->transform()->SetEulerAngles({25, 210, 0});
  return cycle;
}

void DualPanoramicSkyboxTimeCycle::Awake() {
  // The first live instance wins and a later one destroys itself before it touches the shared
  // pointer.
  if (instance_.Get() != nullptr && instance_.Get() != this) {
    engine::Destroy(this);
    return;
  }
  instance_ = this;
  _isEnabled = GameConfig::TimeCycleEnabled();
}

void DualPanoramicSkyboxTimeCycle::OnEnable() {
  if (!GameConfig::TimeCycleEnabled()) SetDefault();
}

void DualPanoramicSkyboxTimeCycle::Start() {
  cachedConfig = GameConfig::GetTimeCycleConfig();
  if (!GameConfig::TimeCycleEnabled()) {
    // This comes before SetDefault because Apply turns the main light only when its set carries a
    // rotation; otherwise this angle stays.
    if (engine::Light* light = _globalLight.Get()) light->transform()->SetEulerAngles({65.0f, -138.3f, 0.0f});
    engine::RenderSettings::SetAmbientSkyColor(engine::Color::white());
    SetDefault();
    return;
  }
  // One clock hour lasts Duration real seconds, so Duration must be above zero. With a Duration of
  // 30, _speed is 2 clock minutes per second and _rotateSpeed is 1/30 hour per second, the same
  // pace in the other clock's unit.
  _speed = 60.0f / cachedConfig.Duration;
  _rotateSpeed = _speed / 60.0f;
  _lerpDuration = cachedConfig.Transition;
  engine::RenderSettings::SetAmbientSkyColor(_ambientGradientNightToDay.Evaluate(1.0f));
  engine::Log::Info("[TimeCycle] enabled, duration " + std::to_string(cachedConfig.Duration) + " s, transition " +
                    std::to_string(cachedConfig.Transition) + " s, speed " + std::to_string(_speed) +
                    " min/s, rotate speed " + std::to_string(_rotateSpeed) + " h/s");
  SetConfigDefault();
}

void DualPanoramicSkyboxTimeCycle::Update() {
  // While a challenge runs, the early return freezes both clocks. _resetted, set by TimeReset,
  // limits the reset to one frame; SetDefault follows it so that the default lights are written
  // last in that frame.
  if (_isEnabled && IsInChallengeMode) {
    if (!_resetted) {
      TimeReset();
      SetDefault();
    }
    return;
  }
  // The wrap is tested at the start of a frame, so hours can equal totalHours until the next
  // update, and OnHoursChange sees that value before it sees 0.
  if (hours >= totalHours) SetHours(0);
  minutes += engine::Time::deltaTime * _speed;
  if (minutes >= 60.0f) {
    SetHours(hours + 1);
    minutes = 0.0f;
  }
  rotateHour += engine::Time::deltaTime * _rotateSpeed;
  if (rotateHour > static_cast<float>(totalHours)) rotateHour = 0.0f;
  if (GameConfig::TimeCycleEnabled()) UpdateLightingRotation();
}

void DualPanoramicSkyboxTimeCycle::SetHours(int value) {
  // The handler runs on every assignment, even of an equal value, so setting a begin hour again
  // restarts its transition.
  hours = value;
  OnHoursChange(value);
}

void DualPanoramicSkyboxTimeCycle::OnHoursChange(int value) {
  const bool on = GameConfig::TimeCycleEnabled();
  // Begin hours are matched exactly, which works because the clock moves one hour at a time. If
  // two begin hours are equal, the earlier branch wins. The sunset step leaves the secondary light
  // alone.
  if (on && value == _dayBeginHour) {
    StartRoutine(LerpLight(_gradientNightToDay, _lerpDuration));
    StartRoutine(LerpSecondaryLight(_secondaryLightNightToDay, _lerpDuration));
    LerpSprite(_spriteNight, _spriteDay, _lerpDuration);
  } else if (on && value == _sunsetBeginHour) {
    StartRoutine(LerpLight(_gradientDayToSunset, _lerpDuration));
    LerpSprite(_spriteDay, _spriteSunset, _lerpDuration);
  } else if (on && value == _nightBeginHour) {
    StartRoutine(LerpLight(_gradientSunsetToNight, _lerpDuration));
    StartRoutine(LerpSecondaryLight(_secondaryLightDayToNight, _lerpDuration));
    LerpSprite(_spriteSunset, _spriteNight, _lerpDuration);
  } else if (!on && value == _dayBeginHour) {
    LerpSprite(_spriteDay, _spriteDay, _lerpDuration);
  }
}

void DualPanoramicSkyboxTimeCycle::Fade(engine::SpriteRenderer* layer, float from, float to,
                                        std::function<void()> done) {
  // The tween can outlive the renderer, so its callbacks hold a Ref and test it before each use.
  // The starting alpha is written at once, before the tween's first step.
  engine::Ref<engine::SpriteRenderer> ref(layer);
  layer->color.a = from;
  engine::Tweens::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                            [ref](float a) {
                              if (ref) ref->color.a = a;
                            },
                            to, _lerpDuration)
      .SetTarget(layer)
      .OnComplete(std::move(done));
}

void DualPanoramicSkyboxTimeCycle::LerpSprite(const engine::Sprite& a, const engine::Sprite& b, float time) {
  (void)time;  // the fade always lasts _lerpDuration
  // A bad index or a missing layer ends the call before anything changes, so currentIndex still
  // names the same layer.
  if (currentIndex != 0 && currentIndex != 1) return;
  const size_t current = static_cast<size_t>(currentIndex), other = 1 - current;
  engine::SpriteRenderer* shown = _listRenderers[current].Get();
  engine::SpriteRenderer* next = _listRenderers[other].Get();
  if (shown == nullptr || next == nullptr) return;
  engine::Ref<MaterialOffsetScroller> shownScroller = _listMaterials[current];
  engine::Ref<MaterialOffsetScroller> nextScroller = _listMaterials[other];
  // The two layers take turns: the current one is given a and fades out while the other is given b
  // and fades in. With currentIndex 0, layer 0 goes from alpha 1 to 0, layer 1 from 0 to 1, and
  // the index becomes 1.
  shown->sprite = a;
  next->sprite = b;
  Fade(shown, 1.0f, 0.0f, [shownScroller] {
    if (shownScroller) shownScroller->ResetMaterial();
  });
  Fade(next, 0.0f, 1.0f, [nextScroller] {
    if (nextScroller) nextScroller->SetTexture();
  });
  // The index flips as soon as the fades start, not when they end, so a call made during a fade
  // treats the incoming layer as the current one.
  currentIndex = static_cast<int>(other);
}

engine::Routine DualPanoramicSkyboxTimeCycle::LerpLight(const engine::Gradient& lightGradient, float time) {
  // The ambient colour follows the ambient gradient only for a transition as long as the day hour.
  const engine::Gradient& ambient =
      std::fabs(time - static_cast<float>(_dayBeginHour)) < 1e-6f ? _ambientGradientNightToDay : lightGradient;
  // The gradient is held by reference across frames, so it must outlive the routine; the callers
  // here pass members. A time of zero or less skips the loop, which also avoids the division. With
  // a time of 2 s and frames of 0.5 s, the gradient is sampled at 0, 0.25, 0.5 and 0.75.
  for (float i = 0.0f; i < time; i += engine::Time::deltaTime) {
    if (engine::Light* light = _globalLight.Get()) light->color = lightGradient.Evaluate(i / time);
    engine::RenderSettings::SetAmbientSkyColor(ambient.Evaluate(i / time));
    if (_showUpdatedFloats && i == 0.0f) engine::Log::Info("[TimeCycle] main light transition at hour " +
                                                           std::to_string(hours));
    co_await engine::NextFrame();
  }
}

engine::Routine DualPanoramicSkyboxTimeCycle::LerpSecondaryLight(const engine::Gradient& secondaryLightGradient,
                                                                 float time) {
  // The same frame-by-frame sampling as LerpLight, but without touching the ambient colour. The
  // light is looked up again on each pass because it may disappear between frames.
  for (float i = 0.0f; i < time; i += engine::Time::deltaTime) {
    if (engine::Light* light = _secondaryLight.Get()) light->color = secondaryLightGradient.Evaluate(i / time);
    co_await engine::NextFrame();
  }
}

float DualPanoramicSkyboxTimeCycle::SkyAngle(float r, int dayBegin, int sunsetBegin, int nightBegin, int total,
                                             float previous) {
  const float d = static_cast<float>(dayBegin), s = static_cast<float>(sunsetBegin);
  const float n = static_cast<float>(nightBegin), t = static_cast<float>(total);
  auto part = [](float v, float from, float to) { return engine::Mathf::Clamp01((v - from) / (to - from)); };
  // Each stretch of the day maps linearly to its own range of degrees, and hours before dayBegin
  // clamp to 10. With begin hours 6, 18 and 20 and a total of 24, hour 12 gives 72.5, hour 19
  // gives 157.5 and hour 22 gives 275. The end value of 370 is the same direction as 10, so the
  // wrap to hour 0 does not jump. dayBegin must lie below sunsetBegin, or the first division has
  // no usable span.
  if (r <= s) return 10.0f + 125.0f * part(r, d, s);
  if (r <= n) return 135.0f + 45.0f * part(r, s, n);
  if (r <= t) return 180.0f + 190.0f * part(r, n, t);
  return previous;
}

void DualPanoramicSkyboxTimeCycle::UpdateLightingRotation() {
  // The current angle is passed in as the fallback, so an hour beyond the total holds the sky
  // still.
  rotation = SkyAngle(rotateHour, _dayBeginHour, _sunsetBeginHour, _nightBeginHour, totalHours, rotation);
  const engine::Vector3 euler = transform()->eulerAngles();
  transform()->SetEulerAngles({rotation, euler.y, euler.z});
}

void DualPanoramicSkyboxTimeCycle::TimeReset() {
  minutes = 0.0f;
  // Going through SetHours also fires the transition of any phase that begins at hour 0.
  SetHours(0);
  rotateHour = 0.0f;
  // A challenge gets only a fixed angle here. Outside one, the night-to-day transition is started
  // directly, without waiting for the clock to reach the day hour.
  if (IsInChallengeMode) {
    transform()->SetEulerAngles({65.0f, -138.3f, -25.0f});
  } else {
    transform()->SetEulerAngles({140.0f, -220.0f, -90.0f});
    StartRoutine(LerpLight(_gradientNightToDay, _lerpDuration));
    StartRoutine(LerpSecondaryLight(_secondaryLightNightToDay, _lerpDuration));
    LerpSprite(_spriteNight, _spriteDay, _lerpDuration);
  }
  _resetted = true;
}

void DualPanoramicSkyboxTimeCycle::Apply(const SkyLightSet& set) {
  if (engine::Light* main = _globalLight.Get()) {
    // The main light's rotation is optional and a set without one keeps the present direction,
    // whereas the secondary light's rotation, colour and intensity are all overwritten.
    if (set.mainRotation) main->transform()->SetEulerAngles(*set.mainRotation);
    main->color = set.mainColor;
  }
  if (engine::Light* secondary = _secondaryLight.Get()) {
    secondary->transform()->SetEulerAngles(set.secondaryRotation);
    secondary->color = set.secondaryColor;
    secondary->intensity = set.secondaryIntensity;
  }
}

void DualPanoramicSkyboxTimeCycle::SetDefault() { Apply(kSkyDefaultLights); }
void DualPanoramicSkyboxTimeCycle::SetConfigDefault() { Apply(kSkyCycleStartLights); }

void DualPanoramicSkyboxTimeCycle::ResetForNextPlay() {
  // Both flags are cleared together: the first lets Update advance the clock again, and the second
  // lets the next challenge perform its own reset.
  IsInChallengeMode = false;
  _resetted = false;
}

}  // namespace Vexlo
