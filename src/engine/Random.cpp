/*
 * Advances a 64-bit state and scrambles its previous value into 32 bits; every other draw is built
 * on NextUInt, so the count of calls shapes all later results.
 */
#include "engine/Random.h"

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 0xda3e39cb94b95bdbULL;
}  // namespace

void Rng::Seed(uint32_t seed) {
  state_ = 0;
  inc_ = (kStream << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Rng::NextUInt() {
  uint64_t old = state_;
  state_ = old * kMultiplier + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t Rng::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  uint32_t bound = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Reject the low values that would bias the modulo.
  uint32_t threshold = (0u - bound) % bound;
  // For bound 10 the threshold is 6, leaving 4294967290 accepted values, equally many per
  // remainder.
  for (;;) {
    uint32_t r = NextUInt();
    if (r >= threshold)
      return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(r % bound));
  }
}

float Rng::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }

float Rng::Range(float min, float max) { return min + (max - min) * Value(); }

Rng& Random::Global() {
  static Rng rng(0);
  return rng;
}

}  // namespace engine
