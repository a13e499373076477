#pragma once
// The main scene's day and night cycle: a 24-hour game clock that, at the day, sunset and night
// hours, moves the two lights along colour gradients and cross-fades the two panorama layers; a
// second clock turns the sky about its x axis. Timed by the rule record "TimeCycleData"; frozen
// with the plain lights while a challenge level is played.
#include <array>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Gradient.h"
#include "engine/Json.h"
#include "engine/Light.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "game/MaterialOffsetScroller.h"
#include "game/SkyLightSets.h"
#include "core/TimeCycleConfig.h"

namespace Vexlo {

/// The scene values of the sky: "GameAssets/DualPanoramicSkyboxTimeCycleSettings".
struct SkySettings {
  engine::Sprite spriteNight, spriteDay, spriteSunset;
  engine::Gradient gradientNightToDay, gradientDayToSunset, gradientSunsetToNight;
  engine::Gradient ambientGradientNightToDay;
  engine::Gradient secondaryLightNightToDay, secondaryLightDayToNight;
  int dayBeginHour = 6, sunsetBeginHour = 18, nightBeginHour = 20;
  /// Texture scroll speeds of layers 0 and 1.
  std::array<float, 2> scrollerSpeeds{0.0f, 0.0f};

  /// The asset, or the defaults (logged) when it is unusable.
  static SkySettings Load();
};
void from_json(const nlohmann::json& j, SkySettings& s);

class DualPanoramicSkyboxTimeCycle : public SingletonMono<DualPanoramicSkyboxTimeCycle> {
 public:
  engine::Sprite _spriteNight, _spriteDay, _spriteSunset;
  engine::Gradient _gradientNightToDay, _gradientDayToSunset, _gradientSunsetToNight;
  engine::Gradient _ambientGradientNightToDay;
  engine::Gradient _secondaryLightNightToDay, _secondaryLightDayToNight;
  /// Panorama layers 0 and 1 and their scrollers.
  std::array<engine::Ref<engine::SpriteRenderer>, 2> _listRenderers;
  std::array<engine::Ref<MaterialOffsetScroller>, 2> _listMaterials;
  engine::Ref<engine::Light> _globalLight, _secondaryLight;
  /// Game minutes per real second.
  float _speed = 0.0f;
  /// Game hours per real second of the rotation clock.
  float _rotateSpeed = 0.0f;
  /// Seconds of a transition.
  float _lerpDuration = 10.0f;
  /// Logs the start of each main-light transition.
  bool _showUpdatedFloats = false;
  float minutes = 0.0f;
  int hours = 8;
  float rotateHour = 0.0f;
  int totalHours = 24;
  int _dayBeginHour = 0, _sunsetBeginHour = 0, _nightBeginHour = 0;
  /// The layer that shows the current panorama (0 or 1).
  int currentIndex = 0;
  /// Set when a challenge level starts; the clocks then stand still.
  bool IsInChallengeMode = false;
  /// The challenge reset has been done.
  bool _resetted = false;
  TimeCycleConfig cachedConfig;
  /// The remote switch as read at creation.
  bool _isEnabled = false;
  /// The sky object's angle about its x axis, degrees.
  float rotation = 0.0f;

  /// The sky of the main scene, or nullptr.
  static DualPanoramicSkyboxTimeCycle* Instance() { return instance_.Get(); }
  /// Builds the sky object (two panorama layers with scrollers, two lights) from the settings.
  static DualPanoramicSkyboxTimeCycle* Create(const SkySettings& settings);

  /// A second sky destroys itself; the first becomes Instance and reads the remote switch.
  void Awake() override;
  /// The plain lights when the remote cycle is off.
  void OnEnable() override;
  /// Reads the record and sets the speeds and lights.
  void Start() override;
  /// Advances the two clocks (or holds them in challenge play).
  void Update() override;

  int Hours() const { return hours; }
  /// Stores the hour and runs its transitions.
  void SetHours(int value);
  /// The transitions of an hour.
  void OnHoursChange(int value);
  /// Cross-fades from a on the current layer to b on the other over _lerpDuration (time is unused).
  void LerpSprite(const engine::Sprite& a, const engine::Sprite& b, float time);
  /// Main-light colour along the gradient over `time` s (the last colour is never applied).
  engine::Routine LerpLight(const engine::Gradient& lightGradient, float time);
  /// Secondary-light colour along the gradient over `time` s.
  engine::Routine LerpSecondaryLight(const engine::Gradient& secondaryLightGradient, float time);
  /// Turns the sky object to the angle of the rotation clock.
  void UpdateLightingRotation();
  /// Both clocks back to 0, the start pose and the night-to-day transitions.
  void TimeReset();
  /// The plain lights.
  void SetDefault();
  /// The lights the running cycle starts from.
  void SetConfigDefault();
  /// Leaves challenge play: the clocks run again.
  void ResetForNextPlay();
  /// Sky angle (degrees) for rotation-clock hour r, or `previous` past the end of the day.
  static float SkyAngle(float r, int dayBegin, int sunsetBegin, int nightBegin, int total, float previous);

 private:
  void Apply(const SkyLightSet& set);
  void Fade(engine::SpriteRenderer* layer, float from, float to, std::function<void()> done);
  static inline engine::Ref<DualPanoramicSkyboxTimeCycle> instance_;
};

}  // namespace Vexlo
