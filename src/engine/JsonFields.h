#pragma once
// Field tables for records that go only one way: settings that are only read, bench records that
// are only written. The two-way table would leave one half unused in a file-local type.
#include "engine/Json.h"

/// The reading half of NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT: absent members keep their defaults.
#define VEXLO_JSON_READ_FIELDS(Type, ...)                                          \
  friend void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) { \
    Type nlohmann_json_default_obj;                                                \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
  }

/// The writing half of NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT.
#define VEXLO_JSON_WRITE_FIELDS(Type, ...)                                         \
  friend void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))       \
  }
