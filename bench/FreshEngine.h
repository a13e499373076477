#pragma once
// A benchmark's start on a fresh engine and a settled heap. Engine::Reset frees what the benchmarks
// before made, but the allocator keeps those chunks in its free lists in the order they were freed,
// so the next benchmark's objects were spread over the old heap instead of lying one after another
// as in a fresh process, and a walk bound by memory (the hit test, the tweens' targets) ran slower
// the more had run before it. malloc_trim merges the free chunks and hands the unused pages back.
#include <malloc.h>

#include "engine/Engine.h"

namespace benchsupport {

inline void FreshEngine() {
  engine::Engine::Reset();
  malloc_trim(0);
}

}  // namespace benchsupport
