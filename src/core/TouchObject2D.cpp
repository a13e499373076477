/*
 * Turns the primary pointer into press, move, release and cancel hooks for one object, and builds
 * dragging and reporting on top of them. Update drives the hooks; subclasses override them and use
 * WorldPoint to get from pixels to the world. The camera scaler at the end is independent of the
 * touch code.
 */
#include "core/TouchObject2D.h"

#include "core/VectorUtils.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"

namespace Zandrel {
namespace {
// Below this squared distance two pointer positions count as the same.
constexpr float kSamePoint = 9.9999994e-11f;
}  // namespace

void TouchObject2D::Awake() {
  engine::EventSystem::Install();
  _camera = engine::Camera::main();
  if (!_rectEx) _rectEx = GetComponent<Vexlo::RectEx>();
}

void TouchObject2D::Update() {
  const engine::Vector2 p = engine::Input::mousePosition();
  const engine::Vector3 p3(p.x, p.y, 0.0f);
  // Moves come before the button checks, so a drag reaches its final position before the release
  // is reported.
  if (_isTouchBegan && Vexlo::VectorUtils::SqrDistance(p3, _lastTouchPosition) >= kSamePoint) {
    OnTouchMove(p);
    _lastTouchPosition = p3;
  }
  if (engine::Input::GetMouseButtonDown(0) && !_isTouchBegan) {
    if (!IsHitTest(p)) return;
    // Storing the press point keeps an unmoved pointer from counting as a move next frame.
    _lastTouchPosition = p3;
    _isTouchBegan = true;
    OnTouchBegan(p);
  } else if (engine::Input::GetMouseButtonUp(0) && _isTouchBegan) {
    _isTouchBegan = false;
    if (IsHitTest(p)) OnTouchReleased(p);
    else OnTouchCancel(p);
  }
}

bool TouchObject2D::IsHitTest(engine::Vector2 mousePos) const {
  const Vexlo::RectEx* rect = _rectEx.Get();
  if (rect == nullptr || !_camera) return false;
  if (rect->IsNone()) return true;
  return rect->IsHitTest(WorldPoint(mousePos));
}

engine::Vector3 TouchObject2D::WorldPoint(engine::Vector2 screen) const {
  const engine::Camera* camera = _camera.Get();
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3::zero();
}

void TouchDrag::OnTouchBegan(engine::Vector2 p) {
  _touchOffset = WorldPoint(p) - transform()->position();
  if (_onTouchBegan) _onTouchBegan(p);
}

void TouchDrag::OnTouchMove(engine::Vector2 p) {
  const engine::Vector3 w = WorldPoint(p);
  const float z = transform()->position().z;
  // Object at x 2 grabbed at 2.5 stores offset 0.5; a finger at 4 puts it at 3.5.
  transform()->SetPosition({w.x - _touchOffset.x, w.y - _touchOffset.y, z});
  _touchOffset.z = 0.0f;
}

void TouchDrag::OnTouchReleased(engine::Vector2 p) {
  if (_onTouchReleased) _onTouchReleased(p, gameObject());
}

void TouchHandle2D::Report(engine::Vector2 p, const std::function<void(const TouchData&)>& callback) {
  const engine::Vector3 w = WorldPoint(p);
  _touchData.SetData(gameObject(), {w.x, w.y, transform()->position().z}, p);
  if (callback) callback(_touchData);
}

namespace MiniGames {

void CameraScaler::CheckScaler() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  // Size varies inversely with aspect, which keeps the visible width constant: with the defaults,
  // a 4:3 screen gets 1.778 / 1.333 x 7.8 = 10.4.
  camera->orthographicSize = _sizeRatio.x / _sizeRatio.y / camera->aspect() * _orthoRatio;
}

}  // namespace MiniGames
}  // namespace Zandrel
