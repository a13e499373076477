/*
 * Plays the part of an ad SDK by keeping a small load state per ad unit and reporting made-up
 * results after set delays. The public methods pass their work to a shared State, whose units are
 * keyed by kind and id. Initialize must finish before loads or shows succeed; a load then makes a
 * unit ready, and showing a full-screen ad uses it up. Delays go through After on the main thread,
 * while results leave through Deliver, whose notifications carry copies so that the worker thread
 * does not read the units or settings.
 */
#include "services/AdMediation.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "services/Worker.h"

namespace services {
namespace {
using Notify = std::function<void(AdMediationListener&)>;

const char* Format(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "BANNER";
    case AdKind::Interstitial: return "INTER";
    case AdKind::Rewarded: return "REWARDED";
  }
  return "";
}

template <class T>
void Clamp(T& value, T low, T high, const char* name) {
  // The finite test comes first because NaN and the infinities cannot be clamped usefully; they
  // become the low bound. For a range of 0 to 1, 1.5 turns into 1, -0.2 into 0, and both NaN and
  // positive infinity into 0.
  if (std::isfinite(static_cast<double>(value)) && value >= low && value <= high) return;
  engine::Log::Warn(std::string("Ad settings: ") + name + " out of range; clamped");
  value = std::isfinite(static_cast<double>(value)) ? std::min(std::max(value, low), high) : low;
}

void Check(AdKindSettings& k) {
  constexpr float kLong = 1e6f;
  Clamp(k.loadDelaySeconds, 0.0f, kLong, "loadDelaySeconds");
  Clamp(k.fillRate, 0.0f, 1.0f, "fillRate");
  Clamp(k.watchSeconds, 0.0f, kLong, "watchSeconds");
  Clamp(k.closeAfterSeconds, 0.0f, kLong, "closeAfterSeconds");
  Clamp(k.revenue, 0.0, 1e6, "revenue");
}

// One ad unit of one kind: its load state and, for banners, its view.
struct Unit {
  // Set from the load request until LoadDone, and never together with ready.
  bool loading = false;
  // Set when a load fills. Showing a full-screen ad clears it, whereas a banner keeps it.
  bool ready = false;
  bool created = false;   // banners: the view exists
  bool impressed = false; // banners: the loaded ad has paid its impression
  AdBannerView view;
};
}  // namespace

struct AdMediation::State : std::enable_shared_from_this<State> {
  AdMediationSettings settings;
  engine::Rng rng;
  AdSdkConfig config;
  bool initializing = false;
  bool initialized = false;
  bool fullscreenShowing = false;
  // Entries are never erased and a map does not move its nodes, so references and pointers to a
  // unit stay valid while others are added.
  std::map<std::pair<AdKind, std::string>, Unit> units;
  std::shared_ptr<AdMediationListener> listener;
  SerialWorker worker;  // destroyed first: it finishes handing over what it holds

  const AdKindSettings& Of(AdKind kind) const {
    return kind == AdKind::Banner ? settings.banner : kind == AdKind::Interstitial ? settings.interstitial
                                                                                   : settings.rewarded;
  }

  AdInfo Info(AdKind kind, const std::string& unit, const std::string& placement = {}) const {
    AdInfo info;
    info.adUnitId = unit;
    info.adFormat = Format(kind);
    info.networkName = settings.networkName;
    info.networkPlacement = unit;
    info.placement = placement;
    info.revenue = Of(kind).revenue;
    return info;
  }

  // Hands a notification to the SDK's worker thread.
  void Deliver(Notify notify) {
    // The listener is copied when the notification is posted: one replaced later still gets what
    // was posted before, and the shared pointer keeps it alive until then. With no listener the
    // notification is dropped.
    worker.Post([l = listener, notify = std::move(notify)] {
      if (l) notify(*l);
    });
  }

  // Runs fn on the main thread after unscaled seconds, while the SDK still exists.
  void After(float seconds, std::function<void(State&)> fn) {
    // A weak pointer keeps a waiting timer from prolonging the life of State. Once AdMediation has
    // gone the lock fails and fn is not run; while fn runs, the locked pointer holds State.
    std::weak_ptr<State> weak = weak_from_this();
    engine::DelayedCall(seconds, [weak, fn = std::move(fn)] {
      if (auto s = weak.lock()) fn(*s);
    }, true);
  }

  bool Fills(AdKind kind) {
    // 2^32 times the rate: a rate of 1 always fills, 0 never does.
    return static_cast<double>(rng.NextUInt()) < static_cast<double>(Of(kind).fillRate) * 4294967296.0;
  }

  void Load(AdKind kind, const std::string& id) {
    // The refusal also goes through the worker, so callers get it in the same way as other load
    // failures, and no unit entry is made.
    if (!initialized) {
      Deliver([kind, id](AdMediationListener& l) {
        l.OnAdLoadFailed(kind, id, {AdError::kNotInitialized, "SDK not initialized"});
      });
      return;
    }
    Unit& unit = units[{kind, id}];
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    After(Of(kind).loadDelaySeconds, [kind, id](State& s) { s.LoadDone(kind, id); });
  }

  void LoadDone(AdKind kind, const std::string& id) {
    Unit& unit = units[{kind, id}];
    unit.loading = false;
    // The draw is made when a load ends, not when it is asked for, so for a given seed the results
    // follow the order in which loads finish. After a miss the unit is neither loading nor ready,
    // and a new load may start.
    if (!Fills(kind)) {
      Deliver([kind, id](AdMediationListener& l) { l.OnAdLoadFailed(kind, id, {AdError::kNoFill, "No fill"}); });
      return;
    }
    unit.ready = true;
    AdInfo info = Info(kind, id);
    Deliver([kind, info](AdMediationListener& l) { l.OnAdLoaded(kind, info); });
    if (kind == AdKind::Banner) {
      unit.impressed = false;
      // Covers a banner shown before its ad arrived: ShowBanner found nothing ready and paid
      // nothing, so the impression is due now.
      if (unit.view.showing) Impression(kind, id, {});
    }
  }

  void Impression(AdKind kind, const std::string& id, const std::string& placement) {
    Unit& unit = units[{kind, id}];
    unit.impressed = true;
    AdInfo info = Info(kind, id, placement);
    bool click = Of(kind).clickOnShow;
    // One posted job makes all these calls, which fixes their order: a clicked full-screen ad
    // gives displayed, paid, clicked, and a clicked banner gives paid, clicked, expanded,
    // collapsed.
    Deliver([kind, info, click](AdMediationListener& l) {
      if (kind != AdKind::Banner) l.OnAdDisplayed(kind, info);
      l.OnAdRevenuePaid(kind, info);
      if (!click) return;
      l.OnAdClicked(kind, info);
      if (kind != AdKind::Banner) return;
      l.OnAdExpanded(kind, info);
      l.OnAdCollapsed(kind, info);
    });
  }

  void DisplayFailed(AdKind kind, const AdInfo& info, AdError error) {
    Deliver([kind, info, error](AdMediationListener& l) { l.OnAdDisplayFailed(kind, info, error); });
  }

  void Show(AdKind kind, const std::string& id, const std::string& placement) {
    AdInfo info = Info(kind, id, placement);
    // Looked up with find, so asking for an unknown unit does not create an entry.
    auto it = units.find({kind, id});
    if (!initialized || it == units.end() || !it->second.ready)
      return DisplayFailed(kind, info, {AdError::kNotReady, "Ad not ready"});
    // This test comes before ready is cleared, so an ad refused because another is showing stays
    // loaded. A scripted failure comes after it and does use up the ad.
    if (fullscreenShowing) return DisplayFailed(kind, info, {AdError::kAlreadyShowing, "Another ad is showing"});
    it->second.ready = false;
    const AdKindSettings& k = Of(kind);
    if (k.showOutcome == AdShowOutcome::FailedToShow)
      return DisplayFailed(kind, info, {AdError::kDisplayFailed, "Display failed"});
    // One flag serves both full-screen kinds, so a showing interstitial also blocks a rewarded ad.
    fullscreenShowing = true;
    Impression(kind, id, placement);
    bool watched = k.showOutcome == AdShowOutcome::WatchedToEnd;
    // With the default settings the ad hides after 5 s when watched to the end and after 2 s when
    // closed early.
    After(watched ? k.watchSeconds : k.closeAfterSeconds, [kind, info, watched](State& s) {
      // Cleared before the hidden notification is posted, so a game that answers it by showing the
      // next ad is not refused.
      s.fullscreenShowing = false;
      AdReward reward{s.settings.rewardLabel, s.settings.rewardAmount};
      s.Deliver([kind, info, watched, reward](AdMediationListener& l) {
        if (watched && kind == AdKind::Rewarded) l.OnAdReceivedReward(info, reward);
        l.OnAdHidden(kind, info);
      });
    });
  }

  bool Ready(AdKind kind, const std::string& id) const {
    auto it = units.find({kind, id});
    return initialized && it != units.end() && it->second.ready;
  }

  // Gives null until CreateBanner has run for the id, which makes the banner setters, show and
  // hide do nothing for unknown units.
  Unit* Banner(const std::string& id) {
    auto it = units.find({AdKind::Banner, id});
    return it != units.end() && it->second.created ? &it->second : nullptr;
  }
};

AdMediation::AdMediation(AdMediationSettings settings) : state_(std::make_shared<State>()) {
  // All ranges are put right before the settings move into State, so the code there uses delays,
  // rates and revenue without checking them again.
  Clamp(settings.initDelaySeconds, 0.0f, 1e6f, "initDelaySeconds");
  Check(settings.banner);
  Check(settings.interstitial);
  Check(settings.rewarded);
  state_->rng.Seed(settings.seed);
  state_->settings = std::move(settings);
}

AdMediation::~AdMediation() = default;

const AdMediationSettings& AdMediation::Settings() const { return state_->settings; }
void AdMediation::SetListener(std::shared_ptr<AdMediationListener> listener) { state_->listener = std::move(listener); }

void AdMediation::SetSdkKey(std::string key) { state_->config.sdkKey = std::move(key); }
void AdMediation::SetUserId(std::string id) { state_->config.userId = std::move(id); }
void AdMediation::SetExtraParameter(const std::string& key, std::string value) {
  state_->config.extraParameters[key] = std::move(value);
}
void AdMediation::SetTestDeviceAdvertisingIds(std::vector<std::string> ids) {
  state_->config.testDeviceAdvertisingIds = std::move(ids);
}
void AdMediation::SetVerboseLogging(bool on) { state_->config.verboseLogging = on; }
const AdSdkConfig& AdMediation::Config() const { return state_->config; }

void AdMediation::Initialize() {
  State& s = *state_;
  // The initializing flag covers the delay, when initialized is still false, so a repeated call
  // cannot start a second timer.
  if (s.initialized || s.initializing) return;
  s.initializing = true;
  s.After(s.settings.initDelaySeconds, [](State& st) {
    st.initializing = false;
    // Set before the notification is posted, so a load made in answer to it is accepted.
    st.initialized = true;
    st.Deliver([](AdMediationListener& l) { l.OnSdkInitialized(); });
  });
}

bool AdMediation::IsInitialized() const { return state_->initialized; }
std::string AdMediation::CountryCode() const { return state_->settings.countryCode; }

void AdMediation::CreateBanner(const std::string& adUnitId, AdBannerPosition position) {
  State& s = *state_;
  if (!s.initialized) {
    engine::Log::Warn("Ad banner created before the ad SDK started; ignored");
    return;
  }
  Unit& unit = s.units[{AdKind::Banner, adUnitId}];
  if (unit.created) return;
  // Set once and never cleared, so a repeated call returns above and keeps the first position.
  unit.created = true;
  unit.view.position = position;
  s.Load(AdKind::Banner, adUnitId);
}

void AdMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, std::string value) {
  if (Unit* unit = state_->Banner(adUnitId)) unit->view.extraParameters[key] = std::move(value);
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
  if (Unit* unit = state_->Banner(adUnitId)) unit->view.backgroundColor = color;
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
  Unit* unit = state_->Banner(adUnitId);
  if (!unit || unit->view.showing) return;
  unit->view.showing = true;
  // An ad that has already paid stays marked, so hiding the banner and showing it again pays
  // nothing more. If the ad is not ready yet, LoadDone pays when it arrives.
  if (unit->ready && !unit->impressed) state_->Impression(AdKind::Banner, adUnitId, {});
}

void AdMediation::HideBanner(const std::string& adUnitId) {
  if (Unit* unit = state_->Banner(adUnitId)) unit->view.showing = false;
}

const AdBannerView* AdMediation::Banner(const std::string& adUnitId) const {
  Unit* unit = state_->Banner(adUnitId);
  // The pointer refers to the live view, so later setter, show and hide calls are seen through it;
  // it must not be kept beyond the life of the AdMediation.
  return unit ? &unit->view : nullptr;
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) { state_->Load(AdKind::Interstitial, adUnitId); }
void AdMediation::LoadRewardedAd(const std::string& adUnitId) { state_->Load(AdKind::Rewarded, adUnitId); }
bool AdMediation::IsInterstitialReady(const std::string& adUnitId) const {
  return state_->Ready(AdKind::Interstitial, adUnitId);
}
bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
  return state_->Ready(AdKind::Rewarded, adUnitId);
}
void AdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
  state_->Show(AdKind::Interstitial, adUnitId, placement);
}
void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  state_->Show(AdKind::Rewarded, adUnitId, placement);
}

}  // namespace services
