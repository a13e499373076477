#pragma once
// The static ads facade every subsystem shows banner, interstitial and rewarded ads through. It
// keeps the ad-network handlers behind one set of operations, paces interstitials against the game
// clock, runs an internet check before every rewarded video, books a watched video as a task point,
// and hands every answer back to its caller on the main thread, never inside the call: through a
// locked queue that any thread may fill and that is drained at the start of every frame.
// Every operation is main-thread only, except CallEventInMainThread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdsData.h"
#include "app/FirebaseManager.h"
#include "app/Initialiser.h"
#include "engine/Component.h"
#include "engine/UiEvent.h"

namespace Dravolin {

class AdsManagerInitModule;

class AdsManager {
 public:
  using InterstitialCallback = AdvertisingHandler::InterstitialCallback;
  using RewardedVideoCallback = AdvertisingHandler::RewardedVideoCallback;
  using SimpleCallback = std::function<void()>;
  using IsAdsReadyCallback = std::function<bool()>;

  /// Preference key of the stored consent answer (1 yes, 0 no).
  static constexpr const char* GDPR_STATE = "GDPR_STATE";
  /// Preference keys of the ad view and click counters.
  static constexpr const char* AD_VIEW = "AD_VIEW";
  static constexpr const char* AD_CLICK = "AD_CLICK";
  /// Task message booked for every rewarded video that earned its reward.
  static constexpr const char* kWatchRewardTask = "watch_rewardad";
  /// Unscaled seconds an ad on screen may still answer after the focus came back (longer than
  /// any video); one silent for longer counts as closed.
  static inline float RewardAnswerGuardSeconds = 60.0f;

  /// Minimum seconds between an ad and the next interstitial; set from the remote
  /// "Interstitial_WaitingTimeForBetween" once the remote values arrive.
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
  /// The earliest game-clock time (seconds) at which the next interstitial may show.
  static inline double lastInterstitialTime = 0.0;

  /// The networks' events; raised on the main thread.
  static inline engine::UiEvent<AdvertisingModules> OnAdsModuleInitializedEvent;
  static inline Vexlo::Notification OnBannerAdLoadedEvent, OnBannerAdLoadFailedEvent, OnBannerAdClickedEvent;
  static inline Vexlo::Notification OnInterstitialLoadedEvent, OnInterstitialLoadFailedEvent,
      OnInterstitialHiddenEvent, OnInterstitialDisplayedEvent, OnInterstitialClickedEvent;
  static inline Vexlo::Notification OnRewardedAdLoadedEvent, OnRewardedAdLoadFailedEvent, OnRewardedAdDisplayedEvent,
      OnRewardedAdHiddenEvent, OnRewardedAdClickedEvent, OnRewardedAdReceivedRewardEvent;
  /// Every condition must hold for an interstitial (or a banner) to show; asked in order.
  static inline std::vector<IsAdsReadyCallback> ExtraInterstitialReadyConditions, ExtraBannerReadyConditions;

  /// One-time set-up from the init module (a second call only warns); loadOnStart has no effect.
  static void Init(const AdsManagerInitModule& module, bool loadOnStart);
  /// Once per run: the first remote fetch success applies the remote spacing (ApplyRemoteSpacing).
  static void ListenForRemoteSpacing();
  /// "Interstitial_WaitingTimeForBetween" (the default when below 0) becomes InterstitialShowingDelay.
  static void ApplyRemoteSpacing();
  /// Starts every active network once per run.
  static void InitModules();
  /// Starts the first-ads routine (5 s, then tries 1 s, 2 s, 3 s ... apart) unless it runs or ran.
  static void TryToLoadFirstAds();
  /// Thread-safe: queues callback for the next drain; a null callback is ignored.
  static void CallEventInMainThread(SimpleCallback callback);
  /// Runs everything queued, in order, including what the running callbacks queue.
  static void DrainMainThreadEvents();

  /// Shows an interstitial when the module is active, the conditions hold and one is loaded; the
  /// callback answers exactly once, on the main thread at a later drain.
  static void ShowInterstitial(InterstitialCallback callback, const std::string& reason, const std::string& gameMode);
  /// As ShowInterstitial, without the conditions and without setting IsInterruptToShowAds.
  static void ForceShowInterstitial(InterstitialCallback callback, const std::string& reason,
                                    const std::string& gameMode);
  /// Internet check, then a rewarded video; the callback answers exactly once, on the main thread at
  /// a later drain: true only when the reward was earned. A request refused because another one is
  /// checking or waiting answers false.
  static void ShowRewardBasedVideo(RewardedVideoCallback callback, const std::string& reason, bool showErrorMessage,
                                   const std::string& gameMode);
  /// Banner of the banner network: nothing while its module is not active.
  static void ShowBanner();
  static void HideBanner();
  static void DestroyBanner();
  static void RequestBanner();
  /// Asks the network for one ad unless one is loaded; resetFailCount first clears its load failures.
  static void RequestInterstitial(bool resetFailCount = false);
  static void RequestRewardBasedVideo(bool resetFailCount = false);
  /// Interstitial and rewarded requests with reset, then the banner (a level ended or is replayed).
  static void RequestAdsInGame();
  /// The network is active and holds a loaded ad of that kind.
  static bool IsInterstitialLoaded();
  static bool IsRewardBasedVideoLoaded();
  /// An interstitial, or a rewarded video that was shown, covers the screen until its answer.
  static bool IsFullScreenAdShowing();
  /// Moves the next-allowed interstitial time to at least game clock + InterstitialShowingDelay.
  static void ResetInterstitialDelayTime();
  /// Next-allowed interstitial time = game clock + firstDelayTime (seconds).
  static void SetInterstitialFirstDelay(float firstDelayTime);
  /// The pending interstitial request answers result; nothing when none waits. A false answer
  /// clears the IsInterruptToShowAds that its show set.
  static void ExecuteInterstitialCallback(bool result);
  /// The waiting rewarded request answers result; later calls for it do nothing.
  static void ExecuteRewardVideoCallback(bool result);
  /// The waiting rewarded video failed to show: it answers false and IsInterruptToShowAds is cleared.
  static void RewardVideoDisplayFailed();
  /// Stores the consent answer and hands it to every active network.
  static void SetGDPR(bool state);
  static bool GetGDPRState();
  static bool IsGDPRStateExist();
  /// Counts one ad view / click ("AD_VIEW" / "AD_CLICK"), with analytics events at set counts.
  static void TrackAdViewN();
  static void TrackAdClickN();
  static bool IsModuleActive(AdvertisingModules advertisingModule);
  /// Not Disable, and the banner, interstitial or rewarded type of the settings.
  static bool IsModuleEnabled(AdvertisingModules advertisingModule);
  static bool IsModuleInititalized(AdvertisingModules advertisingModule);
  /// The handler of a module (nullptr for modules without one); for the boot and for tests.
  static AdvertisingHandler* Handler(AdvertisingModules advertisingModule);
  /// The settings of Init (nothing before it).
  static const std::optional<AdsData>& Settings();
  /// A rewarded request is checking the internet or waiting for its answer.
  static bool IsRewardedBusy();
  /// Interstitial requests waiting for their answer.
  static size_t PendingInterstitialCount();
  /// The focus came back: an ad still on screen keeps its own answer; one the network leaves
  /// unanswered for RewardAnswerGuardSeconds answers false.
  static void OnFocusRegained();
};

/// Drains nothing itself (the queue is drained at the start of every frame); it watches the focus
/// coming back after an ad. Added to the bootstrap object by AdsManager::Init.
class AdEventExecutor : public engine::Component {
 public:
  void OnApplicationFocus(bool hasFocus) override;
};

/// The bootstrap module that sets up the ads manager.
class AdsManagerInitModule : public Vexlo::InitModule {
 public:
  AdsManagerInitModule() { moduleName = "Ads Manager"; }
  /// The ads settings; nothing makes Init log an error and stop.
  std::optional<AdsData> settings;
  /// Registered template name of the Dummy network's screen ("" for none).
  std::string dummyCanvasTemplate;
  bool loadAdOnStart = true;
  /// AdsManager::Init with this module.
  void CreateComponent(Vexlo::Initialiser& initialiser) override;
};

}  // namespace Dravolin
