/*
 * Sets the field of view and position of the bus-out camera from the settings. Awake settles which
 * camera is used, and Setup relies on that: it switches the map's camera targets off, makes the
 * camera current and computes its position.
 */
#include "busout/CameraBusOutController.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "roadgrid/MapController.h"

namespace Vexlo {
namespace {

engine::Vector3 V(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

}  // namespace

void CameraBusOutController::Awake() {
  if (!_cameraBusOut) _cameraBusOut = GetComponent<engine::Camera>();
  if (engine::Camera* camera = _cameraBusOut.Get()) camera->fieldOfView = settings._fieldOfView;
}

BusOutCameraValues CameraBusOutController::Values() const {
  return {settings._fieldOfView, settings._lengthRatio, V(settings._angleCamera), V(settings._posOffset)};
}

void CameraBusOutController::Setup() {
  if (Quazzle::MapController* map = Quazzle::MapController::Ins()) {
    map->SetTargetCameraFocusActivity(false);
    map->SetTargetCameraDefaultActivity(false);
  }
  engine::Camera* camera = _cameraBusOut.Get();
  if (camera == nullptr) return;
  _camera = camera;
  camera->fieldOfView = settings._fieldOfView;
  // The screen size is read at this moment, so a later size change takes effect only at the next
  // Setup.
  camera->transform()->SetPosition(BusOutCameraPosition(static_cast<float>(engine::Screen::width),
                                                        static_cast<float>(engine::Screen::height), Values()));
}

}  // namespace Vexlo
