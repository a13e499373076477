#pragma once
// Objects, components and weak references. The scene owns objects and components through
// std::shared_ptr; everyone else holds Ref<T>, which reads null as soon as its object is
// destroyed, even while some shared_ptr copy still keeps the memory.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  /// True once destroyed (the end-of-frame destroy ran, or DestroyImmediate).
  bool IsDestroyed() const { return destroyed_; }
  /// Unique per process, increasing in creation order.
  uint64_t GetInstanceID() const { return instanceId_; }
  /// What a Ref watches to know the memory is still there: the object's own block, or the block
  /// of whatever it lives inside.
  virtual std::weak_ptr<const Object> Life() const { return weak_from_this(); }

 protected:
  friend class World;
  bool destroyed_ = false;
  uint64_t instanceId_;
};

/// A weak reference that reads null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* raw) { Assign(raw); }
  Ref(const std::shared_ptr<T>& p) { Assign(p.get()); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) { Assign(other.Get()); }

  /// The target, or nullptr when it is gone or destroyed.
  T* Get() const {
    if (raw_ == nullptr || life_.expired()) return nullptr;
    return static_cast<const Object*>(raw_)->IsDestroyed() ? nullptr : raw_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { raw_ = nullptr; life_.reset(); }

 private:
  void Assign(T* raw) {
    raw_ = raw;
    if (raw) life_ = static_cast<const Object*>(raw)->Life();
  }
  T* raw_ = nullptr;
  std::weak_ptr<const Object> life_;
};

}  // namespace engine
