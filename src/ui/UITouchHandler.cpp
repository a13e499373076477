/*
 * Turns pointer events into moves on the gameplay scenes. On the swipe board a press arms one car,
 * a drag past the threshold moves it, and a release disarms it and may tap a prop; isMouseDown and
 * dragData carry the press from one call to the next. In other modes just the press is acted on,
 * by passing it to _touchController. The static flags are class-wide and go back to false through
 * a hook on the engine's reset.
 */
#include "ui/UITouchHandler.h"

#include "app/SceneGameManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "swipeboard/EnvironmentProp.h"
#include "swipeboard/MovableController.h"
#include "ui/GameUIController.h"
#include "ui/TutorialController.h"

namespace Vexlo {
namespace {

// The constant exists for its initialiser, which registers the hook during static initialisation.
// Without the hook the three flags would keep their values across an engine reset.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    UITouchHandler::Enabled = false;
    UITouchHandler::CanReplay = false;
    UITouchHandler::IsFirstMove = false;
  });
  return true;
}();

// The collider under a screen point on the gameplay camera, within the rays' length.
engine::Collider* CastFromCamera(engine::Vector2 screen, int32_t mask) {
  CameraController* rig = CameraController::Ins();
  engine::Camera* camera = rig ? rig->MainCamera() : nullptr;
  if (camera == nullptr) return nullptr;
  engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  // The mask limits the ray to one layer, so a car is not found by a prop ray and a prop is not
  // found by a car ray.
  auto hit = engine::Physics::Raycast(ray.origin, ray.direction, UITouchHandler::kRayLength, mask);
  return hit ? hit->collider.Get() : nullptr;
}

bool InChallengeTutorialOverlay() {
  GameUIController* hud = GameUIController::Ins();
  TutorialDialogChallenge* overlay = hud ? hud->TutorialDialogChallenge() : nullptr;
  return overlay != nullptr && overlay->IsInTutorial;
}

bool InBusOutScene() {
  SceneGameManager* scenes = SceneGameManager::Instance();
  return scenes != nullptr && scenes->CurrentSceneEnum == SceneEnum::GamePlayBO;
}

}  // namespace

void UITouchHandler::OnPointerDown(engine::PointerEventData& data) {
  if (!Enabled) return;
  if (!GameController::IsSwipeBoardPlay()) {
    GameUIController* hud = GameUIController::Ins();
    if (!InBusOutScene() && hud != nullptr && hud->IsShowTutorialMove()) hud->OnClickTutorialMove();
    _touchController.TouchBegan(data);
    return;
  }
  if (InChallengeTutorialOverlay()) return;
  engine::Collider* hit = CastFromCamera(data.position, kCarMask);
  MovableController* car = hit ? hit->gameObject()->GetComponent<MovableController>() : nullptr;
  if (car == nullptr || !car->IsInteractable) return;
  isMouseDown = true;
  // The position is stored in screen pixels and stays fixed, so OnDrag measures the whole distance
  // from the press, not the step since the last event.
  dragData = {car, data.position};
}

void UITouchHandler::OnDrag(engine::PointerEventData& data) {
  if (!isMouseDown || !GameController::IsSwipeBoardPlay()) return;
  MovableController* car = dragData.Movable.Get();
  // A finger pressed before touch went off (the time ran out, a car entered its exit road) swipes nothing.
  if (!Enabled || car == nullptr || !car->IsInteractable) {
    isMouseDown = false;
    return;
  }
  // The vector points from the finger back to the press. A press at (100, 200) dragged to (140,
  // 200) gives (-40, 0), whose length 40 exceeds the default threshold of 30.
  engine::Vector2 delta = dragData.PressPosition - data.position;
  if (delta.Magnitude() <= _touchDeltaDrag) return;
  // The flag falls before the tutorial check and before TryMove, so the first long enough drag on
  // an interactable car raises the event even if the car then stays where it is.
  if (IsFirstMove) {
    if (GameUIController* hud = GameUIController::Ins()) hud->OnCarMove_ChangeUIClassic();
    IsFirstMove = false;
    EventDispatch::Raise(GameController::EventBeginMoveCarInLevel{});
  }
  if (TutorialController::Active) {
    const TutorialController::TutorialStep* step = TutorialController::CurrentStep();
    // During a tutorial the direction must be approved and the car must be the one the current
    // step names, compared by CarId.
    if (!TutorialController::Approve(delta) || step == nullptr || !step->movable || step->movable->CarId != car->CarId)
      return;
    car->TryMove(delta);
    TutorialController::CheckDoneStep(car);
    TutorialController::NextStep();
    return;
  }
  Swipe(car, delta);
  isMouseDown = false;
}

void UITouchHandler::Swipe(MovableController* car, engine::Vector2 delta) {
  if (car->TryMove(delta)) return;
  // Reached when TryMove returned false: the hand hint is played from the car's stop callback, not
  // at once.
  car->OnStopMoving = [] {
    if (GameController* controller = GameController::Instance()) controller->PlayHandHint();
  };
}

void UITouchHandler::OnPointerUp(engine::PointerEventData& data) {
  isMouseDown = false;
  if (!GameController::IsSwipeBoardPlay()) return;
  engine::Collider* hit = CastFromCamera(data.position, kPropMask);
  if (hit == nullptr) return;
  // Looks for the first live EnvironmentProp on the object that was hit and taps no more than that
  // one.
  for (auto& c : hit->gameObject()->components())
    if (auto* prop = dynamic_cast<EnvironmentProp*>(c.get()); prop && !c->IsDestroyed()) {
      prop->Tap();
      return;
    }
}

}  // namespace Vexlo
