// Recycled blocks of objects and components: a block comes back only once nothing refers to it,
// a weak reference to a destroyed component stays null while its type's blocks are reused, a block
// let go on another thread goes to the heap, and a reset empties the lists.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Marker : public Component {
 public:
  int value = 0;
};

struct Block {
  char bytes[48];
};

class BlockPoolTest : public testsupport::EngineTest {};

TEST_F(BlockPoolTest, AFreedBlockServesTheNextOneOfItsTypeUntilAReset) {
  BlockAllocator<Block> blocks;
  const blockpool::List* spare = blockpool::ListOf<Block>();
  Block* first = blocks.allocate(1);
  Block* second = blocks.allocate(1);
  blocks.deallocate(first, 1);
  blocks.deallocate(second, 1);
  ASSERT_EQ(blockpool::SpareCount(spare), 2u);
  // In the order they were let go, so what was built one after another is laid out so again.
  EXPECT_EQ(blocks.allocate(1), first);
  EXPECT_EQ(blocks.allocate(1), second);
  EXPECT_EQ(blockpool::SpareCount(spare), 0u);

  // Arrays are never pooled; a reset frees what waits.
  Block* pair = blocks.allocate(2);
  blocks.deallocate(pair, 2);
  blocks.deallocate(first, 1);
  blocks.deallocate(second, 1);
  EXPECT_EQ(blockpool::SpareCount(spare), 2u);
  Engine::Reset();
  EXPECT_EQ(blockpool::SpareCount(spare), 0u);
}

TEST_F(BlockPoolTest, ABlockLetGoOnAnotherThreadGoesToTheHeap) {
  BlockAllocator<Block> blocks;
  Block* block = blocks.allocate(1);
  const size_t before = blockpool::SpareCount(blockpool::ListOf<Block>());
  std::thread([&] { blocks.deallocate(block, 1); }).join();
  EXPECT_EQ(blockpool::SpareCount(blockpool::ListOf<Block>()), before);

  // Components too: the last reference dropped on a worker leaves the main thread's lists alone.
  GameObject* g = GameObject::Create("Worker");
  Ref<Marker> ref = g->AddComponent<Marker>();
  DestroyImmediate(g);
  std::thread([moved = std::move(ref)]() mutable { moved.Reset(); }).join();
  EXPECT_EQ(GameObject::Create("Next")->AddComponent<Marker>()->value, 0);
}

TEST_F(BlockPoolTest, AReferenceToADestroyedComponentStaysNullWhileItsTypeIsMadeAgain) {
  GameObject* g = GameObject::Create("Old");
  Marker* old = g->AddComponent<Marker>();
  old->value = 7;
  Ref<Marker> held = old;
  Ref<GameObject> heldObject = g;
  DestroyImmediate(g);
  // The held references keep their blocks out of the lists, so nothing new can take their place.
  std::vector<Marker*> made;
  for (int i = 0; i < 64; ++i) made.push_back(GameObject::Create("New")->AddComponent<Marker>());
  EXPECT_EQ(held.Get(), nullptr);
  EXPECT_EQ(heldObject.Get(), nullptr);
  for (Marker* m : made) {
    EXPECT_NE(m, old);
    EXPECT_EQ(m->value, 0);  // a reused block holds a new component, not the old one's values
  }
}

}  // namespace
