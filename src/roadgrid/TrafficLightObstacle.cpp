/*
 * Runs a traffic light whose heads each keep their own clock and penalise cars that enter on red.
 * SetUpLightDirection stores the record, then enables and sizes the heads that have cells to
 * guard. Each head gathers frame time into one-second ticks, which count down, announce the next
 * phase and switch the state. A car's entry reaches its head through the linker, and the head
 * tests its current state, applies the penalty through the game manager and asks the light to show
 * the notice.
 */
#include "roadgrid/TrafficLightObstacle.h"

#include <string>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GameQZManager.h"

namespace Quazzle {
namespace {

/// The notice fades in, rises to this local height and grows to full size.
constexpr float kToastFadeSeconds = 0.25f, kToastRiseSeconds = 0.5f, kToastHeight = 2.0f;

// Lamps and zones may be unset in the template, so a null reference is skipped.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// ---- TrafficLightObstacle ----

void TrafficLightObstacle::SetUpLightDirection(const TrafficLightConfig& data) {
  // The record is kept because IsLampsOnly reads its Down list at every switch of the facing head.
  refData = data;
  TurnOffAllLightDirection();
  const auto size = [](const std::vector<Cell>& cells) { return static_cast<float>(cells.size()); };
  const auto open = [this](eLightDirection direction, float range) {
    // A direction without cells stays off, as TurnOffAllLightDirection left it.
    if (range <= 0.0f) return;
    TrafficLightDirection* head = GetLightDirection(direction);
    if (head == nullptr) return;  // a head missing from the template is skipped
    head->gameObject()->SetActive(true);
    head->SetLightAreaRange(range);
  };
  open(eLightDirection::Up, size(data.ListRedLightUp));
  // The facing head is already on at this point, so only its zone needs sizing; without Down cells
  // it runs as lamps only.
  if (!data.ListRedLightDown.empty() && _facingLight) _facingLight->SetLightAreaRange(size(data.ListRedLightDown));
  open(eLightDirection::Left, size(data.ListRedLightLeft));
  open(eLightDirection::Right, size(data.ListRedLightRight));
}

void TrafficLightObstacle::TurnOffAllLightDirection() {
  for (const auto& head : _lightDirectionObjects)
    if (head) head->gameObject()->SetActive(false);
  // This comes after the loop so that the facing head ends up on even if it is also in the list.
  if (_facingLight) _facingLight->gameObject()->SetActive(true);
}

TrafficLightDirection* TrafficLightObstacle::GetLightDirection(eLightDirection direction) const {
  for (const auto& head : _lightDirectionObjects)
    if (head && head->Direction() == direction) return head.Get();
  return nullptr;
}

void TrafficLightObstacle::ShowPenaltyToast(TrafficLightDirection* direction) {
  engine::GameObject* container = direction != nullptr ? direction->ToastContainer() : nullptr;
  if (container == nullptr) return;
  engine::GameObject* toast = engine::Instantiate(_penaltyPref, container->transform());
  if (toast == nullptr) return;
  engine::Transform* t = toast->transform();
  if (engine::Text* text = toast->GetComponent<engine::Text>()) {
    // The tween may outlive the label, so the callback holds a reference and tests it before each
    // write.
    engine::Ref<engine::Text> label(text);
    engine::Tweens::Virtual(text->color().a, 1.0f, kToastFadeSeconds, [label](float a) {
      if (!label) return;
      engine::Color c = label->color();
      c.a = a;
      label->SetColor(c);
    }).SetTarget(t);
  }
  engine::Tweens::LocalMoveY(t, kToastHeight, kToastRiseSeconds).SetTarget(t);
  engine::Ref<engine::GameObject> ref(toast);
  // Growth takes as long as the rise, 0.5 s, and its completion removes the notice; the fade-in is
  // over after 0.25 s.
  engine::Tweens::Scale(t, 1.0f, kToastRiseSeconds).SetEase(_penaltyEase).SetTarget(t).OnComplete([ref] {
    if (ref) engine::Destroy(ref.Get());
  });
}

// ---- TrafficLightDirection ----

void TrafficLightDirection::Start() { SwitchLightState(); }

void TrafficLightDirection::Update() {
  secondCounter += engine::Time::deltaTime;
  if (secondCounter < 1.0f) return;
  secondCounter = 0.0f;  // the excess is dropped: a long frame delays the clock, never skips a tick
  Tick();
}

void TrafficLightDirection::Tick() {
  engine::Text* text = _timerText.Get();
  // The exact comparison works because the timer starts from a whole number and drops by 1. Green
  // starts at 4, so its ticks show 4, 3, 2, 1 and the fifth shows "STOP!" and switches; red shows
  // 2, 1 and then "GO!", three ticks in all.
  if (_timer != 0.0f) {
    if (text != nullptr) text->SetText(std::to_string(static_cast<int32_t>(_timer)));
    _timer -= 1.0f;
    return;
  }
  if (text != nullptr) {
    // The state has not switched yet, so a Stop head announces the coming green. The text stays
    // until the next tick, and the material until the next change of phase.
    const bool toGo = curLightState_ == LightState::Stop;
    text->SetMaterial(toGo ? _matGreenOutlineText : _matRedOutlineText);
    text->SetText(toGo ? kGoText : kStopText);
  }
  SwitchLightState();
}

bool TrafficLightDirection::IsLampsOnly() const {
  // A head with no light assigned does not count as lamps only and gets the full display.
  return _direction == eLightDirection::Down && _mainObstacle && _mainObstacle->refData.ListRedLightDown.empty();
}

void TrafficLightDirection::SwitchLightState() {
  curLightState_ = curLightState_ == LightState::Go ? LightState::Stop : LightState::Go;
  if (!IsLampsOnly()) {
    SetLightState(curLightState_);
    return;
  }
  if (_timerText) _timerText->gameObject()->SetActive(false);
  ActivityLightGroupGo(false);
  ActivityLightGroupStop(false);
  // With the zone off, the head's clock and face lamps go on, but cars no longer trigger its test
  // through that zone.
  SetActive(_lightColider, false);
  SetFacingLightState(curLightState_);
}

void TrafficLightDirection::SetLightState(LightState state) {
  ActivityLightGroupGo(false);
  ActivityLightGroupStop(false);
  const bool go = state == LightState::Go;
  // Reloading the timer here starts the countdown of the new phase; without it the next tick would
  // find 0 and switch again.
  _timer = static_cast<float>(go ? TrafficLightObstacle::GREENLIGHT_TIME : TrafficLightObstacle::REDLIGHT_TIME);
  if (go) ActivityLightGroupGo(true);
  else ActivityLightGroupStop(true);
}

void TrafficLightDirection::SetFacingLightState(LightState state) {
  const bool go = state == LightState::Go;
  _timer = static_cast<float>(go ? TrafficLightObstacle::GREENLIGHT_TIME : TrafficLightObstacle::REDLIGHT_TIME);
  SetActive(_facingLightGo, go);
  SetActive(_facingLightStop, !go);
}

void TrafficLightDirection::ActivityLightGroupGo(bool isActive) {
  for (const auto& lamp : _lightGroupGo) SetActive(lamp, isActive);
}

void TrafficLightDirection::ActivityLightGroupStop(bool isActive) {
  for (const auto& lamp : _lightGroupStop) SetActive(lamp, isActive);
}

void TrafficLightDirection::SetLightAreaRange(float range) {
  // The near edge stays at 0.5 for a zone of unit depth: a range of 3 gives a middle of 2, so it
  // spans 0.5 to 3.5.
  const float middle = range * 0.5f + 0.5f;
  if (engine::GameObject* zone = _lightColider.Get()) {
    engine::Transform* t = zone->transform();
    engine::Vector3 scale = t->localScale(), at = t->localPosition();
    scale.z = range;
    at.z = middle;
    t->SetLocalScale(scale);
    t->SetLocalPosition(at);
  }
  if (_timerText) _timerText->transform()->SetLocalPosition({0.0f, 0.0f, middle});
}

void TrafficLightDirection::CheckCarThroughRedLight(CarObject* car) {
  if (car == nullptr) return;
  const CarObject::CarMoveStatus status = car->CarStatus();
  // Idle and reversing cars are exempt; every other status counts as driving through.
  if (status == CarObject::CarMoveStatus::Idle || status == CarObject::CarMoveStatus::MoveBack) return;
  Vexlo::GameQZManager* manager = Vexlo::GameQZManager::Ins();
  // No penalty is added once the manager has flagged a car hitting a human.
  if (manager == nullptr || manager->detectCarHitHuman || curLightState_ == LightState::Go) return;
  manager->ApplyRedLightPenalty();
  if (_mainObstacle) _mainObstacle->ShowPenaltyToast(this);
  // The counter is refreshed last, after the penalty has been applied.
  manager->RefreshMoveCounter();
}

// ---- TrafficLightDirectionLinker ----

void TrafficLightDirectionLinker::Trigger(CarObject* movable, engine::Vector3) {
  if (root) root->CheckCarThroughRedLight(movable);
}

}  // namespace Quazzle
