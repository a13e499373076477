/*
 * Parses and prints JSON so that bad text comes back as an error string, and stores colours as hex
 * text. ParseJson measures nesting before it calls the parser. WithoutNullMembers prepares parsed
 * values for record reading, where an absent member keeps its default.
 */
#include "engine/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void to_json(Json& j, const Color& c) {
  // Clamping first keeps each channel at two hex digits; 0.5 becomes 127.5, rounds to 128 and
  // prints as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Room for '#', eight digits and the terminating zero.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  j = std::string(text);
}

void from_json(const Json& j, Color& c) {
  if (j.is_string()) Color::TryParseHtml(j.get<std::string>(), c);
}

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;  // an unbalanced close is the parser's syntax error
    }
  }
  return true;
}

JsonResult<Json> ParseJson(std::string_view text) {
  if (!JsonDepthWithin(text))
    return {Json(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
  try {
    return {Json::parse(text), {}};
  } catch (const Json::exception& e) {
    return {Json(), e.what()};
  }
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

// Recursion is bounded: every value that reaches here passed the depth check or was built in code.
Json WithoutNullMembers(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
      if (!it->is_null()) out[it.key()] = WithoutNullMembers(*it);
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    // Null items stay, since dropping them would shift later indexes: {"a":null,"b":[null,1]}
    // becomes {"b":[null,1]}.
    for (const Json& item : value) out.push_back(WithoutNullMembers(item));
    return out;
  }
  return value;
}

}  // namespace detail
}  // namespace engine
