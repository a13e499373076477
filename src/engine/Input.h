#pragma once
// The polled pointer state, as a phone reports touches. Pointer events are queued in batches,
// one batch per frame: each frame's input phase applies the next batch, so a press queued now
// is seen from the next frame on. The primary pointer (what mouse-style reads follow) is the
// first touch that went down, while it is held.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// Movement since the last frame, in pixels.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// One pointer happening; positions in screen pixels.
struct PointerEvent {
  enum class Kind { Press, Move, Release };
  Kind kind = Kind::Press;
  int pointerId = 0;
  Vector2 position;
};

/// The keys a desktop or a phone reports; Escape is the phone's back button; BackQuote opens the
/// developer console.
enum class KeyCode { Escape, Return, Space, Backspace, V, S, D, U, BackQuote };

class Input {
 public:
  /// Off: a press while another touch is held is ignored, so at most one touch exists.
  static inline bool multiTouchEnabled = true;

  /// The primary pointer's position; it stays where the last touch ended.
  static Vector2 mousePosition();
  /// Button 0 is the primary pointer; other buttons read false.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Touches of this frame, those that ended this frame included.
  static int touchCount();
  /// The touch at index in [0, touchCount()); a default touch outside that range.
  static Touch GetTouch(int index);

  /// True in the frame whose input phase applied a release of the key.
  static bool GetKeyUp(KeyCode key);
  /// Queues a key release; the next input phase applies every release queued since the last one.
  static void QueueKeyUp(KeyCode key);

  /// Text typed (UTF-8) that the frame's input phase applied; empty when none.
  static const std::string& inputString();
  /// Queues typed text; the next input phase applies all of it.
  static void QueueText(const std::string& text);

  /// Queues one frame's batch of events; batches apply one per input phase, in order.
  static void QueueFrame(std::vector<PointerEvent> batch);
  /// Batches not yet applied.
  static int queuedFrames();
  /// The input phase's first step: ends last frame's released touches, then applies the next batch.
  static void BeginFrame();

  // Per-touch flags of this frame, for the event system.
  struct TouchState {
    Touch touch;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
  };
  static const std::vector<TouchState>& touches();
  static void Reset();
};

}  // namespace engine
