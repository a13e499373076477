#pragma once
// The remote-configuration service: defaults, a fetch of remote values, activation and typed
// reads. Remote values come from a JSON file or an http(s) address holding one object from key
// to value (a record may be a JSON object or its JSON text). Completions run on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Json.h"

namespace services {

/// Where a value came from: no default and no remote value, the defaults, or the activated remote values.
enum class ConfigSource { Static, Default, Remote };
enum class FetchStatus { NoFetchYet, Pending, Success, Failure };
/// Why a fetch failed.
enum class FetchFailure { None, NoSource, Unreachable, TimedOut, BadData, UnsupportedScheme };
/// The failure's short name for transcripts: "no-source", "unreachable", "timeout", "bad-data",
/// "unsupported-scheme" ("" for None).
const char* FetchFailureName(FetchFailure failure);

struct FetchResult {
  FetchStatus status = FetchStatus::NoFetchYet;
  FetchFailure failure = FetchFailure::None;
  /// A short reason for the log (never the address).
  std::string error;
};

class RemoteConfigService {
 public:
  using FetchCallback = std::function<void(const FetchResult&)>;
  /// Fetches take at most this long by default, in real seconds.
  static constexpr double kDefaultFetchTimeout = 3.0;
  /// Larger remote-values files or bodies fail as BadData.
  static constexpr size_t kMaxValuesBytes = 1u << 20;

  RemoteConfigService();
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  /// Replaces the defaults: key to a bool, number, text or JSON record (kept as its compact text).
  void SetDefaults(const std::map<std::string, nlohmann::json>& defaults);
  /// The file or http(s) address fetched; empty (the default) reads the --remote-config launch option.
  void SetSource(std::string source);
  /// Time-out of a fetch in real seconds (default 3); values that are not positive and finite are ignored.
  void SetFetchTimeout(double seconds);
  double FetchTimeout() const;
  /// Fetches the remote values; done and every fetch listener run on the main thread at a later drain.
  /// No source, an unreadable file, an unreachable address, an address of another scheme than http(s)
  /// or a body that is not a JSON object within the engine's depth limit fail.
  void Fetch(FetchCallback done = {});
  /// Makes the last fetched values the ones read; false when nothing new was fetched.
  bool Activate();
  FetchStatus LastFetchStatus() const;
  const FetchResult& LastFetchResult() const;
  /// Adds a receiver of every fetch completion (main thread); returns a token for RemoveFetchListener.
  int AddFetchListener(FetchCallback listener);
  void RemoveFetchListener(int token);

  /// The value's text: the activated remote value, else the default, else "".
  std::string GetString(const std::string& key) const;
  /// "1/true/t/yes/y/on" and "0/false/f/no/n/off/" (any case); nothing for other texts.
  std::optional<bool> GetBool(const std::string& key) const;
  /// A whole number in the 64-bit range (blanks around it allowed); nothing otherwise.
  std::optional<int64_t> GetLong(const std::string& key) const;
  /// A finite number; nothing otherwise.
  std::optional<double> GetDouble(const std::string& key) const;
  ConfigSource GetSource(const std::string& key) const;

  /// The text a JSON value is kept as: strings as they are, records compact, null as "".
  static std::string ValueText(const nlohmann::json& value);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace services
