#include "engine/ObjectMemory.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace engine::objectmemory {
namespace {
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kMaxPooled / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct SizeClass {
  std::vector<char*> slabs;
  // Taken from the back; kept able to hold every block of the slabs, so returning one never allocates.
  std::vector<char*> free;
  std::size_t inUse = 0;
};

struct Slabs {
  // Objects are made and destroyed on the main thread, but the last weak reference to one (and
  // with it the block) may be dropped by a service's worker thread.
  std::mutex lock;
  SizeClass classes[kClasses];
  std::size_t inUse = 0;
};

// Never destroyed: blocks may be returned while statics are torn down at exit.
Slabs& S() {
  static auto* s = new Slabs();
  return *s;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

void AddSlab(SizeClass& c, std::size_t blockBytes) {
  const std::size_t count = kSlabBytes / blockBytes;
  c.slabs.reserve(c.slabs.size() + 1);
  c.free.reserve(c.free.capacity() + count);
  char* slab = static_cast<char*>(::operator new(kSlabBytes));
  c.slabs.push_back(slab);
  // Highest first, so the lowest address is handed out first.
  for (std::size_t i = count; i-- > 0;) c.free.push_back(slab + i * blockBytes);
}
}  // namespace

void* Allocate(std::size_t bytes) {
  if (!kSlabs || bytes == 0 || bytes > kMaxPooled) return ::operator new(bytes);
  const std::size_t k = ClassOf(bytes);
  Slabs& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  SizeClass& c = s.classes[k];
  if (c.free.empty()) AddSlab(c, (k + 1) * kGrain);
  char* block = c.free.back();
  c.free.pop_back();
  ++c.inUse;
  ++s.inUse;
  return block;
}

void Free(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (!kSlabs || bytes == 0 || bytes > kMaxPooled) {
    ::operator delete(block);
    return;
  }
  Slabs& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  SizeClass& c = s.classes[ClassOf(bytes)];
  c.free.push_back(static_cast<char*>(block));
  --c.inUse;
  --s.inUse;
}

void Settle() {
  Slabs& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  for (SizeClass& c : s.classes) {
    if (c.inUse == 0) {
      for (char* slab : c.slabs) ::operator delete(slab);
      c = SizeClass{};
      continue;
    }
    std::sort(c.free.begin(), c.free.end(), std::greater<char*>());
  }
}

std::size_t BlocksInUse() {
  Slabs& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.inUse;
}

}  // namespace engine::objectmemory
