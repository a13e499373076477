#pragma once
// The one generator of the live features' draws (tasks, renewals), apart from the global one the
// level generator seeds: seeded at boot from the wall-clock seconds, so a run at a fixed --clock
// draws the same tasks every time.
#include <cstdint>

#include "engine/Random.h"

namespace Vexlo {

class LiveRandom {
 public:
  /// The generator; seeded from the wall clock on first use when the boot has not seeded it.
  static engine::Rng& Get();
  /// Seeds it from the local wall-clock seconds (the boot).
  static void SeedFromClock();
  /// Seeds it with a fixed value (tests).
  static void Seed(uint32_t seed);

 private:
  static inline engine::Rng rng_{0u};
  static inline bool seeded_ = false;
};

}  // namespace Vexlo
