#pragma once
// The gameplay camera of the main scene: its home, pre-game and game poses, the framing of a swipe
// board from its size and the screen's field of view, the blend into the challenge board's
// orthographic projection, the render settings it owns, and the two small camera components.
#include <array>
#include <functional>
#include <vector>

#include "app/SceneGameManager.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Ease.h"
#include "engine/Json.h"
#include "engine/Matrix4x4.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "game/GameController.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

enum class CameraState { Default = 0, Home = 1, Game = 2 };

/// One camera pose.
struct CameraDataSet {
  engine::Vector3 CameraPos;
  /// World Euler angles, degrees.
  engine::Vector3 CameraRot;
  engine::Vector3 CameraScale = engine::Vector3::one();
  /// Vertical field of view, degrees.
  float FOV = 60.0f;
};

/// How a level is framed: boss-like levels have their own width bounds.
enum class LevelFrameKind { Ordinary, Boss, FindCar, FreeTheBus };

/// The scene's framing values (construction defaults; the settings asset may replace them).
struct CameraFramingSettings {
  float _minWidth = 15.0f;
  /// Added to the board size before halving when the center is offset: x to world x, y to world z.
  engine::Vector2 _posOffsetBoss;
  float _minBossWidth = 20.0f;
  float _maxBossWidth = 31.5f;
  float _maxWidthForLongLevel = 25.0f;
  float _maxWidthForIpad = 35.0f;
  float _maxWidthForLongLevelForIpad = 30.0f;
  /// Weight of the board height in the framed width.
  float _mapHeightRatioToCalculate = 0.3f;
};

/// The board center and the world width the camera fits into its horizontal field of view.
struct BoardFrame {
  engine::Vector3 center;
  float width = 0.0f;
};

/// Pure framing and projection maths of the gameplay camera.
namespace CameraFraming {
/// Horizontal field of view (radians) that a vertical one of `verticalDegrees` gives on a 9:16 screen.
float HorizontalFov(float verticalDegrees);
/// Vertical field of view (degrees) that keeps the horizontal span `hfovRadians` at `aspect` (width / height).
float FittedFovDegrees(float hfovRadians, float aspect);
/// The challenge board's orthographic size at `aspect`: 0.5625 / aspect x 16.5.
float OrthographicSizeFor(float aspect);
/// A wide (tablet-like) screen: aspect above 0.6.
bool IsWideAspect(float aspect);
/// Center and framed width of a board of `size` cells (x columns along world x, y rows along world z).
BoardFrame CenterPointAndWidth(Vector2Int size, LevelFrameKind kind, bool wide, const CameraFramingSettings& s);
/// The position that frames `width` around `center` looking along `forward` (forward.y must be non-zero).
engine::Vector3 CameraPosition(engine::Vector3 center, float width, engine::Vector3 forward, float hfovRadians);
/// Entry-wise blend, t clamped to [0, 1].
engine::Matrix4x4 MatrixLerp(const engine::Matrix4x4& from, const engine::Matrix4x4& to, float t);
/// Blend weight of the projection blend after `elapsed` of `duration` s: 1 - (1 - elapsed / duration)^ease.
float ProjectionBlendWeight(float elapsed, float duration, int ease);
}  // namespace CameraFraming

/// The scene values of the gameplay camera: "GameAssets/CameraControllerSettings".
struct CameraControllerSettings {
  /// The camera's own vertical field of view (degrees), the input of initialisation.
  float fieldOfView = 60.0f;
  CameraFramingSettings framing;
  /// The home pose used when the surroundings carry no home marker camera.
  std::array<float, 3> homePosition{0.0f, 30.0f, -30.0f};
  std::array<float, 3> homeEuler{40.0f, 0.0f, 0.0f};

  /// The asset, or the defaults (logged) when it is unusable.
  static CameraControllerSettings Load();
};
void from_json(const nlohmann::json& j, CameraControllerSettings& s);

class CameraController : public SingletonMono<CameraController> {
 public:
  static constexpr float DURATION_CAMERA_TRANSITION_0 = 1.0f;
  static constexpr float DURATION_CAMERA_TRANSITION_1 = 0.5f;
  static constexpr float FAR = 200.0f;
  /// The tween id of the game move.
  static constexpr int kGameMoveTweenId = 1989;

  static inline CameraState CurrentCamState = CameraState::Default;
  static inline bool IsInitialized = false;
  /// Game-pose Euler angles of every mode but challenge.
  static inline engine::Vector3 _eulerGameplay;
  /// Horizontal field of view for framing, radians.
  static inline float hfov = 0.0f;
  /// Vertical field of view fitted to the screen, degrees.
  static inline float FOV = 60.0f;
  /// The challenge-mode orthographic size; 0 until first computed.
  static inline float _orthographicSize = 0.0f;

  CameraDataSet _previousGameCamDataSet;
  /// Raised when a home move starts / has finished.
  std::vector<std::function<void()>> actionCamAnimStart, actionCamAnimCompled;
  CameraFramingSettings framing;
  /// The home marker camera; unset: the surroundings' marker; neither: the pose comes from _homeCamData.
  engine::Ref<engine::Camera> markerCameraStart;
  /// The fallback home pose (position and angles); its field of view is FOV and far plane 200.
  CameraDataSet _homeCamData;
  /// The last orthographic target.
  engine::Matrix4x4 ortho;

  /// Applies the scene values, turns the camera to (60, 0, 0) and records the gameplay angles.
  void Awake() override;

  /// The camera component of this object, looked up on first use and kept; nullptr without one.
  engine::Camera* MainCamera();
  /// World position, rotation and Euler angles of the instance's transform (zero without one).
  static engine::Vector3 Position();
  static void SetPosition(engine::Vector3 p);
  static engine::Quaternion Rotation();
  static void SetRotation(engine::Quaternion q);
  static engine::Vector3 Euler();
  static void SetEuler(engine::Vector3 e);
  static engine::Vector3 Forward();
  /// Game-pose angles: (60, 0, 0) in Escapse, _eulerGameplay otherwise.
  static engine::Vector3 EulerGameplay(EGameMode mode);
  /// The challenge board's orthographic size, computed once for the run from the main camera's aspect.
  static float OrthographicSize();
  /// Wide screen: the current main camera's aspect (else the screen's) is above 0.6.
  static bool IsIpadRatio();
  /// How the current mode frames this level.
  static LevelFrameKind FrameKind(const Dravolin::Level& level);

  /// One-time initialisation (fitted field of view, far plane, shadows), ending with the move home.
  engine::Routine InitializeIE(float duration);
  /// Animates the field of view, circular-in easing, on frame time.
  engine::Routine FovAnimation(float fov, float duration);
  /// Animates the far clip plane linearly on frame time.
  engine::Routine FarAnimation(float far, float duration);
  /// Animates the shadow distance with `ease` on frame time.
  engine::Routine DoShadowDistance(float finalDistance, float duration, engine::EaseType ease);
  /// Animates each Euler angle with `ease`, a fixed 1/60 s per frame.
  engine::Routine DoRotate(engine::Vector3 finalRotation, float duration, engine::EaseType ease);

  /// Board center and framed width of the level in the current mode.
  void CalculateCenterPointAndWidth(const Dravolin::Level& level, engine::Vector3& centerPoint, float& width) const;
  /// The position that frames `width` around `centerPoint` along `forward`.
  engine::Vector3 GetCameraPosition(engine::Vector3 centerPoint, float width, engine::Vector3 forward) const;
  /// The game-pose position of the level in `mode`.
  engine::Vector3 PositionGameplay(const Dravolin::Level& level, EGameMode mode) const;

  /// The level's projection: in Escapse the orthographic size becomes OrthographicSize(), otherwise the
  /// camera turns perspective; nothing without a level or a camera.
  void InitLevel(const Dravolin::Level* level);
  /// Moves to the level's game pose (through the pre-game pose when coming from home); onArrived runs
  /// when the 0.5 s position move completes. Nothing but onArrived without a level or a camera.
  void ChangeAngleToGamePosition(const Dravolin::Level* level, std::function<void()> onArrived = {});
  /// The pre-game move over `duration` s.
  engine::Sequence ChangeAngleToPreGamePos(const Dravolin::Level& level, float duration);
  /// Moves (forceMove: puts) the camera back in the home pose.
  void OnBackToHomeTransition(bool forceMove);
  /// The home move or put; waits for the game controller's initialisation unless forced.
  engine::Routine ChangeAngleToHomePosition(bool forceMove);

  /// Sets the renderer index of that scene's camera and switches its HDR off.
  void ChangeCameraRenderer(int renderer, SceneEnum scene);
  /// Sets whether that scene's camera may render in HDR.
  void EnableHDR(bool b, SceneEnum scene);
  /// The renderer index last set for the gameplay camera (0 default, 1 bloom).
  int RendererIndex() const { return rendererIndex_; }
  /// Sets the pipeline's shadow distance (world units).
  static void SetShadowDistance(float shadowDistance);
  /// Zooms 40 units forward over 1.5 s, then jumps back to where it started.
  void ZoomInCamToParking();
  /// Puts the camera back where the parking zoom started.
  void SetZoomOutCamFromParking();

  /// Blends to an orthographic projection of half-height `orthographicSize` over `duration` s.
  void TransitionToOrtho(float orthographicSize, float duration);
  /// Starts the blend from the current projection to `targetMatrix`.
  engine::RoutineHandle BlendToMatrix(engine::Matrix4x4 targetMatrix, float duration, bool isOrtho, float orthoSize);
  /// The projection blend: a fixed 1/60 s per frame, weight 1 - (1 - t)^ease, ends orthographic.
  engine::Routine LerpCameraProjectionMatrix(engine::Matrix4x4 src, engine::Matrix4x4 dest, float duration, int ease,
                                             bool isOrtho, float orthoSize);

 private:
  static void Raise(const std::vector<std::function<void()>>& listeners);
  static engine::Camera* SceneCamera(SceneEnum scene);
  void ApplyGamePose(const Dravolin::Level& level, std::function<void()> onArrived);
  engine::Camera* HomeMarker() const;
  CameraDataSet HomePose(float& far) const;

  engine::Ref<engine::Camera> _mainCamera;
  int rendererIndex_ = 0;
  float _fovRadians = 0.0f;
  engine::RoutineHandle _rotateCamera;
  engine::Vector3 _defaultCamTarget;
};

/// Shows the camera of one index and hides the others.
class CameraSwitch : public SingletonMono<CameraSwitch> {
 public:
  std::vector<engine::Ref<engine::Camera>> _cameras;
  int _lastCameraIdx = -1;
  /// Nothing when idx is the last one; else only camera idx's object is active (none outside the list).
  void SetActiveCamera(int idx);
};

/// Fits the main camera's orthographic size to a sprite when it starts.
class CameraScript : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> rink;
  void Start() override;
  /// Orthographic size that shows the whole of `bounds` on a screen of aspect `screenAspect`.
  static float FitSize(engine::Vector3 boundsSize, float screenAspect);
};

}  // namespace Vexlo
