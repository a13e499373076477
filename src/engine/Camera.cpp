/*
 * Converts points between world, camera, viewport and screen space, and keeps the list of enabled
 * cameras behind the static lookups. World points pass through the camera matrix, then the
 * projection, then the divide by w; the way back unprojects a viewport point onto the near and far
 * planes and works along the line between them. Screen conversions only wrap the viewport ones.
 * Matrices are rebuilt on each call, so changed settings or a moved transform count at once.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// Enabled cameras on active objects, kept in creation order so main() is stable.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  // A static initialiser runs once, so the hook that empties the list is added on first use and
  // not again.
  static const bool hooked = [] {
    Engine::AddHook(Engine::Hook::Reset, [] { cameras.clear(); });
    return true;
  }();
  (void)hooked;
  return cameras;
}

// Camera space is right-handed and looks down -z, as projection matrices expect.
Matrix4x4 FlipZ() { return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}); }
}  // namespace

float Camera::aspect() const { return Screen::aspect(); }
int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return *customProjection_;
  const float a = aspect();
  if (orthographic)
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  // The clamp keeps the half-angle's tangent above zero and finite; 0 or 180 degrees would give no
  // usable matrix.
  return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-5f, 179.0f), a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Applied right to left: move the camera to the origin, undo its rotation, then flip z.
  // cameraToWorldMatrix must stay the exact inverse.
  return FlipZ() * Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) * FlipZ();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 cam = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = projectionMatrix() * Vector4(cam.x, cam.y, cam.z, 1.0f);
  // The divide by w gives -1..1 across the view, remapped to 0..1: -1 becomes 0, and 0 becomes
  // 0.5. Depth comes from camera space, where forward is -z, so points behind the camera get a
  // negative z.
  return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -cam.z};
}

void Camera::NearFar(Vector3 viewport, Vector3& nearPoint, Vector3& farPoint) const {
  const Matrix4x4 inv = projectionMatrix().inverse();
  const float x = viewport.x * 2.0f - 1.0f;
  const float y = viewport.y * 2.0f - 1.0f;
  // In clip space the near plane lies at z = -1 and the far plane at +1.
  nearPoint = inv.MultiplyPoint({x, y, -1.0f});
  farPoint = inv.MultiplyPoint({x, y, 1.0f});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector3 a, b;
  NearFar(viewport, a, b);
  // Walk the line through both planes to the asked distance along forward (-z in camera space).
  const float span = a.z - b.z;
  // With a.z = -near and b.z = -far the fraction is (z - near) / (far - near): near 1, far 11 and
  // z 6 give 0.5. Unclamped, so depths outside the planes extrapolate; planes at equal depth fall
  // back to the near point.
  const Vector3 cam = span == 0.0f ? a : Vector3::LerpUnclamped(a, b, (viewport.z + a.z) / span);
  return cameraToWorldMatrix().MultiplyPoint3x4(cam);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  Vector3 a, b;
  NearFar(viewport, a, b);
  const Matrix4x4 toWorld = cameraToWorldMatrix();
  const Vector3 origin = toWorld.MultiplyPoint3x4(a);
  return {origin, (toWorld.MultiplyPoint3x4(b) - origin).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
  for (const Ref<Camera>& ref : Enabled())
    if (Camera* c = ref.Get(); c && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const Ref<Camera>& ref : Enabled())
    if (Camera* c = ref.Get()) out.push_back(c);
  return out;
}

Camera* Camera::FirstSeeing(int layer) {
  for (const Ref<Camera>& ref : Enabled())
    if (Camera* c = ref.Get(); c && c->isActiveAndEnabled() && ((static_cast<uint32_t>(c->cullingMask) >> layer) & 1u))
      return c;
  return nullptr;
}

void Camera::OnEnable() {
  auto& list = Enabled();
  const uint64_t id = GetInstanceID();
  // Finds the first live camera with a higher id, so enabling 5 in a list of 3 and 9 puts it
  // between them, and re-enabling a camera restores its old place.
  auto at = std::find_if(list.begin(), list.end(), [id](const Ref<Camera>& r) {
    const Camera* c = r.Get();
    return c && c->GetInstanceID() > id;
  });
  list.insert(at, Ref<Camera>(this));
}

void Camera::OnDisable() {
  auto& list = Enabled();
  std::erase_if(list, [this](const Ref<Camera>& r) { return r.Get() == nullptr || r.Get() == this; });
}

}  // namespace engine
