/*
 * Connects the ads manager to the mediation SDK. Requests and shows go straight to sdk_, while
 * results come back through Listener, which queues them for the main thread, where the On...
 * methods turn them into AdsManager events, callback answers and new load requests. Init must run
 * first, and requests have no effect until the SDK reports that it is initialized. The result of a
 * show that did start therefore reaches the caller through AdsManager, not through the callback
 * given to this handler.
 */
#include "app/ApplovinHandler.h"

#include <cctype>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "services/Prompts.h"

namespace Dravolin {
namespace {

using services::AdKind;

// OperatingSystem is static and would otherwise keep its text across an engine reset; while it is
// empty the notification permission is not asked for.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { ApplovinHandler::OperatingSystem.clear(); });
  return true;
}();

}  // namespace

// Runs on the SDK's worker thread: it only hands each notification to the manager's queue, where
// it reaches the handler on the main thread (or nobody, once the handler is gone).
class ApplovinHandler::Listener : public services::AdMediationListener {
 public:
  explicit Listener(std::weak_ptr<ApplovinHandler> owner) : owner_(std::move(owner)) {}

  void OnSdkInitialized() override {
    Post([](ApplovinHandler& h) { h.OnSdkInitialized(); });
  }
  void OnAdLoaded(AdKind kind, const services::AdInfo&) override {
    Post([kind](ApplovinHandler& h) { h.OnLoaded(kind); });
  }
  void OnAdLoadFailed(AdKind kind, const std::string&, const services::AdError& error) override {
    Post([kind, error](ApplovinHandler& h) { h.OnLoadFailed(kind, error); });
  }
  void OnAdDisplayed(AdKind kind, const services::AdInfo&) override {
    Post([kind](ApplovinHandler& h) { h.OnDisplayed(kind); });
  }
  void OnAdDisplayFailed(AdKind kind, const services::AdInfo&, const services::AdError& error) override {
    Post([kind, error](ApplovinHandler& h) { h.OnDisplayFailed(kind, error); });
  }
  void OnAdClicked(AdKind kind, const services::AdInfo&) override {
    Post([kind](ApplovinHandler& h) { h.OnClicked(kind); });
  }
  void OnAdRevenuePaid(AdKind kind, const services::AdInfo& info) override {
    Post([kind, info](ApplovinHandler& h) {
      if (h.Serves(kind)) h.OnRevenue(info);
    });
  }
  void OnAdHidden(AdKind kind, const services::AdInfo&) override {
    Post([kind](ApplovinHandler& h) { h.OnHidden(kind); });
  }
  void OnAdExpanded(AdKind kind, const services::AdInfo&) override {
    Post([kind](ApplovinHandler& h) { h.OnBannerScreen(kind, true); });
  }
  void OnAdCollapsed(AdKind kind, const services::AdInfo&) override {
    Post([kind](ApplovinHandler& h) { h.OnBannerScreen(kind, false); });
  }
  void OnAdReceivedReward(const services::AdInfo&, const services::AdReward& reward) override {
    Post([reward](ApplovinHandler& h) { h.OnReward(reward); });
  }

 private:
  // Wraps fn for the queue together with the weak owner, which is locked only when the call runs,
  // so a queued notification does not keep the handler alive. The callers capture kind, error,
  // info and reward by value because the SDK's references may be gone by the time the queue is
  // drained.
  template <class F>
  void Post(F fn) {
    AdsManager::CallEventInMainThread([owner = owner_, fn = std::move(fn)] {
      if (auto h = owner.lock()) fn(*h);
    });
  }
  std::weak_ptr<ApplovinHandler> owner_;
};

ApplovinHandler::~ApplovinHandler() = default;

void ApplovinHandler::Log(const std::string& text) const {
  if (adsSettings.systemLogs) engine::Log::Info(text);
}

void ApplovinHandler::Init(const AdsData& settings) {
  if (sdk_) return;
  // Copied before the first Log call, which reads systemLogs from this copy.
  adsSettings = settings;
  Log("[AdsManager]: Mediation network start-up begins");
  const ApplovinContainer& c = settings.applovinContainer;
  adInterstitialUnitId = c.AndroidInterstitialID();
  adRewardAdsUnitId = c.AndroidRewardedVideoID();
  adBannerAdsUnitId = c.AndroidBannerID();
  sdk_ = std::make_unique<services::AdMediation>(settings.mediation);
  sdk_->SetExtraParameter("google_test_device_hashed_id", settings.testDeviceHashedId);
  // weak_from_this gives a usable pointer only if a shared_ptr already owns this handler;
  // otherwise it is empty and every notification would be dropped. The listener is set before
  // Initialize so that the initialized notification has a receiver.
  listener_ = std::make_shared<Listener>(weak_from_this());
  sdk_->SetListener(listener_);
  sdk_->SetSdkKey(c.SDKKeyID());
  sdk_->SetUserId(c.UserID());
  sdk_->Initialize();
  if (!c.TestDevices.empty()) sdk_->SetTestDeviceAdvertisingIds(c.TestDevices);
  sdk_->SetVerboseLogging(c.IsShowDebug);
}

void ApplovinHandler::OnSdkInitialized() {
  // The flags are set before the event is raised, so a listener that requests an ad straight away
  // is not turned down by the checks in the request methods.
  isSdkLoaded = true;
  isInitialized = true;
  subscribed_ = true;
  AdsManager::OnAdsModuleInitializedEvent.Invoke(AdvertisingModules::Applovin);
  Log("[AdsManager]: Mediation network is initialized");
  AskNotificationPermission();
}

// Reads a number from the three characters after the first dash, or from the first three
// characters when there is no dash. "Android OS 13 / API-33 (X)" gives "33 ", trimmed to 33; a
// plain "33" also gives 33. A blank part, a lone sign or any other non-digit gives nullopt: "API-9
// (X)" yields "9 (" and so no level. With at most three characters, stoi cannot overflow.
std::optional<int> ApplovinHandler::ApiLevel(const std::string& osText) {
  size_t dash = osText.find('-');
  std::string part = dash == std::string::npos ? osText.substr(0, 3) : osText.substr(dash + 1, 3);
  size_t b = part.find_first_not_of(" \t");
  size_t e = part.find_last_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  part = part.substr(b, e - b + 1);
  size_t i = part[0] == '-' || part[0] == '+' ? 1 : 0;
  if (i == part.size()) return std::nullopt;
  for (size_t k = i; k < part.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(part[k]))) return std::nullopt;
  return std::stoi(part);
}

void ApplovinHandler::AskNotificationPermission() {
  try {
    if (OperatingSystem.empty()) return;
    std::optional<int> level = ApiLevel(OperatingSystem);
    if (!level) return;
    engine::Log::Info("Android SDK:" + std::to_string(*level));
    using services::PromptKind;
    // Android asks for notifications at run time from API level 33 on; lower levels have no such
    // prompt.
    if (*level > 32 && services::Prompts::Status(PromptKind::NotificationPermission) != services::PromptStatus::Granted)
      services::Prompts::Ask(PromptKind::NotificationPermission);
  } catch (...) {
    // The permission request never stops the ads.
  }
}

// Tells whether this network is the one chosen for that kind of ad. The On... handlers for ads
// test it first, so with interstitials assigned to another network, an interstitial notification
// from this SDK changes nothing. Before initialization it is false for every kind.
bool ApplovinHandler::Serves(AdKind kind) const {
  if (!subscribed_) return false;
  AdvertisingModules type = kind == AdKind::Banner         ? adsSettings.bannerType
                            : kind == AdKind::Interstitial ? adsSettings.interstitialType
                                                           : adsSettings.rewardedVideoType;
  return type == AdvertisingModules::Applovin;
}

void ApplovinHandler::OnLoaded(AdKind kind) {
  if (!Serves(kind)) return;
  switch (kind) {
    case AdKind::Interstitial:
      // A successful load ends the run of failures, so the retry count starts over.
      interstitialRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
      AdsManager::OnInterstitialLoadedEvent.Invoke();
      Log("[AdsManager]: InterstitialAdReadyEvent event received");
      break;
    case AdKind::Rewarded:
      rewardedRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
      AdsManager::OnRewardedAdLoadedEvent.Invoke();
      Log("[AdsManager]: RewardedVideoAvailabilityChangedEvent event received - true");
      break;
    case AdKind::Banner: Log("[AdsManager]: BannerAdLoadedEvent event received"); break;
  }
}

// Interstitial and rewarded failures raise their event and then ask for the next wait; no value
// means that no retry is scheduled. A failed banner is only logged.
void ApplovinHandler::OnLoadFailed(AdKind kind, const services::AdError& error) {
  if (!Serves(kind)) return;
  if (kind == AdKind::Banner) {
    Log("[AdsManager]: BannerAdLoadFailedEvent event received with message: " + error.message);
    return;
  }
  bool inter = kind == AdKind::Interstitial;
  if (inter) {
    Log("[AdsManager]: InterstitialAdLoadFailedEvent event received with message: " + error.message);
    AdsManager::OnInterstitialLoadFailedEvent.Invoke();
  } else {
    Log("[AdsManager]: RewardedVideoAdLoadFailedEvent event received with message: " + error.message);
    AdsManager::OnRewardedAdLoadFailedEvent.Invoke();
  }
  std::optional<float> wait = inter ? NextInterstitialRetry() : NextRewardedRetry();
  if (!wait) return;
  // The retry goes through AdsManager and captures no handler, so it holds no pointer that could
  // dangle. Passing false keeps the failure count, which lets the retry sequence continue instead
  // of restarting.
  engine::DelayedCall(*wait, [inter] {
    if (inter) AdsManager::RequestInterstitial(false);
    else AdsManager::RequestRewardBasedVideo(false);
  }, true);
}

void ApplovinHandler::OnDisplayed(AdKind kind) {
  if (!Serves(kind)) return;
  if (kind == AdKind::Interstitial) {
    AdsManager::OnInterstitialDisplayedEvent.Invoke();
    Log("[AdsManager]: InterstitialAdShowSucceededEvent event received");
  } else if (kind == AdKind::Rewarded) {
    AdsManager::OnRewardedAdDisplayedEvent.Invoke();
    Log("[AdsManager]: RewardedVideoAdOpenedEvent event received");
  }
}

// The waiting request is answered false first, which also clears IsInterruptToShowAds. The
// interstitial spacing then restarts even though no ad was seen, and a replacement of the same
// kind is requested.
void ApplovinHandler::OnDisplayFailed(AdKind kind, const services::AdError& error) {
  if (!Serves(kind)) return;
  if (kind == AdKind::Interstitial) {
    Log("[AdsManager]: InterstitialAdShowFailedEvent event received with message: " + error.message);
    AdsManager::ExecuteInterstitialCallback(false);
    AdsManager::ResetInterstitialDelayTime();
    AdsManager::RequestInterstitial(false);
  } else if (kind == AdKind::Rewarded) {
    Log("[AdsManager]: RewardedVideoAdShowFailedEvent event received " + error.message);
    AdsManager::RewardVideoDisplayFailed();
    AdsManager::ResetInterstitialDelayTime();
    AdsManager::RequestRewardBasedVideo(false);
  }
}

void ApplovinHandler::OnClicked(AdKind kind) {
  if (!Serves(kind)) return;
  switch (kind) {
    case AdKind::Interstitial:
      AdsManager::OnInterstitialClickedEvent.Invoke();
      Log("[AdsManager]: InterstitialAdClickedEvent event received");
      break;
    case AdKind::Rewarded:
      AdsManager::OnRewardedAdClickedEvent.Invoke();
      Log("[AdsManager]: RewardedVideoAdClickedEvent event received");
      break;
    case AdKind::Banner:
      AdsManager::OnBannerAdClickedEvent.Invoke();
      Log("[AdsManager]: BannerAdClickedEvent event received");
      break;
  }
}

// Closing an interstitial counts as success and answers true. Closing a rewarded video answers
// false, which takes effect only if no reward came before: reward then hidden leaves the caller
// with true, hidden alone with false. Both kinds restart the interstitial spacing, so an
// interstitial cannot directly follow a rewarded video while the delay is above 0.
void ApplovinHandler::OnHidden(AdKind kind) {
  if (!Serves(kind)) return;
  if (kind == AdKind::Interstitial) {
    Log("[AdsManager]: InterstitialAdClosedEvent event received");
    AdsManager::OnInterstitialHiddenEvent.Invoke();
    AdsManager::ExecuteInterstitialCallback(true);
    AdsManager::ResetInterstitialDelayTime();
    AdsManager::RequestInterstitial(false);
  } else if (kind == AdKind::Rewarded) {
    AdsManager::ExecuteRewardVideoCallback(false);  // nothing when the reward already answered
    Log("[AdsManager]: RewardedVideoAdClosedEvent event received");
    AdsManager::OnRewardedAdHiddenEvent.Invoke();
    AdsManager::ResetInterstitialDelayTime();
    AdsManager::RequestRewardBasedVideo(false);
  }
}

void ApplovinHandler::OnBannerScreen(AdKind kind, bool expanded) {
  if (kind != AdKind::Banner || !Serves(kind)) return;
  Log(expanded ? "[AdsManager]: BannerAdScreenPresentedEvent event received"
               : "[AdsManager]: BannerAdScreenDismissedEvent event received");
}

// Answers the waiting request at once instead of when the video closes; the spacing and the next
// load are left to OnHidden.
void ApplovinHandler::OnReward(const services::AdReward& reward) {
  if (!Serves(AdKind::Rewarded)) return;
  AdsManager::ExecuteRewardVideoCallback(true);
  Log("[AdsManager]: HandleRewardBasedVideoRewarded event received for " + std::to_string(reward.amount) + " " +
      reward.label);
  AdsManager::OnRewardedAdReceivedRewardEvent.Invoke();
}

// Reached only after Serves has passed, which requires a finished initialization, so sdk_ exists
// here.
void ApplovinHandler::OnRevenue(const services::AdInfo& info) {
  Vexlo::FirebaseAnalyticsController::LogEventAdRevenueSDK(info.adUnitId, &info, sdk_->CountryCode());
}

void ApplovinHandler::RequestBanner() {
  if (!isInitialized || !isSdkLoaded || isBannerLoaded) return;
  // Marks the banner as created, not as filled with an ad. It is set without waiting for a load
  // result, so further requests return above and do not create a second banner.
  isBannerLoaded = true;
  const ApplovinContainer& c = adsSettings.applovinContainer;
  sdk_->CreateBanner(adBannerAdsUnitId, c.GetBannerPosition() == BannerPosition::Top
                                            ? services::AdBannerPosition::TopCenter
                                            : services::AdBannerPosition::BottomCenter);
  sdk_->SetBannerExtraParameter(adBannerAdsUnitId, "adaptive_banner", "false");
  sdk_->SetBannerBackgroundColor(adBannerAdsUnitId, c.BannerColor());
}

void ApplovinHandler::ShowBanner() {
  if (!isInitialized || isBannerShowing) return;
  if (!isBannerLoaded) {
    RequestBanner();  // creation only: the next show shows it
    return;
  }
  isBannerShowing = true;
  sdk_->ShowBanner(adBannerAdsUnitId);
}

// The created banner is kept and only isBannerShowing is cleared, so the next ShowBanner can show
// it without creating it again.
void ApplovinHandler::HideBanner() {
  if (!isInitialized || !isBannerLoaded) return;
  sdk_->HideBanner(adBannerAdsUnitId);
  isBannerShowing = false;
}

void ApplovinHandler::RequestInterstitial() {
  if (isInitialized && isSdkLoaded) sdk_->LoadInterstitial(adInterstitialUnitId);
}

// The callback is used only when nothing can be shown, to answer false immediately. Once the SDK
// accepts the show, the answer comes from OnHidden or OnDisplayFailed through
// ExecuteInterstitialCallback.
void ApplovinHandler::ShowInterstitial(InterstitialCallback callback) {
  if (isInitialized && isSdkLoaded && sdk_->IsInterstitialReady(adInterstitialUnitId)) {
    sdk_->ShowInterstitial(adInterstitialUnitId);
    return;
  }
  if (callback) callback(false);
}

// Before Init there is no sdk_, and the answer is false.
bool ApplovinHandler::IsInterstitialLoaded() { return sdk_ && sdk_->IsInterstitialReady(adInterstitialUnitId); }

void ApplovinHandler::RequestRewardedVideo() {
  if (isInitialized && isSdkLoaded) sdk_->LoadRewardedAd(adRewardAdsUnitId);
}

// The callback is ignored because AdsManager holds the waiting request. A started video is
// answered by OnReward, OnHidden or OnDisplayFailed; one that is not ready is reported as a failed
// display, so the request still gets its false.
void ApplovinHandler::ShowRewardedVideo(RewardedVideoCallback /*callback*/) {
  if (isInitialized && sdk_->IsRewardedAdReady(adRewardAdsUnitId)) {
    sdk_->ShowRewardedAd(adRewardAdsUnitId);
    return;
  }
  AdsManager::RewardVideoDisplayFailed();
}

bool ApplovinHandler::IsRewardedVideoLoaded() { return sdk_ && sdk_->IsRewardedAdReady(adRewardAdsUnitId); }

}  // namespace Dravolin
