#pragma once
// Recycled heap blocks, one list per block type. Maps and boards make and destroy objects and
// components by the thousand; the heap serves blocks of their sizes slowly once it is fragmented
// (sorting and merging its bins on the way), so a block let go goes to its type's list and the next
// object of that type takes one with no heap work. Blocks are taken in the order they were let go:
// a map destroyed tile by tile and built again lies in memory as it did, one tile after another.
// Engine::Reset frees every list (DrainBlockPools), so a fresh engine lays its objects out anew.
// Main thread only: the first block taken fixes the thread, and on any other the heap serves.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

namespace blockpool {

/// One block type's spare blocks.
struct List;
/// A new empty list, kept for the life of the process.
List* NewList();
/// The list's oldest spare block, or null when it has none or this is not the pools' thread.
void* Take(List* list);
/// Keeps a block let go; false when it cannot (another thread, no memory): the caller frees it.
bool Keep(List* list, void* block) noexcept;
/// How many spare blocks the list holds.
std::size_t SpareCount(const List* list);
/// Registers how to empty another pool (the tween cores') when the block lists are drained.
void AddDrain(void (*drain)());

/// T's list.
template <class T>
List* ListOf() {
  static List* const list = NewList();
  return list;
}

}  // namespace blockpool

/// An allocator that keeps freed single blocks for the next one of its type (a shared_ptr's
/// control block with the object in it, as allocate_shared rebinds it).
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n == 1)
      if (void* block = blockpool::Take(blockpool::ListOf<T>())) return static_cast<T*>(block);
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept {
    if (n == 1 && blockpool::Keep(blockpool::ListOf<T>(), block)) return;
    ::operator delete(block);
  }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const {
    return true;
  }
};

/// std::make_shared through the block lists: the object and its control block in one recycled block.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
  return std::allocate_shared<T>(BlockAllocator<T>{}, std::forward<Args>(args)...);
}

/// Frees every spare block and tween core (Engine::Reset).
void DrainBlockPools();

}  // namespace engine
