#pragma once
// JSON records over nlohmann/json. A record is a struct with in-class defaults and one field table
// (NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT or hand-written to_json/from_json). Reading a record:
//  - absent members, and members whose value is null, keep the record's defaults;
//  - unknown members are ignored;
//  - text nested deeper than kMaxJsonDepth is rejected before it reaches the parser;
//  - a number that does not fit its field (2^40 for an int32_t, -1 for an unsigned, 1e39 for a float)
//    is a member of the wrong type, never a wrapped or undefined conversion;
//  - a boolean in a number or enum field, and a number in a boolean field, is a member of the wrong type;
//  - an enum member must be a number that fits the enum's underlying type and, when the enum lists its
//    enumerators (JsonEnumerators), names one of them;
//  - every failure (syntax, depth, a member of the wrong type) is an error value, never an exception:
//    JsonResult::error says why and JsonResult::value holds a default-constructed record.
// The number rule lives in this header's specialisation of nlohmann::adl_serializer, so JSON is
// included through this header only.
#include <cmath>
#include <cstdint>
#include <limits>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {
namespace detail {

/// True when the integer v is within T's range (any integer fits a floating type).
template <class T, class V>
constexpr bool IntegerFits(V v) {
  if constexpr (std::is_floating_point_v<T>) {
    return true;
  } else if constexpr (std::is_signed_v<V>) {
    if (v < 0) return std::is_signed_v<T> && v >= static_cast<int64_t>(std::numeric_limits<T>::min());
    return static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  } else {
    return v <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  }
}

/// True when d converts to T without leaving its range (integers: after truncation toward zero).
template <class T>
bool FloatFits(double d) {
  if (!std::isfinite(d)) return false;
  if constexpr (std::is_floating_point_v<T>) {
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
  } else {
    double whole = std::trunc(d);
    double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    return whole < limit && whole >= (std::is_signed_v<T> ? -limit : 0.0);
  }
}

/// Throws nlohmann's out_of_range when the number j holds does not fit T; other kinds pass.
template <class T, class BasicJsonType>
void RequireNumberFits(const BasicJsonType& j) {
  // Through get_ptr: get<> would come back here.
  bool fits = true;
  if (auto u = j.template get_ptr<const typename BasicJsonType::number_unsigned_t*>()) fits = IntegerFits<T>(*u);
  else if (auto i = j.template get_ptr<const typename BasicJsonType::number_integer_t*>()) fits = IntegerFits<T>(*i);
  else if (auto d = j.template get_ptr<const typename BasicJsonType::number_float_t*>()) fits = FloatFits<T>(*d);
  if (!fits) throw nlohmann::detail::out_of_range::create(406, "number " + j.dump() + " does not fit its field", &j);
}

/// Throws nlohmann's type_error when j holds a boolean: the library would read it as 0 or 1.
template <class BasicJsonType>
void RefuseBoolean(const BasicJsonType& j) {
  if (j.is_boolean()) throw nlohmann::detail::type_error::create(302, "type must be number, but is boolean", &j);
}

}  // namespace detail

/// The enumerators a JSON enum member may name: specialise it beside the enum with a static
/// `values` array to have other numbers refused. Left empty, any number that fits the underlying type is taken.
template <class E>
struct JsonEnumerators {
  static constexpr std::array<E, 0> values{};
};

namespace detail {

/// Throws nlohmann's out_of_range when the enum number in j is not one of E's listed enumerators.
template <class E, class BasicJsonType>
void RequireListedEnumerator(const BasicJsonType& j, std::underlying_type_t<E> number) {
  const auto& listed = JsonEnumerators<E>::values;
  if (listed.empty()) return;
  if (std::find(listed.begin(), listed.end(), static_cast<E>(number)) == listed.end())
    throw nlohmann::detail::out_of_range::create(406, "number " + j.dump() + " names no enumerator", &j);
}

}  // namespace detail
}  // namespace engine

NLOHMANN_JSON_NAMESPACE_BEGIN
/// Numbers read into arithmetic fields must fit them (engine::detail::RequireNumberFits); otherwise
/// the library's own conversions.
template <class T>
struct adl_serializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  template <class BasicJsonType>
  static void from_json(const BasicJsonType& j, T& value) {
    engine::detail::RefuseBoolean(j);
    engine::detail::RequireNumberFits<T>(j);
    ::nlohmann::from_json(j, value);
  }
  template <class BasicJsonType>
  static void to_json(BasicJsonType& j, T value) {
    ::nlohmann::to_json(j, value);
  }
};

/// Enum members written as numbers follow the number rule for the underlying type and, when listed,
/// name an enumerator; enums mapped to texts keep their own mapping.
template <class T>
struct adl_serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
  template <class BasicJsonType>
  static void from_json(const BasicJsonType& j, T& value) {
    engine::detail::RefuseBoolean(j);
    if (j.is_number()) {
      using U = std::underlying_type_t<T>;
      engine::detail::RequireNumberFits<U>(j);
      engine::detail::RequireListedEnumerator<T>(j, j.template get<U>());
    }
    ::nlohmann::from_json(j, value);
  }
  template <class BasicJsonType>
  static void to_json(BasicJsonType& j, T value) {
    ::nlohmann::to_json(j, value);
  }
};
NLOHMANN_JSON_NAMESPACE_END

namespace engine {

using Json = nlohmann::json;

/// Deepest nesting of arrays and objects accepted (the top-level object counts as 1).
inline constexpr int kMaxJsonDepth = 64;

/// The outcome of reading JSON: the value, or its defaults and the reason it was refused.
template <class T>
struct JsonResult {
  T value{};
  /// Empty on success.
  std::string error;
  /// True when the text was taken.
  bool ok() const { return error.empty(); }
};

/// A colour as "#RRGGBBAA" text; reading also takes "#RRGGBB" (opaque) and leaves the colour unchanged
/// for any other value.
void to_json(Json& j, const Color& c);
void from_json(const Json& j, Color& c);

/// True when no array or object in text nests deeper than maxDepth (brackets inside strings ignored).
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

/// Parses text into a JSON value after the depth check; a failure leaves value null.
JsonResult<Json> ParseJson(std::string_view text);

/// Compact (indent < 0) or indented JSON text; invalid UTF-8 in strings is replaced, never thrown.
std::string DumpJson(const Json& value, int indent = -1);

namespace detail {
/// Removes null members from every object, so they read as absent and keep their defaults.
Json WithoutNullMembers(const Json& value);
}  // namespace detail

/// Reads an already parsed value into a record of type T (defaults for absent or null members).
template <class T>
JsonResult<T> FromJson(const Json& value) {
  JsonResult<T> result;
  if (!value.is_object()) {
    result.error = std::string("expected an object, found ") + value.type_name();
    return result;
  }
  try {
    result.value = detail::WithoutNullMembers(value).template get<T>();
  } catch (const Json::exception& e) {
    result.value = T{};
    result.error = e.what();
  }
  return result;
}

/// Parses text into a record of type T; see the rules at the top of this header.
template <class T>
JsonResult<T> FromJsonText(std::string_view text) {
  JsonResult<Json> parsed = ParseJson(text);
  if (!parsed.ok()) return {T{}, parsed.error};
  return FromJson<T>(parsed.value);
}

/// The record's JSON text by its field table (compact when indent < 0).
template <class T>
std::string ToJsonText(const T& record, int indent = -1) {
  return DumpJson(Json(record), indent);
}

/// v as V when it holds that kind of value: a boolean for bool, an integer within V's range for
/// integer types, a finite number within range for floating types, a string for std::string.
template <class V>
std::optional<V> JsonAs(const Json& v) {
  if constexpr (std::is_same_v<V, bool>) {
    if (v.is_boolean()) return v.get<bool>();
  } else if constexpr (std::is_integral_v<V>) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<V>::max())) return static_cast<V>(u);
    } else if (v.is_number_integer()) {
      auto i = v.get<int64_t>();
      if (std::in_range<V>(i)) return static_cast<V>(i);
    }
  } else if constexpr (std::is_floating_point_v<V>) {
    if (v.is_number()) {
      double d = v.get<double>();
      if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<V>::max()))
        return static_cast<V>(d);
    }
  } else {
    static_assert(std::is_same_v<V, std::string>, "JsonAs reads bool, integers, floats and strings");
    if (v.is_string()) return v.get<std::string>();
  }
  return std::nullopt;
}

/// Member key of obj through JsonAs; fallback when obj is not an object, lacks key or holds another kind.
template <class V>
V JsonGet(const Json& obj, std::string_view key, V fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  return JsonAs<V>(*it).value_or(std::move(fallback));
}

}  // namespace engine
