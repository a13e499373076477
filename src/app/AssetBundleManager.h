#pragma once
// The asset packages of the game (core/AssetBundle.h). The hash covers the compact JSON text of
// every asset in name order (for the level package, its one "levels" asset). A package is outside
// input: it is checked whole before any asset is read, and nothing in it is ever executed.
// AssetBundleManager loads packages from a file or by download through services::AssetPackages and
// keeps them by key.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/AssetBundle.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace Vexlo {


/// One package key and its load state.
struct AssetConfig {
  std::string name;
  std::string path;
  std::string manifest;
  std::string id;
  /// From the text manifest: the checksum (logged) and the SHA-256 hex the download must match.
  uint32_t crc = 0;
  std::string hash;
  bool succeeded = false, failed = false, isLoaded = false;
  float progress = 0.0f;
  BundlePtr bundle;
  std::function<void(BundlePtr)> onComplete;
  std::function<void()> onFailure;
};

class AssetBundleManager {
 public:
  using OnComplete = std::function<void(BundlePtr)>;
  using OnFailure = std::function<void()>;
  /// Real seconds a versioned download may take.
  static constexpr double kDownloadTimeout = 6.0;
  /// Real seconds a keyed load (manifest or package) may take.
  static constexpr double kLoadTimeout = 30.0;

  /// Drops the cached copy of a package version whose content the caller refused, so it is asked anew.
  static void RemoveCached(const std::string& url, int32_t version);
  /// Gets the package at url with this version (cached by version) on ThreadController; onFail
  /// also when the routine fails with an exception. False (nothing started, no callback) while the
  /// same address and version are already in flight.
  static bool DownloadBundle(const std::string& url, int32_t version, OnComplete onDownloadSuccess, OnFailure onFail);
  /// Loads a package under a key from the file at path, or downloads it (manifest: its text manifest or "").
  static void LoadAssetBundle(const std::string& path, const std::string& manifest, const std::string& bundlekey,
                              OnComplete onComplete, OnFailure onFailure, bool restartIfFailed);
  /// Loads a known key again (or answers at once when it is loaded); onFailure for an unknown key.
  static void ReloadAssetBundle(const std::string& id, OnComplete onComplete, OnFailure onFailure);
  /// The loaded package of a key, or null with a warning why.
  static BundlePtr GetBundle(const std::string& id);
  static void UnloadAssetBundle(const std::string& id, bool unloadAllLoadedObjects);
  /// Every key with its isLoaded.
  static std::unordered_map<std::string, bool> GetBundleActivity();
  /// The asset as T, or nothing with a warning.
  template <class T>
  static std::optional<T> GetAsset(const BundlePtr& bundle, const std::string& assetName) {
    if (!bundle) {
      engine::Log::Warn("Bundle is null");
      return std::nullopt;
    }
    std::string error;
    auto asset = bundle->LoadAsset<T>(assetName, error);
    if (!asset) engine::Log::Warn("Bundle " + bundle->name() + " does not contain asset " + assetName);
    return asset;
  }
  template <class T>
  static std::optional<T> GetAsset(const std::string& id, const std::string& assetName) {
    return GetAsset<T>(GetBundle(id), assetName);
  }
  /// Loads the package set listed by the "AssetBundleManifest" asset of the package at url; on
  /// failure, with a subfolder, the set from the read-only asset folder instead.
  static void DownloadAllWithManifest(const std::string& url, const std::string& streamingAssetsSubFolder = {});
  /// Loads the package set from the read-only asset folder joined with url.
  static void CheckStreamingAssets(const std::string& url);
  /// Loads finished / expected in the current set; -1 with none expected.
  static float Progress();
  static bool IsDone();
  /// Forgets every key and count (also at engine reset).
  static void Clear();
  /// Tests shorten the versioned download's time-out; Clear and engine reset restore kDownloadTimeout.
  static void SetDownloadTimeoutForTests(double seconds);

 private:
  static void OnCompleteManifest(BundlePtr bundle);
};

}  // namespace Vexlo
