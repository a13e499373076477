#include "engine/BlockPool.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace blockpool {

// Blocks in the order they were let go; those before `head` were taken again.
struct List {
  std::vector<void*> blocks;
  std::size_t head = 0;
};

namespace {

struct Pools {
  std::mutex mutex;  // only for making lists: a type's first block may be taken on any thread
  std::vector<List*> lists;
  std::vector<void (*)()> drains;
};

// Never destroyed: blocks let go during the process's exit still find their lists.
Pools& P() {
  static auto* pools = new Pools();
  return *pools;
}

bool OnPoolThread() {
  static const std::thread::id owner = std::this_thread::get_id();
  return std::this_thread::get_id() == owner;
}

void FreeSpare(List& list) {
  for (std::size_t i = list.head; i < list.blocks.size(); ++i) ::operator delete(list.blocks[i]);
  list.blocks.clear();
  list.head = 0;
}

}  // namespace

List* NewList() {
  std::lock_guard lock(P().mutex);
  P().lists.push_back(new List());
  return P().lists.back();
}

void* Take(List* list) {
  if (list->head == list->blocks.size() || !OnPoolThread()) return nullptr;
  void* block = list->blocks[list->head++];
  if (list->head == list->blocks.size()) {
    list->blocks.clear();
    list->head = 0;
  }
  return block;
}

bool Keep(List* list, void* block) noexcept {
  if (!OnPoolThread()) return false;
  // Drop the taken front once it is half the buffer, so a list that is taken from as it is fed
  // does not grow without end.
  if (list->head > 0 && list->head * 2 >= list->blocks.size()) {
    list->blocks.erase(list->blocks.begin(), list->blocks.begin() + static_cast<std::ptrdiff_t>(list->head));
    list->head = 0;
  }
  try {
    list->blocks.push_back(block);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::size_t SpareCount(const List* list) { return list->blocks.size() - list->head; }

void AddDrain(void (*drain)()) { P().drains.push_back(drain); }

}  // namespace blockpool

void DrainBlockPools() {
  for (blockpool::List* list : blockpool::P().lists) blockpool::FreeSpare(*list);
  for (auto drain : blockpool::P().drains) drain();
}

}  // namespace engine
