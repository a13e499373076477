/*
 * Seeds the shared generator lazily: both ways of seeding end in Seed, whose flag keeps Get from
 * replacing a chosen seed.
 */
#include "live/LiveRandom.h"

#include <chrono>

#include "engine/WallClock.h"

namespace Vexlo {

engine::Rng& LiveRandom::Get() {
  if (!seeded_) SeedFromClock();
  return rng_;
}

void LiveRandom::SeedFromClock() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::LocalNow().time_since_epoch());
  Seed(static_cast<uint32_t>(seconds.count()));
}

void LiveRandom::Seed(uint32_t seed) {
  rng_.Seed(seed);
  seeded_ = true;
}

}  // namespace Vexlo
