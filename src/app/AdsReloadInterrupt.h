#pragma once
// The persistent component that advances the game clock every frame and, when the app regains
// focus, re-checks the internet: up to three probes 2 s apart (unscaled), requesting the banner
// once online or destroying it once offline. Its static result and completion are what the
// watch-ad buttons read.
#include <string>

#include "engine/Component.h"
#include "engine/UiEvent.h"

namespace Vexlo {

class AdsReloadInterrupt : public engine::Component {
 public:
  /// Raised at the end of every check cycle with the last result.
  static inline engine::UiEvent<bool> OnCompleteCheckInternet;
  /// The result of the last probe.
  static inline bool IsInternetAvail = true;
  /// Unscaled seconds between two probes of a cycle; tests shorten it. Engine::Reset puts back 2.
  static inline float ReprobeDelaySeconds = 2.0f;
  /// A cycle makes at most this many probes.
  static constexpr int kMaxProbes = 3;

  bool _isCheckedDestroyBanner = false;
  bool _isCheckedRequestBanner = false;
  /// A check cycle is running.
  bool _isCheckingInternet = false;
  /// Probes made in the current cycle.
  int _countCheck = 0;

  /// A device without network starts offline.
  void Awake() override;
  /// Survives scene loads; listens to the banner-loaded notification.
  void OnEnable() override;
  void OnDisable() override;
  /// The game clock advances by the frame time.
  void Update() override;
  /// Regained focus with the ads started: a new cycle unless one runs or an ad just took the screen.
  void OnApplicationFocus(bool hasFocus) override;
  /// One probe; a failure to start it is written to the crash-report log and ends the cycle.
  void CheckInternet();
  /// A probe's answer.
  void OnCheckInternetResult(bool hasInternet);

 private:
  void EndCheckCycle();
  int bannerToken_ = 0;
};

}  // namespace Vexlo
