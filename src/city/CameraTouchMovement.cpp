/*
 * Steers the city camera once per frame and keeps city buttons from sharing their touches with it.
 * Update first drops out while dragging is forbidden, a button holds the touch or a panel covers
 * the city, then runs a flight to a house, the zoom back, and finally pinch, drag and coasting.
 * Drag only stores an offset; Coast spends it over the following frames. Size changes go through
 * Zoom, which also pulls the holder back inside the ground's bounds. OnHoverButton takes part
 * through the shared pressingOnButton flag.
 */
#include "city/CameraTouchMovement.h"

#include <algorithm>
#include <cmath>

#include "city/BuildCityManager.h"
#include "city/CityPanels.h"
#include "city/UIBuildCityManager.h"
#include "city/UIMainCity.h"
#include "core/EventDispatch.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace Vexlo {
namespace {
using engine::Vector2;
using engine::Vector3;

// A missing UI manager or panel counts as closed, and so does a panel whose parent is switched
// off.
bool PanelOpen() {
  const UIBuildCityManager* ui = UIBuildCityManager::Ins();
  auto active = [](const auto& panel) { return panel && panel->gameObject()->activeInHierarchy(); };
  return ui != nullptr && (active(ui->buildHouseUI) || active(ui->upgradeHouseUI));
}

bool InTutorial() {
  const BuildCityManager* city = BuildCityManager::Ins();
  return city != nullptr && city->IsInTutorial();
}

float RoundHalfEven(float value) { return std::nearbyint(value); }

// Critically damped smoothing toward target over smoothTime, one step of dt, without a speed limit.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 change = current - target;
  const Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * exp;
  return target + (change + temp) * exp;
}
}  // namespace

void CameraTouchMovement::Awake() {
  SingletonScene<CameraTouchMovement>::Awake();
  if (!_camera) _camera = engine::Camera::main();
  if (!_renderer)
    if (engine::GameObject* bound = engine::GameObject::Find("SpriteBound"))
      _renderer = bound->GetComponent<engine::SpriteRenderer>();
  // Needs the ground sprite found above. The size read next becomes the reference against which
  // Drag scales its speed.
  ComputeBounds();
  if (engine::Camera* camera = Camera()) camOrthoSizeDefault = camera->orthographicSize;
  if (engine::Transform* holder = CameraHolder()) _cameraLastFramePos = holder->position();
}

void CameraTouchMovement::ComputeBounds() {
  const engine::SpriteRenderer* ground = _renderer.Get();
  // Without a ground the bounds keep their initial zeros, and ClampCamera then holds x and z at 0.
  if (ground == nullptr) return;
  const Vector3 at = ground->transform()->position();
  const Vector3 half = ground->bounds().extents;
  _boundMinX = at.x - half.x;
  _boundMaxX = at.x + half.x;
  _boundMinZ = at.z - half.z;
  _boundMaxZ = at.z + half.z;
}

float CameraTouchMovement::Size() const { return Camera() ? Camera()->orthographicSize : camOrthoSizeDefault; }

void CameraTouchMovement::SetSize(float size) {
  if (engine::Camera* camera = Camera()) camera->orthographicSize = size;
}

Vector3 CameraTouchMovement::ClampCamera(Vector3 p) const {
  const float s = Size();
  const float a = Camera() ? Camera()->aspect() : 1.0f;
  // A ground narrower than the view has no position that keeps both edges inside: show its middle.
  auto hold = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
  // With a ground from -30 to 30 on both axes, size 8 and aspect 0.5, x may run from -26 to 26 and
  // z from -22 to 22.
  return {hold(p.x, _boundMinX + s * a, _boundMaxX - s * a), targetPosition.y, hold(p.z, _boundMinZ + s, _boundMaxZ - s)};
}

void CameraTouchMovement::Zoom(float increment) {
  _zooming = true;
  // The size must change before the clamp below, because ClampCamera reads the current size to
  // find the view's half extents.
  SetSize(std::clamp(Size() - increment, kMinSize, kMaxSize));
  if (zoomingOut && zoomingToObject) return;
  if (engine::Transform* holder = CameraHolder()) holder->SetPosition(ClampCamera(holder->position()));
}

void CameraTouchMovement::ZoomToHouse(const HouseContainer* house) {
  if (house == nullptr) return;
  // Taken before the flight alters the size, since ZoomOut later returns to this value.
  previousOrthographicSize = Size();
  if (engine::Transform* holder = CameraHolder()) previousCameraPosition = holder->position();
  targetPosition = house->transform()->position();
  const HouseDataSO* definition = house->Definition();
  // A house without a definition is viewed at the largest size, from a distance of 0.
  const float size = definition ? definition->OrthographicSize : kMaxSize;
  // A whole number is needed because ZoomToObject compares it with a rounded size; 4.5 becomes 4
  // and 5.5 becomes 6.
  targetOrthographicSize = RoundHalfEven(std::clamp(size, kMinSize, kMaxSize));
  houseOverviewDistance = definition ? definition->DistanceFromCamera : 0.0f;
  zoomingToObject = true;
}

void CameraTouchMovement::ZoomToObject(Vector3 o) {
  engine::Transform* holder = CameraHolder();
  if (holder == nullptr) return;
  // Dividing by the direction's length makes houseOverviewDistance a distance in world units along
  // it.
  const Vector3 point = o + kOverviewDirection * (houseOverviewDistance / kOverviewLength);
  if (holder->position() != point)
    holder->SetPosition(Vector3::MoveTowards(holder->position(), point, kApproachSpeed * engine::Time::deltaTime));
  const bool arrived = holder->position() == point;
  const float size = Size();
  // During the approach the size keeps stepping; after arrival it is enough that it rounds to the
  // target, so a zoom from 8 toward 5 can end near 5.4.
  if (RoundHalfEven(size) != targetOrthographicSize || !arrived) {
    if (size > targetOrthographicSize) Zoom(kZoomStep);
    else if (size < targetOrthographicSize) Zoom(-kZoomStep);
  }
  if (arrived && (Size() == targetOrthographicSize || RoundHalfEven(Size()) == targetOrthographicSize)) {
    zoomingToObject = false;
    targetOrthographicSize = 0.0f;
    houseOverviewDistance = 0.0f;
  }
}

void CameraTouchMovement::ZoomOut(float targetSize) {
  const float n = RoundHalfEven(targetSize);
  const float size = Size();
  // Steps down may overshoot by less than one step, and the third branch then lands exactly:
  // toward 8, a size of 8.1 goes to 7.9 and then to 8. The exact hit is what lets the last branch
  // end the zoom.
  if (size > n) Zoom(kZoomStep);
  else if (n - size > kZoomStep) Zoom(-kZoomStep);
  else if (size < n) Zoom(size - n);
  else {
    zoomingOut = false;
    previousCameraPosition = Vector3::zero();
  }
}

void CameraTouchMovement::Update() {
  const BuildCityManager* city = BuildCityManager::Ins();
  if (city != nullptr && !city->CanDrag) return;
  engine::Transform* holder = CameraHolder();
  engine::Camera* camera = Camera();
  if (holder == nullptr || camera == nullptr) return;
  const int touches = engine::Input::touchCount();
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  if (engine::Input::GetMouseButtonUp(0)) movingCamera = false;
  // With no finger down the flag is dropped, so a pointer-up that never arrived cannot lock the
  // camera.
  if (touches == 0) pressingOnButton = false;
  else if (pressingOnButton) return;

  // A flight goes on under a panel, but nothing else does. Two fingers with no panel open lift the
  // block, and pinching starts on the next frame.
  if (showingUI && !zoomingToObject) {
    if (touches >= 2 && !PanelOpen()) showingUI = false;
    return;
  }
  const bool tutorial = InTutorial();
  if (zoomingToObject) {
    // A press breaks off the flight, except in the tutorial. With no UI showing, the camera then
    // zooms back to its earlier size.
    if (!tutorial && pressed) {
      zoomingToObject = false;
      if (!showingUI) zoomingOut = true;
    } else {
      ZoomToObject(targetPosition);
    }
  }
  if (zoomingOut) ZoomOut(previousOrthographicSize);
  const bool settled = (holder->position() - _cameraLastFramePos).Magnitude() <= 0.00001f;
  // Waiting for zero touches keeps _zooming set after a pinch, so a finger left on the screen does
  // not start a drag.
  if (settled && _zooming && touches == 0 && !pressed) {
    _zooming = false;
    if (zoomingOut) {
      if (zoomingToObject) zoomingOut = zoomingToObject = false;
      else if (Size() == kMaxSize && touches == 0) zoomingOut = false;
    }
  }
  if (!PanelOpen() && !tutorial) {
    if (pressed) {
      // Restarting from the press point keeps the first drag step from jumping across the gap
      // since the last gesture.
      const Vector2 screen = engine::Input::mousePosition();
      const Vector3 viewport = camera->ScreenToViewportPoint({screen.x, screen.y, 0.0f});
      _touchPoint = {viewport.x, viewport.y};
      _touchPos = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    }
    if (touches == 2 && !zoomingToObject && !zoomingOut && !showingUI) Pinch();
    else if (engine::Input::GetMouseButton(0) && !_zooming && !zoomingToObject && !zoomingOut) Drag();
    Coast();
  }
  // The stored position moves only past the threshold, so tiny shifts add up until they count as
  // movement.
  if ((holder->position() - _cameraLastFramePos).Magnitude() > 0.00001f) _cameraLastFramePos = holder->position();
}

void CameraTouchMovement::Pinch() {
  const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
  const float now = Vector2::Distance(a.position, b.position);
  // Last frame's finger distance is rebuilt from the deltas. Fingers going from 300 to 350 pixels
  // apart shrink the size by 0.5, which brings the city closer.
  const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  Zoom((now - before) * kPinchFactor);
}

void CameraTouchMovement::Drag() {
  engine::Transform* holder = CameraHolder();
  engine::Camera* camera = Camera();
  EventDispatch::RaiseEvent("HideDialogFully");
  const Vector2 screen = engine::Input::mousePosition();
  const Vector3 viewport = camera->ScreenToViewportPoint({screen.x, screen.y, 0.0f});
  const Vector2 d{viewport.x - _touchPoint.x, viewport.y - _touchPoint.y};
  // Scales the pan with the zoom: at size 13 and a default of 8, the same finger movement pans
  // 1.625 times as far.
  const float far = camOrthoSizeDefault > 0.0f ? Size() / camOrthoSizeDefault : 1.0f;
  // A viewport unit spans more world in height than in width when the aspect is below 1; dividing
  // by the aspect evens the two out.
  const Vector3 step = Vector3{d.x * _speedCamera.x, 0.0f, d.y / camera->aspect() * _speedCamera.y} * far;
  _dragLength = step.Magnitude();
  if (_dragLength > kDragThreshold) movingCamera = true;
  // Replaced on each drag frame, not summed, so a finger held still before lifting leaves no pan
  // to coast on.
  dragOffset = holder->TransformDirection(step);
  _touchPoint = {viewport.x, viewport.y};
  previousCameraPosition = holder->position();
}

void CameraTouchMovement::Coast() {
  if (dragOffset.Magnitude() < kMinPan) return;
  engine::Transform* holder = CameraHolder();
  const Vector3 target = holder->position() + dragOffset;
  // The decay counts frames, not seconds: an offset of 2 falls below kMinPan after 36 frames. The
  // target above still uses the offset from before this decay.
  dragOffset = Vector3::Lerp(dragOffset, Vector3::zero(), kPanDecay);
  holder->SetPosition(ClampCamera(SmoothDamp(holder->position(), target, dragVelocity, kSmoothTime, kSmoothTime)));
}

// ---- OnHoverButton ----

void OnHoverButton::Awake() {
  if (!_button) _button = GetComponent<engine::Button>();
}

void OnHoverButton::Start() {
  if (!_checkListBtn) return;
  const BuildCityManager* city = BuildCityManager::Ins();
  if (city == nullptr) return;
  for (const auto& house : city->ListHouseContainer)
    if (UIShowHintBuyHouse* hint = house ? house->uiShowHintBuyHouseBuyHouse() : nullptr)
      if (hint->btnBuildHouse) _listBtnBuilds.push_back(hint->btnBuildHouse);
}

CameraTouchMovement* OnHoverButton::Camera() {
  if (!_cameraTouchMovement) _cameraTouchMovement = CameraTouchMovement::Ins();
  return _cameraTouchMovement.Get();
}

void OnHoverButton::SetOthers(bool interactable) {
  for (const auto& button : _listBtnBuilds)
    if (button && button != _button) button->SetInteractable(interactable);
}

void OnHoverButton::OnPointerDown(engine::PointerEventData&) {
  // A build button disables the others but stays usable itself; a button outside that list
  // disables itself until the release.
  if (_checkListBtn) SetOthers(false);
  else if (_button) _button->SetInteractable(false);
  if (!_checkCountDown)
    if (CameraTouchMovement* camera = Camera()) camera->pressingOnButton = true;
}

void OnHoverButton::OnPointerUp(engine::PointerEventData&) {
  if (_checkListBtn) SetOthers(true);
  else if (_button) _button->SetInteractable(true);
  if (CameraTouchMovement* camera = Camera()) camera->pressingOnButton = false;
}

void OnHoverButton::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) ResetButtonLook(_button.Get());
}

}  // namespace Vexlo
