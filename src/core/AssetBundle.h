#pragma once
// A loaded asset package: one JSON file {"format": 1, "version": <int>, "sha256": <hex>, <asset
// name>: <asset>, ...}, checked whole (size, format, hash) before any asset is read. The level
// records take it from here; AssetBundleManager (which defines its parsing) loads and keeps them.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

/// A loaded, checked package.
class AssetBundle {
 public:
  static constexpr int32_t kFormat = 1;
  /// Larger packages are refused (8 MiB).
  static constexpr size_t kMaxBytes = 8u << 20;

  /// The package from its file bytes, or null with the reason in error.
  static std::shared_ptr<AssetBundle> Parse(const std::string& name, const std::string& bytes, std::string& error);

  const std::string& name() const { return name_; }
  int32_t version() const { return version_; }
  /// Asset names in name order; empty once unloaded.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(const std::string& assetName) const;
  /// The asset read as T, or nothing (absent, unloaded or not a T) with the reason in error.
  template <class T>
  std::optional<T> LoadAsset(const std::string& assetName, std::string& error) const {
    auto it = assets_.find(assetName);
    if (it == assets_.end()) {
      error = "no asset " + assetName;
      return std::nullopt;
    }
    auto read = engine::FromJson<T>(it->second);
    if (!read.ok()) {
      error = read.error;
      return std::nullopt;
    }
    return std::move(read.value);
  }
  /// Drops the assets; loaded copies stay with their holders either way.
  void Unload(bool unloadAllLoadedObjects);
  bool IsUnloaded() const { return unloaded_; }

 private:
  std::string name_;
  int32_t version_ = 0;
  std::map<std::string, engine::Json> assets_;
  bool unloaded_ = false;
};

using BundlePtr = std::shared_ptr<AssetBundle>;

}  // namespace Vexlo
