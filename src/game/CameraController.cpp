/*
 * Moves the main camera between a home pose and a game pose framed to the level's board, and holds
 * the maths behind both. Awake loads the settings; InitializeIE then derives the field of view for
 * the real screen and must run before a game pose is computed, since the camera distance depends
 * on hfov. From home, a level start goes through a pre-game move and then ApplyGamePose; otherwise
 * ApplyGamePose runs directly. Swipe-camera modes end in an orthographic view, the others stay in
 * perspective. The run-wide values are static and go back to their start values through an engine
 * reset hook.
 */
#include "game/CameraController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/EnvironmentController.h"
#include "game/ModeRules.h"

namespace Vexlo {

using engine::Vector3;

namespace {
// Routines that use this step count frames, not seconds: DoRotate and the projection blend take
// about 30 frames for 0.5 s, so at 30 frames a second they last twice as long. The field-of-view,
// far-plane and shadow routines use deltaTime instead.
constexpr float kFixedStep = 1.0f / 60.0f;  // the presentation blends advance by this each frame
// Reference width over height; the configured vertical field of view is taken to be meant for this
// shape.
constexpr float kNineBySixteen = 0.5625f;

Vector3 FromArray(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

/// Clears the run-wide camera state when the engine is reset (tests start a fresh run).
void RegisterReset() {
  // The static local makes the hook register once, however many controllers awake.
  static const bool registered = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
      CameraController::CurrentCamState = CameraState::Default;
      CameraController::IsInitialized = false;
      CameraController::_eulerGameplay = {};
      CameraController::hfov = 0.0f;
      CameraController::FOV = 60.0f;
      // Zero marks the size as not yet computed, so the next OrthographicSize call measures the
      // aspect afresh.
      CameraController::_orthographicSize = 0.0f;
    });
    return true;
  }();
  (void)registered;
}

// Brings an angle into 0 to 360: -20 becomes 340.
float WrapDegrees(float a) { return engine::Mathf::Repeat(a, 360.0f); }
}  // namespace

// ---- pure maths ----

float CameraFraming::HorizontalFov(float verticalDegrees) {
  // Takes degrees but returns radians. 60 vertical degrees give 2 * atan(0.577 * 0.5625), about
  // 0.628 rad or 36 degrees across.
  return 2.0f * std::atan(std::tan(verticalDegrees * engine::Mathf::Deg2Rad / 2.0f) * kNineBySixteen);
}

// Inverse of HorizontalFov for a real screen: keeps the horizontal angle and finds the vertical
// one, in degrees. With 0.628 rad, an aspect of 0.5625 gives 60 back, while 0.75 gives about 46.8.
// The aspect must not be zero.
float CameraFraming::FittedFovDegrees(float hfovRadians, float aspect) {
  return 2.0f * std::atan(std::tan(hfovRadians / 2.0f) / aspect) * engine::Mathf::Rad2Deg;
}

// Keeps the visible width constant: size times aspect is always 9.28. The half height is 16.5 at
// 9:16 and 12.375 at an aspect of 0.75.
float CameraFraming::OrthographicSizeFor(float aspect) { return kNineBySixteen / aspect * 16.5f; }

// A 3:4 screen (0.75) counts as wide, a 9:16 one (0.5625) does not.
bool CameraFraming::IsWideAspect(float aspect) { return aspect > 0.6f; }

BoardFrame CameraFraming::CenterPointAndWidth(Vector2Int size, LevelFrameKind kind, bool wide,
                                              const CameraFramingSettings& s) {
  const float x = static_cast<float>(size.x), y = static_cast<float>(size.y);
  // Width over height, so a small ratio means a long board. A board of zero height gets 0 and is
  // handled as long instead of dividing by zero.
  const float ratio = y == 0.0f ? 0.0f : x / y;
  const float r = s._mapHeightRatioToCalculate;
  // Weighted mix of the board's width and height, where r is the weight of the height. With r =
  // 0.5, a 10 by 20 board gives 15 * 2 / 1.3, about 23.1, before the limits apply.
  const float raw = ((1.0f - r) * x + r * y) * 2.0f / 1.3f;
  const Vector3 offsetCenter{(x + s._posOffsetBoss.x) / 2.0f, 0.0f, (y + s._posOffsetBoss.y) / 2.0f};
  BoardFrame frame;
  float minimum = 0.0f, maximum = 0.0f;
  if (kind != LevelFrameKind::Ordinary) {
    frame.center = offsetCenter;
    minimum = s._minBossWidth;
    const bool findCar = kind == LevelFrameKind::FindCar;
    // The ratio below which a board counts as long: a 6 by 11 board (0.545) is long for the
    // find-car and bus frames but not for a boss frame.
    const float longBelow = findCar || kind == LevelFrameKind::FreeTheBus ? 0.6f : 0.5f;
    // On wide screens the find-car frame keeps the plain wide limit even when its board is long.
    if (wide) maximum = ratio < longBelow && !findCar ? s._maxWidthForLongLevelForIpad : s._maxWidthForIpad;
    else maximum = ratio < longBelow ? s._maxWidthForLongLevel : s._maxBossWidth;
  } else {
    // Ordinary boards are centred exactly until they are 30 cells high; from there on they take
    // the same offset as the boss frames.
    frame.center = y >= 30.0f ? offsetCenter : Vector3{x / 2.0f, 0.0f, y / 2.0f};
    minimum = s._minWidth;
    if (wide) maximum = ratio < 0.5f ? s._maxWidthForLongLevelForIpad : s._maxWidthForIpad;
    else maximum = ratio <= 0.55f ? s._maxWidthForLongLevel : s._maxBossWidth;
  }
  // The minimum is tested first, so it wins even if the settings put it above the maximum.
  frame.width = raw < minimum ? minimum : std::min(raw, maximum);
  return frame;
}

// Backs away from the centre against the view direction until the width fills the horizontal
// angle. For width 20, 0.628 rad and a 60 degree downward pitch, the distance is about 30.8 and
// the camera sits about 26.7 above the centre and 15.4 behind it. The forward vector must point
// downwards, and neither its y nor hfovRadians may be zero, as both end up in a divisor.
Vector3 CameraFraming::CameraPosition(Vector3 center, float width, Vector3 forward, float hfovRadians) {
  const float distance = width / (2.0f * std::tan(hfovRadians / 2.0f));
  const float h = std::fabs(forward.y * distance);
  return {center.x + forward.x * h / forward.y, center.y + h, center.z + forward.z * h / forward.y};
}

engine::Matrix4x4 CameraFraming::MatrixLerp(const engine::Matrix4x4& from, const engine::Matrix4x4& to, float t) {
  // The last blend step can run past the duration; the clamp keeps the result from overshooting
  // the target matrix.
  t = engine::Mathf::Clamp01(t);
  engine::Matrix4x4 out;
  for (int i = 0; i < 16; ++i) out[i] = from[i] + t * (to[i] - from[i]);
  return out;
}

// Computes 1 - (1 - t)^ease, which rises fast and then settles. With ease 8 the weight is already
// about 0.57 at a tenth of the duration and 0.996 at half. The duration must not be zero.
float CameraFraming::ProjectionBlendWeight(float elapsed, float duration, int ease) {
  const float rest = 1.0f - elapsed / duration;
  float p = 1.0f;
  for (int i = 0; i < ease; ++i) p *= rest;
  return 1.0f - p;
}

// ---- settings ----

void from_json(const nlohmann::json& j, CameraControllerSettings& s) {
  // Each missing key keeps the value already in s, so a record may hold just the settings it
  // changes.
  s.fieldOfView = j.value("fieldOfView", s.fieldOfView);
  if (auto f = j.find("framing"); f != j.end()) {
    CameraFramingSettings& d = s.framing;
    d._minWidth = f->value("_minWidth", d._minWidth);
    d._minBossWidth = f->value("_minBossWidth", d._minBossWidth);
    d._maxBossWidth = f->value("_maxBossWidth", d._maxBossWidth);
    d._maxWidthForLongLevel = f->value("_maxWidthForLongLevel", d._maxWidthForLongLevel);
    d._maxWidthForIpad = f->value("_maxWidthForIpad", d._maxWidthForIpad);
    d._maxWidthForLongLevelForIpad = f->value("_maxWidthForLongLevelForIpad", d._maxWidthForLongLevelForIpad);
    d._mapHeightRatioToCalculate = f->value("_mapHeightRatioToCalculate", d._mapHeightRatioToCalculate);
    auto offset = f->value("_posOffsetBoss", std::array<float, 2>{d._posOffsetBoss.x, d._posOffsetBoss.y});
    d._posOffsetBoss = {offset[0], offset[1]};
  }
  s.homePosition = j.value("homePosition", s.homePosition);
  s.homeEuler = j.value("homeEuler", s.homeEuler);
}

CameraControllerSettings CameraControllerSettings::Load() {
  auto loaded = engine::Resources::Load<CameraControllerSettings>("GameAssets/CameraControllerSettings");
  if (!loaded) engine::Log::Warn("CameraControllerSettings unusable: using the defaults");
  return loaded.value_or(CameraControllerSettings{});
}

// ---- the controller ----

void CameraController::Awake() {
  // Comes first so that the static state written below is covered by the reset hook.
  RegisterReset();
  const CameraControllerSettings settings = CameraControllerSettings::Load();
  framing = settings.framing;
  _homeCamData.CameraPos = FromArray(settings.homePosition);
  _homeCamData.CameraRot = FromArray(settings.homeEuler);
  // InitializeIE later reads this value as the reference field of view, before overwriting it for
  // its animation.
  if (engine::Camera* camera = MainCamera()) camera->fieldOfView = settings.fieldOfView;
  transform()->SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
  // Read back in world space after the local pitch is set, so a rotated parent is included in the
  // game pose.
  const Vector3 world = transform()->eulerAngles();
  _eulerGameplay = {world.x, -20.0f, world.z};  // -20: the game pose's yaw
}

engine::Camera* CameraController::MainCamera() {
  // Looked up on first use and cached; the result is null when the object has no camera, so
  // callers test it.
  if (!_mainCamera) _mainCamera = GetComponent<engine::Camera>();
  return _mainCamera.Get();
}

Vector3 CameraController::Position() { return Ins() ? Ins()->transform()->position() : Vector3{}; }
void CameraController::SetPosition(Vector3 p) {
  if (Ins()) Ins()->transform()->SetPosition(p);
}
engine::Quaternion CameraController::Rotation() {
  return Ins() ? Ins()->transform()->rotation() : engine::Quaternion::identity();
}
void CameraController::SetRotation(engine::Quaternion q) {
  if (Ins()) Ins()->transform()->SetRotation(q);
}
Vector3 CameraController::Euler() { return Ins() ? Ins()->transform()->eulerAngles() : Vector3{}; }
void CameraController::SetEuler(Vector3 e) {
  if (Ins()) Ins()->transform()->SetEulerAngles(e);
}
Vector3 CameraController::Forward() { return Ins() ? Ins()->transform()->forward() : Vector3::forward(); }

Vector3 CameraController::EulerGameplay(EGameMode mode) {
  // Swipe-camera modes look straight along the board at a 60 degree pitch; the others use the
  // angles, with their yaw, that Awake stored.
  return ModeRules::Of(mode).swipeCamera ? Vector3{60.0f, 0.0f, 0.0f} : _eulerGameplay;
}

float CameraController::OrthographicSize() {
  // Computed once and shared by all callers: a later change of aspect has no effect until the
  // reset hook clears it. Without a camera the 0 is not kept as a result, so the next call tries
  // again.
  if (_orthographicSize == 0.0f) {
    CameraController* self = Ins();
    engine::Camera* camera = self ? self->MainCamera() : nullptr;
    if (camera == nullptr) return 0.0f;
    _orthographicSize = CameraFraming::OrthographicSizeFor(camera->aspect());
  }
  return _orthographicSize;
}

bool CameraController::IsIpadRatio() {
  engine::Camera* main = engine::Camera::main();
  return CameraFraming::IsWideAspect(main ? main->aspect() : engine::Screen::aspect());
}

LevelFrameKind CameraController::FrameKind(const Dravolin::Level& level) {
  // Levels carry no asset name here, so the "FreeTheBus" rule has nothing to read.
  const ModeRules& rules = ModeRules::Current();
  // The find-car rule is tested before the level type, so a boss level in such a mode still gets
  // the find-car frame.
  if (rules.findCarFrame) return LevelFrameKind::FindCar;
  if (dynamic_cast<const Dravolin::BossLevel*>(&level) != nullptr || rules.bossFrame)
    return LevelFrameKind::Boss;
  return LevelFrameKind::Ordinary;
}

// ---- routines ----

engine::Routine CameraController::InitializeIE(float duration) {
  if (IsInitialized) co_return;
  // Raised before the first wait, so a second call made during the animation returns at once.
  IsInitialized = true;
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) co_return;
  // The order matters: hfov must be taken from the configured field of view before the 45 below
  // replaces it. A configured 60 gives 0.628 rad, and on a 3:4 screen a FOV of about 46.8 to
  // animate towards.
  hfov = CameraFraming::HorizontalFov(camera->fieldOfView);
  _fovRadians = CameraFraming::FittedFovDegrees(hfov, camera->aspect()) * engine::Mathf::Deg2Rad;
  camera->fieldOfView = 45.0f;
  SetShadowDistance(0.01f);
  camera->fieldOfView = 45.0f;
  FOV = _fovRadians * engine::Mathf::Rad2Deg;
  // Each step is waited for at the end of the frame it finished in, so a 0 s initialisation has
  // the field of view after one frame and the far plane after two.
  for (engine::RoutineHandle step = StartRoutine(FovAnimation(FOV, duration)); step.IsRunning();)
    co_await engine::EndOfFrame();
  for (engine::RoutineHandle step = StartRoutine(FarAnimation(FAR, duration)); step.IsRunning();)
    co_await engine::EndOfFrame();
  const Vector3 euler = transform()->eulerAngles();
  // Remembers the pose before the home move starts; swipe-camera modes later pass through it on
  // the way to the board.
  _previousGameCamDataSet = {transform()->position(), {WrapDegrees(euler.x), WrapDegrees(euler.y), WrapDegrees(euler.z)},
                             Vector3::one(), FOV};
  StartRoutine(ChangeAngleToHomePosition(false));
}

engine::Routine CameraController::FovAnimation(float fov, float duration) {
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) co_return;
  // The camera may be destroyed while the routine waits, so this reference is tested after each
  // wait before the pointer is used again.
  const engine::Ref<engine::Camera> alive(camera);
  const float start = camera->fieldOfView;
  for (float time = 0.0f; time < duration; time += engine::Time::deltaTime) {
    const float t = time / duration;
    // Circular ease-in: slow at first, fast at the end. Halfway in time the weight is 0.134, so a
    // change from 45 to 60 degrees has only reached about 47.
    camera->fieldOfView = start + (1.0f - std::sqrt(1.0f - t * t)) * (fov - start);
    co_await engine::NextFrame();
    if (!alive) co_return;
  }
  if (duration <= 0.0f) co_await engine::NextFrame();
  // The loop stops short of t = 1, so the exact target is written here.
  if (alive) camera->fieldOfView = fov;
}

engine::Routine CameraController::FarAnimation(float far, float duration) {
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) co_return;
  const engine::Ref<engine::Camera> alive(camera);
  const float start = camera->farClipPlane;
  for (float time = 0.0f; time < duration; time += engine::Time::deltaTime) {
    // Linear, unlike the field of view: halfway in time the plane is halfway to its target.
    camera->farClipPlane = start + time / duration * (far - start);
    co_await engine::NextFrame();
    if (!alive) co_return;
  }
  if (duration <= 0.0f) co_await engine::NextFrame();
  if (alive) camera->farClipPlane = far;
}

engine::Routine CameraController::DoShadowDistance(float finalDistance, float duration, engine::EaseType ease) {
  const float start = engine::RenderSettings::shadowDistance();
  for (float time = 0.0f; time < duration; time += engine::Time::deltaTime) {
    engine::RenderSettings::SetShadowDistance(start + engine::Ease(ease, time / duration) * (finalDistance - start));
    co_await engine::NextFrame();
  }
  if (duration <= 0.0f) co_await engine::NextFrame();
  engine::RenderSettings::SetShadowDistance(finalDistance);
}

engine::Routine CameraController::DoRotate(Vector3 finalRotation, float duration, engine::EaseType ease) {
  Vector3 start = transform()->eulerAngles();
  // World angles can read 340 where the target says -20. Turning 340 into -20 first keeps the
  // camera from sweeping a full circle to reach the yaw it already has.
  if (start.y > 180.0f) start.y -= 360.0f;
  for (float time = 0.0f; time < duration; time += kFixedStep) {
    const float e = engine::Ease(ease, time / duration);
    transform()->SetEulerAngles(start + (finalRotation - start) * e);
    co_await engine::NextFrame();
  }
  if (duration <= 0.0f) co_await engine::NextFrame();
  transform()->SetEulerAngles(finalRotation);
}

// ---- framing ----

void CameraController::CalculateCenterPointAndWidth(const Dravolin::Level& level, Vector3& centerPoint,
                                                    float& width) const {
  const BoardFrame frame = CameraFraming::CenterPointAndWidth(level.Size(), FrameKind(level), IsIpadRatio(), framing);
  centerPoint = frame.center;
  width = frame.width;
}

Vector3 CameraController::GetCameraPosition(Vector3 centerPoint, float width, Vector3 forward) const {
  // Relies on hfov, which stays 0 until InitializeIE has set it; a zero angle would put the camera
  // infinitely far away.
  return CameraFraming::CameraPosition(centerPoint, width, forward, hfov);
}

Vector3 CameraController::PositionGameplay(const Dravolin::Level& level, EGameMode mode) const {
  Vector3 center;
  float width = 0.0f;
  CalculateCenterPointAndWidth(level, center, width);
  // Uses the final game angles, not the current rotation, so the target is right even while the
  // camera is still turning.
  return GetCameraPosition(center, width, engine::Quaternion::Euler(EulerGameplay(mode)) * Vector3::forward());
}

// ---- poses ----

void CameraController::InitLevel(const Dravolin::Level* level) {
  engine::Camera* camera = MainCamera();
  if (level == nullptr || camera == nullptr) return;
  if (ModeRules::Current().swipeCamera) camera->orthographicSize = OrthographicSize();
  else camera->orthographic = false;
}

void CameraController::ChangeAngleToGamePosition(const Dravolin::Level* level, std::function<void()> onArrived) {
  if (level == nullptr || MainCamera() == nullptr) {
    // Called even though nothing moves, so a caller waiting for the arrival is not left hanging.
    if (onArrived) onArrived();
    return;
  }
  // Only a camera in the home state needs the intermediate move; from elsewhere it goes straight
  // to the game pose.
  if (CurrentCamState != CameraState::Home) {
    ApplyGamePose(*level, std::move(onArrived));
    return;
  }
  // The level outlives the move: the level flow keeps the current level until the next one.
  engine::Ref<CameraController> self(this);
  ChangeAngleToPreGamePos(*level, DURATION_CAMERA_TRANSITION_0).OnComplete([self, level, onArrived] {
    if (self) self->ApplyGamePose(*level, onArrived);
  });
}

void CameraController::ApplyGamePose(const Dravolin::Level& level, std::function<void()> onArrived) {
  const EGameMode mode = GameController::Session().GameMode;
  const Vector3 angles = EulerGameplay(mode);
  const Vector3 target = PositionGameplay(level, mode);
  engine::Camera* camera = MainCamera();
  if (ModeRules::Of(mode).swipeCamera) {
    // Set right away so that the size is in place when the projection blend ends and the camera
    // turns orthographic.
    camera->orthographicSize = OrthographicSize();
    TransitionToOrtho(OrthographicSize(), DURATION_CAMERA_TRANSITION_1);
  } else {
    camera->orthographic = false;
  }
  // A repeated call replaces the running move and, below, the running turn, so two of them never
  // pull the camera towards different poses.
  engine::Scheduler::KillById(kGameMoveTweenId);
  auto move = engine::Tweens::Move(transform(), target, DURATION_CAMERA_TRANSITION_1);
  move.SetEase(engine::EaseType::OutSine).SetId(kGameMoveTweenId).SetTarget(transform());
  // Arrival is tied to the move alone. The turn is a separate routine that counts frames, so it
  // may end a little earlier or later.
  if (onArrived) move.OnComplete(std::move(onArrived));
  if (_rotateCamera) StopRoutine(_rotateCamera);
  _rotateCamera = StartRoutine(DoRotate(angles, DURATION_CAMERA_TRANSITION_1, engine::EaseType::InOutSine));
  // Changes at the start of the move, not on arrival.
  CurrentCamState = CameraState::Game;
}

engine::Sequence CameraController::ChangeAngleToPreGamePos(const Dravolin::Level& level, float duration) {
  const EGameMode mode = GameController::Session().GameMode;
  Vector3 position, angles;
  if (ModeRules::Of(mode).swipeCamera) {
    // Swipe-camera modes first return to the pose stored by InitializeIE with a yaw of -10;
    // ApplyGamePose then goes on to the board. Other modes already head for the final game pose
    // here.
    position = _previousGameCamDataSet.CameraPos;
    angles = {_previousGameCamDataSet.CameraRot.x, -10.0f, _previousGameCamDataSet.CameraRot.z};
    StartRoutine(FarAnimation(FAR, 0.25f));
  } else {
    angles = EulerGameplay(mode);
    position = PositionGameplay(level, mode);
    StartRoutine(FovAnimation(FOV, duration));
    StartRoutine(FarAnimation(FAR, duration));
  }
  auto sequence = engine::Sequence::Create();
  auto move = engine::Tweens::Move(transform(), position, duration);
  move.SetEase(engine::EaseType::InOutSine);
  auto turn = engine::Tweens::Rotate(transform(), angles, duration);
  turn.SetEase(engine::EaseType::InOutSine);
  // Join runs the turn alongside the move, so the sequence lasts one duration, and the caller's
  // OnComplete fires after both.
  sequence.Append(move).Join(turn);
  sequence.SetTarget(transform());
  return sequence;
}

void CameraController::OnBackToHomeTransition(bool forceMove) { StartRoutine(ChangeAngleToHomePosition(forceMove)); }

engine::Camera* CameraController::HomeMarker() const {
  // The controller's own marker wins over the one from the surroundings; null means neither
  // exists, and HomePose falls back to the settings.
  if (engine::Camera* own = markerCameraStart.Get()) return own;
  EnvironmentController* surroundings = EnvironmentController::Instance();
  return surroundings ? surroundings->markerCameraStart.Get() : nullptr;
}

// Writes far in both cases: the marker's far plane, or FAR together with the position and angles
// from the settings.
CameraDataSet CameraController::HomePose(float& far) const {
  if (engine::Camera* marker = HomeMarker()) {
    far = marker->farClipPlane;
    return {marker->transform()->position(), marker->transform()->eulerAngles(), Vector3::one(), marker->fieldOfView};
  }
  far = FAR;
  return {_homeCamData.CameraPos, _homeCamData.CameraRot, Vector3::one(), FOV};
}

engine::Routine CameraController::ChangeAngleToHomePosition(bool forceMove) {
  if (!IsInitialized) co_return;
  // Set before the wait below, so a level start during the wait already counts as leaving home.
  CurrentCamState = CameraState::Home;
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) co_return;
  if (!forceMove) {
    // A normal return waits for the session; a forced one skips both the wait and the home level
    // transition.
    co_await engine::Until([] { return GameController::Session().IsInitialized; });
    if (EnvironmentController* surroundings = EnvironmentController::Instance()) surroundings->HomeLevelTransition();
  }
  float far = FAR;
  // Read after the wait, so a marker that appears in the meantime is used.
  const CameraDataSet home = HomePose(far);
  camera->orthographic = false;
  Raise(actionCamAnimStart);
  // The forced path jumps to the pose in one go, yet still raises both events, so listeners see
  // the same start and end as with the animated move.
  if (forceMove) {
    transform()->SetPosition(home.CameraPos);
    transform()->SetEulerAngles(home.CameraRot);
    camera->fieldOfView = home.FOV;
    camera->farClipPlane = far;
    Raise(actionCamAnimCompled);
    co_return;
  }
  engine::Tweens::Move(transform(), home.CameraPos, DURATION_CAMERA_TRANSITION_0)
      .SetEase(engine::EaseType::InOutSine)
      .SetTarget(transform());
  engine::Ref<CameraController> self(this);
  engine::Tweens::Rotate(transform(), home.CameraRot, DURATION_CAMERA_TRANSITION_0)
      .SetEase(engine::EaseType::InOutSine)
      .SetTarget(transform())
      .OnComplete([self] {
        // The move and the turn share one duration, so the end of the turn stands for both.
        if (self) Raise(self->actionCamAnimCompled);
      });
  StartRoutine(FovAnimation(home.FOV, DURATION_CAMERA_TRANSITION_0));
  // The animated far plane is capped at FAR, whereas the forced jump takes the marker's value as
  // it is.
  StartRoutine(FarAnimation(std::min(far, FAR), 0.75f));
}

void CameraController::Raise(const std::vector<std::function<void()>>& listeners) {
  const auto copy = listeners;  // a listener may subscribe or leave while the others run
  for (const auto& fn : copy)
    if (fn) fn();
}

// ---- render settings ----

engine::Camera* CameraController::SceneCamera(SceneEnum scene) {
  SceneGameManager* switcher = SceneGameManager::Instance();
  SceneGame* root = switcher ? switcher->GetSceneGame(scene) : nullptr;
  return root ? root->gameObject()->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

void CameraController::ChangeCameraRenderer(int renderer, SceneEnum scene) {
  // Stored even when the scene has no camera to apply it to.
  rendererIndex_ = renderer;
  if (engine::Camera* camera = SceneCamera(scene)) camera->rendererIndex = renderer;
  // Changing the renderer always switches HDR off; a caller who wants it must call EnableHDR
  // afterwards.
  EnableHDR(false, scene);
}

void CameraController::EnableHDR(bool b, SceneEnum scene) {
  if (engine::Camera* camera = SceneCamera(scene)) camera->allowHDR = b;
}

void CameraController::SetShadowDistance(float shadowDistance) {
  engine::RenderSettings::SetShadowDistance(shadowDistance);
}

void CameraController::ZoomInCamToParking() {
  // Saved for two uses: the jump back when the zoom ends, and SetZoomOutCamFromParking, which
  // therefore needs an earlier zoom to be meaningful.
  _defaultCamTarget = transform()->position();
  engine::Ref<CameraController> self(this);
  engine::Tweens::Move(transform(), _defaultCamTarget + transform()->forward() * 40.0f, 1.5f)
      .SetEase(engine::EaseType::InQuad)
      .SetTarget(transform())
      .OnComplete([self] {
        if (!self) return;
        self->transform()->SetPosition(self->_defaultCamTarget);
        // Also ends other tweens that target this transform, so none of them moves the camera off
        // the restored position.
        engine::Scheduler::KillByTarget(self->transform());
      });
}

void CameraController::SetZoomOutCamFromParking() { transform()->SetPosition(_defaultCamTarget); }

// ---- projection blend ----

void CameraController::TransitionToOrtho(float orthographicSize, float duration) {
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  // Cast before dividing, as whole-number division would give 0 for a portrait screen. The width
  // follows from this aspect: 9:16 with size 16.5 shows 9.28 units to each side.
  const float a = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  ortho = engine::Matrix4x4::Ortho(-a * orthographicSize, a * orthographicSize, -orthographicSize, orthographicSize,
                                   camera->nearClipPlane, camera->farClipPlane);
  BlendToMatrix(ortho, duration, true, orthographicSize);
}

engine::RoutineHandle CameraController::BlendToMatrix(engine::Matrix4x4 targetMatrix, float duration, bool isOrtho,
                                                      float orthoSize) {
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) return {};
  // These two entries shift the picture off centre in a perspective projection; clearing them
  // keeps the target centred.
  targetMatrix(0, 2) = 0.0f;
  targetMatrix(1, 2) = 0.0f;
  // Starts from the projection in use at this moment, with ease 8, so most of the change happens
  // in the first frames.
  return StartRoutine(
      LerpCameraProjectionMatrix(camera->projectionMatrix(), targetMatrix, duration, 8, isOrtho, orthoSize));
}

engine::Routine CameraController::LerpCameraProjectionMatrix(engine::Matrix4x4 src, engine::Matrix4x4 dest,
                                                             float duration, int ease, bool isOrtho, float orthoSize) {
  // isOrtho and orthoSize describe the target; the camera is made orthographic at the end either way.
  (void)isOrtho;
  (void)orthoSize;
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) co_return;
  // A duration of 0 or less skips the blend, and with it the division by the duration, and
  // switches at once.
  for (float elapsed = 0.0f; elapsed < duration;) {
    co_await engine::EndOfFrame();
    elapsed += kFixedStep;
    camera->SetProjectionMatrix(
        CameraFraming::MatrixLerp(src, dest, CameraFraming::ProjectionBlendWeight(elapsed, duration, ease)));
  }
  // Drops the blended matrix so that the camera's own settings apply again, including the
  // orthographic size set by ApplyGamePose.
  camera->ResetProjectionMatrix();
  camera->orthographic = true;
}

// ---- the two small camera components ----

void CameraSwitch::SetActiveCamera(int idx) {
  // Repeating the current index does nothing, so a camera switched on or off elsewhere is not
  // corrected by it.
  if (idx == _lastCameraIdx) return;
  _lastCameraIdx = idx;
  // An index outside the list matches no entry and switches all the listed cameras off.
  for (size_t i = 0; i < _cameras.size(); ++i)
    if (engine::Camera* camera = _cameras[i].Get()) camera->gameObject()->SetActive(static_cast<int>(i) == idx);
}

// Half height that shows the whole box. When the screen is at least as wide in shape as the box,
// the height decides; otherwise the size grows until the width fits. A 10 by 5 box on a square
// screen gives k = 2 and 2 / 1 * 2.5 = 5, which is half the box's width. The height and the aspect
// must not be zero.
float CameraScript::FitSize(Vector3 boundsSize, float screenAspect) {
  const float k = boundsSize.x / boundsSize.y;
  const float half = boundsSize.y / 2.0f;
  return screenAspect >= k ? half : k / screenAspect * half;
}

void CameraScript::Start() {
  engine::Camera* camera = engine::Camera::main();
  engine::SpriteRenderer* sprite = rink.Get();
  if (camera == nullptr || sprite == nullptr) return;
  const Vector3 size = sprite->bounds().size();
  if (size.y <= 0.0f) return;  // no sprite: nothing to fit
  camera->orthographicSize = FitSize(size, engine::Screen::aspect());
}

}  // namespace Vexlo
