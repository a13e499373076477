#pragma once
// The road-grid camera: fits the view to the level's size and the screen's shape, hands the pose
// to the map's default camera target, and moves the scene camera onto whichever target is active.
// Tall screens take hand-tuned values from CameraConfigSO.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "levels/LevelConfig.h"

namespace Vexlo {

/// Hand-tuned framing for one screen shape.
struct CameraConfig {
  /// The screen shape, width by height (9 by 19.5).
  std::array<float, 2> ScreenRatio{9.0f, 16.0f};
  /// The smallest visible width, world units.
  float MinLength = 9.5f;
  /// Depth offset of the map centre, world units.
  float ZOffset = 0.0f;
  /// The (level width, level height) pairs the record applies to.
  std::vector<std::array<int32_t, 2>> LevelsRatioToApply;

  /// Width over height of the shape; 0 for a zero height.
  float fRatio() const { return ScreenRatio[1] == 0.0f ? 0.0f : ScreenRatio[0] / ScreenRatio[1]; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CameraConfig, ScreenRatio, MinLength, ZOffset, LevelsRatioToApply)
};

/// The tall-screen framing table: "GameAssets/CameraConfigSO".
struct CameraConfigSO {
  std::vector<CameraConfig> ListConfigsByResolution;

  /// The record whose shape is nearest width / height (the first on a tie); nullptr for an empty list.
  const CameraConfig* GetCameraConfigForResolution(float width, float height) const;
  /// True when the nearest record lists (level width, level height); `record` gets that record
  /// (nullptr with an empty list) whatever the answer.
  bool IsApplicableToLevel(float screenWidth, float screenHeight, int32_t levelWidth, int32_t levelHeight,
                           const CameraConfig*& record) const;
  /// The shipped table; an empty one (logged) when the file is unusable.
  static CameraConfigSO Load();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CameraConfigSO, ListConfigsByResolution)
};

}  // namespace Vexlo

namespace Quazzle {

/// The road-grid camera's scene values: "GameAssets/CameraQZControllerSettings".
struct CameraQZSettings {
  /// Added to the map size before centring on tall screens (x to the width, z to the height).
  std::array<float, 3> _posOffset{0.0f, 0.0f, 0.0f};
  /// The camera's Euler angles, degrees; also the controller's own orientation.
  std::array<float, 3> _angleCamera{70.0f, 0.0f, 0.0f};
  /// Vertical field of view, degrees, of the fit and of the scene camera.
  float _fieldOfView = 45.0f;
  float _lengthRatio = 2.1f;
  /// The smallest visible width on tall screens, world units.
  float _minLength = 9.5f;
  float _eachHeightRatioForwidthMap = 2.5f;
  float _eachHeightRatioForHeightMap = 2.5f;
  float spaceWidthOffset = 1.0f;
  /// The controller's position at every set-up, before its 6-unit step forward.
  std::array<float, 3> position{0.0f, 20.0f, -6.0f};
  /// Seconds the scene camera takes to move onto a newly active target.
  float focusBlendSeconds = 0.5f;

  /// The shipped values of that asset; the defaults above (logged) when the file is unusable.
  static CameraQZSettings Load(const std::string& asset = "GameAssets/CameraQZControllerSettings");
  /// True when the values can frame a map (a field of view in (0, 180), positive ratios and blend).
  bool IsValid() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CameraQZSettings, _posOffset, _angleCamera, _fieldOfView, _lengthRatio,
                                              _minLength, _eachHeightRatioForwidthMap, _eachHeightRatioForHeightMap,
                                              spaceWidthOffset, position, focusBlendSeconds)
};

/// The outcome of fitting one level to one screen.
struct CameraFit {
  /// The default camera target's position.
  engine::Vector3 position;
  /// The working values the fit used (tall screens) or left.
  float minLength = 0.0f;
  engine::Vector3 posOffset;
  float eachHeightRatioForwidthMap = 0.0f, eachHeightRatioForHeightMap = 0.0f, spaceWidthOffset = 0.0f;
};

class CameraQZController : public engine::Component {
 public:
  /// Units the controller steps along its forward axis at every set-up.
  static constexpr float kSetupStep = 6.0f;

  /// The working values, reset from `settings` at every set-up.
  engine::Vector3 _posOffset;
  engine::Vector3 _angleCamera;
  float _fieldOfView = 0.0f;
  float _lengthRatio = 2.1f;
  float _minLength = 9.5f;
  float _eachHeightRatioForwidthMap = 2.5f, _eachHeightRatioForHeightMap = 2.5f, spaceWidthOffset = 1.0f;
  Vexlo::CameraConfigSO _CONFIG;
  CameraQZSettings settings;
  /// The scene camera that follows the map's camera targets.
  engine::Ref<engine::Camera> _camera;

  /// Takes the scene values and the tall-screen table, and stands at the settings' pose.
  void ApplySettings(const CameraQZSettings& values, Vexlo::CameraConfigSO config);
  /// The camera's Euler angles in degrees.
  engine::Vector3 AngleCamera() const { return _angleCamera; }

  /// The fit of a W x H level on a screen of screenWidth x screenHeight pixels: a pure function of
  /// its arguments, so a level frames the same whatever came before it.
  static CameraFit Fit(int32_t width, int32_t height, float screenWidth, float screenHeight,
                       const CameraQZSettings& values, const Vexlo::CameraConfigSO& config);

  /// Fits the camera to the level on the current screen, sets the map's default target and puts
  /// the scene camera on it at once.
  virtual void Setup(const LevelConfig& level);
  /// Switches the map's focus target off, so the camera goes back to the default target.
  virtual void ResetCameraDefaultPosOnMap();

  /// After every frame's movement: the scene camera follows the active target, easing onto a new one.
  void LateUpdate() override;

 private:
  /// The map's focus target when active, else its default target when active, else nullptr.
  engine::Transform* ActiveTarget() const;
  /// Puts the scene camera on the target at once and ends any blend.
  void SnapTo(engine::Transform* target);

  engine::Ref<engine::Transform> followed_;
  engine::Vector3 blendFromPosition_;
  engine::Quaternion blendFromRotation_;
  float blendElapsed_ = 0.0f;
  bool blending_ = false;
};

}  // namespace Quazzle
