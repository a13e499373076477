#pragma once
// A camera component: its projection and every conversion between world, viewport and screen.
// The world is left-handed with +z forward, like Transform. Screen points are pixels from the
// bottom-left corner; viewport points run from (0, 0) bottom-left to (1, 1) top-right. The z of
// a screen or viewport point is the distance from the camera along its forward axis.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Ray.h"

namespace engine {

class Camera : public Component {
 public:
  /// Orthographic (true) or perspective (false) when no custom projection matrix is set.
  bool orthographic = false;
  /// Vertical field of view in degrees, perspective only; used clamped to [1e-5, 179].
  float fieldOfView = 60.0f;
  /// Half the view's height in world units, orthographic only.
  float orthographicSize = 5.0f;
  /// Near clip plane, world units along forward.
  float nearClipPlane = 0.3f;
  /// Far clip plane, world units along forward.
  float farClipPlane = 1000.0f;
  /// Layers drawn: bit n set draws layer n; all by default.
  int32_t cullingMask = -1;
  /// What the camera clears before drawing: the sky (drawn as its background colour), the colour, the depth only, nothing.
  enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };
  ClearFlags clearFlags = ClearFlags::Skybox;
  /// The colour a Skybox or SolidColor camera clears to.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Drawing order among cameras: lower depths draw first.
  float depth = 0.0f;
  /// Whether this camera may render in high dynamic range.
  bool allowHDR = true;
  /// Index of the renderer (pipeline variant) it draws with; -1 for the pipeline's default.
  int32_t rendererIndex = -1;

  /// Width over height of the screen it fills.
  float aspect() const;
  /// Size of the screen it fills, pixels.
  int pixelWidth() const;
  /// Height of the screen it fills, pixels.
  int pixelHeight() const;

  /// The custom matrix when one is set, else the one computed from the settings above.
  Matrix4x4 projectionMatrix() const;
  /// Replaces the computed projection until ResetProjectionMatrix.
  void SetProjectionMatrix(const Matrix4x4& m) { customProjection_ = m; }
  /// Returns to the projection computed from the settings.
  void ResetProjectionMatrix() { customProjection_.reset(); }
  /// True while a matrix set by SetProjectionMatrix replaces the computed one.
  bool hasCustomProjection() const { return customProjection_.has_value(); }
  /// World to camera space (right-handed, looking down -z); the camera's scale is ignored.
  Matrix4x4 worldToCameraMatrix() const;
  /// Camera space back to world.
  Matrix4x4 cameraToWorldMatrix() const;

  /// World point to viewport (0..1 across the view) with z its distance along forward.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// Viewport point at distance z along forward to world; exact through any invertible projection.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  /// World point to screen pixels with z its distance along forward.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Screen point at distance z along forward to world.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// Pixels to viewport units; z passes through.
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  /// Viewport units to pixels; z passes through.
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  /// Ray from the near plane through a screen point (its z is ignored), with a unit direction.
  Ray ScreenPointToRay(Vector3 screen) const;
  /// Ray from the near plane through a viewport point (its z is ignored), with a unit direction.
  Ray ViewportPointToRay(Vector3 viewport) const;

  /// The first enabled camera on an active object tagged "MainCamera", in creation order; nullptr if none.
  static Camera* main();
  /// Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();
  /// The first of allCameras whose culling mask holds `layer`; nullptr if none.
  static Camera* FirstSeeing(int layer);

  /// Joins the enabled cameras that main() and allCameras() list.
  void OnEnable() override;
  /// Leaves the enabled cameras.
  void OnDisable() override;

 private:
  // The camera-space points at the near and far planes that a viewport point's x, y map to.
  void NearFar(Vector3 viewport, Vector3& nearPoint, Vector3& farPoint) const;
  std::optional<Matrix4x4> customProjection_;
};

}  // namespace engine
