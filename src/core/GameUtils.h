#pragma once
// The game's wall-clock now with the profile's debug offset, date-time helpers, and the sampling
// rules that decide which levels and ad counts are reported to analytics.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/DateTime.h"

namespace Vexlo::GameUtils {

/// The one clock of the live features and the gacha: the local now plus the profile's CheatTime
/// where developer tools are built in; elsewhere a saved offset counts as 0 (one warning a run).
DateTime CurrentTime();
/// now moved by offset when honoured; otherwise now, with one warning a run for a non-zero offset.
DateTime WithCheatOffset(DateTime now, TimeSpan offset, bool honoured);
/// Developer tools are built in, so the profile's CheatTime moves the clock.
#ifdef VEXLO_DEV_TOOLS
inline constexpr bool kCheatTimeHonoured = true;
#else
inline constexpr bool kCheatTimeHonoured = false;
#endif
/// Whole seconds from t1 to t2, truncated toward zero.
int64_t GetSecondDifference(DateTime t1, DateTime t2);
/// The date-time written exactly as "MM/dd/yyyy HH:mm:ss"; nullopt for any other text.
std::optional<DateTime> ConvertStringToDateTime(std::string_view text);
/// True for levels up to 20 and for 30, 40, ..., 100, 150, 200, 250 and 300.
bool CanTrackingLevelComplete(int32_t level);
/// True for a multiple of 5 up to 30, and for 50, 70 and 90.
bool IsCanTrackingAds(int32_t count);
/// Seconds between interstitials when the remote rule is absent.
inline int32_t GetTimeWaitToShowInterstitialAdDefault() { return 30; }
/// The first level with interstitials when the remote rule is absent.
inline int32_t GetLVbeginInterDefault() { return 5; }
inline bool IsShowingSplashAdDefault() { return false; }
inline int32_t GetLevelStartSkipDefault() { return 0; }

}  // namespace Vexlo::GameUtils
