#pragma once
// The road-grid traffic light: up to four heads, one per guarded stretch of road, each switching
// green and red on its own clock with a countdown over its zone. A moving car that enters a zone
// while its head is not green pays the red-light penalty, and a "-2 Moves" notice rises from the head.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/UiWidgets.h"
#include "game/ObstacleController.h"
#include "levels/LevelConfig.h"

namespace Quazzle {

class CarObject;
class TrafficLightDirection;

class TrafficLightObstacle : public Vexlo::ObstacleController {
 public:
  enum class LightState : int32_t { Stop = 0, Go = 1 };
  enum class eLightDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

  /// Countdown start values of the green and red phases; a phase lasts one second more.
  static constexpr int32_t GREENLIGHT_TIME = 4;
  static constexpr int32_t REDLIGHT_TIME = 2;

  /// The light's heads (template).
  std::vector<engine::Ref<TrafficLightDirection>> _lightDirectionObjects;
  /// The record its heads come from.
  TrafficLightConfig refData;
  /// The head facing the camera, the Down head (template); always shown.
  engine::Ref<TrafficLightDirection> _facingLight;
  /// The extended-grid cell of the light.
  Cell Coordinate;
  /// The template of the penalty notice.
  std::string _penaltyPref;
  /// The easing of the notice's growth (template).
  engine::Curve _penaltyEase;

  /// Switches on the heads the record has cells for, each with its zone sized to them.
  void SetUpLightDirection(const TrafficLightConfig& data);
  /// Every head off, then the facing head on.
  void TurnOffAllLightDirection();
  /// The first head guarding that direction, or null.
  TrafficLightDirection* GetLightDirection(eLightDirection direction) const;
  /// The penalty notice rises over the head, then goes away.
  void ShowPenaltyToast(TrafficLightDirection* direction);
};

/// One light head: its clock, its lamps, its countdown text and its zone.
class TrafficLightDirection : public engine::Component {
 public:
  using LightState = TrafficLightObstacle::LightState;
  using eLightDirection = TrafficLightObstacle::eLightDirection;

  /// The texts of a phase's last tick.
  static constexpr const char* kGoText = "GO!";
  static constexpr const char* kStopText = "STOP!";

  /// The stretch the head guards (template).
  eLightDirection _direction = eLightDirection::Up;
  /// The node of the zone collider, which carries the linker (template).
  engine::Ref<engine::GameObject> _lightColider;
  /// Where penalty notices appear (template).
  engine::Ref<engine::GameObject> _toastContainer;
  /// The light the head belongs to (template).
  engine::Ref<TrafficLightObstacle> _mainObstacle;
  /// The green lamps and the green face lamp (may be absent).
  std::vector<engine::Ref<engine::GameObject>> _lightGroupGo;
  engine::Ref<engine::GameObject> _facingLightGo;
  /// The red lamps and the red face lamp (may be absent).
  std::vector<engine::Ref<engine::GameObject>> _lightGroupStop;
  engine::Ref<engine::GameObject> _facingLightStop;
  /// The countdown text and its looks for "GO!" and "STOP!".
  engine::Ref<engine::Text> _timerText;
  engine::MaterialPtr _matGreenOutlineText, _matRedOutlineText;
  /// The countdown value.
  float _timer = 0.0f;
  /// Seconds gathered toward the next tick.
  float secondCounter = 0.0f;

  eLightDirection Direction() const { return _direction; }
  engine::GameObject* ToastContainer() const { return _toastContainer.Get(); }
  LightState CurLightState() const { return curLightState_; }

  /// The head's first run turns it green.
  void Start() override;
  /// One countdown tick per second gathered.
  void Update() override;

  /// The red-light test of a car entering the zone: a moving car pays when the head is not green.
  void CheckCarThroughRedLight(CarObject* car);
  /// The same test.
  void ListenCarTrigger(CarObject* car) { CheckCarThroughRedLight(car); }
  /// The zone covers range cells along the head's forward axis from half a cell in front of it,
  /// with the countdown over its middle.
  void SetLightAreaRange(float range);
  /// Go to Stop, anything else to Go, and the lamps of the new state.
  void SwitchLightState();
  /// Both lamp groups off, then the state's group on with its countdown.
  void SetLightState(LightState state);
  /// The face lamps only, for the facing head that guards no stretch.
  void SetFacingLightState(LightState state);
  /// Every lamp of the group on or off.
  void ActivityLightGroupGo(bool isActive);
  void ActivityLightGroupStop(bool isActive);

 private:
  /// The facing head of a light without Down cells shows its face lamps only.
  bool IsLampsOnly() const;
  void Tick();
  LightState curLightState_ = LightState::Stop;
};

/// Sits on a head's zone collider and hands a car's entry to its head.
class TrafficLightDirectionLinker : public engine::Component, public Vexlo::iObstacleCollition {
 public:
  /// The head (template).
  engine::Ref<TrafficLightDirection> root;

  /// A zone is crossed, never hit.
  void Collide(CarObject*, engine::Vector3) override {}
  /// The head's red-light test.
  void Trigger(CarObject* movable, engine::Vector3 direction) override;
};

}  // namespace Quazzle
