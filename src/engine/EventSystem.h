#pragma once
// Pointer events for the UI. Each frame's input phase hit-tests every touch that went down,
// moved or went up: the topmost raycast target under it (see Canvas.h for what is on top) that
// is not under a canvas group that lets hits through, nor outside a RectMask above it. The
// event then goes to the hit object or its nearest ancestor with an enabled component that
// handles it, and there to every such component, in component order:
//  - press: the down handler; the click and drag handlers are found from the same hit;
//  - move: once the pointer is pixelDragThreshold from its press, BeginDrag then Drag on every
//    move; a drag taken by another object (a scroll view) cancels the press (Up, no click);
//  - release: Up to the object that got the press, Click when the release hits the same click
//    handler, EndDrag when dragging.
// Canvas groups that are not interactable still take hits; the widgets refuse to act.
// A world-space canvas is hit where the ray of the camera of its layer meets its plane.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

/// One pointer's event: where it is and which objects its press went to.
struct PointerEventData {
  int pointerId = 0;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  /// The topmost raycast target under the pointer at this event; null over no UI.
  Ref<GameObject> pointerCurrentRaycast;
  /// The objects that took the press, would take the click and take the drag.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerClick;
  Ref<GameObject> pointerDrag;
  /// A drag began (the pointer passed the threshold with a drag handler).
  bool dragging = false;
  /// The release may still click (no drag took the press away).
  bool eligibleForClick = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  /// A pointer went down on the object or on a child that does not handle presses.
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  /// The pointer that pressed this object went up, or its press was taken by a drag.
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  /// A press and a release on this object (its click handler) with no drag taken elsewhere.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  /// The pointer moved pixelDragThreshold from its press; Drag follows in the same frame.
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// The dragging pointer moved; data.delta is the move in pixels.
  virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  /// The dragging pointer went up.
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

class EventSystem {
 public:
  /// Distance in pixels from the press at which a drag begins.
  static inline float pixelDragThreshold = 10.0f;

  /// Plugs the UI into the frame (input phase, end-of-frame layout, reset) and the Driver's taps,
  /// drags and UI dumps. Idempotent; canvases call it when enabled, the executable at start.
  static void Install();
  /// The topmost raycast target under a screen point; nullptr over no UI.
  static GameObject* RaycastTop(Vector2 screen);
  /// Where the ray through a screen point, from the first camera that sees the canvas's layer,
  /// meets a world-space canvas's plane, in its rectangle's units; none without such a camera or
  /// when the ray misses the plane.
  static std::optional<Vector2> CanvasPlanePoint(const RectTransform& canvas, Vector2 screen);
  /// Whether a current pointer (any with pointerId -1) was over a raycast target at its last event;
  /// a pointer released this frame still answers until the next input phase.
  static bool IsPointerOverUi(int pointerId = -1);
  /// The input phase: Input::BeginFrame, then the events of every touch of the frame.
  static void ProcessFrame();

  /// The object itself or its nearest ancestor with an enabled component implementing H; nullptr when none.
  template <class H>
  static GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parentObject())
      for (auto& c : o->components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
  }
  /// Calls fn on every enabled component of target implementing H; a handler's exception is logged.
  template <class H>
  static void Execute(GameObject* target, void (H::*fn)(PointerEventData&), PointerEventData& data) {
    if (target == nullptr) return;
    std::vector<Ref<Component>> live;
    for (auto& c : target->components())
      if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) live.emplace_back(c.get());
    for (auto& ref : live) {
      Component* c = ref.Get();
      if (c == nullptr || !c->isActiveAndEnabled()) continue;
      try {
        (dynamic_cast<H*>(c)->*fn)(data);
      } catch (const std::exception& e) {
        Log::Error(std::string("A pointer handler on ") + target->Path() + " failed: " + e.what());
      }
    }
  }
  /// Forgets every pointer (Engine::Reset does it).
  static void Reset();
};

}  // namespace engine
