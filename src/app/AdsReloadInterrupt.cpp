/*
 * Runs the internet check that follows a regained focus: each probe answers into
 * OnCheckInternetResult, which ends the cycle or schedules another probe, and EndCheckCycle
 * publishes the outcome. _isCheckingInternet keeps a focus return from starting a second cycle
 * beside a running one. The component also feeds the game clock and re-shows a wanted banner
 * shortly after one loads.
 */
#include "app/AdsReloadInterrupt.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/InternetConnectionWatcher.h"
#include "city/BuildCityManager.h"
#include "live/NotifyController.h"
#include "core/TimeUtils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace Vexlo {
namespace {

const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    AdsReloadInterrupt::OnCompleteCheckInternet.RemoveAllListeners();
    AdsReloadInterrupt::IsInternetAvail = true;
    AdsReloadInterrupt::ReprobeDelaySeconds = 2.0f;
  });
  return true;
}();

constexpr float kBannerReshowDelay = 0.2f;

// typeid on the reference gives the dynamic type of the thrown object. The demangled buffer comes
// from malloc, hence std::free as deleter; if demangling fails, the mangled name is returned.
std::string TypeNameOf(const std::exception& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

}  // namespace

void AdsReloadInterrupt::Awake() {
  if (InternetConnectionWatcher::IsTurnOffWifi()) IsInternetAvail = false;
}

void AdsReloadInterrupt::OnEnable() {
  engine::DontDestroyOnLoad(gameObject());
  bannerToken_ = Dravolin::AdsManager::OnBannerAdLoadedEvent.Add([] {
    engine::DelayedCall(kBannerReshowDelay, [] {
      // Read again after the delay, because the banner may have been hidden during those 0.2 s.
      if (Dravolin::AdsManager::IsShowingBanner) Dravolin::AdsManager::ShowBanner();
    });
  });
}

void AdsReloadInterrupt::OnDisable() { Dravolin::AdsManager::OnBannerAdLoadedEvent.Remove(bannerToken_); }

void AdsReloadInterrupt::Update() { Dravolin::TimeUtils::UpdateTime(engine::Time::deltaTime); }

void AdsReloadInterrupt::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus || !Dravolin::AdsManager::IsInitAds) return;
  // The counters restart even while a cycle is running, which may then make up to three further
  // probes and request or destroy the banner once more.
  _countCheck = 0;
  _isCheckedDestroyBanner = _isCheckedRequestBanner = false;
  if (const BuildCityManager* city = BuildCityManager::Ins()) {
    // The city's income may have come due while the app was away.
    const double delay = city->GetTimeToNotifyCollect();
    auto check = [] { NotifyController::CheckNoti(NotifyController::Subject::BuildCityClaim); };
    if (delay > 0) engine::DelayedCall(static_cast<float>(delay), check);
    else check();
  }
  if (!_isCheckingInternet && !Dravolin::AdsManager::IsInterruptToShowAds) {
    _isCheckingInternet = true;
    CheckInternet();
  }
  // Cleared only after the test above, so one setting of the flag excuses a single focus return.
  Dravolin::AdsManager::IsInterruptToShowAds = false;
}

void AdsReloadInterrupt::CheckInternet() {
  // The answer may come after this component is destroyed; the Ref then yields null and the answer
  // is dropped.
  engine::Ref<AdsReloadInterrupt> self(this);
  try {
    InternetConnectionWatcher::Instance()->CheckInternet([self](bool hasInternet, auto) {
      if (AdsReloadInterrupt* live = self.Get()) live->OnCheckInternetResult(hasInternet);
    });
  } catch (const std::exception& e) {
    FirebaseAnalyticsController::LogCrashEvent("AdsReloadInterrupt: " + std::string(e.what()) + " " + TypeNameOf(e) +
                                               ": " + e.what());
    // Left running, the cycle would block every later check of the run.
    EndCheckCycle();
  }
}

void AdsReloadInterrupt::OnCheckInternetResult(bool hasInternet) {
  IsInternetAvail = hasInternet;
  ++_countCheck;
  if (hasInternet) {
    if (!_isCheckedRequestBanner) {
      _isCheckedRequestBanner = true;
      Dravolin::AdsManager::RequestBanner();
    }
    EndCheckCycle();
    return;
  }
  if (!_isCheckedDestroyBanner) {
    _isCheckedDestroyBanner = true;
    Dravolin::AdsManager::DestroyBanner();
  }
  // Offline answers 1 and 2 each schedule another probe; at the third, 3 < 3 fails and the cycle
  // ends with IsInternetAvail false.
  if (_countCheck < kMaxProbes) {
    engine::Ref<AdsReloadInterrupt> self(this);
    engine::DelayedCall(ReprobeDelaySeconds, [self] {
      if (AdsReloadInterrupt* live = self.Get()) live->CheckInternet();
    });
    return;
  }
  EndCheckCycle();
}

void AdsReloadInterrupt::EndCheckCycle() {
  // Cleared before the event, so listeners already find the cycle finished.
  _isCheckingInternet = false;
  OnCompleteCheckInternet.Invoke(IsInternetAvail);
}

}  // namespace Vexlo
