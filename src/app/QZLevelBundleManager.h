#pragma once
// The downloaded level packages. QZLevelBundleManager requests the road-grid package that
// "LevelCollection" names, checks it whole and hands its set to the level sources in place of the
// built-in main set; the scene switcher and the settings dialog retry it, at most every 5 s of the
// wall clock, while none is loaded. LevelBundleManager holds a downloaded hand-made swipe-board
// database the same way (no part of the game requests one). Both remember the location and
// version of the last package whose set was loaded in "level_bundle_url" / "level_bundle_version".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/AssetBundle.h"
#include "core/Singleton.h"
#include "engine/WallClock.h"
#include "levels/LevelConfig.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// Lets something happen at most once per interval of the local wall clock.
class RetryThrottle {
 public:
  explicit RetryThrottle(double intervalSeconds) : interval_(intervalSeconds) {}
  /// True when nothing was noted yet, the interval has passed, or the clock was set back.
  bool Due() const;
  /// Notes the current wall-clock time.
  void Note() { last_ = engine::WallClock::LocalNow(); }

 private:
  double interval_;
  std::optional<engine::WallClock::TimePoint> last_;
};

/// The request, backup and hand-over shared by both managers; Self::HandOver(set) receives a loaded set.
template <class Self, class Db>
class LevelPackageManager : public SingletonPersistentAutoCreate<Self> {
 public:
  static constexpr const char* kUrlKey = "level_bundle_url";
  static constexpr const char* kVersionKey = "level_bundle_version";

  /// Requests the package; ignored while the same one is in flight or already in use, and for a
  /// location and version whose package was refused this run. An empty url clears the backup set
  /// and stops using it.
  void CheckDownloadBundle(const std::string& url, int32_t version);
  /// True when a request for this location and version went out this run.
  bool Requested(const std::string& url, int32_t version) const;
  /// Loads the backup set (never handed over) from the stored location and version, then runs
  /// onComplete (at once without a stored location).
  void CheckDataBackup(std::function<void()> onComplete);
  /// True when a package is loaded.
  bool DownloadCompleted() const { return _bundleLevelManual != nullptr; }
  bool NewBundleAvailable() const { return !DownloadCompleted(); }
  /// The downloaded set, else the backup set, else null.
  const Db* GetLevelManual() const;
  /// The stored location and version of the last loaded set.
  static std::string UrlBackup();
  static int32_t BundleVersion();

 protected:
  BundlePtr _bundleLevelManual;
  std::optional<Db> _levelManualDatabase;
  std::optional<Db> _levelManualBackupDatabase;
  bool _isUsingLevelBackup = true;

 private:
  void Unload();
  void KeepBackup(const std::string& url, int32_t version, BundlePtr bundle);
  void OnDownloaded(uint64_t request, const std::string& url, int32_t version, BundlePtr bundle);
  using Location = std::pair<std::string, int32_t>;
  /// The latest request; a package of an earlier one is superseded.
  uint64_t request_ = 0;
  /// What the latest request asked for.
  std::optional<Location> asked_;
  /// A package that failed its checks: asking again would fetch the same bytes.
  std::optional<Location> refused_;
};

class QZLevelBundleManager : public LevelPackageManager<QZLevelBundleManager, Quazzle::LevelEscapeDatabase> {
 public:
  /// The least wall-clock seconds between two retries.
  static constexpr double REDOWNLOAD_TIME_THRESHOLD = 5.0;

  /// When "LevelCollection" enables the package, no package is loaded and the last retry was at
  /// least 5 s ago (the first is always due): notes the time and requests the package again.
  void CheckRetryDownloadingBundle();
  /// Requests the package "LevelCollection" names when it is enabled with a safe address and no
  /// request for it went out yet; runs whenever remote values arrive, which may be after the level
  /// sources started.
  void RequestNamedPackage();
  /// Listens for remote values from the first frame on.
  void Awake() override;
  void OnDestroy() override;
  /// Makes the set the level sources' main road-grid set.
  void HandOver(const Quazzle::LevelEscapeDatabase& set);

 private:
  RetryThrottle _lastTimeCheckedForRedownloading{REDOWNLOAD_TIME_THRESHOLD};
  int fetchToken_ = 0;
};

class LevelBundleManager : public LevelPackageManager<LevelBundleManager, Dravolin::LevelManualDatabase> {
 public:
  /// A hand-made set is only kept: the swipe-board level choice asks GetLevelManual.
  void HandOver(const Dravolin::LevelManualDatabase&) {}
};

}  // namespace Vexlo
