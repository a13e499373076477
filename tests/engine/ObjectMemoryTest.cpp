#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectMemory.h"
#include "support/EngineTest.h"

namespace {
using namespace engine;

class ObjectMemoryTest : public testsupport::EngineTest {};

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

  std::vector<std::uintptr_t> at;
  for (int i = 0; i < 200; ++i) at.push_back(reinterpret_cast<std::uintptr_t>(GameObject::Create("New")));
  for (std::size_t i = 1; i < at.size(); ++i) ASSERT_GT(at[i], at[i - 1]) << "object " << i;
  EXPECT_EQ(held.Get(), nullptr);
}

}  // namespace
