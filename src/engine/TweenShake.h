#pragma once
// Shakes and punches: a transform's local position, rotation or scale runs through a list of
// offsets from where it stood and comes back to it. vibrato is the number of offsets per second
// (at least 2 in all); the tween's ease shapes each move between two offsets. Shakes draw their
// directions from the generator they are given when they are created, so a seed repeats a shake.
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace engine {
namespace Tweens {

/// Random offsets up to `strength` per axis; each direction turns from the reverse of the previous
/// by at most `randomness` degrees (0..180); fadeOut shrinks them linearly to nothing.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true, Rng& rng = Random::Global());
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true, Rng& rng = Random::Global());
/// Offsets in Euler degrees added to the local Euler angles it stood at.
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true, Rng& rng = Random::Global());
Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true, Rng& rng = Random::Global());
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true, Rng& rng = Random::Global());
Tween ShakeScale(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true, Rng& rng = Random::Global());

/// Out by `punch`, then back and forth around the start, each swing smaller; elasticity (0..1)
/// is how far the swings go past the start, relative to the punch.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
/// Punch in Euler degrees.
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace Tweens
}  // namespace engine
