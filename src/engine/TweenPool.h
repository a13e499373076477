#pragma once
// Recycled tween cores. When the last owner of a core lets go, the core is reset to a new core's
// values (its callbacks released then, as deleting it would) and kept with its shared_ptr control
// block, so the next tween of its kind reuses both and the buffers it grew. Scenes start walks and
// drives every few frames: once the pool has grown to the most cores alive at once, starting one
// costs no heap work. Main thread only, like the scheduler.
#include <memory>
#include <new>
#include <vector>

#include "engine/BlockPool.h"

namespace engine {

namespace tweenpool {

// Spare cores, whole objects. Never destroyed: cores still owned at exit are recycled by the
// scheduler's own teardown.
template <class T>
std::vector<T*>& SpareCores() {
  static auto* spare = [] {
    blockpool::AddDrain([] {
      for (T* p : SpareCores<T>()) delete p;
      SpareCores<T>().clear();
    });
    return new std::vector<T*>();
  }();
  return *spare;
}

/// Resets a core its last owner dropped and keeps it for reuse.
template <class Core>
struct Recycle {
  void operator()(Core* core) const noexcept {
    // Copied from a fresh core, so every setting is a new core's and the vectors keep their capacity.
    const Core fresh{};
    *core = fresh;
    try {
      SpareCores<Core>().push_back(core);
    } catch (const std::bad_alloc&) {
      delete core;
    }
  }
};

}  // namespace tweenpool

/// A core as a new one would be, taken from the recycled ones when there is one.
template <class Core>
std::shared_ptr<Core> NewRecycledCore() {
  std::vector<Core*>& spare = tweenpool::SpareCores<Core>();
  Core* core = nullptr;
  if (spare.empty()) {
    core = new Core();
  } else {
    core = spare.back();
    spare.pop_back();
  }
  return std::shared_ptr<Core>(core, tweenpool::Recycle<Core>{}, BlockAllocator<Core>{});
}

}  // namespace engine
