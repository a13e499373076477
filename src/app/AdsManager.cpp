/*
 * Serves banner, interstitial and rewarded ads through the handler that the settings pick for each
 * kind. A full-screen request is recorded as pending, passed to the handler and closed when the
 * handler calls back; the caller's own callback is then queued and runs on the main thread at a
 * drain. Init fills the table of active handlers, InitModules starts them, and the first one to
 * report itself ready starts the routine that requests the first ads. The run state sits in one
 * State object, which an engine reset replaces along with the public flags and event lists.
 */
#include "app/AdsManager.h"

#include <algorithm>
#include <mutex>

#include "app/ApplovinHandler.h"
#include "app/DummyHandler.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/FirebaseManager.h"
#include "core/RemoteDefines.h"
#include "app/InternetConnectionWatcher.h"
#include "core/TimeUtils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Transcript.h"
#include "live/DailyTaskController.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace Dravolin {
namespace {

constexpr const char* kLog = "[AdsManager]: ";

// The queue any thread fills; the main thread swaps it out under the lock and runs it outside.
struct EventQueue {
  std::mutex mutex;
  std::vector<AdsManager::SimpleCallback> items;
};

// Built on first use, so the queue exists even when another file's static initialiser or a worker
// thread is the first to need it.
EventQueue& Queue() {
  static EventQueue queue;
  return queue;
}

struct PendingInterstitial {
  AdsManager::InterstitialCallback callback;
  std::string reason;
  // Lets the timer set in OnFocusRegained tell its own request from a later one.
  int id = 0;
  bool interrupts = false;  // it set IsInterruptToShowAds
};

struct PendingRewarded {
  AdsManager::RewardedVideoCallback callback;
  std::string reason;
  bool shown = false;  // the network took the screen for it
  int id = 0;
};

// The facade's run state; a fresh engine starts it again.
struct State {
  bool isModuleInitialized = false;
  std::optional<AdsData> settings;
  std::string dummyCanvasTemplate;
  std::shared_ptr<DummyHandler> dummy = std::make_shared<DummyHandler>();
  std::shared_ptr<ApplovinHandler> applovin = std::make_shared<ApplovinHandler>();
  // Raw pointers to the handlers that dummy and applovin own, so the three must be replaced
  // together. Init adds only the modules that the settings use.
  std::map<AdvertisingModules, AdvertisingHandler*> active;
  engine::Ref<AdEventExecutor> executor;
  bool isFirstAdLoaded = false;
  bool firstAdsRoutineStarted = false;
  // Counts the failed tries of FirstAdsRoutine and so sets the length of its next wait.
  int initAttemps = 0;
  // True from the start of a rewarded request until its connection check answers; no second
  // rewarded request is taken meanwhile.
  bool isInCheckInternet = false;
  std::optional<PendingInterstitial> interstitial;
  std::optional<PendingRewarded> rewarded;
  // Starts at 1 because OnFocusRegained uses id 0 for "no request". Interstitial and rewarded
  // requests draw from the same counter.
  int nextRequestId = 1;
  bool spacingListened = false;
  int spacingToken = 0;
};

State& S() {
  static State state;
  return state;
}

void ResetAll() {
  {
    // The queue is emptied as well, or answers meant for callers of the old run would be delivered
    // in the new one.
    std::lock_guard lock(Queue().mutex);
    Queue().items.clear();
  }
  S() = State{};
  AdsManager::InterstitialShowingDelay = 0.0f;
  AdsManager::IsInterruptToShowAds = false;
  AdsManager::LastLocationShowAds.clear();
  AdsManager::LastModeShowAds.clear();
  AdsManager::IsShowingBanner = false;
  AdsManager::IsInitAds = false;
  AdsManager::lastInterstitialTime = 0.0;
  AdsManager::RewardAnswerGuardSeconds = 60.0f;
  AdsManager::OnAdsModuleInitializedEvent.RemoveAllListeners();
  for (Vexlo::Notification* n :
       {&AdsManager::OnBannerAdLoadedEvent, &AdsManager::OnBannerAdLoadFailedEvent, &AdsManager::OnBannerAdClickedEvent,
        &AdsManager::OnInterstitialLoadedEvent, &AdsManager::OnInterstitialLoadFailedEvent,
        &AdsManager::OnInterstitialHiddenEvent, &AdsManager::OnInterstitialDisplayedEvent,
        &AdsManager::OnInterstitialClickedEvent, &AdsManager::OnRewardedAdLoadedEvent,
        &AdsManager::OnRewardedAdLoadFailedEvent, &AdsManager::OnRewardedAdDisplayedEvent,
        &AdsManager::OnRewardedAdHiddenEvent, &AdsManager::OnRewardedAdClickedEvent,
        &AdsManager::OnRewardedAdReceivedRewardEvent})
    n->Clear();
  AdsManager::ExtraInterstitialReadyConditions.clear();
  AdsManager::ExtraBannerReadyConditions.clear();
}

// The queue is drained at the start of every frame, before any Update: an answer queued during a
// frame therefore reaches its caller in the next one at the earliest.
void HookEngine() {
  // The static makes repeated calls harmless: a second pair of hooks would drain and reset twice.
  static const bool hooked = [] {
    engine::Engine::AddHook(engine::Engine::Hook::Input, [] { AdsManager::DrainMainThreadEvents(); });
    engine::Engine::AddHook(engine::Engine::Hook::Reset, ResetAll);
    return true;
  }();
  (void)hooked;
}

// Adds the hooks during static initialisation, so queued callbacks are drained even when Init is
// never called.
const bool kHookedAtStart = (HookEngine(), true);

// Before Init, or when the settings are missing, this is false and the system log lines are
// dropped.
bool Logs() { return S().settings && S().settings->systemLogs; }
void SystemLog(const std::string& text) {
  if (Logs()) engine::Log::Info(kLog + text);
}
void SystemWarn(const std::string& text) {
  if (Logs()) engine::Log::Warn(kLog + text);
}

void Transcript(const char* kind, const std::string& placement, const char* outcome) {
  engine::Transcript::Write("ad", std::string(kind) + " " + placement + " " + outcome);
}

std::string BannerPlacement(AdvertisingHandler& handler) {
  std::string id = handler.GetBannerID();
  return id.empty() ? "banner" : id;
}

void Remember(const std::string& reason, const std::string& gameMode) {
  AdsManager::LastLocationShowAds = reason;
  AdsManager::LastModeShowAds = gameMode;
}

void ShowNotice(const char* message) {
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::Instance();
  if (dialogs == nullptr) return;
  if (auto* notice = dialogs->GetDialog<Vexlo::MessageDialog>()) notice->ShowWithParams(message, 1.0f);
}

double GameClock() { return Dravolin::TimeUtils::GetCurrentUnixTimestamp(); }

// Null when the module is disabled, has no handler or Init has not run; callers take null as "no
// ad of this kind".
AdvertisingHandler* ActiveHandler(AdvertisingModules module) {
  auto it = S().active.find(module);
  return it == S().active.end() ? nullptr : it->second;
}

AdvertisingHandler* BannerHandler() { return S().settings ? ActiveHandler(S().settings->bannerType) : nullptr; }
AdvertisingHandler* InterstitialHandler() {
  return S().settings ? ActiveHandler(S().settings->interstitialType) : nullptr;
}
AdvertisingHandler* RewardedHandler() {
  return S().settings ? ActiveHandler(S().settings->rewardedVideoType) : nullptr;
}

bool AllHold(const std::vector<AdsManager::IsAdsReadyCallback>& conditions, const char* what) {
  // An empty list holds, and so does an empty callback inside it. The search stops at the first
  // condition that fails, so a condition must not count on being called each time.
  bool ok = std::all_of(conditions.begin(), conditions.end(), [](const auto& c) { return !c || c(); });
  SystemLog(std::string("Extra condition ") + what + " state: " + (ok ? "True" : "False"));
  return ok;
}

// Despite its name, lastInterstitialTime is the moment after which the next interstitial may show.
// An ad at 1000 with a spacing of 30 stores 1030, and this turns true once the clock is past 1030.
bool CheckInterstitialTime() { return AdsManager::lastInterstitialTime < GameClock(); }

// The caller hears the answer at the next drain, through the callback it gave.
void AnswerLater(const std::function<void(bool)>& callback, bool result) {
  if (callback) AdsManager::CallEventInMainThread([callback, result] { callback(result); });
}

void InitModule(AdvertisingModules module) {
  AdvertisingHandler* handler = ActiveHandler(module);
  if (handler == nullptr) {
    SystemWarn(std::string("Module ") + ToString(module) + " is disabled!");
    return;
  }
  SystemLog(std::string("Module ") + ToString(module) + " trying to initialize!");
  // The settings are present here, because Init adds handlers to the table only after checking for
  // them.
  handler->Init(*S().settings);
}

// A disabled kind counts as served, so it does not hold back the first ads of the other kinds.
bool ServedOrDisabled(AdvertisingModules type) {
  return type == AdvertisingModules::Disable || AdsManager::IsModuleInititalized(type);
}

// Returns true once the first ads have been requested, now or earlier, and false to be tried
// again. It waits for a stored consent answer when the settings demand one, and for the network of
// each kind in use, so the requests go out together or not at all.
bool LoadFirstAds() {
  State& s = S();
  if (s.isFirstAdLoaded) return true;
  if (!s.settings) return false;
  const AdsData& d = *s.settings;
  if (d.isGDPREnabled && !AdsManager::IsGDPRStateExist()) return false;
  if (!ServedOrDisabled(d.bannerType) || !ServedOrDisabled(d.interstitialType) ||
      !ServedOrDisabled(d.rewardedVideoType))
    return false;
  // The failure counts are left alone here; RequestAdsInGame is the caller that resets them.
  if (d.rewardedVideoType != AdvertisingModules::Disable) AdsManager::RequestRewardBasedVideo(false);
  if (d.interstitialType != AdvertisingModules::Disable) AdsManager::RequestInterstitial(false);
  if (d.bannerType != AdvertisingModules::Disable) AdsManager::RequestBanner();
  s.isFirstAdLoaded = true;
  return true;
}

// The first try comes after 5 seconds and each wait after a failed try is one second longer than
// the last: 1, 2, 3 and so on, which puts the tries at about 5, 6, 8 and 11 seconds.
engine::Routine FirstAdsRoutine() {
  co_await engine::RealSeconds(5.0f);
  while (!LoadFirstAds()) {
    co_await engine::RealSeconds(static_cast<float>(S().initAttemps + 1));
    ++S().initAttemps;
  }
  SystemLog("First ads have loaded!");
}

void ShowInterstitialWith(AdsManager::InterstitialCallback callback, const std::string& reason,
                          const std::string& gameMode, bool force) {
  // Recorded before any check, so a refused interstitial also changes the last location and mode.
  // Forcing skips the extra conditions, the spacing among them, but neither the one-at-a-time rule
  // nor the need for a loaded ad.
  Remember(reason, gameMode);
  State& s = S();
  AdvertisingHandler* handler = InterstitialHandler();
  // One full-screen interstitial at a time: a request while one is on screen is refused.
  if (s.interstitial || (!force && !AllHold(AdsManager::ExtraInterstitialReadyConditions, "interstitial"))) {
    Transcript("interstitial", reason, "refused");
    AnswerLater(callback, false);
    return;
  }
  if (handler == nullptr || !handler->IsInterstitialLoaded()) {
    Transcript("interstitial", reason, "noad");
    AnswerLater(callback, false);
    return;
  }
  // Stored before the handler is called: a handler that answers inside ShowInterstitial would
  // otherwise find no pending request and its answer would be lost. The callback is moved in, so
  // from here on it can be reached only through this record.
  s.interstitial = PendingInterstitial{std::move(callback), reason, s.nextRequestId++, !force};
  // Set ahead of the call, so that the focus loss the ad brings already finds the flag up.
  if (!force) AdsManager::IsInterruptToShowAds = true;
  Transcript("interstitial", reason, "shown");
  handler->ShowInterstitial([](bool shown) { AdsManager::ExecuteInterstitialCallback(shown); });
}

void AnswerRewarded(bool result, const char* outcome) {
  State& s = S();
  if (!s.rewarded) return;
  // The record is taken out and cleared before anything else happens, so a second answer stops at
  // the check above and the caller hears one answer at most. The slot is also free by the time the
  // callback runs, which lets it ask for another video.
  PendingRewarded pending = std::move(*s.rewarded);
  s.rewarded.reset();
  Transcript("rewarded", pending.reason, outcome);
  AnswerLater(pending.callback, result);
  if (result) {
    try {
      if (auto* tasks = Vexlo::DailyTaskController::Ins()) tasks->UpdateTaskPoint(AdsManager::kWatchRewardTask, 1);
    } catch (...) {
      // A task update never blocks the reward.
    }
    engine::Log::Info("[Task] WATCH_REWARD_ADS");
  }
  SystemLog(std::string("Reward received: ") + (result ? "True" : "False"));
}

void OnInternetChecked(AdsManager::RewardedVideoCallback callback, std::string reason, bool showErrorMessage,
                       std::string gameMode, bool online) {
  State& s = S();
  // Cleared before any of the returns below; left set, it would make ShowRewardBasedVideo refuse
  // every later request.
  s.isInCheckInternet = false;
  if (!online) {
    Transcript("rewarded", reason, "offline");
    AnswerLater(callback, false);
    if (showErrorMessage)
      ShowNotice(Vexlo::InternetConnectionWatcher::IsTurnOffWifi() ? Vexlo::MessageDialog::MESSAGE_NO_INTERNET
                                                                    : Vexlo::MessageDialog::MESSAGE_ADS_NOT_AVAILABLE);
    return;
  }
  // Unlike for interstitials, the location and mode are recorded only once the request has passed
  // the connection check.
  Remember(reason, gameMode);
  // The record starts as not shown, since no video is on screen yet. It is needed even when no ad
  // is loaded, because AnswerRewarded takes the callback from it.
  s.rewarded = PendingRewarded{std::move(callback), reason, false, s.nextRequestId++};
  AdvertisingHandler* handler = RewardedHandler();
  if (handler == nullptr || !handler->IsRewardedVideoLoaded()) {
    AnswerRewarded(false, "noad");
    if (showErrorMessage) ShowNotice(Vexlo::MessageDialog::MESSAGE_ADS_NOT_AVAILABLE);
    return;
  }
  // Must come before the handler call: ExecuteRewardVideoCallback ignores an answer while shown is
  // false, so one given inside that call would be lost.
  s.rewarded->shown = true;
  AdsManager::IsInterruptToShowAds = true;
  Transcript("rewarded", reason, "shown");
  handler->ShowRewardedVideo([](bool reward) { AdsManager::ExecuteRewardVideoCallback(reward); });
}

}  // namespace

void AdsManager::Init(const AdsManagerInitModule& module, bool /*loadOnStart*/) {
  HookEngine();
  State& s = S();
  // Only the first call in an engine run takes effect, even if it came without settings; a repeat
  // would add the listeners below a second time.
  if (s.isModuleInitialized) {
    engine::Log::Warn(std::string(kLog) + "Module already exists!");
    return;
  }
  s.isFirstAdLoaded = false;
  s.isModuleInitialized = true;
  s.initAttemps = 0;
  s.settings = module.settings;
  s.dummyCanvasTemplate = module.dummyCanvasTemplate;
  if (!s.settings) {
    engine::Log::Error(std::string(kLog) + "Settings don't exist!");
    return;
  }
  // The executor runs the first-ads routine and hears focus changes. Without a host object there
  // is none, and TryToLoadFirstAds then does nothing.
  if (engine::GameObject* host = Vexlo::Initialiser::InitialiserSceneObject.Get())
    s.executor = host->AddComponent<AdEventExecutor>();
  // A handler becomes active only when at least one ad kind names its module.
  for (AdvertisingHandler* handler : {static_cast<AdvertisingHandler*>(s.dummy.get()),
                                      static_cast<AdvertisingHandler*>(s.applovin.get())})
    if (IsModuleEnabled(handler->ModuleType())) s.active[handler->ModuleType()] = handler;
  const AdsData& d = *s.settings;
  const std::pair<AdvertisingModules, const char*> kinds[] = {
      {d.bannerType, "Banner type ("}, {d.interstitialType, "Interstitial type ("},
      {d.rewardedVideoType, "Rewarded Video type ("}};
  // The settings can name a module that has no handler, such as Network2. It is then enabled but
  // not active, and requests for that kind find no handler.
  for (auto [type, label] : kinds)
    if (type != AdvertisingModules::Disable && !IsModuleActive(type))
      SystemWarn(std::string(label) + ToString(type) + ") is selected, but isn't active!");
  if (IsModuleEnabled(AdvertisingModules::Dummy)) {
    if (s.dummyCanvasTemplate.empty()) engine::Log::Error(std::string(kLog) + "Dummy controller can't be null!");
    else s.dummy->SetScreen(s.dummyCanvasTemplate, d);
  }
  InterstitialShowingDelay = d.interstitialShowingDelay;
  SetInterstitialFirstDelay(d.insterstitialFirstDelay);
  // Rewarded videos push back the next interstitial too, so one does not follow straight after a
  // reward. Listening to the hidden event as well as the displayed one restarts the spacing when
  // the ad closes, so its own length does not use the spacing up.
  for (Vexlo::Notification* n : {&OnInterstitialDisplayedEvent, &OnInterstitialHiddenEvent, &OnRewardedAdHiddenEvent,
                                 &OnRewardedAdReceivedRewardEvent})
    n->Add(ResetInterstitialDelayTime);
  // This puts the spacing among the conditions that each unforced request must meet.
  ExtraInterstitialReadyConditions.push_back(CheckInterstitialTime);
  // The first network that reports itself ready starts the first ads.
  OnAdsModuleInitializedEvent.AddListener([](AdvertisingModules) { TryToLoadFirstAds(); });
}

// Runs once per engine run and must follow Init: an earlier call would spend that one pass on an
// empty table.
void AdsManager::InitModules() {
  if (IsInitAds) return;
  IsInitAds = true;
  for (auto& [module, handler] : S().active) InitModule(module);
}

void AdsManager::TryToLoadFirstAds() {
  State& s = S();
  AdEventExecutor* executor = s.executor.Get();
  // Each network that becomes ready calls this, but one routine is enough. The flag is set only
  // when an executor exists, so a call without one does not use up the start.
  if (s.firstAdsRoutineStarted || executor == nullptr) return;
  s.firstAdsRoutineStarted = true;
  executor->StartRoutine(FirstAdsRoutine());
}

void AdsManager::CallEventInMainThread(SimpleCallback callback) {
  // An empty function would throw when the drain calls it, so it is not queued. The rest may run
  // on any thread.
  if (!callback) return;
  std::lock_guard lock(Queue().mutex);
  Queue().items.push_back(std::move(callback));
}

void AdsManager::DrainMainThreadEvents() {
  std::vector<SimpleCallback> batch;
  // Callbacks run without the lock because they may queue more, and locking the same mutex twice
  // on one thread would hang. The loop repeats until the queue is empty, so what a callback queues
  // runs in the same drain; one that always queues itself again would never let it end.
  for (;;) {
    {
      std::lock_guard lock(Queue().mutex);
      if (Queue().items.empty()) return;
      batch.swap(Queue().items);
    }
    for (SimpleCallback& callback : batch) {
      // The whole batch has already left the queue, so an exception that escaped here would lose
      // the callbacks after the one that threw.
      try {
        callback();
      } catch (const std::exception& e) {
        engine::Log::Error(std::string(kLog) + "a queued callback failed: " + e.what());
      }
    }
    // The batch must be empty before the next swap, or the finished callbacks would return to the
    // queue and run again.
    batch.clear();
  }
}

void AdsManager::ShowInterstitial(InterstitialCallback callback, const std::string& reason,
                                  const std::string& gameMode) {
  ShowInterstitialWith(std::move(callback), reason, gameMode, false);
}

void AdsManager::ForceShowInterstitial(InterstitialCallback callback, const std::string& reason,
                                       const std::string& gameMode) {
  ShowInterstitialWith(std::move(callback), reason, gameMode, true);
}

void AdsManager::ShowRewardBasedVideo(RewardedVideoCallback callback, const std::string& reason,
                                      bool showErrorMessage, const std::string& gameMode) {
  State& s = S();
  // A rewarded request has two stages, the connection check and then the pending record; a new one
  // is refused during either.
  if (s.isInCheckInternet || s.rewarded) {
    Transcript("rewarded", reason, "refused");
    AnswerLater(callback, false);
    return;
  }
  // Set before the check starts: if the answer came inside CheckInternet and this followed it, the
  // flag would stay up for good.
  s.isInCheckInternet = true;
  Vexlo::InternetConnectionWatcher::Instance()->CheckInternet(
      [callback = std::move(callback), reason, showErrorMessage, gameMode](bool online, auto) mutable {
        OnInternetChecked(std::move(callback), reason, showErrorMessage, gameMode, online);
      });
}

void AdsManager::ShowBanner() {
  AdvertisingHandler* handler = BannerHandler();
  if (handler == nullptr || !AllHold(ExtraBannerReadyConditions, "banner")) return;
  // This flag records that the game wants a banner, while the handler's IsBannerShowing tells
  // whether one is on screen; the two can differ until the banner is created.
  IsShowingBanner = true;
  // Read before the call, so that showing a banner already on screen writes no second transcript
  // line. HideBanner does the same for closing.
  bool was = handler->IsBannerShowing();
  handler->ShowBanner();
  // The first show of a banner not yet created only creates it: nothing is on screen to report.
  if (!was && handler->IsBannerShowing()) Transcript("banner", BannerPlacement(*handler), "shown");
}

void AdsManager::HideBanner() {
  AdvertisingHandler* handler = BannerHandler();
  if (handler == nullptr) return;
  IsShowingBanner = false;
  bool was = handler->IsBannerShowing();
  handler->HideBanner();
  if (was && !handler->IsBannerShowing()) Transcript("banner", BannerPlacement(*handler), "closed");
}

void AdsManager::DestroyBanner() {
  if (AdvertisingHandler* handler = BannerHandler()) handler->DestroyBanner();
}

void AdsManager::RequestBanner() {
  if (AdvertisingHandler* handler = BannerHandler()) handler->RequestBanner();
}

void AdsManager::RequestInterstitial(bool resetFailCount) {
  AdvertisingHandler* handler = InterstitialHandler();
  // A loaded ad is kept, and the failure counts then stay as they are even if a reset was asked
  // for.
  if (handler == nullptr || handler->IsInterstitialLoaded()) return;
  if (resetFailCount) handler->ResetFailInterCount();
  handler->RequestInterstitial();
}

void AdsManager::RequestRewardBasedVideo(bool resetFailCount) {
  AdvertisingHandler* handler = RewardedHandler();
  if (handler == nullptr || handler->IsRewardedVideoLoaded()) return;
  if (resetFailCount) handler->ResetFailAdRewardCount();
  handler->RequestRewardedVideo();
}

// Resetting the counts gives a kind whose automatic retries have run out a fresh set of them.
void AdsManager::RequestAdsInGame() {
  RequestInterstitial(true);
  RequestRewardBasedVideo(true);
  RequestBanner();
}

bool AdsManager::IsInterstitialLoaded() {
  AdvertisingHandler* handler = InterstitialHandler();
  return handler != nullptr && handler->IsInterstitialLoaded();
}

bool AdsManager::IsRewardBasedVideoLoaded() {
  AdvertisingHandler* handler = RewardedHandler();
  return handler != nullptr && handler->IsRewardedVideoLoaded();
}

bool AdsManager::IsFullScreenAdShowing() {
  const State& s = S();
  // An interstitial is recorded only when it is handed to the handler, so its record alone is
  // proof. A rewarded record can exist before its video is shown, hence the extra test.
  return s.interstitial.has_value() || (s.rewarded && s.rewarded->shown);
}

void AdsManager::ResetInterstitialDelayTime() {
  double now = GameClock();
  // Only ever moves the time later, so a longer first delay is not cut short. With a spacing of 30
  // at time 1000, a stored 1010 becomes 1030, while a stored 1050 stays.
  if (lastInterstitialTime - now < InterstitialShowingDelay) lastInterstitialTime = now + InterstitialShowingDelay;
}

// Sets the time outright, so unlike ResetInterstitialDelayTime it can also bring the next
// interstitial forward.
void AdsManager::SetInterstitialFirstDelay(float firstDelayTime) { lastInterstitialTime = GameClock() + firstDelayTime; }

void AdsManager::ExecuteInterstitialCallback(bool result) {
  State& s = S();
  // With nothing pending, a repeated answer is dropped and no callback runs twice.
  if (!s.interstitial) return;
  PendingInterstitial pending = std::move(*s.interstitial);
  s.interstitial.reset();
  Transcript("interstitial", pending.reason, result ? "closed" : "failed");
  // An ad that never took the screen brings no focus loss to clear the flag; left set, it would
  // spare the player's next real return its internet check.
  if (!result && pending.interrupts) IsInterruptToShowAds = false;
  AnswerLater(pending.callback, result);
}

// A false result means the video was on screen but earned no reward. A video that could not be
// displayed goes through RewardVideoDisplayFailed, which also clears the interrupt flag.
void AdsManager::ExecuteRewardVideoCallback(bool result) {
  if (!S().rewarded || !S().rewarded->shown) return;
  AnswerRewarded(result, result ? "watched" : "closed");
}

void AdsManager::RewardVideoDisplayFailed() {
  if (!S().rewarded || !S().rewarded->shown) return;
  IsInterruptToShowAds = false;  // it never took the screen (see ExecuteInterstitialCallback)
  AnswerRewarded(false, "failed");
}

void AdsManager::SetGDPR(bool state) {
  // Stored first, because LoadFirstAds looks for this key and may be holding the first ads back
  // until it exists. Handlers already running then get the answer directly, and the others are
  // initialised.
  engine::PlayerPrefs::SetInt(GDPR_STATE, state ? 1 : 0);
  for (auto& [module, handler] : S().active) {
    if (handler->IsInitialized()) handler->SetGDPR(state);
    else InitModule(module);
  }
}

// A missing answer reads as false, the same as a refusal; IsGDPRStateExist tells the two apart.
bool AdsManager::GetGDPRState() { return engine::PlayerPrefs::GetInt(GDPR_STATE, 0) == 1; }
bool AdsManager::IsGDPRStateExist() { return engine::PlayerPrefs::HasKey(GDPR_STATE); }

namespace {
void Count(const char* key, const char* logLabel, const char* eventPrefix, std::initializer_list<int> milestones) {
  int count = engine::PlayerPrefs::GetInt(key, 0) + 1;
  engine::Log::Info(std::string(logLabel) + std::to_string(count));
  engine::PlayerPrefs::SetInt(key, count);
  // The stored count rises by one per call and only an exact match sends an event: the fifth view
  // sends ad_view_5, the sixth sends nothing.
  if (std::find(milestones.begin(), milestones.end(), count) != milestones.end())
    Vexlo::FirebaseAnalyticsController::LogEvent(eventPrefix + std::to_string(count));
}
}  // namespace

void AdsManager::TrackAdViewN() { Count(AD_VIEW, "adViewCount ", "ad_view_", {5, 10, 15, 20, 25, 30, 50, 70, 90}); }
void AdsManager::TrackAdClickN() { Count(AD_CLICK, "adClickCount ", "ad_click_", {3, 5, 10, 15, 20}); }

bool AdsManager::IsModuleActive(AdvertisingModules advertisingModule) {
  return ActiveHandler(advertisingModule) != nullptr;
}

// Looks at the settings alone, not at the table of active handlers, because Init uses it to decide
// what goes into that table.
bool AdsManager::IsModuleEnabled(AdvertisingModules m) {
  const std::optional<AdsData>& d = S().settings;
  return m != AdvertisingModules::Disable && d &&
         (m == d->bannerType || m == d->interstitialType || m == d->rewardedVideoType);
}

bool AdsManager::IsModuleInititalized(AdvertisingModules advertisingModule) {
  AdvertisingHandler* handler = ActiveHandler(advertisingModule);
  return handler != nullptr && handler->IsInitialized();
}

// Returns the handler whether or not its module is active, unlike ActiveHandler.
AdvertisingHandler* AdsManager::Handler(AdvertisingModules advertisingModule) {
  switch (advertisingModule) {
    case AdvertisingModules::Dummy: return S().dummy.get();
    case AdvertisingModules::Applovin: return S().applovin.get();
    default: return nullptr;
  }
}

const std::optional<AdsData>& AdsManager::Settings() { return S().settings; }
// Busy includes the connection check, when no video is on screen yet.
bool AdsManager::IsRewardedBusy() { return S().isInCheckInternet || S().rewarded.has_value(); }
size_t AdsManager::PendingInterstitialCount() { return S().interstitial ? 1 : 0; }

void AdsManager::OnFocusRegained() {
  State& s = S();
  int interstitialId = s.interstitial ? s.interstitial->id : 0;
  // A rewarded request still waiting to be shown gets id 0, since no video took the focus for it.
  int rewardedId = s.rewarded && s.rewarded->shown ? s.rewarded->id : 0;
  if (interstitialId == 0 && rewardedId == 0) return;
  // The focus often comes back while the video still plays (a notification, a lock screen): its
  // own answer decides. Only a request the network never answers would keep every later one refused.
  engine::DelayedCall(RewardAnswerGuardSeconds, [rewardedId, interstitialId] {
    State& st = S();
    // The ids are compared again when the timer fires, as the request may have been answered and
    // replaced by then: a timer set for request 4 leaves request 5 alone.
    if (rewardedId != 0 && st.rewarded && st.rewarded->id == rewardedId) AnswerRewarded(false, "closed");
    if (interstitialId != 0 && st.interstitial && st.interstitial->id == interstitialId)
      ExecuteInterstitialCallback(false);
  }, true);
}

void AdEventExecutor::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) AdsManager::OnFocusRegained();
}

void AdsManagerInitModule::CreateComponent(Vexlo::Initialiser& /*initialiser*/) { AdsManager::Init(*this, loadAdOnStart); }

void AdsManager::ListenForRemoteSpacing() {
  if (S().spacingListened) return;
  S().spacingListened = true;
  // The token is kept so that ApplyRemoteSpacing can remove this listener.
  S().spacingToken = Vexlo::FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Add(ApplyRemoteSpacing);
}

void AdsManager::ApplyRemoteSpacing() {
  // The listener removes itself, so only the first successful fetch sets the spacing and later
  // ones leave it alone.
  Vexlo::FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Remove(S().spacingToken);
  const char* key = Vexlo::RemoteDefines::INTERSTITIAL__WAITING_TIME_FOR_BETWEEN;
  int32_t delay = Vexlo::RemoteConfig::GetInt(key);
  // A negative remote value falls back to the default, while 0 is accepted and means no spacing.
  // The new value counts from the next reset of the delay; a time already stored in
  // lastInterstitialTime does not change.
  if (delay < 0) delay = Vexlo::RemoteConfig::GetIntDefault(key);
  engine::Log::Info("[Config] TimeWaitToShowInterstitial: " + std::to_string(delay));
  InterstitialShowingDelay = static_cast<float>(delay);
}

}  // namespace Dravolin
