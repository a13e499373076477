#pragma once
// The main loop. One frame, in order:
//  1. input events of the frame are delivered;
//  2. fixed steps while the accumulator holds 1/60 s: FixedUpdate, fixed-step routines,
//     fixed-step tweens, then physics resolves contacts and triggers;
//  3. the main-thread queue is drained; Update; routines resume; frame tweens and delayed calls;
//  4. LateUpdate; the end-of-frame layout pass; end-of-frame routines; deferred destroys;
//     scene loads and unloads advance (a finished load is seen from the next frame); the saves
//     asked for during the frame are written (engine::SaveFile).
#include <functional>

namespace engine {

class Engine {
 public:
  enum class Hook {
    Input,        // step 1: deliver pointer events
    PhysicsStep,  // step 2: after each fixed step's tweens
    LateFrame,    // step 4: after LateUpdate (layout passes)
    Reset,        // Engine::Reset: modules drop their state
  };
  /// Runs one frame of dt real seconds.
  static void Frame(float dt);
  /// A fresh engine: every scene, object, routine, tween, queue and clock back to the start.
  static void Reset();
  /// Delivers OnApplicationFocus to every live component when the focus changes.
  static void SetFocus(bool hasFocus);
  static bool HasFocus();
  /// Delivers OnApplicationPause to every live component when the state changes.
  static void SetPause(bool paused);
  /// Delivers OnApplicationQuit once to every live component and marks the run as quitting.
  static void Quit();
  static bool IsQuitting();
  /// Registers a module's work at a point of the frame; kept across Reset.
  static void AddHook(Hook hook, std::function<void()> fn);
  /// Headless runs advance the wall clock with the frame time and wait for network work.
  static void SetHeadless(bool on);
  static bool IsHeadless();
  /// Frame-rate target and vertical sync as the game asks them (recorded; the desktop loop paces by them).
  static inline int targetFrameRate = -1;
  static inline int vSyncCount = 1;
};

}  // namespace engine
