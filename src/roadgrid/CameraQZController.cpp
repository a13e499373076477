/*
 * Computes a camera pose from the level's size and the screen's shape, then keeps the scene camera
 * on the map's active target. Setup restores the stored settings, runs Fit, keeps its working
 * values and gives the resulting position to the map's default target. Fit has two paths: tall
 * screens get a distance worked out from the field of view, while other screens get a height from
 * simple ratios. From then on LateUpdate copies the active target's pose each frame, or blends
 * towards it after the target has changed.
 */
#include "roadgrid/CameraQZController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "roadgrid/MapController.h"

namespace Vexlo {

// The result points into ListConfigsByResolution, so it must not outlive the table or a change to
// the list. For 1080 x 2340 the ratio is about 0.46, so a 9 by 19.5 record beats a 9 by 16 one
// (0.5625).
const CameraConfig* CameraConfigSO::GetCameraConfigForResolution(float width, float height) const {
  const float ratio = width / height;
  const CameraConfig* best = nullptr;
  float bestDistance = 0.0f;
  for (const CameraConfig& c : ListConfigsByResolution) {
    const float distance = std::fabs(c.fRatio() - ratio);
    if (!best || distance < bestDistance) {  // strict: the earlier record wins a tie
      best = &c;
      bestDistance = distance;
    }
  }
  return best;
}

bool CameraConfigSO::IsApplicableToLevel(float screenWidth, float screenHeight, int32_t levelWidth,
                                         int32_t levelHeight, const CameraConfig*& record) const {
  record = GetCameraConfigForResolution(screenWidth, screenHeight);
  if (!record) return false;
  // The size must match a listed pair exactly; the same proportion is not enough. A record that
  // lists 8 x 16 does not cover a 9 x 18 level.
  const std::array<int32_t, 2> size{levelWidth, levelHeight};
  const auto& sizes = record->LevelsRatioToApply;
  return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

CameraConfigSO CameraConfigSO::Load() {
  auto loaded = engine::Resources::Load<CameraConfigSO>("GameAssets/CameraConfigSO");
  if (!loaded) engine::Log::Warn("CameraConfigSO unusable: tall screens use the plain fit");
  return loaded.value_or(CameraConfigSO{});
}

}  // namespace Vexlo

namespace Quazzle {
namespace {

engine::Vector3 V(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// The level's shape counts as 1:2 within a relative step of one in a million.
bool IsHalf(float m) {
  // Near one half the tolerance is about 0.0000005, so 10 x 20 passes and 10 x 21 (0.476) does
  // not.
  const float tolerance = std::max(0.000001f * std::max(std::fabs(m), 0.5f), 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(0.5f - m) < tolerance;
}

// The hand-tuned values of a tall screen's record, on top of the shape rules.
void ApplyTallRecord(const Vexlo::CameraConfig& c, int32_t w, float m, CameraFit& fit) {
  float& z = fit.posOffset.z;
  if (w > 8 || m < 0.5f) {
    // Width 9 is the neutral point: 11 adds 2 more, and a slim level of width 7 loses 2. For 9 x
    // 20 and a MinLength of 9.5 this gives 13.5, and the 0.45 rule below raises it to 15.5.
    fit.minLength = c.MinLength + 4.0f + static_cast<float>(w - 9);
    z = c.ZOffset - 0.5f;
    if (std::fabs(m - 0.45f) < 0.002f) {
      fit.minLength += 2.0f;
      z -= 0.5f;
    }
    if (IsHalf(m)) {
      fit.minLength += 2.0f;
      z -= 0.5f;
    }
  } else {
    fit.minLength = c.MinLength;
    z = c.ZOffset;
    // Both conditions share one step, so an 8 x 16 level gets the extra 2 once, not twice.
    if (w == 8 || IsHalf(m)) {
      fit.minLength += 2.0f;
      z -= 0.5f;
    }
  }
}

// Looks along the camera's angles from far enough back that the visible width covers the map.
engine::Vector3 TallPosition(int32_t w, int32_t h, float aspect, const CameraQZSettings& values, const CameraFit& fit) {
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // The setting is a vertical angle, but the width has to fit, so the half angle is converted
  // through the aspect. 45 degrees at an aspect of 0.46 leaves a horizontal half angle of about
  // 10.8 degrees.
  const float halfFov = std::atan(std::tan(values._fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * aspect);
  const engine::Vector3 d = engine::Quaternion::Euler(V(values._angleCamera)) * engine::Vector3::forward();
  // For 9 x 20 and a length ratio of 2.1 the first term is about 9.6, so a minimum of 15.5
  // decides.
  const float length = std::max((0.9f * W + 0.1f * H) * 2.0f / values._lengthRatio, fit.minLength);
  const float distance = length / (2.0f * std::tan(halfFov));
  // The offset is added before halving, so a z offset of -1 moves the aimed point by only half a
  // unit.
  const engine::Vector3 ground{(W + fit.posOffset.x) / 2.0f, 0.0f, (H + fit.posOffset.z) / 2.0f};
  const float height = std::fabs(d.y) * distance;
  // d.y is negative, so height / d.y equals minus the distance and the camera steps back from the
  // ground point against its view direction. That point therefore lies in the centre of the view.
  return {ground.x + d.x * height / d.y, height, ground.z + d.z * height / d.y};
}

}  // namespace

CameraQZSettings CameraQZSettings::Load(const std::string& asset) {
  auto loaded = engine::Resources::Load<CameraQZSettings>(asset);
  // One bad value discards the whole loaded set, so loaded and default values are not mixed.
  if (!loaded || !loaded->IsValid()) {
    engine::Log::Warn(asset + " unusable: using the defaults");
    return CameraQZSettings{};
  }
  return *loaded;
}

bool CameraQZSettings::IsValid() const {
  const engine::Vector3 d = engine::Quaternion::Euler(V(_angleCamera)) * engine::Vector3::forward();
  // Several of these are divisors: _lengthRatio in TallPosition and focusBlendSeconds in
  // LateUpdate. The downward look matters there too, since TallPosition divides by d.y.
  return _fieldOfView > 0.0f && _fieldOfView < 180.0f && _lengthRatio > 0.0f && _minLength > 0.0f &&
         focusBlendSeconds > 0.0f && d.y < -0.01f;  // the camera must look down at the map
}

CameraFit CameraQZController::Fit(int32_t width, int32_t height, float screenWidth, float screenHeight,
                                  const CameraQZSettings& values, const Vexlo::CameraConfigSO& config) {
  CameraFit fit;
  fit.minLength = values._minLength;
  fit.posOffset = V(values._posOffset);
  fit.eachHeightRatioForwidthMap = values._eachHeightRatioForwidthMap;
  fit.eachHeightRatioForHeightMap = values._eachHeightRatioForHeightMap;
  fit.spaceWidthOffset = values.spaceWidthOffset;
  // An empty level or screen gets the settings' working values and no computed position; the
  // divisions below need positive sizes.
  if (width <= 0 || height <= 0 || screenWidth <= 0.0f || screenHeight <= 0.0f) return fit;

  const float W = static_cast<float>(width), H = static_cast<float>(height);
  const float m = W / H, s = screenWidth / screenHeight;
  // The shape rules run in order and later ones overwrite earlier ones. A 9 x 18 level on a 1080 x
  // 2160 screen first gets 10.5 from the half rule, then 12 because both shapes are 0.5.
  if (m > s) fit.minLength = 5.5f;
  if (IsHalf(m)) {
    if (width >= 9) {
      fit.minLength = 10.5f;
      fit.posOffset.z = -2.2f;
    } else {
      fit.minLength = width == 8 ? 9.5f : 8.5f;
    }
  }
  if (std::fabs(m - s) < 0.025f) {
    fit.minLength = width >= 9 ? 12.0f : 10.0f;
    fit.posOffset.z = -2.2f;
  }
  // Together the tests mean a ratio below about 0.5425: 1080 x 2160 (0.5) is tall, while 1080 x
  // 1980 (0.545) still takes the plain path.
  const bool tall = s < 0.5625f && std::fabs(s - 0.5625f) > 0.02f;
  if (tall) {
    const Vexlo::CameraConfig* record = nullptr;
    // A level the record does not list keeps the values of the shape rules above.
    if (config.IsApplicableToLevel(screenWidth, screenHeight, width, height, record)) ApplyTallRecord(*record, width, m, fit);
    fit.position = TallPosition(width, height, s, values, fit);
    return fit;
  }
  fit.eachHeightRatioForwidthMap = 2.4f;
  fit.eachHeightRatioForHeightMap = 1.8f;
  fit.spaceWidthOffset = 1.0f;
  // The larger of the two heights wins, so both dimensions are covered. For 8 x 12 that is
  // max(18.2, 21.6), which puts the camera at (4, 21.6, -1). minLength and posOffset play no part
  // here.
  fit.position = {W * 0.5f,
                  std::max(fit.eachHeightRatioForwidthMap * W - fit.spaceWidthOffset, fit.eachHeightRatioForHeightMap * H),
                  -1.0f};
  return fit;
}

void CameraQZController::ApplySettings(const CameraQZSettings& values, Vexlo::CameraConfigSO config) {
  // Setup passes this very member as values, so the assignment can be to itself. The table comes
  // by value, so the move below empties only the caller's copy.
  settings = values;
  _CONFIG = std::move(config);
  _posOffset = V(values._posOffset);
  _angleCamera = V(values._angleCamera);
  _fieldOfView = values._fieldOfView;
  _lengthRatio = values._lengthRatio;
  _minLength = values._minLength;
  _eachHeightRatioForwidthMap = values._eachHeightRatioForwidthMap;
  _eachHeightRatioForHeightMap = values._eachHeightRatioForHeightMap;
  spaceWidthOffset = values.spaceWidthOffset;
  transform()->SetPosition(V(values.position));
  transform()->SetEulerAngles(_angleCamera);
}

void CameraQZController::Setup(const LevelConfig& level) {
  MapController* map = MapController::Ins();
  if (map) {
    map->SetTargetCameraFocusActivity(false);
    map->SetTargetCameraDefaultActivity(false);
  }
  // Every level starts from the scene values, so its framing never depends on the one before.
  ApplySettings(settings, _CONFIG);
  const CameraFit fit = Fit(level.Width(), level.Height(), static_cast<float>(engine::Screen::width),
                            static_cast<float>(engine::Screen::height), settings, _CONFIG);
  _minLength = fit.minLength;
  _posOffset = fit.posOffset;
  _eachHeightRatioForwidthMap = fit.eachHeightRatioForwidthMap;
  _eachHeightRatioForHeightMap = fit.eachHeightRatioForHeightMap;
  spaceWidthOffset = fit.spaceWidthOffset;
  // ApplySettings has just put the controller back at its settings position, so these steps do not
  // add up from level to level.
  transform()->Translate(transform()->forward() * kSetupStep, true);
  if (engine::Camera* camera = _camera.Get()) camera->fieldOfView = _fieldOfView;
  if (!map) return;
  map->SetDefaultTargetCameraOnMap(fit.position, 0.0f, 0.0f, _angleCamera, true);
  map->SetTargetCameraFocusActivity(false);
  // With the focus target off, only the default one can be active. Snapping to it avoids a blend
  // from the previous level's view.
  SnapTo(ActiveTarget());
}

void CameraQZController::ResetCameraDefaultPosOnMap() {
  if (MapController* map = MapController::Ins()) map->SetTargetCameraFocusActivity(false);
}

engine::Transform* CameraQZController::ActiveTarget() const {
  const MapController* map = MapController::Ins();
  if (!map) return nullptr;
  // The order is the priority: an active focus target hides the default one.
  for (const engine::GameObject* target : {map->_cameraFocusTarget.Get(), map->_cameraTargetDefault.Get()})
    if (target && target->activeSelf()) return target->transform();
  return nullptr;
}

void CameraQZController::SnapTo(engine::Transform* target) {
  // Remembering the target here keeps the next LateUpdate from taking it for a new one and
  // starting a blend.
  followed_ = target;
  blending_ = false;
  engine::Camera* camera = _camera.Get();
  if (!target || !camera) return;
  camera->transform()->SetPosition(target->position());
  camera->transform()->SetRotation(target->rotation());
}

void CameraQZController::LateUpdate() {
  engine::Camera* camera = _camera.Get();
  engine::Transform* target = ActiveTarget();
  if (!camera || !target) return;
  engine::Transform* view = camera->transform();
  // A switch in the middle of a blend starts again from the camera's present pose, so the view
  // does not jump.
  if (target != followed_.Get()) {
    followed_ = target;
    blendFromPosition_ = view->position();
    blendFromRotation_ = view->rotation();
    blendElapsed_ = 0.0f;
    blending_ = true;
  }
  if (!blending_) {
    view->SetPosition(target->position());
    view->SetRotation(target->rotation());
    return;
  }
  blendElapsed_ += engine::Time::deltaTime;
  // With a blend of 0.5 s, 0.1 s gives t = 0.2 and an eased k of 0.36. The target's pose is read
  // afresh each frame, so the blend ends on it even if it moves.
  const float t = std::min(1.0f, blendElapsed_ / settings.focusBlendSeconds);
  const float k = engine::Ease(engine::EaseType::OutQuad, t);
  view->SetPosition(engine::Vector3::LerpUnclamped(blendFromPosition_, target->position(), k));
  view->SetRotation(engine::Quaternion::Slerp(blendFromRotation_, target->rotation(), k));
  if (t >= 1.0f) blending_ = false;
}

}  // namespace Quazzle
