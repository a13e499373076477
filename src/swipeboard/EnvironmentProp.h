#pragma once
// Tappable scenery of the swipe board's surroundings (an arrow sign, a building sign and a traffic
// light): each comes alive on its own now and then and answers a released touch over it through
// Tap. They have no effect on play; their random draws come from a generator of their own.
#include <cstdint>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace Vexlo {

class EnvironmentProp {
 public:
  virtual ~EnvironmentProp() = default;  ///< Props are components; their object owns them.
  /// The prop's tap reaction; it has no effect on play.
  virtual void Tap() = 0;
};

/// The props' cosmetic generator: their idle draws never move the level generator's state.
engine::Rng& PropRandom();

class ArrowSign : public engine::Component, public EnvironmentProp {
 public:
  static constexpr const char* bottomArrowTriggerId = "Bottom Arrow Trigger";
  static constexpr const char* middleArrowTriggerId = "Middle Arrow Trigger";
  static constexpr const char* topArrowTriggerIds[4] = {"Top Arrow First Trigger", "Top Arrow Second Trigger",
                                                        "Top Arrow Third Trigger", "Top Arrow Fourth Trigger"};
  /// Seconds between idle checks.
  static constexpr float kIdleEvery = 30.0f;
  /// Which tap animation comes next, 0 to 3.
  int32_t arrowState = 0;
  engine::Ref<engine::Animator> animator;
  float lastTime = 0, lastTimeBottomArrows = 0;

  void Awake() override;
  void Update() override;
  /// The next top-arrow animation, unless the last accepted tap is too recent (1 s in the middle
  /// states, 2 s before the first and the last).
  void Tap() override;
};

class BuildingSign : public engine::Component, public EnvironmentProp {
 public:
  static constexpr const char* hasFallenTriggerId = "Has Fallen Trigger";
  engine::Ref<engine::Animator> animator;
  bool hasFallen = false;

  void Awake() override;
  /// The sign falls at the first tap; later taps do nothing.
  void Tap() override;
};

class TrafficLight : public engine::Component, public EnvironmentProp {
 public:
  static constexpr const char* slightRotationTriggerId = "Slight Rotation Trigger";
  static constexpr const char* tapRotationTriggerId = "Tap Rotation Trigger";
  static constexpr float kFlickerEvery = 5.0f, kSwayEvery = 10.0f, kTapGap = 2.0f, kFlickerSeconds = 1.0f;
  engine::Ref<engine::GameObject> topColoredLight, middleColoredLight, bottomColoredLight;
  engine::Ref<engine::GameObject> topGrayLight, middleGrayLight, bottomGrayLight;
  float lastTimeLightFlicked = 0, lastTimeSlightRotation = 0, lastTimeTap = 0;
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  /// The flicker check, then the sway check (which waits 2 s after the last tap).
  void Update() override;
  /// The tap sway, at most once in 2 s.
  void Tap() override;

 private:
  void Flicker(const engine::Ref<engine::GameObject>& lit, const engine::Ref<engine::GameObject>& gray);
};

}  // namespace Vexlo
