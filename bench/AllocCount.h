#pragma once
// The benchmark program's count of heap allocations: its operator new (one definition, in
// BM_BusOutFrame30x60.cpp) counts while `counting` is set, so a benchmark reports allocs_per_frame.
#include <atomic>

namespace benchalloc {

inline std::atomic<bool> counting{false};
inline std::atomic<long long> allocations{0};

}  // namespace benchalloc
