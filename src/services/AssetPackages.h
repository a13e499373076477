#pragma once
// Downloaded asset packages: fetched by address and version into a cache folder in the data
// folder, with a size limit and a SHA-256 content hash, then loaded from the cache. A package
// is outside input: its name is checked, only https (and loopback http) addresses are
// requested, and a cached copy whose hash no longer matches is not loaded.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct PackageResult {
  bool ok = false;
  /// Served from the cache without a request.
  bool fromCache = false;
  /// The request's time-out passed.
  bool timedOut = false;
  std::string name;
  int32_t version = 0;
  /// The package bytes when ok.
  std::string bytes;
  /// Lower-case hex SHA-256 of bytes.
  std::string sha256;
  /// Why it failed (never the address).
  std::string error;
};

class AssetPackages {
 public:
  using Callback = std::function<void(const PackageResult&)>;
  /// Downloads above this size fail (the level package's limit).
  static constexpr size_t kDefaultMaxBytes = 8u << 20;

  /// Packages are cached in DataDir()/folder; folder is itself a checked name.
  explicit AssetPackages(std::string folder = "packages", size_t maxBytes = kDefaultMaxBytes);

  /// Letters, digits, '.', '-' and '_' only, not starting with '.', at most 128 characters:
  /// no path separators, no "..".
  static bool IsValidName(std::string_view name);
  /// The last path segment of an address (query and fragment dropped); "" when there is none.
  static std::string NameFromAddress(const std::string& url);
  /// base + "/" + name for a package listed in a manifest; nothing for an invalid name.
  static std::optional<std::string> JoinAddress(const std::string& base, const std::string& name);
  /// Lower-case hex SHA-256 of bytes (OpenSSL EVP).
  static std::string Sha256Hex(std::string_view bytes);

  /// Gets package (name from the address, version): from the cache when that version is there
  /// and intact, else downloaded with the time-out. expectedSha256, when given, must match.
  /// done runs on the main thread at a later drain. A stored download replaces the older versions.
  void Download(const std::string& url, int32_t version, double timeoutSeconds, Callback done,
                std::string expectedSha256 = {});
  /// Versions of a package in the cache, oldest first.
  std::vector<int32_t> CachedVersions(const std::string& name) const;
  bool IsCached(const std::string& name, int32_t version) const;
  /// The cached bytes when present, within the size limit and matching their stored hash.
  std::optional<std::string> Load(const std::string& name, int32_t version) const;
  /// Removes one cached version; false when it was not there.
  bool Remove(const std::string& name, int32_t version) const;

  /// The cache folder (created on first use).
  std::string Folder() const;

 private:
  std::string folder_;
  size_t maxBytes_;
};

}  // namespace services
