#include "app/AdsManager.h"

#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transcript.h"

namespace Dravolin {
namespace {

// The facade's state belongs to the run: a fresh engine starts it again.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    AdsManager::IsInterruptToShowAds = false;
    AdsManager::LastLocationShowAds.clear();
    AdsManager::LastModeShowAds.clear();
    AdsManager::IsShowingBanner = false;
    AdsManager::IsInitAds = false;
    AdsManager::OnBannerAdLoadedEvent.Clear();
  });
  return true;
}();

void Remember(const std::string& reason, const std::string& gameMode) {
  AdsManager::LastLocationShowAds = reason;
  AdsManager::LastModeShowAds = gameMode;
}

}  // namespace

void AdsManager::CallEventInMainThread(SimpleCallback callback) {
  if (callback) engine::MainThread::Post(std::move(callback));
}

void AdsManager::ShowInterstitial(InterstitialCallback callback, const std::string& reason,
                                  const std::string& gameMode) {
  Remember(reason, gameMode);
  engine::Transcript::Write("ad", "interstitial " + reason + " noad");
  if (callback) CallEventInMainThread([callback = std::move(callback)] { callback(false); });
}

void AdsManager::ShowRewardBasedVideo(RewardedVideoCallback callback, const std::string& reason,
                                      bool /*showErrorMessage*/, const std::string& gameMode) {
  Remember(reason, gameMode);
  engine::Transcript::Write("ad", "rewarded " + reason + " noad");
  if (callback) CallEventInMainThread([callback = std::move(callback)] { callback(false); });
}

void AdsManager::RequestAdsInGame() {}
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
void AdsManager::RequestBanner() {}
void AdsManager::DestroyBanner() {}

bool AdsManager::GetGDPRState() { return engine::PlayerPrefs::GetInt(GDPR_STATE, 0) == 1; }

}  // namespace Dravolin
