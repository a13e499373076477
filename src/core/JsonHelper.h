#pragma once
// Top-level JSON arrays through the record wrappers: JsonHelper's {"array": [...]} and
// JsonUtilityArrays' {"Items": [...]}. Text that does not hold such an array is logged and gives
// an empty array; nothing throws.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"

namespace Vexlo {

namespace detail {
template <class T>
std::vector<T> WrappedArray(std::string_view json, const char* member) {
  engine::JsonResult<engine::Json> parsed = engine::ParseJson(json);
  if (parsed.ok() && parsed.value.is_object()) {
    auto it = parsed.value.find(member);
    if (it != parsed.value.end() && it->is_array()) {
      try {
        return it->template get<std::vector<T>>();
      } catch (const engine::Json::exception& e) {
        engine::Log::Error(std::string("JSON array \"") + member + "\" is unusable: " + e.what());
        return {};
      }
    }
  }
  engine::Log::Error(std::string("JSON text holds no array \"") + member + "\"");
  return {};
}
template <class T>
std::string WrapArray(const std::vector<T>& array, const char* member, int indent) {
  engine::Json wrapper = engine::Json::object();
  wrapper[member] = array;
  return engine::DumpJson(wrapper, indent);
}
}  // namespace detail

namespace Core::JsonHelper {
/// A bare JSON array text, read as the wrapper "{ \"array\": " + json + "}".
template <class T>
std::vector<T> getJsonArray(std::string_view json) {
  return detail::WrappedArray<T>("{ \"array\": " + std::string(json) + "}", "array");
}
/// The wrapper object's array.
template <class T>
std::vector<T> getJsonArrayPure(std::string_view json) {
  return detail::WrappedArray<T>(json, "array");
}
/// The wrapper's JSON text.
template <class T>
std::string arrayToJson(const std::vector<T>& array) {
  return detail::WrapArray(array, "array", -1);
}
}  // namespace Core::JsonHelper

namespace JsonUtilityArrays {
/// The "Items" of the wrapper object.
template <class T>
std::vector<T> FromJson(std::string_view json) {
  return detail::WrappedArray<T>(json, "Items");
}
/// The wrapper's JSON text, compact or indented.
template <class T>
std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
  return detail::WrapArray(array, "Items", prettyPrint ? 4 : -1);
}
}  // namespace JsonUtilityArrays

}  // namespace Vexlo
