#pragma once
// The generic shared utilities: shuffling, 2D copies, casts of payloads, linked-list walks and
// copies of settings assets. Random draws use the engine's one global generator.
#include <algorithm>
#include <any>
#include <cstdint>
#include <list>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "core/TypeName.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace Vexlo::Utils {

/// In place, from the end: while n > 1, draw i in [0, n), n - 1, swap the elements at i and n.
template <class T>
void Shuffle(std::vector<T>& list) {
  for (int32_t n = static_cast<int32_t>(list.size()); n > 1;) {
    int32_t i = engine::Random::Range(0, n);
    --n;
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(n)]);
  }
}

/// Copies origin into target cell by cell; false (nothing copied) when their shapes differ.
template <class T>
bool Arr2DCopyTo(const std::vector<std::vector<T>>& origin, std::vector<std::vector<T>>& target) {
  if (origin.size() != target.size()) return false;
  for (size_t i = 0; i < origin.size(); ++i)
    if (origin[i].size() != target[i].size()) return false;
  for (size_t i = 0; i < origin.size(); ++i) std::copy(origin[i].begin(), origin[i].end(), target[i].begin());
  return true;
}

/// An empty payload gives the default; a payload of another type throws std::bad_any_cast.
template <class T>
T Cast(const std::any& any) {
  if (!any.has_value()) return T{};
  return std::any_cast<T>(any);
}

/// The list's nodes (iterators) from first to last, lazily; every enumeration starts at the first.
template <class T>
auto Nodes(std::list<T>& linkedList) {
  return std::views::iota(linkedList.begin(), linkedList.end());
}

/// 0-based position of the first node whose value equals item; -1 when absent.
template <class T>
int IndexOf(const std::list<T>& linkedList, const T& item) {
  int index = 0;
  for (const T& value : linkedList) {
    if (item == value) return index;
    ++index;
  }
  return -1;
}

/// A copy of a settings asset; a missing source logs an error naming T and gives a default one.
template <class T>
T Clone(const T* asset) {
  if (asset != nullptr) return *asset;
  engine::Log::Error("Clone: the source " + std::string(TypeName<T>::Short()) + " is missing");
  return T{};
}

}  // namespace Vexlo::Utils
