#pragma once
// The engine's clocks, advanced once per frame by the loop. Read-only for the game.

#include <cstdint>

namespace engine {

struct Time {
  /// Seconds of game time of this frame (unscaled delta times timeScale); fixedDeltaTime inside a fixed step.
  static inline float deltaTime = 0.0f;
  /// Seconds of real frame time, ignoring timeScale.
  static inline float unscaledDeltaTime = 0.0f;
  /// Game-time speed; 0 freezes game time, fixed steps and scaled waits.
  static inline float timeScale = 1.0f;
  /// Length of one physics step: 1/60 s.
  static inline float fixedDeltaTime = 1.0f / 60.0f;
  /// Game seconds since start (sum of deltaTime).
  static inline double time = 0.0;
  /// Real seconds since start, as the frames saw them.
  static inline double unscaledTime = 0.0;
  /// Game time at the start of the current fixed step.
  static inline double fixedTime = 0.0;
  /// Frames completed since start; the frame being run has this number.
  static inline int64_t frameCount = 0;
  /// Real seconds since start; headless it advances with the frame time.
  static inline double realtimeSinceStartup = 0.0;
  /// True while the loop runs fixed steps.
  static inline bool inFixedTimeStep = false;
  /// Most fixed steps one frame may run; the rest of the accumulator is dropped.
  static inline int maximumFixedStepsPerFrame = 20;
  static void Reset();
};

}  // namespace engine
