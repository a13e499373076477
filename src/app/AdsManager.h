#pragma once
// The static ads facade. (Its networks, pacing and placements join it with the ads; until then no
// ad network is active: every interstitial and rewarded request answers "no ad" once, on the main
// thread, through the main-thread queue, and the banner operations show nothing.)
#include <functional>
#include <string>

#include "app/FirebaseManager.h"

namespace Dravolin {

class AdsManager {
 public:
  using InterstitialCallback = std::function<void(bool isDisplayed)>;
  using RewardedVideoCallback = std::function<void(bool hasReward)>;
  using SimpleCallback = std::function<void()>;

  /// Preference key of the stored consent answer (1 yes, 0 no).
  static constexpr const char* GDPR_STATE = "GDPR_STATE";

  /// Minimum seconds between an ad and the next interstitial; the game rules set it from the
  /// remote "Interstitial_WaitingTimeForBetween".
  static inline float InterstitialShowingDelay = 0.0f;
  /// Set just before an ad or another full-screen service takes the screen; the focus handler
  /// reads and clears it so that the focus loss it causes starts no internet re-check.
  static inline bool IsInterruptToShowAds = false;
  /// Placement and game-mode text of the last ad asked for (read by the ad-revenue report).
  static inline std::string LastLocationShowAds;
  static inline std::string LastModeShowAds;
  /// The banner is wanted on screen (set by a shown banner, cleared by hide).
  static inline bool IsShowingBanner = false;
  /// The ad networks have been started.
  static inline bool IsInitAds = false;
  /// Raised when the banner network has loaded a banner.
  static inline Vexlo::Notification OnBannerAdLoadedEvent;

  /// Queues callback for the main thread's next drain; thread-safe; a null callback is ignored.
  static void CallEventInMainThread(SimpleCallback callback);
  /// Records reason and gameMode; without a ready interstitial, callback answers false at the next drain.
  static void ShowInterstitial(InterstitialCallback callback, const std::string& reason, const std::string& gameMode);
  /// Records reason and gameMode; without a ready video, callback answers false at the next drain.
  static void ShowRewardBasedVideo(RewardedVideoCallback callback, const std::string& reason, bool showErrorMessage,
                                   const std::string& gameMode);
  /// Banner of the banner network: nothing while no network is active.
  /// Asks the networks for the in-game ads (none connected yet: nothing to ask).
  static void RequestAdsInGame();
  static void ShowBanner();
  static void HideBanner();
  static void RequestBanner();
  static void DestroyBanner();
  /// The stored consent answer is yes.
  static bool GetGDPRState();
};

}  // namespace Dravolin
