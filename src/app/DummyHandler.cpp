/*
 * Plays the part of an ad network without one. Initialisation and requests post their results
 * through AdsManager::CallEventInMainThread, so callers get them later, as with a real network. A
 * show uses up the loaded flag, raises the displayed event, and a delayed call then hides the
 * screen and reports the outcome.
 */
#include "app/DummyHandler.h"

#include "app/AdsManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"

namespace Dravolin {
namespace {

// Scripted values set during one run must not leak into the next, so each engine reset restores
// the defaults.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    DummyHandler::ShowSeconds = 0.5f;
    DummyHandler::WatchToEnd = true;
  });
  return true;
}();

}  // namespace

void DummyHandler::SetScreen(const std::string& templateName, const AdsData& settings) {
  adsSettings = settings;
  engine::GameObject* screen = engine::Instantiate(templateName);
  if (screen == nullptr) return;
  engine::Transform* t = screen->transform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  t->SetLocalRotation(engine::Quaternion::identity());
  engine::DontDestroyOnLoad(screen);
  screen->SetActive(false);
  screen_ = screen;
}

// Without a screen object this does nothing, yet the show still keeps its timing and events.
void DummyHandler::SetScreenVisible(bool visible) {
  if (engine::GameObject* screen = screen_.Get()) screen->SetActive(visible);
}

void DummyHandler::Init(const AdsData& settings) {
  adsSettings = settings;
  isInitialized = true;
  AdsManager::CallEventInMainThread(
      [] { AdsManager::OnAdsModuleInitializedEvent.Invoke(AdvertisingModules::Dummy); });
}

void DummyHandler::RequestInterstitial() {
  if (!isInitialized) return;
  AdsManager::CallEventInMainThread([this] {
    interstitialLoaded_ = true;
    AdsManager::OnInterstitialLoadedEvent.Invoke();
  });
}

void DummyHandler::RequestRewardedVideo() {
  if (!isInitialized) return;
  AdsManager::CallEventInMainThread([this] {
    rewardedLoaded_ = true;
    AdsManager::OnRewardedAdLoadedEvent.Invoke();
  });
}

void DummyHandler::ShowInterstitial(InterstitialCallback callback) {
  if (!interstitialLoaded_) {
    if (callback) callback(false);
    return;
  }
  // Cleared before the ad appears, so one load pays for one show and the next needs a new request.
  interstitialLoaded_ = false;
  SetScreenVisible(true);
  AdsManager::OnInterstitialDisplayedEvent.Invoke();
  engine::DelayedCall(ShowSeconds, [this, callback = std::move(callback)] {
    SetScreenVisible(false);
    AdsManager::OnInterstitialHiddenEvent.Invoke();
    if (callback) callback(true);
  }, true);
}

void DummyHandler::ShowRewardedVideo(RewardedVideoCallback callback) {
  if (!rewardedLoaded_) {
    AdsManager::RewardVideoDisplayFailed();
    return;
  }
  rewardedLoaded_ = false;
  SetScreenVisible(true);
  AdsManager::OnRewardedAdDisplayedEvent.Invoke();
  engine::DelayedCall(ShowSeconds, [this, callback = std::move(callback)] {
    SetScreenVisible(false);
    // The order is reward event, callback, hidden event. With WatchToEnd false the reward event is
    // left out and the callback gets false.
    if (WatchToEnd) AdsManager::OnRewardedAdReceivedRewardEvent.Invoke();
    if (callback) callback(WatchToEnd);
    AdsManager::OnRewardedAdHiddenEvent.Invoke();
  }, true);
}

}  // namespace Dravolin
