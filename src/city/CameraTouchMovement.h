#pragma once
// The city camera: an orthographic camera under a holder that one finger pans with inertia, two
// fingers pinch-zoom, that stays over the city's ground sprite and that flies to a house when one is
// selected. Its flags are set by the city manager, the panels and the scene switcher.
#include <vector>

#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace Vexlo {

class HouseContainer;

class CameraTouchMovement : public SingletonScene<CameraTouchMovement> {
 public:
  /// Closest and farthest orthographic sizes.
  static constexpr float kMinSize = 3.0f, kMaxSize = 13.0f;
  /// The fixed direction of a house's overview point and its length.
  static constexpr engine::Vector3 kOverviewDirection{25.4f, 0.0f, 30.5f};
  static constexpr float kOverviewLength = 39.691433f;
  /// Units per second toward a house's overview point.
  static constexpr float kApproachSpeed = 40.0f;
  /// Size change per frame while zooming to a house or back.
  static constexpr float kZoomStep = 0.2f;
  /// Size change per pixel of pinch.
  static constexpr float kPinchFactor = 0.01f;
  /// A drag step longer than this counts as moving the camera.
  static constexpr float kDragThreshold = 0.18f;
  /// Share of the remaining pan spent per frame, and the pan below which coasting stops.
  static constexpr float kPanDecay = 0.1375f, kMinPan = 0.01f;
  /// Smoothing time of the pan, stepped with this fixed frame time.
  static constexpr float kSmoothTime = 0.025f;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Transform> _cameraHolder;
  /// The ground sprite whose bounds hold the view.
  engine::Ref<engine::SpriteRenderer> _renderer;
  /// Drag factor per viewport unit in x and y; the sign sets the pan direction.
  engine::Vector2 _speedCamera{-20.0f, -20.0f};
  float _boundMinX = 0, _boundMaxX = 0, _boundMinZ = 0, _boundMaxZ = 0;
  float camOrthoSizeDefault = 8.0f;

  bool zoomingToObject = false;
  /// Zooming back to the size before a house was focused.
  bool zoomingOut = false;
  /// A panel covers the city: pan and pinch are off.
  bool showingUI = false;
  /// The current drag went past the drag threshold.
  bool movingCamera = false;
  /// The size changed and the holder has not yet settled.
  bool _zooming = false;
  /// A finger is on a city button: touches are not the camera's.
  bool pressingOnButton = false;

  engine::Vector3 targetPosition;
  float targetOrthographicSize = 0.0f;
  float houseOverviewDistance = 0.0f;
  float previousOrthographicSize = 0.0f;
  engine::Vector3 previousCameraPosition;
  engine::Vector2 _touchPoint;
  engine::Vector3 _touchPos;
  engine::Vector3 dragOffset;
  engine::Vector3 dragVelocity;
  float _dragLength = 0.0f;
  engine::Vector3 _cameraLastFramePos;

  engine::Camera* Camera() const { return _camera.Get(); }
  engine::Transform* CameraHolder() const { return _cameraHolder.Get(); }

  /// Camera and ground defaults, the bounds from the ground sprite, the default size.
  void Awake() override;
  /// Recomputes the four bounds: the sprite's position +- half its bounds size in x and z.
  void ComputeBounds();
  /// One frame of the camera: focus, zoom-out, pinch, drag and coasting, in that order.
  void Update() override;

  /// True while the camera is busy (moving, zooming out or zooming): callers then refuse a selection.
  bool IsCanSelectToBuild() const { return movingCamera || zoomingOut || _zooming; }
  /// Starts the flight to a house's overview point at its own size, clamped to 3..13 and rounded
  /// (halves to even) so that the focus can end; nothing for no house.
  void ZoomToHouse(const HouseContainer* house);
  /// The size becomes clamp(size - increment, 3, 13); the holder is kept inside the bounds unless a
  /// focus and a zoom-out both run.
  void Zoom(float increment);
  /// One frame back toward targetSize rounded (halves to even).
  void ZoomOut(float targetSize);
  /// One frame of the flight to the overview point of the house at objectPosition.
  void ZoomToObject(engine::Vector3 objectPosition);
  /// The position held inside the bounds by the view's half size (x by size x aspect, z by size); on
  /// an axis where the ground is smaller than the view, the ground's centre. Height: targetPosition's.
  engine::Vector3 ClampCamera(engine::Vector3 position) const;

 private:
  float Size() const;
  void SetSize(float size);
  void Pinch();
  void Drag();
  void Coast();
};

/// On a city button: while a finger is on it the camera leaves the touch alone; a house's build
/// button also keeps the other houses' build buttons from reacting meanwhile.
class OnHoverButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  engine::Ref<engine::Button> _button;
  /// The button is one of the houses' build buttons.
  bool _checkListBtn = false;
  /// A press does not block the camera.
  bool _checkCountDown = false;
  engine::Ref<CameraTouchMovement> _cameraTouchMovement;
  std::vector<engine::Ref<engine::Button>> _listBtnBuilds;

  void Awake() override;
  /// With _checkListBtn, collects every house's build button.
  void Start() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  /// An enabled button is switched off and on again, which resets its look.
  void OnApplicationFocus(bool hasFocus) override;

 private:
  CameraTouchMovement* Camera();
  void SetOthers(bool interactable);
};

}  // namespace Vexlo
