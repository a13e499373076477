/*
 * Loads the ads settings and turns failed ad loads into retry delays. Interstitial and rewarded
 * ads count separately but share one rule, under which the delay doubles until the retries run
 * out.
 */
#include "app/AdsData.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Dravolin {
namespace {

// Both counters belong to the caller and rise even when nothing is returned. After a reset
// (attempt 1, failures 0) three calls give 4, 8 and 16 seconds; the fourth makes failures 4, above
// the limit of 3.
std::optional<float> NextRetry(int& attempt, int& failures) {
  ++attempt;
  ++failures;
  if (failures > AdvertisingHandler::kMaxLoadRetries) return std::nullopt;
  return std::pow(2.0f, static_cast<float>(attempt));
}

}  // namespace

const char* ToString(AdvertisingModules module) {
  switch (module) {
    case AdvertisingModules::Disable: return "Disable";
    case AdvertisingModules::Dummy: return "Dummy";
    case AdvertisingModules::Network2: return "Network2";
    case AdvertisingModules::Network3: return "Network3";
    case AdvertisingModules::Network4: return "Network4";
    case AdvertisingModules::Applovin: return "Applovin";
  }
  // Reached by a number outside the enumeration, which the settings file can hold.
  return "Unknown";
}

std::optional<AdsData> AdsData::Load() {
  auto data = engine::Resources::Load<AdsData>("GameAssets/AdsData");
  if (!data) engine::Log::Error("[AdsManager]: AdsData asset is missing or unreadable");
  return data;
}

void AdvertisingHandler::ResetFailInterCount() {
  _numLoadFailedInter = 0;
  interstitialRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
}

void AdvertisingHandler::ResetFailAdRewardCount() {
  _numLoadFailedReward = 0;
  rewardedRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
}

std::optional<float> AdvertisingHandler::NextInterstitialRetry() {
  return NextRetry(interstitialRetryAttempt, _numLoadFailedInter);
}

std::optional<float> AdvertisingHandler::NextRewardedRetry() {
  return NextRetry(rewardedRetryAttempt, _numLoadFailedReward);
}

}  // namespace Dravolin
