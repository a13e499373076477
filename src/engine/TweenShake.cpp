/*
 * Builds a list of offsets up front and plays it back as a tween around the pose a transform had
 * when the tween started. The public functions pick a channel and widen a single strength to three
 * equal axes, then Shake or Punch turns vibrato and duration into a step count and fills the list.
 * StartOffsets moves that list into an OffsetTween and starts it. From then on Startup records the
 * pose and Apply writes pose plus interpolated offset, so nothing random happens during playback.
 */
#include "engine/TweenShake.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Transform.h"

namespace engine {
namespace {

enum class Channel { Position, Rotation, Scale };

// Plays a prepared offset list on one channel. The offsets are added to the recorded start values
// rather than to the current ones, so errors don't build up from frame to frame, but other changes
// to the same channel are overwritten while it runs.
class OffsetTween final : public TweenCore {
 public:
  Ref<Transform> transform;
  Channel channel = Channel::Position;
  /// First and last are zero: the tween leaves from and returns to the start.
  std::vector<Vector3> offsets;

 protected:
  // Records the three channels whatever the chosen one is; Apply reads back just the one it needs.
  void Startup() override {
    if (!transform) return;
    startPosition_ = transform->localPosition();
    startEuler_ = transform->localEulerAngles();
    startScale_ = transform->localScale();
  }
  void Apply(int loop, float t) override {
    if (!transform) return;
    // Odd loops of a yoyo run through the list backwards.
    if (loopType == LoopType::Yoyo && (loop & 1) != 0) t = 1.0f - t;
    // Needs at least two offsets, which StepCount's minimum of 2 steps (3 offsets) guarantees; an
    // empty list would wrap this unsigned subtraction.
    const size_t steps = offsets.size() - 1;
    const float x = t * static_cast<float>(steps);
    // Picks the segment that holds x. With 10 steps, t = 0.25 gives x = 2.5, so k = 2 and the ease
    // gets 0.5 between offsets 2 and 3. At t = 1, x is 10 and k is held at 9, which gives fraction
    // 1 of the last segment instead of reading past the end.
    const size_t k = std::min(static_cast<size_t>(std::max(0.0f, std::floor(x))), steps - 1);
    // The ease applies within each segment, not over the whole tween. The unclamped lerp lets an
    // ease that overshoots 1 go beyond the next offset.
    const Vector3 o = Vector3::LerpUnclamped(offsets[k], offsets[k + 1], ease.Evaluate(x - static_cast<float>(k)));
    switch (channel) {
      case Channel::Position: transform->SetLocalPosition(startPosition_ + o); break;
      case Channel::Rotation: transform->SetLocalEulerAngles(startEuler_ + o); break;
      case Channel::Scale: transform->SetLocalScale(startScale_ + o); break;
    }
  }

 private:
  Vector3 startPosition_;
  Vector3 startEuler_;
  Vector3 startScale_;
};

// Rounds to the nearest whole step: 10 per second over 0.5 s gives 5, while 0.1 s gives 1 and is
// raised to 2. Two steps are the least that leave an offset between the two resting ends, and they
// keep the divisor in PunchOffsets above zero.
int StepCount(int vibrato, float duration) {
  return std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

// Evenly spread over the sphere: a uniform height z and a uniform angle around the axis, with r
// the radius of the circle at that height. The max keeps rounding from handing sqrt a negative
// number.
Vector3 RandomUnit(Rng& rng) {
  float z = rng.Range(-1.0f, 1.0f);
  float a = rng.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Fills entries 1 to steps - 1 and leaves both ends at rest. The order of draws from rng is part
// of the result: changing it gives a different shake for the same seed.
std::vector<Vector3> ShakeOffsets(int steps, Vector3 strength, float randomness, bool fadeOut, Rng& rng) {
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<Vector3> out(static_cast<size_t>(steps) + 1);
  Vector3 dir = RandomUnit(rng);
  for (int k = 1; k < steps; ++k) {
    if (k > 1) {
      // Swing back the other way, turned off the line by a random angle.
      float angle = rng.Range(-randomness, randomness);
      dir = Quaternion::AngleAxis(angle, RandomUnit(rng)) * -dir;
    }
    // With 10 steps the fade runs from 0.9 at k = 1 down to 0.1 at k = 9.
    float fade = fadeOut ? static_cast<float>(steps - k) / static_cast<float>(steps) : 1.0f;
    // Scaling per axis means a zero in strength keeps that axis still.
    out[static_cast<size_t>(k)] = Vector3::Scale(dir, strength) * fade;
  }
  return out;
}

// Odd entries go out along the punch, even ones to the opposite side scaled by elasticity. With 5
// steps and elasticity 0.5 the entries between the ends are 1, -0.375, 0.5 and -0.125 times the
// punch. Elasticity 0 turns the even entries into returns to the start.
std::vector<Vector3> PunchOffsets(int steps, Vector3 punch, float elasticity) {
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<Vector3> out(static_cast<size_t>(steps) + 1);
  for (int k = 1; k < steps; ++k) {
    // Divides by steps - 1 so that the first swing has the full punch.
    float decay = static_cast<float>(steps - k) / static_cast<float>(steps - 1);
    out[static_cast<size_t>(k)] = (k % 2 == 1 ? punch : -punch * elasticity) * decay;
  }
  return out;
}

Tween StartOffsets(Transform* t, Channel channel, float duration, std::vector<Vector3> offsets) {
  auto core = std::make_shared<OffsetTween>();
  core->transform = t;
  core->channel = channel;
  core->offsets = std::move(offsets);
  core->duration = duration;
  // A null transform is a dead target: the tween is dropped at its first update.
  core->hasTarget = true;
  core->target = t;
  return Tween::Start(core);
}

Tween Shake(Transform* t, Channel channel, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut, Rng& rng) {
  // The comparison also turns a NaN duration into 0, before StepCount rounds it.
  duration = duration > 0.0f ? duration : 0.0f;
  auto offsets = ShakeOffsets(StepCount(vibrato, duration), strength, randomness, fadeOut, rng);
  return StartOffsets(t, channel, duration, std::move(offsets));
}

Tween Punch(Transform* t, Channel channel, Vector3 punch, float duration, int vibrato, float elasticity) {
  duration = duration > 0.0f ? duration : 0.0f;
  return StartOffsets(t, channel, duration, PunchOffsets(StepCount(vibrato, duration), punch, elasticity));
}

Vector3 Uniform(float s) { return {s, s, s}; }
}  // namespace

namespace Tweens {

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                    Rng& rng) {
  return Shake(t, Channel::Position, duration, strength, vibrato, randomness, fadeOut, rng);
}
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                    Rng& rng) {
  return Shake(t, Channel::Position, duration, Uniform(strength), vibrato, randomness, fadeOut, rng);
}
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                    Rng& rng) {
  return Shake(t, Channel::Rotation, duration, strength, vibrato, randomness, fadeOut, rng);
}
Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                    Rng& rng) {
  return Shake(t, Channel::Rotation, duration, Uniform(strength), vibrato, randomness, fadeOut, rng);
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                 Rng& rng) {
  return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, fadeOut, rng);
}
Tween ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                 Rng& rng) {
  return Shake(t, Channel::Scale, duration, Uniform(strength), vibrato, randomness, fadeOut, rng);
}

Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Position, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity);
}

}  // namespace Tweens
}  // namespace engine
