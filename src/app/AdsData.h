#pragma once
// The ads settings asset (assets/GameAssets/AdsData.json), the mediation network's keys inside it,
// and the base of the ad-network handlers that the ads manager drives.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "services/AdMediation.h"

namespace Dravolin {

/// The ad network that serves an ad kind (stored as int); only Dummy and Applovin have handlers.
enum class AdvertisingModules : int { Disable = 0, Dummy = 1, Network2 = 2, Network3 = 3, Network4 = 4, Applovin = 5 };
/// The enumeration's name ("Applovin").
const char* ToString(AdvertisingModules module);

enum class BannerPosition : int { Bottom = 0, Top = 1 };

/// The mediation network's keys and banner look.
struct ApplovinContainer {
  std::string sdkKeyID;
  std::string androidBannerID, androidInterstitialID, androidRewardedVideoID;
  /// Ad units of the other phone platform (not read here).
  std::string iosBannerID, iosInterstitialID, iosRewardedVideoID;
  BannerPosition bannerPosition = BannerPosition::Bottom;
  /// Background behind the banner, r g b a in 0..1.
  std::array<float, 4> bannerColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::string userID;
  bool IsShowDebug = false;
  std::vector<std::string> TestDevices;

  const std::string& SDKKeyID() const { return sdkKeyID; }
  const std::string& AndroidBannerID() const { return androidBannerID; }
  const std::string& AndroidInterstitialID() const { return androidInterstitialID; }
  const std::string& AndroidRewardedVideoID() const { return androidRewardedVideoID; }
  const std::string& IOSBannerID() const { return iosBannerID; }
  const std::string& IOSInterstitialID() const { return iosInterstitialID; }
  const std::string& IOSRewardedVideoID() const { return iosRewardedVideoID; }
  BannerPosition GetBannerPosition() const { return bannerPosition; }
  engine::Color BannerColor() const { return {bannerColor[0], bannerColor[1], bannerColor[2], bannerColor[3]}; }
  const std::string& UserID() const { return userID; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ApplovinContainer, sdkKeyID, androidBannerID, androidInterstitialID,
                                              androidRewardedVideoID, iosBannerID, iosInterstitialID,
                                              iosRewardedVideoID, bannerPosition, bannerColor, userID, IsShowDebug,
                                              TestDevices)
};

/// The ads settings; read-only at run time.
struct AdsData {
  AdvertisingModules bannerType = AdvertisingModules::Applovin;
  AdvertisingModules interstitialType = AdvertisingModules::Applovin;
  AdvertisingModules rewardedVideoType = AdvertisingModules::Applovin;
  ApplovinContainer applovinContainer;
  /// Writes the "[AdsManager]: " log lines.
  bool systemLogs = false;
  /// Seconds before the first interstitial of a run.
  float insterstitialFirstDelay = 30.0f;
  /// Seconds between interstitials until the remote value arrives.
  float interstitialShowingDelay = 30.0f;
  /// First ads wait for a stored consent answer.
  bool isGDPREnabled = false;
  /// The test device's hashed identifier (8-4-4-4-12 hexadecimal digits) handed to the mediation SDK.
  std::string testDeviceHashedId = "00000000-0000-0000-0000-000000000000";
  /// How the simulated mediation SDK behaves (delays, fill, outcomes).
  services::AdMediationSettings mediation;

  /// The shipped asset; nothing when it is missing or unreadable (logged).
  static std::optional<AdsData> Load();
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AdsData, bannerType, interstitialType, rewardedVideoType,
                                              applovinContainer, systemLogs, insterstitialFirstDelay,
                                              interstitialShowingDelay, isGDPREnabled, testDeviceHashedId, mediation)
};

/// One ad network behind the ads manager. Main thread only.
class AdvertisingHandler {
 public:
  using InterstitialCallback = std::function<void(bool isDisplayed)>;
  using RewardedVideoCallback = std::function<void(bool hasReward)>;
  static constexpr int RETRY_ATTEMPT_DEFAULT_VALUE = 1;
  /// Automatic load retries allowed between two resets of the failure counters.
  static constexpr int kMaxLoadRetries = 3;

  explicit AdvertisingHandler(AdvertisingModules module) : moduleType(module) {}
  virtual ~AdvertisingHandler() = default;
  AdvertisingHandler(const AdvertisingHandler&) = delete;
  AdvertisingHandler& operator=(const AdvertisingHandler&) = delete;

  AdvertisingModules ModuleType() const { return moduleType; }
  /// The network is ready.
  bool IsInitialized() const { return isInitialized; }
  /// Interstitial load failures back to 0, retry attempt back to 1.
  void ResetFailInterCount();
  /// Rewarded load failures back to 0, retry attempt back to 1.
  void ResetFailAdRewardCount();

  virtual void Init(const AdsData& adsSettings) = 0;
  virtual bool IsGDPRRequired() = 0;
  virtual void SetGDPR(bool state) = 0;
  virtual void RequestBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void RequestInterstitial() = 0;
  virtual void ShowInterstitial(InterstitialCallback callback) = 0;
  virtual bool IsInterstitialLoaded() = 0;
  virtual void RequestRewardedVideo() = 0;
  virtual void ShowRewardedVideo(RewardedVideoCallback callback) = 0;
  virtual bool IsRewardedVideoLoaded() = 0;
  virtual std::string GetBannerID() = 0;
  virtual std::string GetInterstitialID() = 0;
  virtual std::string GetRewardedVideoID() = 0;
  /// The banner is on screen now.
  virtual bool IsBannerShowing() const = 0;

  int interstitialRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
  int rewardedRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
  int _numLoadFailedInter = 0;
  int _numLoadFailedBanner = 0;
  int _numLoadFailedReward = 0;

 protected:
  /// Counts one failed interstitial load; the unscaled seconds before its retry (4, 8, 16 ...), or
  /// nothing once kMaxLoadRetries retries ran since the last reset.
  std::optional<float> NextInterstitialRetry();
  /// The same for rewarded videos.
  std::optional<float> NextRewardedRetry();

  AdvertisingModules moduleType;
  AdsData adsSettings;
  bool isInitialized = false;
};

}  // namespace Dravolin
