#pragma once
// A copyable callable like std::function, which keeps callables of up to Capacity bytes inside
// itself instead of on the heap. Tween callbacks capture a Ref or two (24 bytes each, not
// trivially copyable), which std::function always allocates for; a scene starts such tweens
// every few frames. Larger callables still work, on the heap. An empty std::function or a null
// function pointer makes an empty one.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  InlineFunction(F&& f) {
    Emplace<std::decay_t<F>>(std::forward<F>(f));
  }
  InlineFunction(const InlineFunction& other) {
    if (other.ops_ != nullptr) other.ops_->copy(other.storage_, storage_);
    ops_ = other.ops_;
  }
  InlineFunction(InlineFunction&& other) noexcept {
    if (other.ops_ != nullptr) other.ops_->move(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  ~InlineFunction() { Clear(); }

  InlineFunction& operator=(const InlineFunction& other) {
    if (this != &other) *this = InlineFunction(other);
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    if (other.ops_ != nullptr) other.ops_->move(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Clear();
    return *this;
  }

  /// True when it holds a callable.
  explicit operator bool() const noexcept { return ops_ != nullptr; }
  /// Calls the callable; throws std::bad_function_call when empty.
  R operator()(Args... args) const {
    if (ops_ == nullptr) throw std::bad_function_call();
    return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void* storage, Args&&... args);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
    void (*destroy)(void* storage) noexcept;
  };

  template <class F>
  static constexpr bool kInline = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<F>;

  template <class F>
  static F& Held(void* storage) {
    if constexpr (kInline<F>) return *std::launder(static_cast<F*>(storage));
    else return **static_cast<F**>(storage);
  }

  template <class F>
  static constexpr Ops kOps = {
      [](void* s, Args&&... args) -> R { return std::invoke(Held<F>(s), std::forward<Args>(args)...); },
      [](const void* from, void* to) {
        F& f = Held<F>(const_cast<void*>(from));
        if constexpr (kInline<F>) ::new (to) F(f);
        else *static_cast<F**>(to) = new F(f);
      },
      [](void* from, void* to) noexcept {
        if constexpr (kInline<F>) {
          F& f = Held<F>(from);
          ::new (to) F(std::move(f));
          f.~F();
        } else {
          *static_cast<F**>(to) = *static_cast<F**>(from);
        }
      },
      [](void* s) noexcept {
        if constexpr (kInline<F>) Held<F>(s).~F();
        else delete *static_cast<F**>(s);
      },
  };

  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class Sig>
  struct IsStdFunction<std::function<Sig>> : std::true_type {};

  template <class F, class Arg>
  void Emplace(Arg&& f) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value) {
      if (!f) return;
    }
    if constexpr (kInline<F>) ::new (static_cast<void*>(storage_)) F(std::forward<Arg>(f));
    else *reinterpret_cast<F**>(storage_) = new F(std::forward<Arg>(f));
    ops_ = &kOps<F>;
  }

  void Clear() noexcept {
    if (ops_ != nullptr) std::exchange(ops_, nullptr)->destroy(storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
