/*
 * Turns the object along the camera's forward axis in each late update; without a camera it keeps
 * its rotation.
 */
#include "game/Billboard.h"

#include "engine/Camera.h"

namespace Vexlo {

void Billboard::Start() {
  auto cameras = engine::Camera::allCameras();
  cam = cameras.empty() ? nullptr : cameras.front()->transform();
}

void Billboard::LateUpdate() {
  engine::Transform* camera = cam.Get();
  if (camera == nullptr) return;
  transform()->LookAt(transform()->position() + camera->forward());
}

}  // namespace Vexlo
