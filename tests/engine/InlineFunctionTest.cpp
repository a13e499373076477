/*
 * Checks the engine's callable wrapper through a typed suite and a plain one. The typed test runs
 * the same copy, move and release sequence over a small and a large capture, telling shared state
 * from per-copy state by two counters. The plain test covers empty sources and a wrapped
 * std::function.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/InlineFunction.h"

namespace {
using engine::InlineFunction;

// The same checks for a capture that fits inside and one that goes to the heap.
template <std::size_t Padding>
struct Counter {
  // Copies share this count while own goes its separate way in each, so together they show which
  // callable ran and when the last capture died.
  std::shared_ptr<int> hits = std::make_shared<int>(0);
  std::array<char, Padding> padding{};
  int own = 0;
  int operator()(int add) {
    own += add;
    *hits += add;
    return own;
  }
};

template <class T>
class InlineFunctionCaptureTest : public ::testing::Test {};
using Captures = ::testing::Types<Counter<1>, Counter<200>>;
TYPED_TEST_SUITE(InlineFunctionCaptureTest, Captures);

TYPED_TEST(InlineFunctionCaptureTest, CopiesKeepTheirOwnStateMovesEmptyTheSourceCapturesGoOnce) {
  TypeParam counter;
  std::weak_ptr<int> hits = counter.hits;
  {
    InlineFunction<int(int)> f = counter;
    // Drops the test's own reference, leaving the wrappers as owners; otherwise hits could not
    // expire at the end.
    counter = {};
    EXPECT_EQ(f(2), 2);
    InlineFunction<int(int)> copy = f;
    EXPECT_EQ(copy(5), 7);  // the copy carried on from 2
    EXPECT_EQ(f(1), 3);     // the original from its own 2
    // 2 + 5 + 1 calls' worth, added by both copies to the one shared count.
    EXPECT_EQ(*hits.lock(), 8);

    InlineFunction<int(int)> moved = std::move(f);
    EXPECT_FALSE(f);  // NOLINT(bugprone-use-after-move): a moved-from one is empty
    EXPECT_EQ(moved(1), 4);
    copy = moved;
    EXPECT_EQ(copy(1), 5);
    moved = nullptr;
    EXPECT_FALSE(moved);
    EXPECT_FALSE(hits.expired());
  }
  EXPECT_TRUE(hits.expired());
}

TEST(InlineFunctionTest, EmptySourcesMakeAnEmptyOneAndCallingItThrows) {
  EXPECT_FALSE(InlineFunction<void()>(std::function<void()>()));
  void (*none)() = nullptr;
  EXPECT_FALSE(InlineFunction<void()>(none));
  EXPECT_FALSE(InlineFunction<void()>(nullptr));
  EXPECT_THROW(InlineFunction<void()>()(), std::bad_function_call);

  std::string seen;
  InlineFunction<void(const std::string&)> wrapped = std::function<void(const std::string&)>(
      [&seen](const std::string& s) { seen = s; });
  ASSERT_TRUE(wrapped);
  wrapped("kept");
  EXPECT_EQ(seen, "kept");
}

}  // namespace
