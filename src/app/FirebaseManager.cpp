#include "app/FirebaseManager.h"

#include <algorithm>
#include <utility>

#include "app/FirebaseAnalyticsController.h"
#include "app/IPDetector.h"
#include "core/GameConfig.h"
#include "core/GameLog.h"
#include "engine/GameObject.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Scheduler.h"
#include "engine/Transcript.h"

namespace Vexlo {

Notification FirebaseRemoteConfigManager::OnRemoteFetchSuccess;
Notification FirebaseRemoteConfigManager::OnRemoteFetchFail;
Notification FirebaseManager::OnFirebaseInitialised;
Notification FirebaseManager::OnFirebaseFailInitialised;

int Notification::Add(std::function<void()> listener) {
  listeners_.emplace_back(next_, std::move(listener));
  return next_++;
}

void Notification::Remove(int token) {
  std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

void Notification::Invoke() {
  auto snapshot = listeners_;  // listeners may add or remove listeners
  for (auto& [token, listener] : snapshot) listener();
}

namespace {
/// The client that answers before the platform exists; dropped with the engine.
std::unique_ptr<FirebaseRemoteConfigManager>& Fallback() {
  static std::unique_ptr<FirebaseRemoteConfigManager> fallback;
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
      Fallback().reset();
      FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Clear();
      FirebaseRemoteConfigManager::OnRemoteFetchFail.Clear();
      FirebaseManager::OnFirebaseInitialised.Clear();
      FirebaseManager::OnFirebaseFailInitialised.Clear();
    });
    return true;
  }();
  (void)hooked;
  return fallback;
}
}  // namespace

// The rules read the remote values through the facade, whichever client answers it; handed to them
// as the program starts, so that every reader (the game, the tools, the tests) sees the same values.
namespace {
class FacadeValues final : public RemoteValues {
 public:
  int32_t GetInt(const std::string& key) override { return RemoteConfig::GetInt(key); }
  int32_t GetIntDefault(const std::string& key) override { return RemoteConfig::GetIntDefault(key); }
  double GetDouble(const std::string& key) override { return RemoteConfig::GetDouble(key); }
  double GetDoubleDefault(const std::string& key) override { return RemoteConfig::GetDoubleDefault(key); }
  bool GetBool(const std::string& key) override { return RemoteConfig::GetBool(key); }
  std::shared_ptr<const void> Record(const std::string& key, std::type_index type, Parser parse,
                                     bool tableOnly) override {
    return RemoteConfig::Client().Record(key, type, parse, tableOnly);
  }
};

const bool kHandedToTheRules = [] {
  static FacadeValues values;
  GameConfig::SetRemoteValues(&values);
  return true;
}();
}  // namespace

std::shared_ptr<const void> FirebaseRemoteConfigManager::Record(const std::string& key, std::type_index type,
                                                                RemoteValues::Parser parse, bool tableOnly) {
  const CacheKey id{key, type};
  if (tableOnly || !UseService()) {
    if (auto it = _dataDefaultCache.find(id); it != _dataDefaultCache.end()) return it->second;
    std::shared_ptr<const void> parsed = parse(_remoteDataDefault.GetString(key));
    _dataDefaultCache[id] = parsed;
    return parsed;
  }
  if (auto it = _dataCache.find(id); it != _dataCache.end()) return it->second;
  std::shared_ptr<const void> parsed = parse(GetString(key));
  if (!parsed) return Record(key, type, parse, true);
  _dataCache[id] = parsed;
  return parsed;
}

FirebaseRemoteConfigManager& RemoteConfig::Client() {
  if (FirebaseManager* platform = FirebaseManager::Ins())
    if (FirebaseRemoteConfigManager* client = platform->GetFirebaseRemoteConfigManager()) return *client;
  auto& fallback = Fallback();
  if (!fallback) {
    fallback = std::make_unique<FirebaseRemoteConfigManager>();
    fallback->SetRemoteData(DataTable::LoadRemoteDefaults());
  }
  return *fallback;
}

void FirebaseRemoteConfigManager::Awake() {
  Fallback();  // registers the reset of the notifications
  engine::Ref<FirebaseRemoteConfigManager> self(this);
  readyToken_ = FirebaseManager::OnFirebaseInitialised.Add([self] {
    if (FirebaseRemoteConfigManager* client = self.Get()) client->OnPlatformReady();
  });
}

void FirebaseRemoteConfigManager::OnDestroy() { FirebaseManager::OnFirebaseInitialised.Remove(readyToken_); }

void FirebaseRemoteConfigManager::OnPlatformReady() {
  FirebaseManager::OnFirebaseInitialised.Remove(readyToken_);
  engine::Ref<FirebaseRemoteConfigManager> self(this);
  // The hand-over starts on the next frame and completes on the one after.
  engine::MainThread::Post([self] {
    if (FirebaseRemoteConfigManager* client = self.Get()) client->HandOverDefaults();
  });
}

void FirebaseRemoteConfigManager::HandOverDefaults() {
  service_.SetDefaults(_remoteDataDefault.GetAllValue());
  engine::Ref<FirebaseRemoteConfigManager> self(this);
  engine::MainThread::Post([self] {
    FirebaseRemoteConfigManager* client = self.Get();
    if (client == nullptr) return;
    client->IsCheckFireBaseCompleted = true;
    client->FetchDataAsync();
  });
}

void FirebaseRemoteConfigManager::FetchDataAsync() {
  if (_isFetchedNewData || !IsCheckFireBaseCompleted || fetching_) return;
  fetching_ = true;
  // The service drops its answer once it is gone, and it goes with this component.
  service_.Fetch([this](const services::FetchResult& result) { OnFetched(result); });
}

void FirebaseRemoteConfigManager::OnFetched(const services::FetchResult& result) {
  fetching_ = false;
  if (result.status != services::FetchStatus::Success) {
    const bool timedOut = result.failure == services::FetchFailure::TimedOut;
    engine::Transcript::Write("remote", timedOut ? std::string("fetch timeout")
                                                 : std::string("fetch failure ") + services::FetchFailureName(result.failure));
    OnRemoteFetchFail.Invoke();
    return;
  }
  _isFetchedNewData = true;
  engine::Transcript::Write("remote", "fetch success");
  service_.Activate();
  OnRemoteFetchSuccess.Invoke();
}

int32_t FirebaseRemoteConfigManager::GetInt(const std::string& key) const {
  if (UseService())
    if (auto v = service_.GetLong(key); v && std::in_range<int32_t>(*v)) return static_cast<int32_t>(*v);
  return _remoteDataDefault.GetInt(key);
}

int32_t FirebaseRemoteConfigManager::GetUnsignedInt(const std::string& key) const {
  int32_t v = GetInt(key);
  return v < 0 ? _remoteDataDefault.GetInt(key) : v;
}

double FirebaseRemoteConfigManager::GetDouble(const std::string& key) const {
  if (UseService())
    if (auto v = service_.GetDouble(key)) return *v;
  return _remoteDataDefault.GetDouble(key);
}

std::string FirebaseRemoteConfigManager::GetString(const std::string& key) const {
  return UseService() ? service_.GetString(key) : _remoteDataDefault.GetString(key);
}

bool FirebaseRemoteConfigManager::GetBool(const std::string& key) const {
  if (UseService())
    if (auto v = service_.GetBool(key)) return *v;
  return _remoteDataDefault.GetBool(key);
}

void FirebaseManager::Awake() {
  Fallback();
  // The platform brings the crash-report log and analytics: the log writes there and the records
  // it reports on are heard from now on.
  GameLog::SetSink(FirebaseAnalyticsController::LogCrashEvent);
  FirebaseAnalyticsController::ListenToRecords();
  isInitialised_ = false;  // a new platform starts not ready
  IPDetector::RequestIP(this);
  engine::Ref<FirebaseManager> self(this);
  // The platform's dependency check: always available here, answered after kDependencyCheckSeconds (as long
  // as a phone's check and first connection take) and handled on the main thread.
  engine::DelayedCall(kDependencyCheckSeconds, [self] {
    if (self.Get() == nullptr) return;
    engine::MainThread::Post([self] {
      if (self.Get() == nullptr) return;
      // Analytics and crash-report collection are on before anyone hears the platform is ready.
      FirebaseAnalyticsController::EnableCollection([self] {
        if (self.Get() == nullptr) return;
        isInitialised_ = true;
        OnFirebaseInitialised.Invoke();
      });
    });
  }, true);
}

void FirebaseManager::Init(DataTable defaults) {
  ins_ = this;
  _gameRemoteConfig = gameObject()->AddComponent<FirebaseRemoteConfigManager>();
  _gameRemoteConfig->SetRemoteData(std::move(defaults));
}

}  // namespace Vexlo
