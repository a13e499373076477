/*
 * Fetches packages over HTTP and keeps them on disk as pairs of files, one with the bytes and one
 * with their hash. Download checks its input on the calling thread, runs Fetch in the background
 * and posts the result back to the main thread. Fetch tries the cache first, then requests,
 * verifies, stores and prunes. The lookup methods read the same folder directly, and names are
 * checked before they become part of a path.
 */
#include "services/AssetPackages.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "services/HttpClient.h"
#include "services/Worker.h"

namespace fs = std::filesystem;

namespace services {
namespace {
constexpr size_t kMaxNameLength = 128;

// A version is a pair of files: version 3 is 3.pkg with its hash in 3.sha256. The pair is written,
// checked and removed together.
std::string PackagePath(const std::string& dir, int32_t version) { return dir + "/" + std::to_string(version) + ".pkg"; }
std::string HashPath(const std::string& dir, int32_t version) { return dir + "/" + std::to_string(version) + ".sha256"; }

// The size is checked before anything is read, so an oversized file never gets loaded into memory.
// An empty file gives an empty string, not nullopt.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return std::nullopt;
  return text.str();
}

// Write a temporary file, then rename it over the old one, so a reader never sees half a file.
bool WriteAtomically(const std::string& path, const std::string& bytes) {
  // The temporary file sits beside the target, so the rename stays within one file system.
  std::string temp = path + ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

// A missing folder sets ec and gives an empty list. Sorting is by number, so 9 comes before 10,
// which sorting the file names would reverse.
std::vector<int32_t> Versions(const std::string& dir) {
  std::vector<int32_t> out;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(dir, ec)) {
    std::string file = entry.path().filename().string();
    if (file.size() <= 4 || file.substr(file.size() - 4) != ".pkg") continue;
    int32_t v = 0;
    auto [end, err] = std::from_chars(file.data(), file.data() + file.size() - 4, v);
    // The whole stem must be a number that fits: "12.pkg" gives 12, while "12a.pkg" stops at the
    // "a" and is skipped.
    if (err == std::errc() && end == file.data() + file.size() - 4) out.push_back(v);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Nothing comes back unless both files are readable and the bytes still hash to the stored text.
// The hash file's limit of 128 bytes leaves room for the 64 hex digits.
std::optional<std::string> LoadChecked(const std::string& dir, int32_t version, size_t maxBytes) {
  auto bytes = ReadFile(PackagePath(dir, version), maxBytes);
  auto hash = ReadFile(HashPath(dir, version), 128);
  if (!bytes || !hash || AssetPackages::Sha256Hex(*bytes) != *hash) return std::nullopt;
  return bytes;
}

void RemoveVersion(const std::string& dir, int32_t version) {
  std::error_code ec;
  fs::remove(PackagePath(dir, version), ec);
  fs::remove(HashPath(dir, version), ec);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The whole download on a worker thread: cache, request, checks, store.
PackageResult Fetch(const std::string& url, const std::string& dir, PackageResult r, size_t maxBytes, double timeout,
                    const std::string& expected) {
  // With no expected hash any content passes. The expected one is lowered because Sha256Hex writes
  // lower case.
  auto matches = [&](const std::string& hash) { return expected.empty() || Lower(expected) == hash; };
  // An intact cached copy that differs from the expected hash is not an error; it falls through to
  // a fresh request.
  if (auto cached = LoadChecked(dir, r.version, maxBytes)) {
    std::string hash = AssetPackages::Sha256Hex(*cached);
    if (matches(hash)) {
      r.ok = r.fromCache = true;
      r.bytes = std::move(*cached);
      r.sha256 = hash;
      return r;
    }
  }
  HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeout;
  request.maxBodyBytes = maxBytes;
  HttpResponse response = HttpClient::Fetch(request);
  // Copied before the failure check, so a failed result also tells whether it timed out.
  r.timedOut = response.timedOut;
  if (!response.ok()) {
    r.error = response.error;
    return r;
  }
  r.sha256 = AssetPackages::Sha256Hex(response.body);
  if (!matches(r.sha256)) {
    r.error = "content hash does not match";
    return r;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The hash goes first. If the store stops between the two writes, a new version has no .pkg and
  // is not listed, and a replaced one has old bytes that fail the new hash.
  if (!WriteAtomically(HashPath(dir, r.version), r.sha256) || !WriteAtomically(PackagePath(dir, r.version), response.body)) {
    RemoveVersion(dir, r.version);
    r.error = "cannot store the package";
    return r;
  }
  // Runs after the new pair is in place, so a failed download leaves the other versions alone.
  // Newer version numbers are removed as well as older ones.
  for (int32_t v : Versions(dir))
    if (v != r.version) RemoveVersion(dir, v);
  r.ok = true;
  r.bytes = std::move(response.body);
  return r;
}
}  // namespace

AssetPackages::AssetPackages(std::string folder, size_t maxBytes) : folder_(std::move(folder)), maxBytes_(maxBytes) {
  // The folder becomes part of every cache path, so a bad name is replaced here and Folder can
  // join it unchecked.
  if (!IsValidName(folder_)) {
    engine::Log::Error("Asset package folder name is not a plain name; using \"packages\"");
    folder_ = "packages";
  }
}

bool AssetPackages::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name[0] == '.') return false;
  // Refuses two dots anywhere, so "a..b" fails too.
  if (name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == '_';
  });
}

std::string AssetPackages::NameFromAddress(const std::string& url) {
  auto address = HttpClient::Parse(url);
  if (!address) return {};
  std::string path = address->target.substr(0, address->target.find('?'));
  // With no slash, rfind gives npos and adding 1 wraps to 0, keeping the whole path.
  // "/levels/a.bin?x=1" gives "a.bin", and a path ending in a slash gives "".
  return path.substr(path.rfind('/') + 1);
}

std::optional<std::string> AssetPackages::JoinAddress(const std::string& base, const std::string& name) {
  if (!IsValidName(name)) return std::nullopt;
  // Trailing slashes are dropped so that one separator remains: "base//" and "a" give "base/a".
  std::string joined = base;
  while (!joined.empty() && joined.back() == '/') joined.pop_back();
  return joined + "/" + name;
}

std::string AssetPackages::Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Any OpenSSL failure gives "", and the unique_ptr frees the context on each way out.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
    return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xAF becomes "af", and the 32-byte digest 64 characters.
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

std::string AssetPackages::Folder() const { return engine::Paths::DataDir() + "/" + folder_; }

void AssetPackages::Download(const std::string& url, int32_t version, double timeoutSeconds, Callback done,
                             std::string expectedSha256) {
  PackageResult result;
  result.name = NameFromAddress(url);
  result.version = version;
  std::string refusal = HttpClient::Refusal(url);
  if (!refusal.empty()) result.error = "address refused: " + refusal;
  else if (!IsValidName(result.name)) result.error = "package name is not a plain name";
  else if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) result.error = "invalid time-out";
  if (!result.error.empty()) {
    engine::Log::Warn("Asset package not requested: " + result.error);
    // A refusal is posted as well, so done does not run inside Download itself.
    engine::MainThread::Post([done = std::move(done), result] {
      if (done) done(result);
    });
    return;
  }
  // The folder and size limit are copied to locals, so the background task does not touch this
  // object.
  std::string dir = Folder() + "/" + result.name;
  size_t maxBytes = maxBytes_;
  // The task gets one second more than the request's own time-out. It is mutable so that done can
  // be moved on into the posted call.
  RunInBackground(timeoutSeconds + 1.0, [=, done = std::move(done)]() mutable {
    PackageResult r = Fetch(url, dir, result, maxBytes, timeoutSeconds, expectedSha256);
    engine::MainThread::Post([done = std::move(done), r = std::move(r)] {
      if (done) done(r);
    });
  });
}

std::vector<int32_t> AssetPackages::CachedVersions(const std::string& name) const {
  if (!IsValidName(name)) return {};
  return Versions(Folder() + "/" + name);
}

// Looks at .pkg file names without checking hashes, so Load can still return nothing for a version
// reported here.
bool AssetPackages::IsCached(const std::string& name, int32_t version) const {
  auto versions = CachedVersions(name);
  return std::find(versions.begin(), versions.end(), version) != versions.end();
}

std::optional<std::string> AssetPackages::Load(const std::string& name, int32_t version) const {
  if (!IsValidName(name)) return std::nullopt;
  return LoadChecked(Folder() + "/" + name, version, maxBytes_);
}

bool AssetPackages::Remove(const std::string& name, int32_t version) const {
  // IsCached also refuses invalid names, so no path is built from one below.
  if (!IsCached(name, version)) return false;
  RemoveVersion(Folder() + "/" + name, version);
  return true;
}

}  // namespace services
