/*
 * Runs three tappable props whose idle moves and tap reactions are animator triggers, apart from
 * the light's flicker, which swaps objects. Update methods stamp the time of each check and then
 * draw from PropRandom, so a failed draw also waits a full interval. Tap methods ignore touches
 * that come too soon, or after the sign has fallen.
 */
#include "swipeboard/EnvironmentProp.h"

#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace Vexlo {
namespace {

float Now() { return static_cast<float>(engine::Time::time); }

void Fire(const engine::Ref<engine::Animator>& animator, const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

engine::Rng& PropRandom() {
  static engine::Rng rng(13);
  return rng;
}

// ---- arrow sign ----

void ArrowSign::Awake() {
  animator = GetComponent<engine::Animator>();
  arrowState = 0;
  // Starting both clocks now delays the first idle check by 30 s and ignores taps in the first 2
  // s.
  lastTime = lastTimeBottomArrows = Now();
}

void ArrowSign::Update() {
  const float now = Now();
  if (now - lastTimeBottomArrows < kIdleEvery) return;
  lastTimeBottomArrows = now;
  // Half the checks do nothing; a second draw splits the rest, about a quarter for each arrow.
  if (PropRandom().Value() > 0.5f) return;
  Fire(animator, PropRandom().Value() > 0.5f ? bottomArrowTriggerId : middleArrowTriggerId);
}

void ArrowSign::Tap() {
  const float now = Now();
  const float gap = arrowState == 1 || arrowState == 2 ? 1.0f : 2.0f;
  // A refused tap leaves lastTime alone, so rapid tapping can't extend the wait.
  if (now - lastTime < gap) return;
  lastTime = now;
  Fire(animator, topArrowTriggerIds[arrowState]);
  arrowState = (arrowState + 1) % 4;
}

// ---- building sign ----

void BuildingSign::Awake() {
  animator = GetComponent<engine::Animator>();
  hasFallen = false;
}

void BuildingSign::Tap() {
  if (hasFallen) return;
  hasFallen = true;
  Fire(animator, hasFallenTriggerId);
}

// ---- traffic light ----

void TrafficLight::Awake() {
  animator = GetComponent<engine::Animator>();
  lastTimeLightFlicked = lastTimeSlightRotation = lastTimeTap = Now();
}

void TrafficLight::Update() {
  const float now = Now();
  if (now - lastTimeLightFlicked >= kFlickerEvery) {
    lastTimeLightFlicked = now;
    if (PropRandom().Value() <= 0.5f) {
      // The second comparison uses a fresh draw, so once a flicker happens the odds are about 34%
      // top, 44% middle (0.66 x 0.67) and 22% bottom.
      if (PropRandom().Value() > 0.66f) Flicker(topColoredLight, topGrayLight);
      else if (PropRandom().Value() > 0.33f) Flicker(middleColoredLight, middleGrayLight);
      else Flicker(bottomColoredLight, bottomGrayLight);
    }
  }
  // A recent tap postpones this check without stamping it, so an overdue sway is drawn as soon as
  // the 2 s have passed.
  if (now - lastTimeSlightRotation >= kSwayEvery && now - lastTimeTap >= kTapGap) {
    lastTimeSlightRotation = now;
    if (PropRandom().Value() <= 0.5f) Fire(animator, slightRotationTriggerId);
  }
}

void TrafficLight::Flicker(const engine::Ref<engine::GameObject>& lit, const engine::Ref<engine::GameObject>& gray) {
  SetActive(lit, false);
  SetActive(gray, true);
  // The lamp is restored after 1 s, well before the next flicker check at 5 s, so two flickers
  // don't overlap.
  engine::DelayedCall(kFlickerSeconds, [lit, gray] {
    SetActive(lit, true);
    SetActive(gray, false);
  }, false);
}

void TrafficLight::Tap() {
  const float now = Now();
  if (now - lastTimeTap < kTapGap) return;
  lastTimeTap = now;
  Fire(animator, tapRotationTriggerId);
}

}  // namespace Vexlo
