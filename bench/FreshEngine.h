#pragma once
// A benchmark's start on a fresh engine and a settled heap. Engine::Reset gives back the object
// slabs nothing uses and lays new objects out in address order; malloc_trim merges the general
// heap's free chunks and hands the unused pages back.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/Engine.h"

namespace benchsupport {

inline void FreshEngine() {
  engine::Engine::Reset();
  malloc_trim(0);
}

/// Reports how the blocks a measured walk reads, in the order it reads them, lie in memory:
/// "pages", the distinct 4 KiB pages, and "jumps", the steps of more than a page between two
/// blocks read one after the other. Both are load-independent and tell a layout spread over the
/// heap by what ran before from one laid out as in a fresh process.
inline void ReportLayout(benchmark::State& state, const std::vector<const void*>& walked) {
  constexpr std::uintptr_t kPage = 4096;
  std::set<std::uintptr_t> pages;
  int jumps = 0;
  std::uintptr_t last = 0;
  for (const void* p : walked) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    pages.insert(at / kPage);
    if (last != 0 && (at > last ? at - last : last - at) > kPage) ++jumps;
    last = at;
  }
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["jumps"] = jumps;
}

}  // namespace benchsupport
