#pragma once
// Generic operations on lists, sequences and dictionaries. A list is a std::vector, a sequence any
// range. "The default" is a value-initialised element (nullptr for pointers). Random draws use the
// engine's one global generator, integers in [min, max); nothing here seeds it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace Vexlo {

namespace detail {
template <class T>
bool IsMissing(const T& value) {
  if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) return value == nullptr;
  else return false;
}
template <class T>
[[noreturn]] void ThrowEmpty() {
  throw std::out_of_range("List is empty!");
}
template <class Seq>
using Elem = std::ranges::range_value_t<std::remove_cvref_t<Seq>>;
}  // namespace detail

namespace ListExt {

// ---- iteration and conversion

/// Calls action(e), or action(e, index) with index 0, 1, ..., in enumeration order.
template <class Seq, class F>
void ForEach(Seq&& seq, F&& action) {
  int index = 0;
  for (auto&& e : seq) {
    if constexpr (std::is_invocable_v<F&, decltype(e), int>) action(e, index++);
    else action(e);
  }
}

/// In place: the list becomes amount copies of value, or the results of amount calls of a creator (amount <= 0: empty).
template <class T, class V>
void Fill(std::vector<T>& list, int amount, const V& valueOrCreator) {
  list.clear();
  for (int i = 0; i < amount; ++i) {
    if constexpr (std::is_invocable_v<const V&>) list.push_back(valueOrCreator());
    else list.push_back(valueOrCreator);
  }
}

/// A new list of getter(e) in order.
template <class Seq, class G>
auto Map(const Seq& seq, G&& getter) {
  std::vector<std::decay_t<std::invoke_result_t<G&, const detail::Elem<Seq>&>>> out;
  for (const auto& e : seq) out.push_back(getter(e));
  return out;
}

/// A new array (vector) with getter(list[i]) at i.
template <class T, class G>
auto ToArray(const std::vector<T>& list, G&& getter) {
  return Map(list, getter);
}

/// key -> element (or valueGetter(element)); a later element with an equal key replaces the earlier one.
template <class Seq, class K>
auto ToMap(const Seq& seq, K&& keyGetter) {
  using E = detail::Elem<Seq>;
  std::unordered_map<std::decay_t<std::invoke_result_t<K&, const E&>>, E> out;
  for (const auto& e : seq) out.insert_or_assign(keyGetter(e), e);
  return out;
}
template <class Seq, class K, class V>
auto ToMap(const Seq& seq, K&& keyGetter, V&& valueGetter) {
  using E = detail::Elem<Seq>;
  std::unordered_map<std::decay_t<std::invoke_result_t<K&, const E&>>, std::decay_t<std::invoke_result_t<V&, const E&>>>
      out;
  for (const auto& e : seq) out.insert_or_assign(keyGetter(e), valueGetter(e));
  return out;
}

/// key -> the list of elements (or valueGetter(element)) with that key, in order.
template <class Seq, class K, class V = std::identity>
auto ToListMap(const Seq& seq, K&& keyGetter, V&& valueGetter = {}) {
  using E = detail::Elem<Seq>;
  std::unordered_map<std::decay_t<std::invoke_result_t<K&, const E&>>,
                     std::vector<std::decay_t<std::invoke_result_t<V&, const E&>>>>
      out;
  for (const auto& e : seq) out[keyGetter(e)].push_back(valueGetter(e));
  return out;
}

/// The matching elements in order; after each visited element it stops once the result holds maxAmount.
template <class Seq, class P>
auto FindAll(const Seq& seq, P&& predict, int maxAmount) {
  std::vector<detail::Elem<Seq>> out;
  for (const auto& e : seq) {
    if (predict(e)) out.push_back(e);
    if (static_cast<int>(out.size()) == maxAmount) break;
  }
  return out;
}

// ---- selection

/// The element with the smallest value strictly below minValue (the first among equals), else the default.
template <class Seq, class G, class V>
detail::Elem<Seq> MinBy(const Seq& seq, G&& valueGetter, V minValue) {
  detail::Elem<Seq> best{};
  for (const auto& e : seq) {
    V v = valueGetter(e);
    if (v < minValue) {
      minValue = v;
      best = e;
    }
  }
  return best;
}

/// The element with the largest value strictly above maxValue (the first among equals), else the default.
template <class Seq, class G, class V>
detail::Elem<Seq> MaxBy(const Seq& seq, G&& valueGetter, V maxValue) {
  detail::Elem<Seq> best{};
  for (const auto& e : seq) {
    V v = valueGetter(e);
    if (v > maxValue) {
      maxValue = v;
      best = e;
    }
  }
  return best;
}

/// As MinBy for any comparable value, starting from initValue.
template <class Seq, class G, class V>
detail::Elem<Seq> Min(const Seq& seq, G&& valueGetter, V initValue) {
  return MinBy(seq, valueGetter, std::move(initValue));
}

/// As MaxBy for any comparable value, starting from initValue.
template <class Seq, class G, class V>
detail::Elem<Seq> Max(const Seq& seq, G&& valueGetter, V initValue) {
  return MaxBy(seq, valueGetter, std::move(initValue));
}

/// The element after the first occurrence of from (absent: the first element); past the end it wraps
/// with loop, else gives the default; an empty list gives the default.
template <class T>
T Next(const std::vector<T>& list, const T& from, bool loop) {
  if (list.empty()) return T{};
  auto it = std::find(list.begin(), list.end(), from);
  size_t next = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
  if (next >= list.size()) {
    if (!loop) return T{};
    next = 0;
  }
  return list[next];
}

/// getter of the element after the first one whose getter equals from (no match: getter of the first);
/// past the end it wraps with loop, else stays on the last; an empty list gives the default.
template <class T, class V, class G>
V Next(const std::vector<T>& list, const V& from, G&& getter, bool loop) {
  if (list.empty()) return V{};
  auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return getter(e) == from; });
  if (it == list.end()) return getter(list.front());
  size_t next = static_cast<size_t>(it - list.begin()) + 1;
  if (next >= list.size()) next = loop ? 0 : list.size() - 1;
  return getter(list[next]);
}

// ---- random

/// A random element not among the exclusions, or the default (empty list, too many exclusions, or none left).
template <class T, class X>
T Random(const std::vector<T>& list, const X& excepts) {
  if (list.empty()) return T{};
  const bool noExcepts = std::ranges::empty(excepts) || detail::IsMissing(*std::ranges::begin(excepts));
  auto excluded = [&](const T& e) { return std::ranges::find(excepts, e) != std::ranges::end(excepts); };
  if (list.size() == 1 && noExcepts) return list.front();
  if (list.size() == 1 && list.front() == *std::ranges::begin(excepts)) return T{};
  if (static_cast<size_t>(std::ranges::size(excepts)) >= list.size()) return T{};
  // Drawing only while something is left keeps the loop finite.
  if (std::all_of(list.begin(), list.end(), excluded)) return T{};
  T pick;
  do {
    pick = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
  } while (excluded(pick));
  return pick;
}

/// amount random elements in draw order, each drawn from what is left; amount >= size: a copy in order.
template <class T>
std::vector<T> Random(const std::vector<T>& list, int amount) {
  if (list.empty()) return {};
  if (amount >= static_cast<int>(list.size())) return list;
  std::vector<T> pool = list, out;
  for (int i = 0; i < amount; ++i) {
    T pick = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pool.size())))];
    out.push_back(pick);
    pool.erase(std::find(pool.begin(), pool.end(), pick));
  }
  return out;
}

/// In place: removes the first element equal to the last one and returns it; throws out_of_range "List is empty!".
template <class T>
T Pop(std::vector<T>& list) {
  if (list.empty()) detail::ThrowEmpty<T>();
  T last = list.back();
  list.erase(std::find(list.begin(), list.end(), last));
  return last;
}

/// In place: removes and returns a random element (the first equal to the drawn one); throws when empty.
template <class T>
T PopRandom(std::vector<T>& list) {
  if (list.empty()) detail::ThrowEmpty<T>();
  if (list.size() == 1) return Pop(list);
  T pick = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
  list.erase(std::find(list.begin(), list.end(), pick));
  return pick;
}

/// In place: for i = 1 .. size - 1 swaps the elements at i - 1 and at a draw in [i - 1, size).
template <class T>
void Shuffle(std::vector<T>& list) {
  const int32_t n = static_cast<int32_t>(list.size());
  for (int32_t i = 1; i < n; ++i) std::swap(list[i - 1], list[engine::Random::Range(i - 1, n)]);
}

// ---- removal and insertion (in place)

/// Removes and returns the first element; throws out_of_range "List is empty!".
template <class T>
T PopFirst(std::vector<T>& list) {
  if (list.empty()) detail::ThrowEmpty<T>();
  T first = list.front();
  list.erase(list.begin());
  return first;
}
template <class T>
T Shift(std::vector<T>& list) {
  return PopFirst(list);
}

/// Inserts t at position 0 and returns the same list.
template <class T>
std::vector<T>& Unshift(std::vector<T>& list, T t) {
  list.insert(list.begin(), std::move(t));
  return list;
}

/// Removes and returns the first element matching predicate; the default (nothing removed) when none does.
template <class T, class P>
T Remove(std::vector<T>& list, P&& predicate) {
  auto it = std::find_if(list.begin(), list.end(), predicate);
  if (it == list.end()) return T{};
  T found = *it;
  list.erase(it);
  return found;
}

/// Removes every element equal to one of the matches; returns the matches in order.
template <class T, class P>
  requires std::is_invocable_r_v<bool, P&, const T&>
std::vector<T> RemoveAll(std::vector<T>& list, P&& predicate) {
  std::vector<T> matches;
  for (const T& e : list)
    if (predicate(e)) matches.push_back(e);
  std::erase_if(list, [&](const T& e) { return std::find(matches.begin(), matches.end(), e) != matches.end(); });
  return matches;
}

/// Removes every element contained in subList; returns how many were removed.
template <class T>
int RemoveAll(std::vector<T>& list, const std::vector<T>& subList) {
  return static_cast<int>(
      std::erase_if(list, [&](const T& e) { return std::find(subList.begin(), subList.end(), e) != subList.end(); }));
}

/// When 0 <= index < size, t takes the place of the element at index.
template <class T>
void Replace(std::vector<T>& list, T t, int index) {
  if (index >= 0 && index < static_cast<int>(list.size())) list[static_cast<size_t>(index)] = std::move(t);
}

/// Sorts by the integer getter(e), ascending or descending; equal keys keep their order.
template <class T, class G>
void SortAsc(std::vector<T>& list, G&& getter) {
  std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return getter(a) < getter(b); });
}
template <class T, class G>
void SortDesc(std::vector<T>& list, G&& getter) {
  std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return getter(a) > getter(b); });
}

// ---- sub-lists

/// Up to amount elements from fromIdx (>= 0); with allowLoop it continues at 0 but never repeats one.
template <class T>
std::vector<T> SubList(const std::vector<T>& list, int fromIdx, int amount, bool allowLoop = false) {
  std::vector<T> out;
  const int count = static_cast<int>(list.size());
  int index = fromIdx;
  for (int taken = 0; index < count && taken < amount; ++taken) {
    out.push_back(list[static_cast<size_t>(index)]);
    ++index;
    if (allowLoop) index %= count;
    if (index == fromIdx) break;
  }
  return out;
}
template <class T>
std::vector<T> SubList(const std::vector<T>& list, int fromIdx) {
  return SubList(list, fromIdx, static_cast<int>(list.size()) - fromIdx, false);
}

}  // namespace ListExt

namespace DictionaryExt {

/// The value under k, created by creator(k) (or value-initialised) when missing; nullptr (nothing
/// added) for a missing key, which only pointer keys can be.
template <class Map, class K, class C = std::nullptr_t>
typename Map::mapped_type* GetOrCreate(Map& map, const K& k, C&& creator = nullptr) {
  if (detail::IsMissing(k)) return nullptr;
  auto it = map.find(k);
  if (it == map.end()) {
    if constexpr (std::is_null_pointer_v<std::decay_t<C>>) it = map.emplace(k, typename Map::mapped_type{}).first;
    else it = map.emplace(k, creator(k)).first;
  }
  return &it->second;
}

/// A new map of the entries whose key satisfies selector.
template <class Map, class S>
Map Filter(const Map& map, S&& selector) {
  Map out;
  for (const auto& [k, v] : map)
    if (selector(k)) out.emplace(k, v);
  return out;
}

}  // namespace DictionaryExt

}  // namespace Vexlo
