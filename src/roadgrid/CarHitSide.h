#pragma once
// Where a road-grid car is hit: the side of a car that another car drives into, and the side of an
// idle car that a still-shaking car passes its shake on to. Plain functions of the cars' facings
// and positions, so both tables can be checked without a scene.
#include <cstdint>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace Quazzle {

/// A car's facing on the screen (from its world yaw).
enum class eCarDirectionOnScreen : int32_t { Top = 0, Down = 1, Left = 2, Right = 3 };

/// Where a car was hit, in its own frame; Center, Left and Right are never produced.
enum class eHitDirection : int32_t {
  None = 0, Front = 1, Center = 2, Back = 3, Left = 4, Right = 5,
  Front_Left = 6, Front_Right = 7, Center_Left = 8, Center_Right = 9, Back_Left = 10, Back_Right = 11
};

/// The heading of a yaw in degrees: Top below 45 or from 315, Right to 135, Down to 225, else Left.
eCarDirectionOnScreen HeadingFromYaw(float yaw);

/// The side of car H (facing hFacing, hSize cells long, at hx, hz) that car M (yaw mYaw, at mx, mz)
/// drives into.
eHitDirection HitSideOnCar(eCarDirectionOnScreen hFacing, int32_t hSize, float hx, float hz, float mYaw, float mx,
                           float mz);

/// The side of idle car B (facing bFacing, at bx, bz) that car A (facing aFacing, hit on aHit, at ax,
/// az) touches while it shakes; None where nothing is passed on.
eHitDirection ChainHitSide(eCarDirectionOnScreen aFacing, eHitDirection aHit, eCarDirectionOnScreen bFacing, float ax,
                           float az, float bx, float bz);

/// How the hitting car bumps: a wheelie, a skid with a wheelie, or a press; delay is the hold, seconds.
struct HitBump {
  enum class Kind { Wheelie, Normal, Press } kind = Kind::Wheelie;
  engine::Vector3 wheelie;
  float delay = 0.0f;
  engine::Vector3 skid{}, force{};
};

/// One shake of a hit car: the pivot's place (times half its collider's length), the body's slide,
/// the pivot's tilt and its follow-up, the hold, and the way back. Seconds and degrees.
struct HitShake {
  float pivotZ = 0.0f;
  engine::Vector3 body;
  float bodySeconds = 0.0f;
  engine::EaseType bodyEase = engine::EaseType::InOutQuad;
  engine::Vector3 tilt;
  float tiltSeconds = 0.0f, tiltDelay = 0.0f;
  bool followUp = false;
  engine::Vector3 tilt2;
  float tilt2Seconds = 0.0f;
  engine::EaseType tilt2Ease = engine::EaseType::OutQuad;
  float hold = 0.0f;
  float bodyBack = 0.0f;
  engine::EaseType bodyBackEase = engine::EaseType::InOutQuad;
  float tiltBack = 0.0f;
  /// The first slide's ease is set on the whole sequence.
  bool sequenceEase = false;
};

/// The shake of an ordinary car hit on d (also a chain shake's); false for a side that plays nothing.
bool CarShake(eHitDirection d, HitShake& out);
/// The bulldozer's simpler shakes; false for a side that plays nothing.
bool BulldozerShake(eHitDirection d, HitShake& out);
/// The press shake of a Front or Back hit, by whether a bulldozer presses.
HitShake PressShakeFor(eHitDirection d, bool hitterIsBulldozer);
/// The hitting car's press bump of a Front or Back hit.
HitBump PressBumpFor(eHitDirection d, bool hitterIsBulldozer);
/// The hitting car's bump for an ordinary car's side.
HitBump CarBumpFor(eHitDirection d);
/// The hitting car's bump for a bulldozer's side.
HitBump BulldozerBumpFor(eHitDirection d);

}  // namespace Quazzle
