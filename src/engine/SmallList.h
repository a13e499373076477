#pragma once
// A vector that keeps its first N elements inside itself. Most objects hold a few components and
// children: one heap block less for each list is a good part of what making an object costs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace engine {

template <class T, size_t N>
class SmallList {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  SmallList() = default;
  SmallList(const SmallList&) = delete;
  SmallList& operator=(const SmallList&) = delete;
  ~SmallList() {
    clear();
    if (data_ != Inline()) ::operator delete(data_);
  }

  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return cap_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  void reserve(size_t n) {
    if (n > cap_) Grow(n);
  }
  void push_back(T v) {
    if (size_ == cap_) Grow(cap_ * 2);
    ::new (static_cast<void*>(data_ + size_)) T(std::move(v));
    ++size_;
  }
  void pop_back() { data_[--size_].~T(); }
  void clear() {
    while (size_ > 0) pop_back();
  }
  iterator erase(const_iterator pos) {
    T* at = begin() + (pos - begin());
    std::move(at + 1, end(), at);
    pop_back();
    return at;
  }
  iterator insert(const_iterator pos, T v) {
    const ptrdiff_t at = pos - begin();
    push_back(std::move(v));
    std::rotate(begin() + at, end() - 1, end());
    return begin() + at;
  }
  /// Removes every element pred holds for, keeping the others' order; the number removed.
  template <class Pred>
  size_t EraseIf(Pred pred) {
    T* kept = std::remove_if(begin(), end(), pred);
    const size_t removed = static_cast<size_t>(end() - kept);
    while (end() != kept) pop_back();
    return removed;
  }

 private:
  T* Inline() { return std::launder(reinterpret_cast<T*>(buffer_)); }
  void Grow(size_t n) {
    T* fresh = static_cast<T*>(::operator new(n * sizeof(T)));
    std::uninitialized_move(begin(), end(), fresh);
    std::destroy(begin(), end());
    if (data_ != Inline()) ::operator delete(data_);
    data_ = fresh;
    cap_ = static_cast<uint32_t>(n);
  }

  alignas(T) std::byte buffer_[N * sizeof(T)];
  T* data_ = reinterpret_cast<T*>(buffer_);
  uint32_t size_ = 0;
  uint32_t cap_ = N;
};

}  // namespace engine
