// The collection extensions: selection, stepping, sub-lists, random picks that must end, removal,
// dictionaries, 2D copies and JSON array wrappers.
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/JsonHelper.h"
#include "core/ListExt.h"
#include "core/Utils.h"
#include "engine/Random.h"

namespace coretest {

using namespace Vexlo;
using Strs = std::vector<std::string>;
// Runs each helper on small literal containers and compares the outcome with a literal. A search
// that finds nothing mostly yields the default of the result type, such as nullptr, 0 or an empty
// string, while popping from an empty list or casting to the wrong type throws. The tests share no
// fixture, and those that draw random numbers seed the engine's global generator first. Several
// carry one container through a chain of calls, so the order of those lines matters.
auto id = [](int v) { return v; };

TEST(ListExtTest, SelectionTakesTheFirstAmongEqualsAndDefaultsWhenNothingQualifies) {
  std::vector<int> v{3, 5, 5, 1};
  // Pointers tell the two equal 5s apart: the result must be &v[1], not &v[2], and nullptr can
  // stand for no result.
  std::vector<const int*> ptrs{&v[0], &v[1], &v[2], &v[3]};
  auto deref = [](const int* p) { return *p; };
  EXPECT_EQ(ListExt::MaxBy(ptrs, deref, 0), &v[1]);
  // The last argument is a bound to be beaten strictly: 5 is not above 5, so nothing qualifies,
  // while a bound of 0 let the first 5 win.
  EXPECT_EQ(ListExt::MaxBy(ptrs, deref, 5), nullptr);
  EXPECT_EQ(ListExt::MinBy(ptrs, deref, 100), &v[3]);
  EXPECT_EQ(ListExt::MinBy(std::vector<const int*>{}, deref, 100), nullptr);
  EXPECT_EQ(ListExt::Max(Strs{"b", "c", "a"}, [](const std::string& s) { return s; }, std::string()), "c");
}

TEST(ListExtTest, FindAllStopsAtTheAmountAfterEveryVisitedElement) {
  auto even = [](int x) { return x % 2 == 0; };
  EXPECT_EQ(ListExt::FindAll(std::vector<int>{1, 2, 3, 4}, even, 2), (std::vector<int>{2, 4}));
  // The amount is compared after non-matching elements too: visiting 1 leaves the result at 0
  // elements, which already equals the amount, so 2 is never reached. An amount of -1 is never
  // equalled and so means no limit.
  EXPECT_EQ(ListExt::FindAll(std::vector<int>{1, 2, 3, 4}, even, 0), (std::vector<int>{}));
  EXPECT_EQ(ListExt::FindAll(std::vector<int>{1, 2, 3, 4}, even, -1), (std::vector<int>{2, 4}));
}

TEST(ListExtTest, NextWrapsOnlyWithLoop) {
  Strs abc{"a", "b", "c"};
  EXPECT_EQ(ListExt::Next(abc, std::string("c"), false), "");
  EXPECT_EQ(ListExt::Next(abc, std::string("c"), true), "a");
  // An unknown item leads to the first element, with or without loop, as if it stood just before
  // the list.
  EXPECT_EQ(ListExt::Next(abc, std::string("x"), false), "a");
  EXPECT_EQ(ListExt::Next(Strs{}, std::string("a"), true), "");
  auto upper = [](const std::string& s) { return s == "a" ? 'A' : s == "b" ? 'B' : 'C'; };
  // The overload with a selector searches and returns mapped values. At the end without loop it
  // stays on 'C', where the plain overload gives the default.
  EXPECT_EQ(ListExt::Next(abc, 'C', upper, false), 'C');
  EXPECT_EQ(ListExt::Next(abc, 'C', upper, true), 'A');
  EXPECT_EQ(ListExt::Next(abc, 'Z', upper, false), 'A');
}

TEST(ListExtTest, SubListStopsAtTheEndOrGoesRoundOnce) {
  Strs abcd{"a", "b", "c", "d"};
  EXPECT_EQ(ListExt::SubList(abcd, 2, 5), (Strs{"c", "d"}));
  // Asking for 5 from index 2 wraps to the front but stops after 4, so no element comes twice. A
  // start equal to the size gives an empty list even with loop.
  EXPECT_EQ(ListExt::SubList(abcd, 2, 5, true), (Strs{"c", "d", "a", "b"}));
  EXPECT_EQ(ListExt::SubList(abcd, 1), (Strs{"b", "c", "d"}));
  EXPECT_EQ(ListExt::SubList(abcd, 4, 2, true), Strs{});
}

TEST(ListExtTest, RandomWithExclusionsNeverSpins) {
  struct Case {
    Strs list, excepts;
    Strs allowed;  // "" stands for the default
  };
  // An exclusion list at least as long as the list gives the default even if it names nothing
  // present, as with "a" against "b". In the last row it is shorter, 2 against 3, so lengths alone
  // cannot show that no candidate is left.
  const Case cases[] = {
      {{}, {}, {""}},
      {{"a"}, {}, {"a"}},
      {{"a"}, {"b"}, {""}},
      {{"a"}, {"a"}, {""}},
      {{"a", "b"}, {}, {"a", "b"}},
      {{"a", "b", "c"}, {"a"}, {"b", "c"}},
      {{"a", "b", "c"}, {"x", "y", "z"}, {""}},
      {{"a", "a", "b"}, {"a", "b"}, {""}},  // every element excluded: the default, at once
  };
  engine::Random::InitState(3);
  // One draw could miss a wrongly allowed element by luck, hence 20 for each row; the fixed seed
  // makes a failure repeatable.
  for (const Case& c : cases)
    for (int i = 0; i < 20; ++i) {
      std::string got = ListExt::Random(c.list, c.excepts);
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got), c.allowed.end()) << got;
    }
}

TEST(ListExtTest, RandomPicksAndShufflesKeepEveryElement) {
  engine::Random::InitState(11);
  EXPECT_EQ(ListExt::Random(Strs{"a", "b", "c"}, 3), (Strs{"a", "b", "c"}));
  Strs two = ListExt::Random(Strs{"a", "b", "c", "d"}, 2);
  ASSERT_EQ(two.size(), 2u);
  // The four source strings differ, so two equal picks would mean one position was drawn twice.
  EXPECT_NE(two[0], two[1]);
  std::vector<int> v{1, 2, 3, 4, 5, 6}, w = v;
  ListExt::Shuffle(v);
  Utils::Shuffle(w);
  // A multiset ignores order but counts duplicates, so a shuffle that overwrote one element with
  // another would fail here.
  EXPECT_EQ(std::multiset<int>(v.begin(), v.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(std::multiset<int>(w.begin(), w.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
  std::vector<int> one{9};
  EXPECT_EQ(ListExt::PopRandom(one), 9);
  EXPECT_TRUE(one.empty());
}

TEST(ListExtTest, RemovalOperations) {
  Strs aba{"a", "b", "a"};
  EXPECT_EQ(ListExt::Pop(aba), "a");
  // Both ends hold "a", so only the remainder shows that Pop takes from the front.
  EXPECT_EQ(aba, (Strs{"b", "a"}));
  Strs empty;
  EXPECT_THROW(ListExt::Pop(empty), std::out_of_range);
  try {
    ListExt::Shift(empty);
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "List is empty!");
  }
  std::vector<int> v{0, 1, 2, 3, 2};
  EXPECT_EQ(ListExt::Remove(v, [](int x) { return x > 5; }), 0);
  EXPECT_EQ(v.size(), 5u);  // no match: the default is returned, nothing removed
  EXPECT_EQ(ListExt::RemoveAll(v, [](int x) { return x == 2; }), (std::vector<int>{2, 2}));
  // The predicate overload returned the removed elements and left {0, 1, 3}; this one returns how
  // many it removed, 0 and 3, and ignores the absent 7.
  EXPECT_EQ(ListExt::RemoveAll(v, std::vector<int>{0, 3, 7}), 2);
  EXPECT_EQ(v, (std::vector<int>{1}));
  ListExt::Unshift(v, 5);
  ListExt::Replace(v, 8, 1);
  // Replace takes the value, then the index. Unshift made {5, 1}, 8 went to index 1, and index 2
  // is past the end, so the 9 is dropped without an error.
  ListExt::Replace(v, 9, 2);
  EXPECT_EQ(v, (std::vector<int>{5, 8}));
}

TEST(ListExtTest, MapsKeepTheLaterElementAndListsByKey) {
  std::vector<int> v{1, 2, 3, 4, 11};
  auto byLastDigit = ListExt::ToMap(v, [](int x) { return x % 10; });
  // 1 and 11 share the key 1, and the later one overwrites the earlier.
  EXPECT_EQ(byLastDigit.at(1), 11);
  auto lists = ListExt::ToListMap(v, [](int x) { return x % 2; });
  EXPECT_EQ(lists.at(1), (std::vector<int>{1, 3, 11}));
  std::vector<int> filled;
  ListExt::Fill(filled, 3, 7);
  EXPECT_EQ(filled, (std::vector<int>{7, 7, 7}));
  int n = 0;
  // Fill discards the three sevens instead of appending, and calls the generator once per slot. A
  // negative amount just empties the list.
  ListExt::Fill(filled, 2, [&] { return ++n; });
  EXPECT_EQ(filled, (std::vector<int>{1, 2}));
  ListExt::Fill(filled, -1, 7);
  EXPECT_TRUE(filled.empty());
}

TEST(DictionaryExtTest, GetOrCreateMakesMissingValuesButNotForAMissingKey) {
  std::unordered_map<std::string, std::vector<int>> m;
  // The first "x" creates the vector and stores index 0; the second finds the same vector and
  // appends 1.
  ListExt::ForEach(Strs{"x", "x"}, [&](const std::string& k, int i) { DictionaryExt::GetOrCreate(m, k)->push_back(i); });
  EXPECT_EQ(m.at("x"), (std::vector<int>{0, 1}));
  std::unordered_map<const char*, int> byPointer;
  EXPECT_EQ(DictionaryExt::GetOrCreate(byPointer, static_cast<const char*>(nullptr)), nullptr);
  EXPECT_TRUE(byPointer.empty());
  auto odd = DictionaryExt::Filter(std::map<int, int>{{1, 1}, {2, 2}, {3, 3}}, [](int k) { return k % 2 == 1; });
  EXPECT_EQ(odd.size(), 2u);
}

TEST(UtilsTest, GridsLinkedListsCastsAndClones) {
  std::vector<std::vector<int>> a{{1, 2}, {3, 4}}, b(2, std::vector<int>(2)), c(1, std::vector<int>(4));
  EXPECT_TRUE(Utils::Arr2DCopyTo(a, b));
  EXPECT_EQ(b, a);
  // The target must already have the same shape: 1 by 4 is refused although it holds as many cells
  // as 2 by 2.
  EXPECT_FALSE(Utils::Arr2DCopyTo(a, c));
  std::list<std::string> steps{"s0", "s1", "s2"};
  int visited = 0;
  // Each string has two characters, so a total of 3 means that three nodes were visited and gave
  // access to their strings.
  for (auto node : Utils::Nodes(steps)) visited += node->size() == 2;
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(Utils::IndexOf(steps, std::string("s2")), 2);
  EXPECT_EQ(Utils::IndexOf(steps, std::string("s9")), -1);
  EXPECT_EQ(Utils::Cast<int>(std::any{}), 0);
  EXPECT_THROW(Utils::Cast<int>(std::any(std::string("x"))), std::bad_any_cast);
  EXPECT_EQ(Utils::Clone<std::string>(nullptr), "");
}

TEST(JsonHelperTest, ArraysPassThroughTheirWrappers) {
  EXPECT_EQ(Core::JsonHelper::getJsonArray<int>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Core::JsonHelper::arrayToJson(std::vector<int>{1, 2, 3}), "{\"array\":[1,2,3]}");
  // getJsonArrayPure reads the wrapped form that arrayToJson writes, whereas getJsonArray takes a
  // bare array.
  EXPECT_EQ(Core::JsonHelper::getJsonArrayPure<int>("{\"array\":[4]}"), (std::vector<int>{4}));
  EXPECT_EQ(JsonUtilityArrays::FromJson<int>(JsonUtilityArrays::ToJson(std::vector<int>{5, 6}, true)),
            (std::vector<int>{5, 6}));
  // Truncated text and an element of the wrong type both end in an empty vector instead of an
  // exception.
  EXPECT_TRUE(Core::JsonHelper::getJsonArray<int>("[1,").empty());
  EXPECT_TRUE(Core::JsonHelper::getJsonArray<int>("[\"x\"]").empty());
}

}  // namespace coretest
