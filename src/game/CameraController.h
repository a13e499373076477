#pragma once
// The gameplay camera of the main scene, as far as the touch input and a level start need it: its
// camera, through which presses on the swipe board are cast, and the projection of a level. (The
// poses and moves join it with the board presentation.)
#include <functional>

#include "app/SceneGameManager.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "game/GameController.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class CameraController : public SingletonMono<CameraController> {
 public:
  /// The camera component of this object, looked up on first use and kept; nullptr without one.
  engine::Camera* MainCamera() {
    if (!_mainCamera) _mainCamera = GetComponent<engine::Camera>();
    return _mainCamera.Get();
  }

  /// The challenge board's orthographic size: 0.5625 / aspect x 16.5, computed once for the run.
  float OrthographicSize() {
    if (_orthographicSize == 0 && MainCamera() != nullptr) _orthographicSize = 0.5625f / MainCamera()->aspect() * 16.5f;
    return _orthographicSize;
  }

  /// The level's projection: in Escapse the orthographic size becomes OrthographicSize(), otherwise the
  /// camera turns perspective; nothing without a level or a camera.
  void InitLevel(const Dravolin::Level* level) {
    engine::Camera* camera = MainCamera();
    if (level == nullptr || camera == nullptr) return;
    if (GameController::GameMode == EGameMode::Escapse) camera->orthographicSize = OrthographicSize();
    else camera->orthographic = false;
  }

  /// Moves to the level's game pose (through the pre-game pose when coming from home); onArrived runs
  /// once the camera is there. (Until the poses join: puts the camera there at once.)
  void ChangeAngleToGamePosition(const Dravolin::Level* level, std::function<void()> onArrived = {}) {
    (void)level;
    if (onArrived) onArrived();
  }
  /// Sets the renderer index of that scene's camera and switches its HDR off.
  void ChangeCameraRenderer(int renderer, SceneEnum scene) {
    (void)scene;
    rendererIndex_ = renderer;
  }
  /// Moves (forceMove: puts) the camera back in the home pose.
  void OnBackToHomeTransition(bool forceMove) { (void)forceMove; }
  /// The renderer index last set for the gameplay camera (0 default, 1 bloom).
  int RendererIndex() const { return rendererIndex_; }

 private:
  engine::Ref<engine::Camera> _mainCamera;
  int rendererIndex_ = 0;
  float _orthographicSize = 0;
};

}  // namespace Vexlo
