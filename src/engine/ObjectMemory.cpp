#include "engine/ObjectMemory.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::objectmemory {
namespace {
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kMaxPooled / kGrain;
constexpr std::size_t kWords = kSlabBytes / kGrain / 64;
// Slabs start on the same address bits, so the same field of the objects of one size would share
// cache sets in every slab; each slab's blocks start one of kColours cache lines further on.
constexpr std::size_t kColours = 16;
constexpr std::size_t kLine = 64;

struct Heap;

// The head of every slab. A slab is aligned to its size, so a block finds its slab by its address.
struct Slab {
  Heap* heap;  // set when the slab is made, never changed: any thread returning a block reads it
  char* first;
  std::uint32_t blockBytes;
  std::uint32_t reciprocal;  // ceil(2^32 / blockBytes): a block's index without a division
  std::uint32_t capacity;
  std::uint32_t freeCount;
  std::uint32_t index;      // in its size class's list
  std::uint32_t firstWord;  // no free block lies before this word of `freeMap`
  std::uint64_t freeMap[kWords];  // a set bit: a free block
};

struct SizeClass {
  std::vector<Slab*> slabs;   // Settle sorts them by address
  std::size_t firstFree = 0;  // no slab before this one has a free block
};

// Blocks are handed out lowest first (the lowest free one of the first slab with any), so what a
// scene makes after another was torn down lies in the order it is made, as it would in a fresh
// process: reusing the last freed block first scattered a map build's objects over the slabs and
// made it far slower.
struct Heap {
  SizeClass classes[kClasses];
  std::size_t slabsMade = 0;
  // Written only under the heap's owner (a thread or a lock); read by BlocksInUse from anywhere.
  std::atomic<std::size_t> inUse{0};
};

struct Memory {
  // Objects are made and destroyed on the main thread, which claims `own` by making the first
  // block and then uses it without a lock. Another thread makes its blocks in `shared` under
  // `sharedLock`, and returns a block of `own` (the last weak reference to an object dropped by a
  // service's worker thread) to `returned`, which the owner takes back before it next makes one.
  Heap own;
  std::atomic<std::thread::id> owner{};
  std::atomic<void*> returned{nullptr};  // a list linked through the blocks' first bytes
  std::mutex sharedLock;
  Heap shared;
};

// Never destroyed: blocks may be returned while statics are torn down at exit.
Memory& M() {
  static auto* m = new Memory();
  return *m;
}

bool OnOwner() {
  thread_local const bool mine = [] {
    std::thread::id none{};
    const std::thread::id me = std::this_thread::get_id();
    return M().owner.compare_exchange_strong(none, me) || none == me;
  }();
  return mine;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

Slab* SlabOf(void* block) {
  return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
}

void Count(Heap& h, bool taken) {
  const std::size_t n = h.inUse.load(std::memory_order_relaxed);
  h.inUse.store(taken ? n + 1 : n - 1, std::memory_order_relaxed);
}

void AddSlab(Heap& h, SizeClass& c, std::size_t blockBytes) {
  c.slabs.reserve(c.slabs.size() + 1);
  auto* s = static_cast<Slab*>(::operator new(kSlabBytes, std::align_val_t{kSlabBytes}));
  const std::size_t head = (sizeof(Slab) + kGrain - 1) / kGrain * kGrain + h.slabsMade++ % kColours * kLine;
  const auto capacity = static_cast<std::uint32_t>((kSlabBytes - head) / blockBytes);
  s->heap = &h;
  s->first = reinterpret_cast<char*>(s) + head;
  s->blockBytes = static_cast<std::uint32_t>(blockBytes);
  s->reciprocal = static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + blockBytes - 1) / blockBytes);
  s->capacity = capacity;
  s->freeCount = capacity;
  s->index = static_cast<std::uint32_t>(c.slabs.size());
  s->firstWord = 0;
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::size_t from = w * 64;
    const std::size_t n = capacity > from ? std::min<std::size_t>(capacity - from, 64) : 0;
    s->freeMap[w] = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  }
  c.slabs.push_back(s);
}

char* Take(Heap& h, std::size_t k) {
  SizeClass& c = h.classes[k];
  while (c.firstFree < c.slabs.size() && c.slabs[c.firstFree]->freeCount == 0) ++c.firstFree;
  if (c.firstFree == c.slabs.size()) AddSlab(h, c, (k + 1) * kGrain);
  Slab& s = *c.slabs[c.firstFree];
  std::uint32_t w = s.firstWord;
  while (s.freeMap[w] == 0) ++w;
  s.firstWord = w;
  const auto bit = static_cast<std::uint32_t>(std::countr_zero(s.freeMap[w]));
  s.freeMap[w] &= s.freeMap[w] - 1;
  --s.freeCount;
  Count(h, true);
  return s.first + std::size_t{w * 64 + bit} * s.blockBytes;
}

void Give(Heap& h, void* block) {
  Slab& s = *SlabOf(block);
  const auto offset = static_cast<std::uint64_t>(static_cast<char*>(block) - s.first);
  const auto i = static_cast<std::uint32_t>((offset * s.reciprocal) >> 32);
  s.freeMap[i / 64] |= std::uint64_t{1} << (i % 64);
  ++s.freeCount;
  s.firstWord = std::min(s.firstWord, i / 64);
  SizeClass& c = h.classes[ClassOf(s.blockBytes)];
  c.firstFree = std::min<std::size_t>(c.firstFree, s.index);
  Count(h, false);
}

// Owner only: takes back the blocks other threads returned.
void TakeBackReturned(Memory& m) {
  void* block = m.returned.exchange(nullptr, std::memory_order_acquire);
  while (block != nullptr) {
    void* next = *static_cast<void**>(block);
    Give(m.own, block);
    block = next;
  }
}

void Return(Memory& m, void* block) {
  void* head = m.returned.load(std::memory_order_relaxed);
  do {
    *static_cast<void**>(block) = head;
  } while (!m.returned.compare_exchange_weak(head, block, std::memory_order_release, std::memory_order_relaxed));
}

// Empty slabs go back to the heap; the others are sorted by address, so blocks come lowest first.
void Settle(Heap& h) {
  for (SizeClass& c : h.classes) {
    std::erase_if(c.slabs, [](Slab* s) {
      if (s->freeCount != s->capacity) return false;
      ::operator delete(s, std::align_val_t{kSlabBytes});
      return true;
    });
    std::sort(c.slabs.begin(), c.slabs.end());
    for (std::size_t i = 0; i < c.slabs.size(); ++i) c.slabs[i]->index = static_cast<std::uint32_t>(i);
    c.firstFree = 0;
  }
}
}  // namespace

void* Allocate(std::size_t bytes) {
  if (!kSlabs || bytes == 0 || bytes > kMaxPooled) return ::operator new(bytes);
  Memory& m = M();
  if (OnOwner()) {
    if (m.returned.load(std::memory_order_relaxed) != nullptr) TakeBackReturned(m);
    return Take(m.own, ClassOf(bytes));
  }
  std::lock_guard<std::mutex> hold(m.sharedLock);
  return Take(m.shared, ClassOf(bytes));
}

void Free(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (!kSlabs || bytes == 0 || bytes > kMaxPooled) {
    ::operator delete(block);
    return;
  }
  Memory& m = M();
  if (SlabOf(block)->heap == &m.shared) {
    std::lock_guard<std::mutex> hold(m.sharedLock);
    Give(m.shared, block);
  } else if (OnOwner()) {
    Give(m.own, block);
  } else {
    Return(m, block);
  }
}

void Settle() {
  Memory& m = M();
  if (OnOwner()) {
    TakeBackReturned(m);
    Settle(m.own);
  }
  std::lock_guard<std::mutex> hold(m.sharedLock);
  Settle(m.shared);
}

std::size_t BlocksInUse() {
  Memory& m = M();
  if (OnOwner()) TakeBackReturned(m);
  return m.own.inUse.load(std::memory_order_relaxed) + m.shared.inUse.load(std::memory_order_relaxed);
}

}  // namespace engine::objectmemory
