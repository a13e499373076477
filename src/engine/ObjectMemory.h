#pragma once
// Memory of objects, components and tween cores. Blocks of one size come from slabs of their own,
// so what a scene makes lies close together whatever the heap held before: from the general heap,
// a scene made after others had come and gone was spread over the holes they left, and the walks
// bound by memory (the UI hit test, the tweens and their targets) ran slower the more had run
// before. Each size hands out its lowest free block first, so what is made lies in the order it is
// made even after others were freed in any order; Engine::Reset gives back the slabs nothing uses
// any more and orders the others by address, so a fresh engine lays its objects out one after
// another.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

namespace objectmemory {
// Under the address sanitizer every block comes from the general heap, so a use after free is
// still caught where it happens.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSlabs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSlabs = false;
#else
inline constexpr bool kSlabs = true;
#endif
#else
inline constexpr bool kSlabs = true;
#endif
/// Blocks up to this size come from the slabs; larger ones from the general heap.
inline constexpr std::size_t kMaxPooled = 1024;
/// The size of a slab, and its alignment: a block finds its slab's head by its address.
inline constexpr std::size_t kSlabBytes = 64 * 1024;
/// A block of at least `bytes`, aligned for any standard type.
void* Allocate(std::size_t bytes);
/// Returns a block of Allocate(bytes).
void Free(void* block, std::size_t bytes) noexcept;
/// Engine::Reset: slabs with no block in use go back to the heap; the others are ordered by
/// address, lowest first.
void Settle();
/// Blocks handed out and not yet returned (the larger ones from the general heap excluded).
std::size_t BlocksInUse();
}  // namespace objectmemory

/// An allocator over the object slabs, for std::allocate_shared.
template <class T>
struct ObjectAllocator {
  static_assert(alignof(T) <= alignof(std::max_align_t), "slab blocks are aligned for standard types only");
  using value_type = T;
  ObjectAllocator() = default;
  template <class U>
  ObjectAllocator(const ObjectAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(objectmemory::Allocate(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { objectmemory::Free(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const ObjectAllocator<U>&) const {
    return true;
  }
};

/// A T made in the object slabs, owned with its control block in the same block.
template <class T>
std::shared_ptr<T> MakeObjectShared() {
  return std::allocate_shared<T>(ObjectAllocator<T>{});
}

/// A T made in the object slabs, owned by the caller until DeleteInSlab.
template <class T>
T* NewInSlab() {
  static_assert(alignof(T) <= alignof(std::max_align_t), "slab blocks are aligned for standard types only");
  void* block = objectmemory::Allocate(sizeof(T));
  try {
    return new (block) T();
  } catch (...) {
    objectmemory::Free(block, sizeof(T));
    throw;
  }
}

/// Destroys a T of NewInSlab and returns its block.
template <class T>
void DeleteInSlab(T* p) noexcept {
  if (p == nullptr) return;
  p->~T();
  objectmemory::Free(p, sizeof(T));
}

}  // namespace engine
