#pragma once
// A simulated ad mediation SDK with banner, interstitial and rewarded ads. It behaves like a
// real one: start-up and loads take time (counted on the unscaled engine clock, never as thread
// sleeps), loads fill at a set rate drawn from a seeded generator, shows end as the settings
// script them, and every listener call arrives on the SDK's own worker thread. Headless, a
// full-screen ad is "watched" for a set time of unscaled engine time.
// Operations are main-thread only; the listener must hand its work to the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"

#include "engine/Math.h"

namespace services {

enum class AdKind { Banner, Interstitial, Rewarded };
/// How a shown full-screen ad ends.
enum class AdShowOutcome { WatchedToEnd, ClosedEarly, FailedToShow };
enum class AdBannerPosition { TopCenter, BottomCenter };

NLOHMANN_JSON_SERIALIZE_ENUM(AdShowOutcome, {{AdShowOutcome::WatchedToEnd, "watched"},
                                             {AdShowOutcome::ClosedEarly, "closed"},
                                             {AdShowOutcome::FailedToShow, "failed"}})

/// What one ad kind does; the game fills it from its settings asset, tests script it.
struct AdKindSettings {
  /// Unscaled seconds from a load request to its loaded or failed answer (>= 0).
  float loadDelaySeconds = 1.0f;
  /// Share of loads that fill, 0..1 (clamped).
  float fillRate = 1.0f;
  /// How a shown interstitial or rewarded ad ends (banners ignore it).
  AdShowOutcome showOutcome = AdShowOutcome::WatchedToEnd;
  /// Unscaled seconds from displayed to hidden when watched to the end (>= 0).
  float watchSeconds = 5.0f;
  /// Unscaled seconds from displayed to hidden when closed early (>= 0).
  float closeAfterSeconds = 2.0f;
  /// US dollars paid per impression (>= 0).
  double revenue = 0.0;
  /// The player taps the ad once it is displayed (a tapped banner expands, then collapses).
  bool clickOnShow = false;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AdKindSettings, loadDelaySeconds, fillRate, showOutcome, watchSeconds,
                                              closeAfterSeconds, revenue, clickOnShow)
};

struct AdMediationSettings {
  /// Unscaled seconds from Initialize to the initialised notification (>= 0).
  float initDelaySeconds = 1.0f;
  /// Seed of the fill draws.
  uint32_t seed = 1;
  std::string networkName = "Simulated";
  std::string countryCode = "US";
  std::string rewardLabel = "reward";
  int32_t rewardAmount = 1;
  AdKindSettings banner, interstitial, rewarded;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AdMediationSettings, initDelaySeconds, seed, networkName, countryCode,
                                              rewardLabel, rewardAmount, banner, interstitial, rewarded)
};

/// What the SDK reports about an ad.
struct AdInfo {
  std::string adUnitId;
  /// "BANNER", "INTER" or "REWARDED".
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  /// The placement given to Show ("" for none).
  std::string placement;
  /// US dollars of one impression.
  double revenue = 0.0;
  std::string revenuePrecision = "exact";
};

struct AdError {
  static constexpr int kNotInitialized = -1, kNotReady = -2, kAlreadyShowing = -3, kDisplayFailed = -4, kNoFill = 204;
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int32_t amount = 0;
};

/// Receives the SDK's notifications, always on the SDK's worker thread, in the order they happen.
class AdMediationListener {
 public:
  virtual ~AdMediationListener() = default;
  virtual void OnSdkInitialized() {}
  virtual void OnAdLoaded(AdKind, const AdInfo&) {}
  virtual void OnAdLoadFailed(AdKind, const std::string& /*adUnitId*/, const AdError&) {}
  virtual void OnAdDisplayed(AdKind, const AdInfo&) {}
  virtual void OnAdDisplayFailed(AdKind, const AdInfo&, const AdError&) {}
  virtual void OnAdClicked(AdKind, const AdInfo&) {}
  virtual void OnAdRevenuePaid(AdKind, const AdInfo&) {}
  virtual void OnAdHidden(AdKind, const AdInfo&) {}
  /// Banners: a tap opened the ad over the game (expanded) and the player came back (collapsed).
  virtual void OnAdExpanded(AdKind, const AdInfo&) {}
  virtual void OnAdCollapsed(AdKind, const AdInfo&) {}
  /// Rewarded ads watched to the end, just before their hidden notification.
  virtual void OnAdReceivedReward(const AdInfo&, const AdReward&) {}
};

/// What the game handed to the SDK before starting it (the key is never logged).
struct AdSdkConfig {
  std::string sdkKey;
  std::string userId;
  std::map<std::string, std::string> extraParameters;
  std::vector<std::string> testDeviceAdvertisingIds;
  bool verboseLogging = false;
};

/// The banner view of one ad unit, as it would be drawn.
struct AdBannerView {
  AdBannerPosition position = AdBannerPosition::BottomCenter;
  engine::Color backgroundColor;
  std::map<std::string, std::string> extraParameters;
  bool showing = false;
};

class AdMediation {
 public:
  /// Out-of-range settings are clamped, with a warning.
  explicit AdMediation(AdMediationSettings settings = {});
  /// Notifications already handed to the worker are still delivered; pending loads and shows end silently.
  ~AdMediation();
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  const AdMediationSettings& Settings() const;
  /// Who receives the notifications (shared with the worker thread); nullptr: nobody.
  void SetListener(std::shared_ptr<AdMediationListener> listener);

  void SetSdkKey(std::string key);
  void SetUserId(std::string id);
  void SetExtraParameter(const std::string& key, std::string value);
  void SetTestDeviceAdvertisingIds(std::vector<std::string> ids);
  void SetVerboseLogging(bool on);
  const AdSdkConfig& Config() const;
  /// Starts the SDK; OnSdkInitialized follows after initDelaySeconds. Later calls do nothing.
  void Initialize();
  bool IsInitialized() const;
  /// The country the SDK reports, from the settings.
  std::string CountryCode() const;

  /// Creates the banner view of an ad unit and loads its ad; ignored before initialisation or when created.
  void CreateBanner(const std::string& adUnitId, AdBannerPosition position);
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, std::string value);
  void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
  /// Shows the banner; its loaded ad pays one impression the first time it is visible.
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  /// The banner view of an ad unit; nullptr when not created.
  const AdBannerView* Banner(const std::string& adUnitId) const;

  /// Loads an ad: loaded or load failed follows after loadDelaySeconds. Ignored while that unit
  /// is loading or holds a ready ad; before initialisation it fails at once (kNotInitialized).
  void LoadInterstitial(const std::string& adUnitId);
  void LoadRewardedAd(const std::string& adUnitId);
  /// A loaded ad that can show now.
  bool IsInterstitialReady(const std::string& adUnitId) const;
  bool IsRewardedAdReady(const std::string& adUnitId) const;
  /// Shows the ready ad: displayed, revenue paid (and clicked) at once, then after the watch or
  /// close time the reward (rewarded, watched to the end) and hidden; or display failed
  /// (not ready, another full-screen ad showing, or scripted failure). The ad is used up.
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {});
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {});

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace services
