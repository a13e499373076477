#pragma once
// The test network: always initialised at once, every load fills at the next drain, and a shown
// full-screen ad switches its screen on for ShowSeconds of unscaled time (headless it has no look
// of its own), then ends as scripted. Main thread only.
#include <string>

#include "app/AdsData.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace Dravolin {

class DummyHandler : public AdvertisingHandler {
 public:
  /// Unscaled seconds a dummy full-screen ad stays up. Engine::Reset puts back 0.5.
  static inline float ShowSeconds = 0.5f;
  /// A dummy rewarded ad is watched to the end (else closed early). Engine::Reset puts back true.
  static inline bool WatchToEnd = true;

  DummyHandler() : AdvertisingHandler(AdvertisingModules::Dummy) {}

  /// Instantiates the screen template (kept across scenes, switched off).
  void SetScreen(const std::string& templateName, const AdsData& settings);
  /// The screen's object (nullptr without one).
  engine::GameObject* Screen() const { return screen_.Get(); }

  /// Initialised at once; the manager hears it at the next drain.
  void Init(const AdsData& adsSettings) override;
  bool IsGDPRRequired() override { return false; }
  void SetGDPR(bool /*state*/) override {}
  void RequestBanner() override { bannerCreated_ = isInitialized; }
  void ShowBanner() override { bannerShowing_ = bannerCreated_; }
  void HideBanner() override { bannerShowing_ = false; }
  void DestroyBanner() override { bannerCreated_ = bannerShowing_ = false; }
  void RequestInterstitial() override;
  void ShowInterstitial(InterstitialCallback callback) override;
  bool IsInterstitialLoaded() override { return interstitialLoaded_; }
  void RequestRewardedVideo() override;
  void ShowRewardedVideo(RewardedVideoCallback callback) override;
  bool IsRewardedVideoLoaded() override { return rewardedLoaded_; }
  std::string GetBannerID() override { return "dummy_banner"; }
  std::string GetInterstitialID() override { return "dummy_interstitial"; }
  std::string GetRewardedVideoID() override { return "dummy_rewarded"; }
  bool IsBannerShowing() const override { return bannerShowing_; }

 private:
  void SetScreenVisible(bool visible);
  engine::Ref<engine::GameObject> screen_;
  bool interstitialLoaded_ = false, rewardedLoaded_ = false;
  bool bannerCreated_ = false, bannerShowing_ = false;
};

}  // namespace Dravolin
