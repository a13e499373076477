#pragma once
// Assets under the asset root (Paths::AssetRoot): settings records by type name and text by path.
// A missing or unusable asset is logged as an error and reads as nullopt; callers fall back to the
// record's defaults (`.value_or(T{})`).
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

class Resources {
 public:
  /// The full file name of an asset path ("GameAssets/Foo.json" -> "<AssetRoot>/GameAssets/Foo.json").
  static std::string FullPath(std::string_view path);
  /// The text of the asset at path, named with its extension; nullopt (logged) when it cannot be read.
  static std::optional<std::string> LoadText(std::string_view path);
  /// The record in "<path>.json" ("GameAssets/TypeName"); absent members keep T's defaults;
  /// nullopt (logged) when the file is missing or is not a valid T.
  template <class T>
  static std::optional<T> Load(std::string_view path) {
    std::string file = std::string(path) + ".json";
    std::optional<std::string> text = LoadText(file);
    if (!text) return std::nullopt;
    JsonResult<T> parsed = FromJsonText<T>(*text);
    if (parsed.ok()) return std::move(parsed.value);
    Log::Error("Asset " + file + " is unusable: " + parsed.error);
    return std::nullopt;
  }
};

}  // namespace engine
