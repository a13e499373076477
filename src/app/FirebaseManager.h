#pragma once
// The remote-configuration client. FirebaseManager starts the service platform (1.5 s after it is
// created, its dependencies always being there); FirebaseRemoteConfigManager then hands the
// defaults table to the remote-configuration service, fetches and activates the remote values once
// per run, and answers typed reads, JSON records parsed once per key and type. Reads never fail:
// whatever goes wrong, the answer comes from the defaults table. RemoteConfig is the static facade.
// Notifications run on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/DataTable.h"
#include "core/RemoteValues.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "services/RemoteConfigService.h"

namespace Vexlo {

/// A parameterless notification with removable listeners.
class Notification {
 public:
  /// Adds a listener; returns its token.
  int Add(std::function<void()> listener);
  void Remove(int token);
  /// Calls every listener present when it starts, in the order added.
  void Invoke();
  void Clear() { listeners_.clear(); }

 private:
  int next_ = 1;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
};

class FirebaseRemoteConfigManager : public engine::Component {
 public:
  /// Raised when fetched values have been activated.
  static Notification OnRemoteFetchSuccess;
  /// Raised when a fetch failed or timed out.
  static Notification OnRemoteFetchFail;

  /// Every read answers from the defaults table.
  bool IsForceUsingRemoteDefault = false;
  /// The defaults have been handed to the service: reads go to the service from now on.
  bool IsCheckFireBaseCompleted = false;

  /// Subscribes to the platform's readiness.
  void Awake() override;
  void OnDestroy() override;

  /// Replaces the defaults table.
  void SetRemoteData(DataTable table) { _remoteDataDefault = std::move(table); }
  const DataTable& RemoteData() const { return _remoteDataDefault; }
  /// The file or address fetched ("" reads the --remote-config launch option).
  void SetSource(std::string source) { service_.SetSource(std::move(source)); }
  /// Real seconds a fetch may take (default 3); past it the fetch fails as a time-out.
  void SetFetchTimeout(double seconds) { service_.SetFetchTimeout(seconds); }
  double FetchTimeout() const { return service_.FetchTimeout(); }
  /// Fetches once per run: only when ready, nothing fetched yet and no fetch in flight.
  void FetchDataAsync();
  /// A fetch has completed successfully in this run.
  bool IsFetchedNewData() const { return _isFetchedNewData; }
  services::FetchStatus LastFetchStatus() const { return service_.LastFetchStatus(); }
  /// The last fetch's status, failure kind and reason.
  const services::FetchResult& LastFetchResult() const { return service_.LastFetchResult(); }
  bool IsForceUsingDefault() const { return IsForceUsingRemoteDefault; }

  /// The service value when it reads as a 32-bit int, else the table's int.
  int32_t GetInt(const std::string& key) const;
  /// As GetInt; a result below 0 gives the table's int.
  int32_t GetUnsignedInt(const std::string& key) const;
  double GetDouble(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  int32_t GetIntDefault(const std::string& key) const { return _remoteDataDefault.GetInt(key); }
  double GetDoubleDefault(const std::string& key) const { return _remoteDataDefault.GetDouble(key); }
  std::string GetStringDefault(const std::string& key) const { return _remoteDataDefault.GetString(key); }
  bool GetBoolDefault(const std::string& key) const { return _remoteDataDefault.GetBool(key); }

  /// The key's record: the service's text when ready (cached once parsed; unreadable text gives
  /// GetValueDefault), else the table's (cached, even when null). Cached records never change.
  template <class T>
  std::shared_ptr<const T> GetValue(const std::string& key) {
    return std::static_pointer_cast<const T>(Record(key, typeid(T), &RemoteValues::Parse<T>, false));
  }
  /// The table's record for the key, parsed once; null when the table holds no readable record.
  template <class T>
  std::shared_ptr<const T> GetValueDefault(const std::string& key) {
    return std::static_pointer_cast<const T>(Record(key, typeid(T), &RemoteValues::Parse<T>, true));
  }
  /// GetValue (tableOnly: GetValueDefault) of the type parse reads.
  std::shared_ptr<const void> Record(const std::string& key, std::type_index type, RemoteValues::Parser parse,
                                     bool tableOnly);

 private:
  using CacheKey = std::pair<std::string, std::type_index>;
  bool UseService() const { return IsCheckFireBaseCompleted && !IsForceUsingRemoteDefault; }
  void OnPlatformReady();
  void HandOverDefaults();
  void OnFetched(const services::FetchResult& result);

  bool _isFetchedNewData = false;
  bool fetching_ = false;
  int readyToken_ = 0;
  DataTable _remoteDataDefault;
  std::map<CacheKey, std::shared_ptr<const void>> _dataDefaultCache;
  std::map<CacheKey, std::shared_ptr<const void>> _dataCache;
  services::RemoteConfigService service_;
};

class FirebaseManager : public engine::Component {
 public:
  /// Seconds from creation to the platform being ready: past the boot's first second of loading,
  /// as on a phone, where the check and the first connection outlast it.
  static constexpr float kDependencyCheckSeconds = 1.5f;
  /// Raised when the service platform is ready, or could not start.
  static Notification OnFirebaseInitialised;
  static Notification OnFirebaseFailInitialised;

  /// The live instance, or nullptr.
  static FirebaseManager* Ins() { return ins_.Get(); }
  /// The service platform is ready (never once its manager is gone, as after an engine reset).
  static bool IsInitialised() { return isInitialised_ && ins_.Get() != nullptr; }

  /// Starts the public-address lookup; a second later (unscaled) the platform becomes ready.
  void Awake() override;
  /// Becomes Ins and adds the remote-configuration client with the defaults table to this object.
  void Init(DataTable defaults);
  FirebaseRemoteConfigManager* GetFirebaseRemoteConfigManager() const { return _gameRemoteConfig.Get(); }

 private:
  static inline engine::Ref<FirebaseManager> ins_;
  static inline bool isInitialised_ = false;
  engine::Ref<FirebaseRemoteConfigManager> _gameRemoteConfig;
};

/// The static facade of the remote configuration: the client of FirebaseManager::Ins(), or, before
/// there is one (tools, early boot), a client that answers from the shipped defaults table.
class RemoteConfig {
 public:
  static FirebaseRemoteConfigManager& Client();
  static int32_t GetInt(const std::string& key) { return Client().GetInt(key); }
  static int32_t GetUnsignedInt(const std::string& key) { return Client().GetUnsignedInt(key); }
  static double GetDouble(const std::string& key) { return Client().GetDouble(key); }
  static std::string GetString(const std::string& key) { return Client().GetString(key); }
  static bool GetBool(const std::string& key) { return Client().GetBool(key); }
  static int32_t GetIntDefault(const std::string& key) { return Client().GetIntDefault(key); }
  static double GetDoubleDefault(const std::string& key) { return Client().GetDoubleDefault(key); }
  static std::string GetStringDefault(const std::string& key) { return Client().GetStringDefault(key); }
  static bool GetBoolDefault(const std::string& key) { return Client().GetBoolDefault(key); }
  template <class T>
  static std::shared_ptr<const T> GetValue(const std::string& key) {
    return Client().GetValue<T>(key);
  }
  template <class T>
  static std::shared_ptr<const T> GetValueDefault(const std::string& key) {
    return Client().GetValueDefault<T>(key);
  }
  static bool IsForceUsingDefault() { return Client().IsForceUsingDefault(); }
  static void FetchData() { Client().FetchDataAsync(); }
};

}  // namespace Vexlo
