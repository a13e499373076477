#include "roadgrid/CarHitSide.h"

#include <array>
#include <cmath>

#include "engine/Ease.h"

namespace Quazzle {
namespace {

using D = eHitDirection;
using F = eCarDirectionOnScreen;

/// Beyond this side offset the hitting car comes from one side; within this nose offset a cross
/// hit lands on the centre.
constexpr float kSideOffset = 0.5f, kCrossCentre = 0.35f;
/// The half length of a car, less its rounded nose.
constexpr float kNoseInset = 0.2f;

/// Turned a quarter turn to the left.
F TurnedLeft(F facing) {
  switch (facing) {
    case F::Top: return F::Left;
    case F::Left: return F::Down;
    case F::Down: return F::Right;
    case F::Right: return F::Top;
  }
  return F::Top;
}

F Opposite(F facing) { return TurnedLeft(TurnedLeft(facing)); }

/// One cell of the chain table: a constant, or a choice by x or z (A below, equal to, above B).
struct ChainCell {
  char axis;  // 'k' constant (below only), 'x' or 'z'
  D below, equal, above;
};

constexpr ChainCell K(D d) { return {'k', d, d, d}; }
constexpr ChainCell X(D b, D e, D a) { return {'x', b, e, a}; }
constexpr ChainCell Z(D b, D e, D a) { return {'z', b, e, a}; }

constexpr D N = D::None, Fr = D::Front, Bk = D::Back, FL = D::Front_Left, FR = D::Front_Right, CL = D::Center_Left,
            CR = D::Center_Right, BL = D::Back_Left, BR = D::Back_Right;

/// The hit sides of A in table order; a row per (A's facing, A's side), a column per B's facing.
constexpr std::array<D, 8> kSides{Fr, Bk, FL, FR, CL, CR, BL, BR};
using Row = std::array<ChainCell, 4>;
constexpr std::array<std::array<Row, 8>, 4> kChain{{
    {{// A faces Top
      {K(Fr), K(Bk), X(FR, CR, BR), X(BL, CL, FL)},
      {K(Bk), K(Fr), X(FL, CL, BL), X(BR, CR, FR)},
      {Z(BL, FL, N), Z(FR, BR, N), K(Fr), K(Bk)},
      {Z(BR, FR, N), Z(FL, BL, N), K(Bk), K(Fr)},
      {Z(N, CL, N), Z(N, CR, N), K(Fr), K(Bk)},
      {Z(N, CR, N), Z(N, CL, N), K(Bk), K(Fr)},
      {Z(N, BL, FL), Z(N, FR, BR), K(Fr), K(Bk)},
      {Z(N, BR, FR), Z(N, FL, BL), K(Bk), K(Fr)}}},
    {{// A faces Down
      {K(Bk), K(Fr), X(FL, CL, BL), X(BR, CR, FR)},
      {K(Fr), K(Bk), X(FR, CR, BR), X(BL, CL, FL)},
      {Z(N, BR, FR), Z(N, FL, BL), K(Bk), K(Fr)},
      {Z(N, BL, FL), Z(N, FR, BR), K(Fr), K(Bk)},
      {Z(N, CR, N), Z(N, CL, N), K(Bk), K(Fr)},
      {Z(N, CL, N), Z(N, CR, N), K(Bk), K(Fr)},
      {Z(BR, FR, N), Z(FL, BL, N), K(Bk), K(Fr)},
      {Z(BL, FL, N), Z(FR, BR, N), K(Fr), K(Bk)}}},
    {{// A faces Left
      {Z(BL, CL, FL), Z(FR, CR, BR), K(Fr), K(Bk)},
      {Z(BR, CR, FR), Z(FL, CL, BL), K(Bk), K(Fr)},
      {K(Bk), K(Fr), X(N, FL, BL), X(N, BR, FR)},
      {K(Fr), K(Bk), X(N, FR, BR), X(N, BL, FL)},
      {K(Bk), K(Fr), K(N), X(N, CR, N)},
      {K(Fr), K(Bk), X(N, CR, N), X(N, CL, N)},
      {K(Bk), K(Fr), X(FL, BL, N), X(BR, FR, N)},
      {K(Fr), K(Bk), X(FR, BR, N), X(BL, FL, N)}}},
    {{// A faces Right
      {Z(BR, CR, FR), Z(FL, CL, BL), K(Bk), K(Fr)},
      {Z(BL, CL, FL), Z(FR, CR, BR), K(Fr), K(Bk)},
      {K(Fr), K(Bk), X(FR, BR, N), X(BL, FL, N)},
      {K(Bk), K(Fr), X(FL, BL, N), X(BR, FR, N)},
      {K(Fr), K(Bk), K(CR), X(N, CL, N)},
      {K(Bk), K(Fr), X(N, CL, N), X(N, CR, N)},
      {K(Fr), K(Bk), X(N, FR, BR), X(N, BL, FL)},
      {K(Bk), K(Fr), X(N, FL, BL), X(N, BR, FR)}}},
}};

D Pick(const ChainCell& cell, float a, float b) {
  if (cell.axis == 'k') return cell.below;
  if (a < b) return cell.below;
  if (a == b) return cell.equal;
  return cell.above;
}

/// By side: right, left or none.
D BySide(int side, D right, D left, D none) { return side > 0 ? right : side < 0 ? left : none; }

using engine::EaseType;
using engine::Vector3;
constexpr Vector3 kZero{};
constexpr EaseType IOQ = EaseType::InOutQuad;

HitShake SlideShake(float bodyZ, Vector3 tilt, bool sequenceEase) {
  return {-1.0f, {0, 0, bodyZ}, 0.3f, sequenceEase ? EaseType::Linear : IOQ, tilt, 0.3f, 0.0f, true, kZero, 0.1f,
          EaseType::OutQuad, 0.25f, 0.1f, IOQ, 0.0f, sequenceEase};
}
HitShake CornerShake(float pivotZ, Vector3 tilt, bool followUp, Vector3 tilt2) {
  return {pivotZ, kZero, 0.0f, IOQ, tilt, 0.25f, 0.0f, followUp, tilt2, 0.2f, EaseType::OutQuart, 0.3f, 0.0f, IOQ, 0.2f,
          false};
}
HitShake CentreShake(float bodyX, float tiltZ) {
  return {0.0f, {bodyX, 0, 0}, 0.2f, IOQ, {0, 0, tiltZ}, 0.2f, 0.1f, false, kZero, 0.0f, IOQ, 0.3f, 0.1f,
          EaseType::Linear, 0.1f, false};
}
HitShake PressShake(float pivotZ, float bodyZ, Vector3 tilt, float tiltSeconds, Vector3 tilt2) {
  return {pivotZ, {0, 0, bodyZ}, 0.5f, IOQ, tilt, tiltSeconds, 0.0f, true, tilt2, 0.05f, IOQ, 0.3f, 0.1f, IOQ, 0.1f,
          false};
}

}  // namespace

eCarDirectionOnScreen HeadingFromYaw(float yaw) {
  float y = std::fmod(yaw, 360.0f);
  if (y < 0.0f) y += 360.0f;
  if (y < 45.0f || y >= 315.0f) return F::Top;
  if (y < 135.0f) return F::Right;
  if (y < 225.0f) return F::Down;
  return F::Left;
}

eHitDirection HitSideOnCar(eCarDirectionOnScreen hFacing, int32_t hSize, float hx, float hz, float mYaw, float mx,
                           float mz) {
  const float dx = mx - hx, dz = mz - hz;
  float fwd = dz, rgt = dx;
  switch (hFacing) {
    case F::Top: break;
    case F::Down: fwd = -dz, rgt = -dx; break;
    case F::Left: fwd = -dx, rgt = dz; break;
    case F::Right: fwd = dx, rgt = -dz; break;
  }
  const int side = rgt > kSideOffset ? 1 : rgt < -kSideOffset ? -1 : 0;
  const float nose = static_cast<float>(hSize / 2) - kNoseInset;
  const bool isShort = hSize == 2;
  const F heading = HeadingFromYaw(mYaw);
  if (heading == Opposite(hFacing)) {
    if (fwd > nose) return BySide(side, FR, FL, Fr);
    if (isShort && side != 0) return BySide(side, BR, BL, N);
    return fwd > 0.0f ? BySide(side, CR, CL, N) : BySide(side, BR, BL, N);
  }
  if (heading == hFacing) {
    if (fwd < -nose) return BySide(side, BR, BL, Bk);
    if (side == 0) return N;
    if (isShort || fwd >= 0.0f) return BySide(side, FR, FL, N);
    return BySide(side, CR, CL, N);
  }
  // Crossing: heading to H's left means coming in from H's right side.
  const bool fromRight = heading == TurnedLeft(hFacing);
  if (fwd > kCrossCentre) return fromRight ? FR : FL;
  if (fwd >= -kCrossCentre) return fromRight ? CR : CL;
  return fromRight ? BR : BL;
}

eHitDirection ChainHitSide(eCarDirectionOnScreen aFacing, eHitDirection aHit, eCarDirectionOnScreen bFacing, float ax,
                           float az, float bx, float bz) {
  for (size_t row = 0; row < kSides.size(); ++row) {
    if (kSides[row] != aHit) continue;
    const ChainCell& cell = kChain[static_cast<size_t>(aFacing)][row][static_cast<size_t>(bFacing)];
    return cell.axis == 'z' ? Pick(cell, az, bz) : Pick(cell, ax, bx);
  }
  return N;
}

/// The shake of an ordinary car by the side it was hit on (also a chain shake's); false for None.
bool CarShake(D d, HitShake& out) {
  switch (d) {
    case D::Front: out = SlideShake(-0.37f, {-5, 0, 0}, false); return true;
    case D::Back: out = SlideShake(0.37f, {5, 0, 0}, true); return true;
    case D::Front_Right: out = CornerShake(-0.5f, {0, -20, 20}, true, {0, -20, 0}); return true;
    case D::Front_Left: out = CornerShake(-0.5f, {0, 20, -20}, true, {0, 20, 0}); return true;
    case D::Back_Left: out = CornerShake(0.5f, {0, -20, -20}, true, {0, -20, 0}); return true;
    case D::Back_Right: out = CornerShake(0.5f, {0, 20, 20}, true, {0, 20, 0}); return true;
    case D::Center_Left: out = CentreShake(0.4f, -30); return true;
    case D::Center_Right: out = CentreShake(-0.4f, 30); return true;
    default: return false;
  }
}

/// The bulldozer's simpler shakes; false for the sides that play nothing.
bool BulldozerShake(D d, HitShake& out) {
  switch (d) {
    case D::Front: out = SlideShake(-0.37f, {-5, 0, 0}, false); return true;
    case D::Back: out = SlideShake(0.37f, kZero, true); return true;
    case D::Front_Right: out = CornerShake(-0.5f, {0, -20, 0}, false, kZero); return true;
    case D::Front_Left: out = CornerShake(-0.5f, {0, 20, 0}, false, kZero); return true;
    case D::Back_Left: out = CornerShake(0.5f, {0, -20, 0}, false, kZero); return true;
    case D::Back_Right: out = CornerShake(0.5f, {0, 20, 0}, false, kZero); return true;
    default: return false;
  }
}

/// The press of a Front (or Back) hit; a bulldozer pressing from the front tips the other way.
HitShake PressShakeFor(D d, bool hitterIsBulldozer) {
  if (d == D::Back) return PressShake(0.5f, 0.3f, {35, 0, 10}, 0.3f, {30, 0, 10});
  if (hitterIsBulldozer) {
    HitShake s = PressShake(-0.5f, -0.17f, {9, 0, 0}, 0.1f, {5, 0, 0});
    return s;
  }
  return PressShake(-0.5f, -0.3f, {-35, 0, 10}, 0.3f, {-30, 0, 10});
}

HitBump PressBumpFor(D d, bool hitterIsBulldozer) {
  if (d == D::Back) return {HitBump::Kind::Press, {10, 0, 0}, 0.3f, {0, 0, 1}, {10, 0, 0}};
  if (hitterIsBulldozer) return {HitBump::Kind::Press, {-30, 0, 10}, 0.3f, {0, 0, 1}, {-35, 0, 10}};
  return {HitBump::Kind::Press, {10, 0, 0}, 0.3f, {0, 0, 1}, {-10, 0, 0}};
}

/// The hitting car's bump for an ordinary hit car's side.
HitBump CarBumpFor(D d) {
  switch (d) {
    case D::Front_Left: return {HitBump::Kind::Wheelie, {-5, 0, 0}, 0.3f};
    case D::Back_Left:
    case D::Back_Right: return {HitBump::Kind::Wheelie, {5, 0, 0}, 0.3f};
    case D::Center_Left:
    case D::Center_Right: return {HitBump::Kind::Normal, {3.5f, 0, 0}, 0.3f, kZero};
    default: return {HitBump::Kind::Wheelie, {-5, 0, 0}, 0.4f};
  }
}

/// The hitting car's bump for a bulldozer's side.
HitBump BulldozerBumpFor(D d) {
  if (d == D::Back_Left || d == D::Back_Right) return {HitBump::Kind::Wheelie, {5, 0, 0}, 0.4f};
  return {HitBump::Kind::Wheelie, {-5, 0, 0}, 0.4f};
}

}  // namespace Quazzle
