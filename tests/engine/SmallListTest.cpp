// The in-place list behind components and children: the same order and ownership as a vector on
// both sides of its inline capacity, and a transform's weak reference tied to its object's block.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SmallList.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Item = std::shared_ptr<int>;

std::vector<int> Values(const SmallList<Item, 3>& list) {
  std::vector<int> out;
  for (const Item& i : list) out.push_back(*i);
  return out;
}

// Every count crosses the inline capacity (3) at a different step of the edits.
TEST(SmallListTest, EditsKeepOrderAndOwnershipAcrossTheInlineCapacity) {
  for (int count : {0, 1, 3, 4, 9}) {
    SCOPED_TRACE(count);
    std::vector<Item> items;
    std::vector<int> expected;
    SmallList<Item, 3> list;
    for (int i = 0; i < count; ++i) {
      items.push_back(std::make_shared<int>(i));
      list.push_back(items.back());
      expected.push_back(i);
    }
    list.insert(list.begin() + count / 2, std::make_shared<int>(100));
    expected.insert(expected.begin() + count / 2, 100);
    EXPECT_EQ(Values(list), expected);
    list.erase(list.begin());
    expected.erase(expected.begin());
    EXPECT_EQ(list.EraseIf([](const Item& i) { return *i % 2 == 1; }), static_cast<size_t>(std::count_if(
                  expected.begin(), expected.end(), [](int v) { return v % 2 == 1; })));
    std::erase_if(expected, [](int v) { return v % 2 == 1; });
    EXPECT_EQ(Values(list), expected);
    // The list holds exactly one reference to each value it kept, none to the ones it dropped.
    for (const Item& i : items) {
      const bool kept = std::find(expected.begin(), expected.end(), *i) != expected.end();
      EXPECT_EQ(i.use_count(), kept ? 2 : 1) << *i;
    }
    list.clear();
    for (const Item& i : items) EXPECT_EQ(i.use_count(), 1);
  }
}

class TransformLifeTest : public testsupport::EngineTest {};

// The transform has no block of its own: a Ref to it must follow its object's.
TEST_F(TransformLifeTest, ARefToATransformReadsNullOnceItsObjectsMemoryIsGone) {
  GameObject* root = GameObject::Create("root");
  Ref<Transform> plain(GameObject::Create("plain", root->transform())->transform());
  Ref<Transform> ui(CreateUi("ui", root->transform())->transform());
  ASSERT_NE(plain.Get(), nullptr);
  ASSERT_NE(ui.Get(), nullptr);
  EXPECT_EQ(plain->parent(), root->transform());
  DestroyImmediate(root);
  EXPECT_EQ(plain.Get(), nullptr);
  EXPECT_EQ(ui.Get(), nullptr);
}

}  // namespace
