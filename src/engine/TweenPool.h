#pragma once
// Recycled tween cores. When the last owner of a core lets go, the core is reset to a new core's
// values (its callbacks released then, as deleting it would) and kept with its shared_ptr control
// block, so the next tween of its kind reuses both and the buffers it grew. Scenes start walks and
// drives every few frames: once the pool has grown to the most cores alive at once, starting one
// costs no heap work. Main thread only, like the scheduler.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/ObjectMemory.h"

namespace engine {

namespace tweenpool {

// How to empty each pool made so far.
inline std::vector<void (*)()>& Drains() {
  static auto* drains = new std::vector<void (*)()>();
  return *drains;
}

// Spare cores (kConstructed: whole objects) or spare blocks (raw memory). Never destroyed: cores
// still owned at exit are recycled by the scheduler's own teardown.
template <class T, bool kConstructed>
std::vector<T*>& Spare() {
  static auto* spare = [] {
    Drains().push_back([] {
      for (T* p : Spare<T, kConstructed>()) {
        if constexpr (kConstructed) DeleteInSlab(p);
        else objectmemory::Free(p, sizeof(T));
      }
      Spare<T, kConstructed>().clear();
    });
    return new std::vector<T*>();
  }();
  return *spare;
}

/// Keeps freed single blocks (the control blocks of recycled cores) for the next one.
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) {}

  T* allocate(std::size_t n) {
    std::vector<T*>& spare = Spare<T, false>();
    if (n != 1 || spare.empty()) return static_cast<T*>(objectmemory::Allocate(n * sizeof(T)));
    T* block = spare.back();
    spare.pop_back();
    return block;
  }
  void deallocate(T* block, std::size_t n) noexcept {
    if (n == 1) {
      try {
        Spare<T, false>().push_back(block);
        return;
      } catch (const std::bad_alloc&) {
      }
    }
    objectmemory::Free(block, n * sizeof(T));
  }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const {
    return true;
  }
};

/// Resets a core its last owner dropped and keeps it for reuse.
template <class Core>
struct Recycle {
  void operator()(Core* core) const noexcept {
    // Copied from a fresh core, so every setting is a new core's and the vectors keep their capacity.
    const Core fresh{};
    *core = fresh;
    try {
      Spare<Core, true>().push_back(core);
    } catch (const std::bad_alloc&) {
      DeleteInSlab(core);
    }
  }
};

}  // namespace tweenpool

/// A core as a new one would be, taken from the recycled ones when there is one.
template <class Core>
std::shared_ptr<Core> NewRecycledCore() {
  std::vector<Core*>& spare = tweenpool::Spare<Core, true>();
  Core* core = nullptr;
  if (spare.empty()) {
    core = NewInSlab<Core>();
  } else {
    core = spare.back();
    spare.pop_back();
  }
  return std::shared_ptr<Core>(core, tweenpool::Recycle<Core>{}, tweenpool::BlockAllocator<Core>{});
}

/// Frees every recycled core and block (Engine::Reset): a fresh engine lays its tweens out anew
/// instead of reusing cores spread over the heap, in reverse order, by whatever ran before it.
inline void DrainTweenPools() {
  for (auto drain : tweenpool::Drains()) drain();
}

}  // namespace engine
