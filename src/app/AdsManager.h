#pragma once
// The static ads facade. (Its networks, pacing and placements join it with the ads; here are the
// fields the game rules write.)

namespace Dravolin {

class AdsManager {
 public:
  /// Minimum seconds between an ad and the next interstitial; the game rules set it from the
  /// remote "Interstitial_WaitingTimeForBetween".
  static inline float InterstitialShowingDelay = 0.0f;
};

}  // namespace Dravolin
