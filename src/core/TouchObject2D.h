#pragma once
// Components that turn presses on an object into press, drag and release callbacks in world space,
// without the UI event system. The base follows the primary pointer every frame and hit-tests it,
// converted to the world by the main camera (at screen z 0, so an orthographic camera), against
// the object's RectEx. States: idle, and pressed after a button-down inside the rectangle; any
// button-up returns to idle as a release (inside) or a cancel (outside). While pressed, a pointer
// move is reported at most once per frame, before that frame's release. Positions handed to the
// touch operations are screen pixels.
#include <functional>

#include "core/RectEx.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UiEvent.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Zandrel {

class TouchObject2D : public engine::Component {
 public:
  /// The hit rectangle; taken from the same object at creation when not set.
  engine::Ref<Vexlo::RectEx> _rectEx;
  /// The pointer position (pixels, z 0) of the last press or move.
  engine::Vector3 _lastTouchPosition;
  /// The main camera, taken at creation.
  engine::Ref<engine::Camera> _camera;
  /// A press that began on this object is in progress.
  bool _isTouchBegan = false;

  /// Takes the main camera and, when unset, the object's RectEx; starts the engine's pointer input.
  void Awake() override;
  /// Reports this frame's move, press and release of the primary pointer.
  void Update() override;

  /// True for a "none" rectangle; otherwise the pointer's world point lies in the rectangle. False
  /// without a camera or a rectangle, since no hit test can be made then.
  bool IsHitTest(engine::Vector2 mousePos) const;

 protected:
  /// The press went up inside the rectangle.
  virtual void OnTouchReleased(engine::Vector2 /*touchPosition*/) {}
  /// The press went up outside the rectangle.
  virtual void OnTouchCancel(engine::Vector2 /*touchPosition*/) {}
  /// A press began inside the rectangle.
  virtual void OnTouchBegan(engine::Vector2 /*touchPosition*/) {}
  /// The pressed pointer moved.
  virtual void OnTouchMove(engine::Vector2 /*touchPosition*/) {}
  /// The camera's world point of a screen position at screen z 0 (zero without a camera).
  engine::Vector3 WorldPoint(engine::Vector2 screen) const;
};

/// Moves its object with the finger, keeping the grab offset and the object's own z.
class TouchDrag : public TouchObject2D {
 public:
  /// Called with the release position and this object.
  std::function<void(engine::Vector2, engine::GameObject*)> _onTouchReleased;
  /// Called with the press position.
  std::function<void(engine::Vector2)> _onTouchBegan;
  /// World offset between the finger and the object's position at the press.
  engine::Vector3 _touchOffset;

 protected:
  void OnTouchBegan(engine::Vector2 p) override;
  void OnTouchMove(engine::Vector2 p) override;
  void OnTouchReleased(engine::Vector2 p) override;
};

/// What a TouchHandle2D reports: reused for every callback, so a receiver that keeps it copies it.
struct TouchData {
  engine::GameObject* SceneObject = nullptr;
  engine::Vector3 WorldPosition;
  /// Screen pixels.
  engine::Vector2 TouchPosition;
  TouchData() = default;
  TouchData(engine::GameObject* sceneObject, engine::Vector3 worldPos, engine::Vector2 touchPos)
      : SceneObject(sceneObject), WorldPosition(worldPos), TouchPosition(touchPos) {}
  void SetData(engine::GameObject* sceneObject, engine::Vector3 worldPos, engine::Vector2 touchPos) {
    SceneObject = sceneObject;
    WorldPosition = worldPos;
    TouchPosition = touchPos;
  }
};

/// Reports press, move and release with the object, the world point (at the object's z) and the pixels.
class TouchHandle2D : public TouchObject2D {
 public:
  std::function<void(const TouchData&)> _onTouchReleased, _onTouchBegan, _onTouchMove;
  TouchData _touchData;

 protected:
  void OnTouchBegan(engine::Vector2 p) override { Report(p, _onTouchBegan); }
  void OnTouchMove(engine::Vector2 p) override { Report(p, _onTouchMove); }
  void OnTouchReleased(engine::Vector2 p) override { Report(p, _onTouchReleased); }

 private:
  void Report(engine::Vector2 p, const std::function<void(const TouchData&)>& callback);
};

namespace MiniGames {

/// Raises its event on a release inside the zone.
class TouchZone : public TouchObject2D {
 public:
  engine::UiEvent<> _onTouchReleased;

 protected:
  void OnTouchReleased(engine::Vector2 /*p*/) override { _onTouchReleased.Invoke(); }
};

/// Fits the main camera's orthographic size to the screen's aspect when it starts.
class CameraScaler : public engine::Component {
 public:
  /// The reference aspect as width and height.
  engine::Vector2 _sizeRatio{16.0f, 9.0f};
  /// The orthographic size at the reference aspect.
  float _orthoRatio = 7.8f;
  /// Not consulted by the scaling.
  bool _isPortrait = true;

  void Start() override { CheckScaler(); }
  /// size = sizeRatio.x / sizeRatio.y / the camera's aspect x orthoRatio; nothing without a main camera.
  void CheckScaler();
};

}  // namespace MiniGames
}  // namespace Zandrel
