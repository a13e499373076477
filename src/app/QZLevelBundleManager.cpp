/*
 * Downloads level packages, checks them, and puts a sound set into use while a bad one is
 * discarded. CheckDownloadBundle starts a numbered request, OnDownloaded accepts only the latest
 * number, and HandOver passes the set on. CheckDataBackup takes a parallel path that reloads the
 * last stored package as a fallback set without handing it over. The road-grid manager triggers
 * requests when remote values arrive and on throttled retries.
 */
#include "app/QZLevelBundleManager.h"

#include <chrono>

#include "app/AssetBundleManager.h"
#include "app/FirebaseManager.h"
#include "core/GameConfig.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "app/LevelClassicSystem.h"
#include "levels/LevelPackage.h"
#include "levels/LevelRemoteConfig.h"

namespace Vexlo {

bool RetryThrottle::Due() const {
  if (!last_) return true;
  const auto elapsed = engine::WallClock::LocalNow() - *last_;
  // With a 5 s interval noted at 12:00:00, 12:00:04 is not due and 12:00:05 is. A negative span
  // means the clock was set back; without that test retries would stall until it caught up.
  return elapsed < decltype(elapsed)::zero() || std::chrono::duration<double>(elapsed).count() >= interval_;
}

template <class Self, class Db>
std::string LevelPackageManager<Self, Db>::UrlBackup() {
  return engine::PlayerPrefs::GetString(kUrlKey);
}

template <class Self, class Db>
int32_t LevelPackageManager<Self, Db>::BundleVersion() {
  return engine::PlayerPrefs::GetInt(kVersionKey);
}

template <class Self, class Db>
const Db* LevelPackageManager<Self, Db>::GetLevelManual() const {
  // The downloaded set wins over the backup. The pointer is good only until that set is reset or
  // replaced, so callers should ask again after a new request.
  if (_levelManualDatabase) return &*_levelManualDatabase;
  return _levelManualBackupDatabase ? &*_levelManualBackupDatabase : nullptr;
}

template <class Self, class Db>
void LevelPackageManager<Self, Db>::Unload() {
  // Clears the package and its set but leaves the backup set, which GetLevelManual then falls back
  // to.
  if (_bundleLevelManual) _bundleLevelManual->Unload(true);
  _bundleLevelManual.reset();
  _levelManualDatabase.reset();
}

template <class Self, class Db>
void LevelPackageManager<Self, Db>::CheckDownloadBundle(const std::string& url, int32_t version) {
  if (url.empty()) {
    _levelManualBackupDatabase.reset();
    // Also stops a backup load still in flight from storing its set, since KeepBackup tests this
    // flag.
    _isUsingLevelBackup = false;
    return;
  }
  // The stored location survives a restart, so it counts as in use only together with a loaded
  // package.
  if (DownloadCompleted() && UrlBackup() == url && BundleVersion() == version) return;
  if (refused_ == Location(url, version)) {
    engine::Log::Info("[LevelBundle] Package version " + std::to_string(version) + " was refused; not fetched again");
    return;
  }
  Unload();
  // The number becomes current only if DownloadBundle returns true, so a request that did not
  // start leaves the earlier one valid. The success callback must therefore run after
  // DownloadBundle has returned, or its number would not match yet.
  const uint64_t request = request_ + 1;
  engine::Ref<Self> self(static_cast<Self*>(this));
  auto onSuccess = [self, request, url, version](BundlePtr bundle) {
    if (Self* live = self.Get()) live->OnDownloaded(request, url, version, std::move(bundle));
  };
  if (AssetBundleManager::DownloadBundle(url, version, onSuccess, [] {})) {
    request_ = request;
    asked_ = Location(url, version);
  }
}

template <class Self, class Db>
bool LevelPackageManager<Self, Db>::Requested(const std::string& url, int32_t version) const {
  return asked_ == Location(url, version);
}

template <class Self, class Db>
void LevelPackageManager<Self, Db>::OnDownloaded(uint64_t request, const std::string& url, int32_t version,
                                                 BundlePtr bundle) {
  // If request 2 went out while 1 was loading, the arrival of 1 fails this test and its package is
  // released without touching the current state.
  if (request != request_) {
    engine::Log::Info("[LevelBundle] A later request superseded package version " + std::to_string(version));
    bundle->Unload(true);
    return;
  }
  std::string error;
  std::optional<Db> set = LoadPackageSet<Db>(*bundle, error);
  if (!set) {
    engine::Log::Error("[LevelBundle] Package version " + std::to_string(version) + " refused: " + error +
                       "; the built-in levels stay");
    bundle->Unload(true);
    // The cached copy is removed as well, so the refused bytes are not kept for a later run. Only
    // the latest refusal is remembered.
    AssetBundleManager::RemoveCached(url, version);
    refused_ = Location(url, version);
    return;
  }
  _bundleLevelManual = std::move(bundle);
  _levelManualDatabase = std::move(set);
  // Written only after the set passed its checks, so a refused package never replaces the stored
  // location that CheckDataBackup relies on.
  engine::PlayerPrefs::SetString(kUrlKey, url);
  engine::PlayerPrefs::SetInt(kVersionKey, version);
  engine::Log::Info("[LevelBundle] Package version " + std::to_string(version) + " loaded: " +
                    std::to_string(_levelManualDatabase->GetLength()) + " levels");
  static_cast<Self*>(this)->HandOver(*_levelManualDatabase);
}

// Each outcome leads to onComplete: no stored location, a download that did not start, a failed
// one, and a finished one even if its package is refused or the manager is gone.
template <class Self, class Db>
void LevelPackageManager<Self, Db>::CheckDataBackup(std::function<void()> onComplete) {
  const std::string url = UrlBackup();
  if (url.empty()) {
    if (onComplete) onComplete();
    return;
  }
  Unload();
  engine::Ref<Self> self(static_cast<Self*>(this));
  const int32_t version = BundleVersion();
  auto onSuccess = [self, onComplete, url, version](BundlePtr bundle) {
    // The backup is stored before onComplete runs, so the callback can already read it through
    // GetLevelManual.
    if (Self* live = self.Get()) live->KeepBackup(url, version, std::move(bundle));
    if (onComplete) onComplete();
  };
  if (!AssetBundleManager::DownloadBundle(url, version, onSuccess, [onComplete] {
        if (onComplete) onComplete();
      }) && onComplete)
    onComplete();
}

template <class Self, class Db>
void LevelPackageManager<Self, Db>::KeepBackup(const std::string& url, int32_t version, BundlePtr bundle) {
  std::string error;
  std::optional<Db> set = LoadPackageSet<Db>(*bundle, error);
  if (!set) {
    engine::Log::Error("[LevelBundle] Backup package refused: " + error);
    AssetBundleManager::RemoveCached(url, version);
    bundle->Unload(true);
    return;
  }
  _bundleLevelManual = std::move(bundle);
  // The package is kept either way and makes DownloadCompleted true; the set is dropped if the
  // backup was switched off meanwhile.
  if (_isUsingLevelBackup) _levelManualBackupDatabase = std::move(set);
}

void QZLevelBundleManager::CheckRetryDownloadingBundle() {
  const LevelRemoteConfig rule = GameConfig::GetRemoteLevelBundle();
  if (!rule.IsEnabled()) return;
  if (!_lastTimeCheckedForRedownloading.Due() || DownloadCompleted()) return;
  // Noted before the request, so a failed attempt also waits out the interval. The early returns
  // above do not use it up.
  _lastTimeCheckedForRedownloading.Note();
  CheckDownloadBundle(rule.GetData(), rule.GetVersion());
}

void QZLevelBundleManager::RequestNamedPackage() {
  const LevelRemoteConfig rule = GameConfig::GetRemoteLevelBundle();
  if (!rule.IsEnabled() || rule.GetData().empty() || !rule.HasSafeAddress()) return;
  // The Requested test keeps repeated fetches of the same remote values from restarting a
  // download; trying the same package again is left to CheckRetryDownloadingBundle.
  if (DownloadCompleted() || Requested(rule.GetData(), rule.GetVersion())) return;
  CheckDownloadBundle(rule.GetData(), rule.GetVersion());
}

void QZLevelBundleManager::Awake() {
  LevelPackageManager::Awake();
  engine::Ref<QZLevelBundleManager> self(this);
  // The token is kept so that OnDestroy can remove this listener.
  fetchToken_ = FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Add([self] {
    if (QZLevelBundleManager* live = self.Get()) live->RequestNamedPackage();
  });
}

void QZLevelBundleManager::OnDestroy() { FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Remove(fetchToken_); }

void QZLevelBundleManager::HandOver(const Quazzle::LevelEscapeDatabase& set) {
  // AssignLevelData takes its argument by value, so the level sources get their own copy and a
  // later Unload here does not affect them.
  if (LevelClassicSystem* sources = LevelClassicSystem::Ins()) sources->AssignLevelData(set);
}

// The template bodies are in this source file, so each manager type needs its instantiation here;
// a new one without it would fail to link.
template class LevelPackageManager<QZLevelBundleManager, Quazzle::LevelEscapeDatabase>;
template class LevelPackageManager<LevelBundleManager, Dravolin::LevelManualDatabase>;

}  // namespace Vexlo
