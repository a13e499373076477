#pragma once
// The bus-out camera: frames a fixed 13 x 15 area whatever the level's size, from the line of
// sight on tall screens and from a fixed pose on the others; the map's camera targets stay off.
#include "busout/BusOutLevelRules.h"
#include "engine/Camera.h"
#include "roadgrid/CameraQZController.h"

namespace Vexlo {

class CameraBusOutController : public Quazzle::CameraQZController {
 public:
  /// The bus-out camera; this object's own camera when unset.
  engine::Ref<engine::Camera> _cameraBusOut;

  /// The camera found, its field of view the settings' one.
  void Awake() override;
  using CameraQZController::Setup;
  /// The bus-out camera becomes the current one, the map's targets go off and it takes its pose.
  void Setup();
  /// The framing values of the settings.
  BusOutCameraValues Values() const;
};

}  // namespace Vexlo
