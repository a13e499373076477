/*
 * Fetches JSON asset packages, checks them whole and hands them to callers through callbacks.
 * Versioned downloads run as one routine per address and version and leave no record by key. Keyed
 * loads keep a record in the shared state, try a local file first, then download, and all end in
 * Finish, which sets the flags and answers the waiting callers. A package set is a keyed load
 * whose manifest asset starts further keyed loads, with two counters tracking how many have ended.
 * Clearing the state stops no routine, so routines look their record up again after each wait.
 */
#include "app/AssetBundleManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/ThreadController.h"
#include "engine/Engine.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/AssetPackages.h"
#include "services/HttpClient.h"

namespace Vexlo {

namespace {
constexpr const char* kSetKey = "AssetBundles";
constexpr const char* kManifestAsset = "AssetBundleManifest";

/// The "AssetBundleManifest" asset: the names of the packages of a set.
struct BundleManifest {
  std::vector<std::string> AssetBundles;
  VEXLO_JSON_READ_FIELDS(BundleManifest, AssetBundles)
};

// Everything a reset must forget sits in this struct, so assigning a fresh State{} is the whole
// reset, including the shortened time-out.
struct State {
  // A std::map keeps references to a record valid while other keys are added, but clearing it
  // invalidates them. Callbacks may clear it, so do not use a record after calling one.
  std::map<std::string, AssetConfig> configs;
  // Loads ended and loads expected in the current set. Failures count as ended too.
  int32_t done = 0, total = 0;
  /// (address, version) of the versioned downloads in flight.
  std::set<std::pair<std::string, int32_t>> inFlight;
  double downloadTimeout = AssetBundleManager::kDownloadTimeout;
};

State& S() {
  static State state;
  // The static initializer registers the reset hook exactly once, on first use of the state.
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { state = State{}; });
    return true;
  }();
  (void)hooked;
  return state;
}

// One shared cache object serves both kinds of download and RemoveCached. Resetting State does not
// touch it.
services::AssetPackages& Packages() {
  static services::AssetPackages packages("packages", AssetBundle::kMaxBytes);
  return packages;
}

bool IsHex64(const std::string& s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

std::string Lower(std::string s) {
  // The cast to unsigned char is required: std::tolower is undefined for negative char values
  // other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string FileName(const std::string& path) {
  // The query is cut first so that a slash inside it is not taken for a folder:
  // "packs/level1.json?v=3/4" gives "level1.json". Without a slash, rfind returns npos, npos + 1
  // wraps to 0 and the whole name is kept.
  std::string plain = path.substr(0, path.find('?'));
  return plain.substr(plain.rfind('/') + 1);
}

std::optional<std::string> ReadLocal(const std::string& path) {
  std::error_code ec;
  // When file_size fails it returns the largest uintmax_t value, so an unreadable size also ends
  // here as "too large".
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > AssetBundle::kMaxBytes)
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return std::nullopt;
  return text.str();
}

/// The checked package of a finished transfer, or null (logged); a bad copy leaves the cache.
BundlePtr FromResult(const services::PackageResult& r) {
  if (!r.ok) {
    engine::Log::Warn("Package " + r.name + " download failed: " + (r.timedOut ? "timed out" : r.error));
    return nullptr;
  }
  std::string error;
  BundlePtr bundle = AssetBundle::Parse(r.name, r.bytes, error);
  if (!bundle) {
    engine::Log::Error("Package " + r.name + " version " + std::to_string(r.version) + " refused: " + error);
    Packages().Remove(r.name, r.version);
  }
  return bundle;
}

using Pending = std::shared_ptr<std::optional<services::PackageResult>>;

/// Starts one transfer; the result is readable once it has a value, even if the routine is gone.
Pending Request(const std::string& url, int32_t version, double timeout, std::string expectedSha256) {
  // The callback and the routine share ownership of the slot, so a late result is still written to
  // live memory.
  auto pending = std::make_shared<std::optional<services::PackageResult>>();
  Packages().Download(url, version, timeout, [pending](const services::PackageResult& r) { *pending = r; },
                      std::move(expectedSha256));
  return pending;
}

/// Waits until *result has a value. The frame keeps the result alive: the lambda in a co_await
/// expression holds only a raw pointer, since GCC 12 may destroy such a temporary twice.
template <class T>
engine::WaitAwaiter Arrived(const std::optional<T>* result) {
  return engine::Until([result] { return result->has_value(); });
}

/// fn's result, or a default value when it throws (logged). Kept out of the routines' bodies: a
/// co_await inside a try block is a known source of compiler faults.
template <class Fn>
auto Guarded(Fn fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Package download failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("Package download failed");
  }
  // Value-initializes fn's return type: a null pointer for Request and FromResult, false for bool.
  // A void fn would not compile here.
  return {};
}

// The package cache is a folder of the data folder, ready at once, so there is nothing to wait for.
// A callback or a transfer that throws ends in onFail: the caller always hears how it went.
engine::Routine DownloadRoutine(std::string url, int32_t version, AssetBundleManager::OnComplete onSuccess,
                                AssetBundleManager::OnFailure onFail) {
  bool succeeded = false;
  // No expected hash is passed for versioned downloads. If Request throws, pending is null and the
  // routine goes straight on to onFail.
  Pending pending = Guarded([&] { return Request(url, version, S().downloadTimeout, {}); });
  if (pending) co_await Arrived(pending.get());
  // Erased before the callbacks run, so a callback may start the same address and version again at
  // once.
  S().inFlight.erase({url, version});
  if (pending) {
    Guarded([&] {
      if (BundlePtr bundle = FromResult(**pending)) {
        if (onSuccess) onSuccess(bundle);
        // Set only after onSuccess returns. If onSuccess throws, succeeded stays false and onFail
        // is called as well.
        succeeded = true;
      }
      // The value is unused; it only gives the lambda a non-void type, which Guarded needs.
      return true;
    });
  }
  if (!succeeded && onFail) onFail();
}

/// Reads a text manifest: the second line "CRC:<n>", the sixth "Hash: <sha256 hex>".
void ReadTextManifest(AssetConfig& c, const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() > 1 && lines[1].find("CRC:") != std::string::npos) {
    c.crc = static_cast<uint32_t>(std::strtoul(lines[1].substr(std::min<size_t>(5, lines[1].size())).c_str(), nullptr, 10));
    engine::Log::Info("Bundle " + c.name + " CRC: " + std::to_string(c.crc));
  }
  // Drops a hash kept from an earlier load of the same record, so that a reload does not check
  // against an old value.
  c.hash.clear();
  if (lines.size() > 5 && lines[5].find("Hash:") != std::string::npos) {
    std::string value = lines[5].substr(lines[5].find(':') + 1);
    value.erase(0, value.find_first_not_of(" \t\r"));
    // getline leaves the "\r" of Windows line endings in place, and with it the value would be 65
    // characters and fail IsHex64.
    value.erase(value.find_last_not_of(" \t\r") + 1);
    if (IsHex64(value)) c.hash = Lower(value);
    engine::Log::Info("Bundle " + c.name + " Hash: " + c.hash);
  } else if (c.crc != 0) {
    // With a checksum but no hash line, cached copies cannot be matched to the manifest, so all of
    // them are dropped and the package is requested afresh as version 0.
    for (int32_t v : Packages().CachedVersions(c.name)) Packages().Remove(c.name, v);
  }
}

/// Ends a keyed load: the record's state, then its waiting callers, once.
void Finish(const std::string& id, BundlePtr bundle) {
  // The record may have been cleared while the transfer ran. In that case nobody is called.
  auto it = S().configs.find(id);
  if (it == S().configs.end()) return;
  AssetConfig& c = it->second;
  // The callbacks are moved out before any is called, so each runs once, and a callback that
  // reloads the key or clears the map does not destroy the function being run.
  auto onComplete = std::exchange(c.onComplete, nullptr);
  auto onFailure = std::exchange(c.onFailure, nullptr);
  if (!bundle) {
    engine::Log::Error("Bundle " + id + " was not local or failed to download");
    // The flags are set before the callers are told, so a callback that asks for this key already
    // sees the final state.
    c.failed = true;
    if (onFailure) onFailure();
    return;
  }
  c.bundle = bundle;
  c.progress = 1.0f;
  c.succeeded = c.isLoaded = true;
  engine::Log::Info("Bundle " + id + " loaded");
  auto cached = Packages().CachedVersions(c.name);
  // Removes at most one cached version per successful load: of three cached versions, two remain.
  if (cached.size() > 1) Packages().Remove(c.name, cached.front());
  if (onComplete) onComplete(bundle);
}

// The id is taken by value because the coroutine outlives the caller's string.
engine::Routine ManifestRoutine(std::string id) {
  std::string manifest = S().configs[id].manifest;
  if (!manifest.empty()) {
    auto response = std::make_shared<std::optional<services::HttpResponse>>();
    services::HttpRequest request;
    request.url = manifest;
    // The manifest and the package each get the full kLoadTimeout, so a keyed load may wait up to
    // about twice 30 s.
    request.timeoutSeconds = AssetBundleManager::kLoadTimeout;
    request.maxBodyBytes = 64 * 1024;
    services::HttpClient::Send(request, [response](const services::HttpResponse& r) { *response = r; });
    co_await Arrived(response.get());
    auto it = S().configs.find(id);
    if (it == S().configs.end()) co_return;
    // A failed manifest request is not fatal: the package is still requested, with whatever hash
    // and checksum the record already holds.
    if ((*response)->ok()) ReadTextManifest(it->second, (*response)->body);
    else engine::Log::Warn("Failed to download manifest file for " + it->second.name + ":\n\t" + (*response)->error);
  }
  // Looked up anew because the branch above may have waited, and it also covers a load without a
  // manifest.
  auto it = S().configs.find(id);
  if (it == S().configs.end()) co_return;
  AssetConfig& c = it->second;
  // Version 0 is requested when a hash or a checksum is known. With neither, the last cached
  // version is asked for: cached versions 3 and 7 give 7, and an empty cache gives 0.
  int32_t version = 0;
  if (!c.hash.empty()) {
    engine::Log::Info(c.name + " is cached : " + (Packages().IsCached(c.name, 0) ? "True" : "False"));
  } else if (c.crc == 0) {
    auto cached = Packages().CachedVersions(c.name);
    if (cached.empty()) {
      engine::Log::Info(c.name + " did not have a hash key and no previous versions found");
    } else {
      version = cached.back();
      engine::Log::Info(c.name + " did not have a hash key, attempting to use most recent version " +
                        std::to_string(version));
    }
  }
  // The record's values are handed over here, and c is not used after the wait below, since the
  // map may be cleared meanwhile. Finish finds the record again by id.
  Pending pending = Guarded([&] { return Request(c.path, version, AssetBundleManager::kLoadTimeout, c.hash); });
  if (pending) co_await Arrived(pending.get());
  BundlePtr bundle = pending ? Guarded([&] { return FromResult(**pending); }) : nullptr;
  Finish(id, bundle);
}

// Needs the record to be in the map already. For a local file or an unusable path, Finish runs at
// once, so the callbacks can fire before LoadAssetBundle or ReloadAssetBundle returns.
void StartDownload(const std::string& id) {
  AssetConfig& c = S().configs[id];
  if (auto bytes = ReadLocal(c.path)) {
    engine::Log::Info("Bundle " + id + " is local");
    std::string error;
    BundlePtr bundle = AssetBundle::Parse(c.name, *bytes, error);
    if (!bundle) engine::Log::Error("Bundle " + id + " refused: " + error);
    // A local file that is refused ends the load as failed; it does not fall through to a
    // download.
    return Finish(id, bundle);
  }
  if (services::HttpClient::Parse(c.path)) {
    engine::Log::Info("Downloading bundle " + id);
    engine::Routines::Start(ThreadController::Instance(), ManifestRoutine(id));
    return;
  }
  Finish(id, nullptr);
}
}  // namespace

// ---- AssetBundle ----

std::shared_ptr<AssetBundle> AssetBundle::Parse(const std::string& name, const std::string& bytes, std::string& error) {
  // The checks run from cheap to costly and each failure fills error and returns null. The package
  // object is returned only after the hash matches, so callers never see assets that failed the
  // check.
  if (bytes.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes) + " bytes";
    return nullptr;
  }
  auto parsed = engine::ParseJson(bytes);
  if (!parsed.ok() || !parsed.value.is_object()) {
    error = parsed.ok() ? "not a JSON object" : "malformed JSON: " + parsed.error;
    return nullptr;
  }
  engine::Json& j = parsed.value;
  auto format = j.find("format");
  auto version = j.find("version");
  auto sha = j.find("sha256");
  if (format == j.end() || !format->is_number_integer() || *format != kFormat) {
    error = "format is not " + std::to_string(kFormat);
    return nullptr;
  }
  // The range test must come before get<int32_t>() below, which would otherwise narrow a larger
  // number.
  if (version == j.end() || !version->is_number_integer() || *version < 0 || *version > INT32_MAX) {
    error = "version is not a non-negative 32-bit integer";
    return nullptr;
  }
  if (sha == j.end() || !sha->is_string() || !IsHex64(sha->get<std::string>())) {
    error = "sha256 is not 64 hex digits";
    return nullptr;
  }
  auto bundle = std::make_shared<AssetBundle>();
  bundle->name_ = name;
  bundle->version_ = version->get<int32_t>();
  std::string hashed;
  for (auto& [key, value] : j.items()) {
    if (key == "format" || key == "version" || key == "sha256") continue;
    // The value is dumped before it is moved into assets_; the other way round, the hash would
    // cover an emptied value.
    hashed += engine::DumpJson(value);
    bundle->assets_[key] = std::move(value);
  }
  // Both sides are compared in lower case, since the package may write its digest in capitals.
  if (services::AssetPackages::Sha256Hex(hashed) != Lower(sha->get<std::string>())) {
    error = "sha256 does not match the assets";
    return nullptr;
  }
  return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [key, value] : assets_) names.push_back(key);
  return names;
}

bool AssetBundle::Contains(const std::string& assetName) const { return assets_.count(assetName) != 0; }

// Assets are copied out when loaded, so both kinds of unload only drop the package's own data.
void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
  assets_.clear();
  unloaded_ = true;
}

// ---- AssetBundleManager ----

bool AssetBundleManager::DownloadBundle(const std::string& url, int32_t version, OnComplete onDownloadSuccess,
                                        OnFailure onFail) {
  // insert reports false for a pair already present, so this one call both tests and marks the
  // download. DownloadRoutine removes the mark.
  if (!S().inFlight.insert({url, version}).second) {
    engine::Log::Info("Package download already in flight: version " + std::to_string(version));
    return false;
  }
  engine::Routines::Start(ThreadController::Instance(),
                          DownloadRoutine(url, version, std::move(onDownloadSuccess), std::move(onFail)));
  return true;
}

void AssetBundleManager::RemoveCached(const std::string& url, int32_t version) {
  Packages().Remove(services::AssetPackages::NameFromAddress(url), version);
}

void AssetBundleManager::LoadAssetBundle(const std::string& path, const std::string& manifest,
                                         const std::string& bundlekey, OnComplete onComplete, OnFailure onFailure,
                                         bool restartIfFailed) {
  // For a known key the path and manifest arguments are ignored unless a failed load is restarted.
  // A loaded key answers at once, while one that is loading or unloaded goes to ReloadAssetBundle,
  // which uses the stored path.
  auto it = S().configs.find(bundlekey);
  if (it != S().configs.end()) {
    AssetConfig& c = it->second;
    // Without onComplete, a call for a known key does nothing, and onFailure is not called either.
    if (!onComplete) return;
    if (c.isLoaded) {
      engine::Log::Info("Bundle " + bundlekey + " Already Loaded");
      onComplete(c.bundle);
      return;
    }
    if (!c.failed) return ReloadAssetBundle(bundlekey, std::move(onComplete), std::move(onFailure));
    if (!restartIfFailed) {
      engine::Log::Info("Bundle " + bundlekey + " Already Failed");
      if (onFailure) onFailure();
      return;
    }
  }
  // Reached for an unknown key or a restarted failure. The fresh record replaces the old one
  // whole, flags and hash included.
  AssetConfig c;
  c.path = path;
  c.manifest = manifest;
  c.name = FileName(path);
  c.id = bundlekey;
  c.onComplete = std::move(onComplete);
  c.onFailure = std::move(onFailure);
  // Stored before StartDownload, which reads the path from the map and may reach Finish
  // immediately.
  S().configs[bundlekey] = std::move(c);
  StartDownload(bundlekey);
}

void AssetBundleManager::ReloadAssetBundle(const std::string& id, OnComplete onComplete, OnFailure onFailure) {
  auto it = S().configs.find(id);
  if (it == S().configs.end()) {
    if (onFailure) onFailure();
    return;
  }
  AssetConfig& c = it->second;
  if (c.isLoaded) {
    engine::Log::Info("Bundle " + id + " Already Loaded");
    if (onComplete) onComplete(c.bundle);
    return;
  }
  // Must be worked out before the callbacks are wrapped below, because after that both are always
  // set. An unloaded key has succeeded still true, so it counts as not loading and is fetched
  // again.
  const bool loading = !c.succeeded && !c.failed && (c.onComplete || c.onFailure);
  // Chains the new caller behind the earlier ones: with callers A, B and C waiting on one load,
  // they are answered in that order.
  c.onComplete = [first = std::move(c.onComplete), then = std::move(onComplete)](BundlePtr b) {
    if (first) first(b);
    if (then) then(b);
  };
  c.onFailure = [first = std::move(c.onFailure), then = std::move(onFailure)] {
    if (first) first();
    if (then) then();
  };
  if (loading) return;  // one load per key: the running one answers every waiting caller
  // Clearing both flags makes GetBundle report "still loading" and lets later callers join this
  // load.
  c.succeeded = c.failed = false;
  StartDownload(id);
}

BundlePtr AssetBundleManager::GetBundle(const std::string& id) {
  auto it = S().configs.find(id);
  // An empty text means the package is loaded. The unknown key is tested first, so the iterator is
  // never dereferenced at the end of the map. Since succeeded outlives an unload, it tells an
  // unloaded key from one still loading.
  std::string why;
  if (it == S().configs.end()) why = " not loading";
  else if (it->second.failed) why = " Failed to load";
  else if (it->second.succeeded && !it->second.isLoaded) why = " has been unloaded";
  else if (!it->second.isLoaded) why = " is still loading";
  if (!why.empty()) {
    engine::Log::Warn("Bundle " + id + why);
    return nullptr;
  }
  return it->second.bundle;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& id, bool unloadAllLoadedObjects) {
  // This local pointer keeps the package alive after the record lets go of it, so Unload can still
  // be called.
  BundlePtr bundle = GetBundle(id);
  if (!bundle) return;
  AssetConfig& c = S().configs[id];
  c.isLoaded = false;
  c.bundle.reset();
  // Empties the shared object itself, so everyone else holding this BundlePtr loses its assets
  // too.
  bundle->Unload(unloadAllLoadedObjects);
  engine::Log::Info("Bundle with key " + id + " is unloaded");
}

std::unordered_map<std::string, bool> AssetBundleManager::GetBundleActivity() {
  std::unordered_map<std::string, bool> activity;
  for (const auto& [key, c] : S().configs) activity[c.id] = c.isLoaded;
  return activity;
}

void AssetBundleManager::DownloadAllWithManifest(const std::string& url, const std::string& streamingAssetsSubFolder) {
  S().done = 0;
  // Starts at one for the set's own package; OnCompleteManifest adds the listed ones.
  S().total = 1;
  OnFailure onFailure = [] { ++S().done; };
  // With a subfolder, a failed download is not counted but starts the set again from the asset
  // folder.
  if (!streamingAssetsSubFolder.empty()) onFailure = [streamingAssetsSubFolder] { CheckStreamingAssets(streamingAssetsSubFolder); };
  // An empty address takes the failure path directly: the subfolder if given, otherwise the set
  // ends at 1 of 1.
  if (url.empty()) return onFailure();
  LoadAssetBundle(url, "", kSetKey, OnCompleteManifest, onFailure, false);
}

void AssetBundleManager::CheckStreamingAssets(const std::string& url) {
  // Needed after a failed download: the set's key would still hold the failed record, and with
  // restartIfFailed false the load below would only report that failure. It also forgets every
  // other key.
  S().configs.clear();
  S().done = 0;
  S().total = 1;
  LoadAssetBundle(engine::Resources::FullPath(url), "", kSetKey, OnCompleteManifest, [] { ++S().done; }, false);
}

void AssetBundleManager::OnCompleteManifest(BundlePtr bundle) {
  ++S().done;
  // A package without a readable manifest asset counts as an empty list, so the set ends with its
  // own package.
  auto manifest = GetAsset<BundleManifest>(bundle, kManifestAsset).value_or(BundleManifest{});
  // Raised by the full list before any load starts, because local or already loaded packages
  // answer inside the loop and IsDone could turn true too early.
  S().total += static_cast<int32_t>(manifest.AssetBundles.size());
  // Every listed package comes from the folder of the set's own package, by a plain name only.
  const std::string& setPath = S().configs[kSetKey].path;
  // Keeps the path up to its last slash before any query: "packs/set.json?x=a/b" gives "packs/".
  // It is a copy, so it does not depend on the record during the loads.
  const std::string base = setPath.substr(0, setPath.substr(0, setPath.find('?')).rfind('/') + 1);
  std::string names = "bundles :";
  for (const std::string& name : manifest.AssetBundles) {
    names += " '" + name + "'";
    auto address = services::AssetPackages::JoinAddress(base, name);
    if (!address) {
      engine::Log::Error("Bundle name refused: not a plain package name");
      // A refused name still counts as ended; otherwise done could never reach total.
      ++S().done;
      continue;
    }
    // Success and failure both count, so one broken package does not hold up the set. A name
    // listed twice is counted twice in total and answered twice.
    LoadAssetBundle(*address, "", name, [](BundlePtr) { ++S().done; }, [] { ++S().done; }, false);
  }
  engine::Log::Info(names);
}

float AssetBundleManager::Progress() {
  // With three listed packages total is 4, so the value is 0.25 once the set's own package has
  // loaded and 1 when the last one ends.
  return S().total == 0 ? -1.0f : static_cast<float>(S().done) / static_cast<float>(S().total);
}

// True means that every load has ended, not that every load succeeded; GetBundle tells which
// packages are there.
bool AssetBundleManager::IsDone() { return S().total > 0 && S().done == S().total; }

// Keyed loads still running find no record afterwards and end without calling anyone. A versioned
// download holds its callbacks in its own routine and still answers.
void AssetBundleManager::Clear() { S() = State{}; }

void AssetBundleManager::SetDownloadTimeoutForTests(double seconds) { S().downloadTimeout = seconds; }

}  // namespace Vexlo
