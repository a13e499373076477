#pragma once
// The one receiver of the player's touches on the gameplay scenes, on a full-screen UI element.
// In a mode played on the swipe board a press picks the car under the finger, a drag beyond the
// threshold swipes it and a release taps the scenery; in every other mode the press goes to the
// road-grid and bus-out tap controller.
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "roadgrid/TouchController.h"

namespace Vexlo {

class MovableController;

class UITouchHandler : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::DragHandler,
                       public engine::PointerUpHandler {
 public:
  /// Layer mask of the swipe-board cars (layer 8).
  static constexpr int32_t kCarMask = 0x100;
  /// Layer mask of the tappable scenery (layer 13).
  static constexpr int32_t kPropMask = 0x2000;
  /// Length of the press and release rays, world units.
  static constexpr float kRayLength = 200.0f;

  /// The armed press.
  struct DragData {
    engine::Ref<MovableController> Movable;
    engine::Vector2 PressPosition;
  };

  /// Touches are handled only while true; lowered when a handler is created.
  static inline bool Enabled = false;
  /// A replay may be started by touch (set by the level flow).
  static inline bool CanReplay = false;
  /// True until the first accepted swipe of a level.
  static inline bool IsFirstMove = false;

  /// Screen pixels a drag must exceed to count as a swipe.
  float _touchDeltaDrag = 30.0f;
  Quazzle::TouchController _touchController;
  bool isMouseDown = false;
  DragData dragData;

  /// Lowers Enabled.
  void Awake() override { Enabled = false; }
  /// Arms a press on an interactable car (swipe-board play) or hands it to the tap controller.
  void OnPointerDown(engine::PointerEventData& data) override;
  /// Swipes the armed car once the drag exceeds the threshold (swipe-board play); the first swipe
  /// of an attempt raises GameController::EventBeginMoveCarInLevel.
  void OnDrag(engine::PointerEventData& data) override;
  /// Disarms; on the swipe board taps the scenery prop under the finger.
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  void Swipe(MovableController* car, engine::Vector2 delta);
};

}  // namespace Vexlo
