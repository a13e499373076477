#pragma once
// The seeded random generator. Which level an index produces depends on its exact output, so
// the algorithm is pinned: PCG32 (O'Neill's pcg32, XSH-RR output, 64-bit LCG state) with the
// reference stream constant, seeded as pcg32_srandom(seed, 0xda3e39cb94b95bdb). Range mapping
// and shuffling are our own; never use the standard library's distributions or shuffles.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Rng {
 public:
  explicit Rng(uint32_t seed = 0) { Seed(seed); }
  void Seed(uint32_t seed);
  /// The next raw 32-bit output.
  uint32_t NextUInt();
  /// An integer in [min, max), unbiased. An empty or inverted range (max <= min) returns min and draws nothing.
  int32_t Range(int32_t min, int32_t max);
  /// A float in [min, max], both ends reachable (24-bit steps). An inverted range gives a value in [max, min].
  float Range(float min, float max);
  /// A float in [0, 1].
  float Value();
  /// Fisher-Yates from the last element down, drawing Range(0, i + 1) for each i.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(Range(0, static_cast<int32_t>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }
  uint64_t state() const { return state_; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

/// The one global generator the game draws from; only the level generator seeds it.
class Random {
 public:
  static Rng& Global();
  static void InitState(uint32_t seed) { Global().Seed(seed); }
  static int32_t Range(int32_t min, int32_t max) { return Global().Range(min, max); }
  static float Range(float min, float max) { return Global().Range(min, max); }
  static float Value() { return Global().Value(); }
};

}  // namespace engine
