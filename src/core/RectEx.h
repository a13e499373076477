#pragma once
// An axis-aligned hit rectangle in the world x-y plane, following its object's position and world
// scale at every call. The touch components test presses against it.
#include "engine/Component.h"
#include "engine/Math.h"

namespace Vexlo {

class RectEx : public engine::Component {
 public:
  /// Size in local units.
  float _width = 0.0f;
  float _height = 0.0f;
  /// Centre offset in local units; its z only moves a debug drawing.
  engine::Vector3 _offset;
  /// Draw the rectangle in an editor view (kept for the settings; nothing draws it headless).
  bool _showDebug = false;
  /// Extra scale of the rectangle.
  engine::Vector2 _scaleTouch{1.0f, 1.0f};

  /// Size (world x scale x scaleTouch.x x width, world y scale x scaleTouch.y x height), centred at
  /// the position plus the offset scaled the same way.
  engine::Rect GetRect() const;
  /// The world point's x, y lie in GetRect (minimum edges in, maximum edges out).
  bool IsHitTest(engine::Vector3 world_pos) const { return IsContainsPoint({world_pos.x, world_pos.y}); }
  bool IsContainsPoint(engine::Vector2 point) const { return GetRect().Contains(point); }
  /// The two rectangles overlap with a positive area.
  bool IsIntersect(const RectEx& other) const { return IsIntersectRect(other.GetRect()); }
  bool IsIntersectRect(const engine::Rect& rect) const { return GetRect().Overlaps(rect); }
  void SetSize(float width, float height) {
    _width = width;
    _height = height;
  }
  /// A point drawn from the shared generator: x in [xMin, xMax], then y in [yMin, yMax].
  engine::Vector2 GetRandomPos() const;
  /// Always false: a real rectangle (touch objects accept every press for a "none" one).
  bool IsNone() const { return false; }
  engine::Vector2 ScaleTouch() const { return _scaleTouch; }
  void SetScaleTouch(engine::Vector2 scale) { _scaleTouch = scale; }
};

}  // namespace Vexlo
