#pragma once
// The handler of the mediation network: starts the mediation SDK, loads and shows the three ad
// kinds by ad unit, retries failed loads with growing waits (4, 8, 16 s unscaled, at most three
// between resets), and turns every SDK notification (which arrives on the SDK's worker thread) into
// the ads manager's events and answers through the manager's main-thread queue.
#include <memory>
#include <optional>
#include <string>

#include "app/AdsData.h"
#include "services/AdMediation.h"

namespace Dravolin {

class ApplovinHandler : public AdvertisingHandler, public std::enable_shared_from_this<ApplovinHandler> {
 public:
  /// Permission the notification step asks for on platform API levels above 32.
  static constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";
  /// The operating-system description the platform reports (e.g. "Android OS 14 / API-34 (UP1A)");
  /// "" asks for no permission. Engine::Reset clears it.
  static inline std::string OperatingSystem;

  ApplovinHandler() : AdvertisingHandler(AdvertisingModules::Applovin) {}
  /// Notifications still in flight are dropped.
  ~ApplovinHandler() override;

  /// Takes the ad units, hands the keys to the SDK and starts it (once).
  void Init(const AdsData& adsSettings) override;
  bool IsGDPRRequired() override { return true; }
  void SetGDPR(bool /*state*/) override {}
  void RequestBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override {}
  void RequestInterstitial() override;
  void ShowInterstitial(InterstitialCallback callback) override;
  bool IsInterstitialLoaded() override;
  void RequestRewardedVideo() override;
  void ShowRewardedVideo(RewardedVideoCallback callback) override;
  bool IsRewardedVideoLoaded() override;
  std::string GetBannerID() override { return {}; }
  std::string GetInterstitialID() override { return {}; }
  std::string GetRewardedVideoID() override { return {}; }
  bool IsBannerShowing() const override { return isBannerShowing; }

  /// The SDK this handler drives (nullptr before Init); for the boot's checks and for tests.
  services::AdMediation* Sdk() { return sdk_.get(); }
  /// The API level in an operating-system text: the 3 characters after its first "-" (the first 3
  /// without one) as a whole number, blanks allowed; nothing when they are not one.
  static std::optional<int> ApiLevel(const std::string& osText);

  std::string adInterstitialUnitId, adRewardAdsUnitId, adBannerAdsUnitId;
  bool isSdkLoaded = false;
  bool isBannerLoaded = false;
  bool isBannerShowing = false;

 private:
  class Listener;
  friend class Listener;
  void OnSdkInitialized();
  void AskNotificationPermission();
  void OnLoaded(services::AdKind kind);
  void OnLoadFailed(services::AdKind kind, const services::AdError& error);
  void OnDisplayed(services::AdKind kind);
  void OnDisplayFailed(services::AdKind kind, const services::AdError& error);
  void OnClicked(services::AdKind kind);
  void OnHidden(services::AdKind kind);
  void OnBannerScreen(services::AdKind kind, bool expanded);
  void OnReward(const services::AdReward& reward);
  void OnRevenue(const services::AdInfo& info);
  bool Serves(services::AdKind kind) const;
  void Log(const std::string& text) const;

  std::unique_ptr<services::AdMediation> sdk_;
  std::shared_ptr<Listener> listener_;
  bool subscribed_ = false;
};

}  // namespace Dravolin
