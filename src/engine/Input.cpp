/*
 * Turns queued pointer, key and text input into state that callers poll during a frame. The Queue
 * calls only store; BeginFrame resets the per-frame flags, takes over the waiting keys and text,
 * and feeds one pointer batch to Apply, which edits the touch list and tracks the primary pointer.
 * All of it lives in one function-local static reached through S(), which Reset replaces whole.
 */
#include "engine/Input.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {
struct InputState {
  std::vector<Input::TouchState> touches;
  std::deque<std::vector<PointerEvent>> queue;
  Vector2 primaryPosition;
  // -1 means no primary pointer; Apply tests for a negative value, so pointer ids are expected to
  // be 0 or more.
  int primaryId = -1;
  bool primaryDown = false, primaryUp = false;
  std::vector<KeyCode> keysUp, keysQueued;
  std::string text, textQueued;
};
InputState& S() {
  static InputState s;
  return s;
}

// Skips touches released this frame, so a press that reuses the finger id in the same batch starts
// a new touch.
Input::TouchState* Find(int id) {
  for (auto& t : S().touches)
    if (t.touch.fingerId == id && !t.releasedThisFrame) return &t;
  return nullptr;
}

void Apply(const PointerEvent& e) {
  InputState& s = S();
  Input::TouchState* t = Find(e.pointerId);
  switch (e.kind) {
    case PointerEvent::Kind::Press: {
      if (t) return;  // already down: a second press of the same pointer means nothing
      // Only a touch still held blocks the press; one released earlier in the batch does not.
      bool held = std::any_of(s.touches.begin(), s.touches.end(), [](auto& o) { return !o.releasedThisFrame; });
      if (!Input::multiTouchEnabled && held) return;
      Input::TouchState ts;
      ts.touch = {e.pointerId, e.position, {0, 0}, TouchPhase::Began};
      ts.pressedThisFrame = true;
      s.touches.push_back(ts);
      if (s.primaryId < 0) {
        s.primaryId = e.pointerId;
        s.primaryDown = true;
        s.primaryPosition = e.position;
      }
      return;
    }
    case PointerEvent::Kind::Move:
      if (!t) return;
      // Deltas add up over a batch: moves from x 10 to 13 and then 18 leave deltaPosition.x at 8.
      t->touch.deltaPosition += e.position - t->touch.position;
      t->touch.position = e.position;
      // A touch that began this frame stays Began even if it also moved, so pollers still see the
      // press.
      if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
      break;
    case PointerEvent::Kind::Release:
      if (!t) return;
      t->touch.deltaPosition += e.position - t->touch.position;
      t->touch.position = e.position;
      t->touch.phase = TouchPhase::Ended;
      // The touch stays listed until the next BeginFrame, so readers of this frame still see it as
      // Ended.
      t->releasedThisFrame = true;
      if (e.pointerId == s.primaryId) s.primaryUp = true;
      break;
  }
  if (e.pointerId == s.primaryId) s.primaryPosition = e.position;
}
}  // namespace

Vector2 Input::mousePosition() { return S().primaryPosition; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().primaryDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().primaryUp; }

bool Input::GetMouseButton(int button) {
  if (button != 0 || S().primaryId < 0) return false;
  for (auto& t : S().touches)
    if (t.touch.fingerId == S().primaryId) return !t.releasedThisFrame;
  return false;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return S().touches[index].touch;
}

bool Input::GetKeyUp(KeyCode key) { return std::find(S().keysUp.begin(), S().keysUp.end(), key) != S().keysUp.end(); }
void Input::QueueKeyUp(KeyCode key) { S().keysQueued.push_back(key); }

const std::string& Input::inputString() { return S().text; }
void Input::QueueText(const std::string& text) { S().textQueued += text; }

void Input::QueueFrame(std::vector<PointerEvent> batch) { S().queue.push_back(std::move(batch)); }
int Input::queuedFrames() { return static_cast<int>(S().queue.size()); }

void Input::BeginFrame() {
  InputState& s = S();
  s.primaryDown = s.primaryUp = false;
  s.keysUp = std::move(s.keysQueued);
  // A moved-from container has no guaranteed contents, so it is emptied explicitly.
  s.keysQueued.clear();
  s.text = std::move(s.textQueued);
  s.textQueued.clear();
  // The primary pointer ends with its touch; the next press becomes primary.
  for (auto& t : s.touches)
    if (t.releasedThisFrame && t.touch.fingerId == s.primaryId) s.primaryId = -1;
  // Erased after the loop above, which needs the released touch to give up primaryId.
  std::erase_if(s.touches, [](const TouchState& t) { return t.releasedThisFrame; });
  for (auto& t : s.touches) {
    t.pressedThisFrame = false;
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = {0, 0};
  }
  if (s.queue.empty()) return;
  std::vector<PointerEvent> batch = std::move(s.queue.front());
  s.queue.pop_front();
  for (auto& e : batch) Apply(e);
}

const std::vector<Input::TouchState>& Input::touches() { return S().touches; }

void Input::Reset() {
  S() = InputState{};
  multiTouchEnabled = true;
}

}  // namespace engine
