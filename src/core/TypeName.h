#pragma once
// The name of a class as the game uses it: the singletons' object names and warnings take the full
// name ("Vexlo.EventDispatch"), saved records and settings assets take the short one ("UserProfileData").
// Derived at compile time from the compiler's own spelling of the type, so a class never repeats
// its name by hand.
#include <string>
#include <string_view>

namespace Vexlo {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
  // gcc: "... [with T = Vexlo::Foo; std::string_view = ...]"; clang: "... [T = Vexlo::Foo]".
  std::string_view f = __PRETTY_FUNCTION__;
  size_t start = f.find("T = ") + 4;
  size_t end = f.find_first_of(";]", start);
  return f.substr(start, end - start);
}
}  // namespace detail

template <class T>
struct TypeName {
  /// The class name without its namespaces: "UserProfileData".
  static constexpr std::string_view Short() {
    std::string_view raw = detail::RawTypeName<T>();
    size_t colon = raw.rfind("::");
    return colon == std::string_view::npos ? raw : raw.substr(colon + 2);
  }
  /// Namespaces and class joined by dots: "Vexlo.EventDispatch".
  static std::string Full() {
    std::string out;
    for (char c : detail::RawTypeName<T>()) {
      if (c == ':') {
        if (out.empty() || out.back() != '.') out += '.';
      } else {
        out += c;
      }
    }
    return out;
  }
};

}  // namespace Vexlo
