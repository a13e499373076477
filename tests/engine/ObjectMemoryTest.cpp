#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectMemory.h"
#include "support/EngineTest.h"

namespace {
using namespace engine;

class ObjectMemoryTest : public testsupport::EngineTest {
 protected:
  // A size no engine type has, so the test's blocks are the only ones of their class.
  static constexpr std::size_t kBytes = 1000;
  static std::vector<void*> Take(int n) {
    std::vector<void*> blocks;
    for (int i = 0; i < n; ++i) blocks.push_back(objectmemory::Allocate(kBytes));
    return blocks;
  }
  static void Give(const std::vector<void*>& blocks) {
    for (void* b : blocks) objectmemory::Free(b, kBytes);
  }
};

// A scene built after others came and went lies in address order, as in a fresh process, even
// when the old objects were freed in a scrambled order and one block is still held.
TEST_F(ObjectMemoryTest, AFreshEngineLaysNewObjectsOutOneAfterAnother) {
  if (!objectmemory::kSlabs) GTEST_SKIP() << "objects come from the general heap under the address sanitizer";
  constexpr int kOld = 3000;
  std::vector<GameObject*> old;
  for (int i = 0; i < kOld; ++i) old.push_back(GameObject::Create("Old"));
  Ref<GameObject> held = old[kOld / 2];  // keeps its block past the reset
  for (int i = 0; i < kOld; ++i) DestroyImmediate(old[(i * 7919) % kOld]);  // 7919 is prime: each once
  const std::size_t inUse = objectmemory::BlocksInUse();
  Engine::Reset();
  EXPECT_LE(objectmemory::BlocksInUse(), inUse);

  constexpr int kNew = 200;
  std::vector<std::uintptr_t> at;
  for (int i = 0; i < kNew; ++i) at.push_back(reinterpret_cast<std::uintptr_t>(GameObject::Create("New")));
  // Each object lies right after the one before, but where it skips the held block or opens a
  // slab (the heap decides where a slab lies).
  std::map<std::uintptr_t, int> steps;
  for (std::size_t i = 1; i < at.size(); ++i) ++steps[at[i] - at[i - 1]];
  const auto stride = std::max_element(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.second < b.second; });
  const int breaks = kNew - 1 - stride->second;
  EXPECT_LE(breaks, static_cast<int>(kNew * stride->first / objectmemory::kSlabBytes) + 2);
  EXPECT_LT(stride->first, 1024u) << "one object after another";
  EXPECT_EQ(held.Get(), nullptr);
}

// Blocks freed in any order are handed out again as a fresh slab hands them out: a map rebuilt
// after its old tiles went lies in the order it is made, not scattered in the order they died.
TEST_F(ObjectMemoryTest, FreedBlocksComeBackInTheOrderFreshOnesCame) {
  if (!objectmemory::kSlabs) GTEST_SKIP() << "blocks come from the general heap under the address sanitizer";
  constexpr int kCount = 300;  // several slabs
  const std::vector<void*> first = Take(kCount);
  for (int i = 0; i < kCount; ++i) objectmemory::Free(first[(i * 7919) % kCount], kBytes);
  const std::vector<void*> again = Take(kCount);
  EXPECT_EQ(again, first);
  Give(again);
}

// The last weak reference to an object may be dropped on a worker thread, which then returns the
// object's block; the thread that makes objects takes it back and hands it out again.
TEST_F(ObjectMemoryTest, ABlockReturnedOnAnotherThreadIsHandedOutAgain) {
  GameObject* g = GameObject::Create("Shared");
  Ref<GameObject> ref = g;
  DestroyImmediate(g);
  Engine::Frame(1.0f / 60.0f);  // the start list lets go of its reference too
  const std::size_t held = objectmemory::BlocksInUse();  // the object's block, kept by `ref`
  std::thread([r = std::move(ref)]() mutable { r = Ref<GameObject>(); }).join();
  if (!objectmemory::kSlabs) return;
  EXPECT_EQ(objectmemory::BlocksInUse(), held - 1);

  const std::vector<void*> blocks = Take(3);
  std::thread([&] { objectmemory::Free(blocks[0], kBytes); }).join();
  void* again = objectmemory::Allocate(kBytes);
  EXPECT_EQ(again, blocks[0]);
  Give({again, blocks[1], blocks[2]});
}

// Threads that make and free blocks of their own, free the main thread's and have theirs freed by
// it, all at once with the main thread's own work, lose and share no block.
TEST_F(ObjectMemoryTest, BlocksMadeAndFreedOnManyThreadsAtOnceStayDistinct) {
  const std::size_t before = objectmemory::BlocksInUse();
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  std::vector<std::vector<void*>> mainMade(kThreads), workerMade(kThreads);
  for (auto& blocks : mainMade) blocks = Take(kEach);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      Give(mainMade[t]);
      for (int round = 0; round < 4; ++round) {
        std::vector<void*> mine = Take(kEach / 4);
        for (void* b : mine) *static_cast<int*>(b) = t;
        Give(mine);
      }
      workerMade[t] = Take(kEach);
      for (void* b : workerMade[t]) *static_cast<int*>(b) = t;
    });
  }
  for (int round = 0; round < 20; ++round) Give(Take(kEach / 10));
  for (std::thread& w : workers) w.join();

  std::vector<void*> all;
  for (int t = 0; t < kThreads; ++t) {
    for (void* b : workerMade[t]) EXPECT_EQ(*static_cast<int*>(b), t);
    all.insert(all.end(), workerMade[t].begin(), workerMade[t].end());
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a block was handed out twice";
  for (const auto& blocks : workerMade) Give(blocks);
  EXPECT_EQ(objectmemory::BlocksInUse(), before);
}

}  // namespace
