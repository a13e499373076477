#pragma once
// The gameplay camera of the main scene, as far as the touch input needs it: its camera, through
// which presses on the swipe board are cast. (The poses, moves and projections join with the game flow.)
#include "core/Singleton.h"
#include "engine/Camera.h"

namespace Vexlo {

class CameraController : public SingletonMono<CameraController> {
 public:
  /// The camera component of this object, looked up on first use and kept; nullptr without one.
  engine::Camera* MainCamera() {
    if (!_mainCamera) _mainCamera = GetComponent<engine::Camera>();
    return _mainCamera.Get();
  }

 private:
  engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace Vexlo
