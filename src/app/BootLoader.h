#pragma once
// The component of the boot scene "1.BootLoader": the loading screen, the start of the game's
// services and records, and the hand-over to a routine on the persistent scene switcher that loads
// the main scene, waits for the remote configuration, lands the player in play or on the home
// screen and unloads the boot scene.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class BootLoader : public engine::Component {
 public:
  /// Preference key: 1 once "first_open" has been sent on this installation.
  static constexpr const char* kFirstOpenKey = "FirstOpen";
  /// Preference key of the crash-log sampling switch (1 once switched on).
  static constexpr const char* kEmbraceSampleKey = "IsEmbraceSample";
  /// Screens of at most this width-to-height ratio take the tall background.
  static constexpr float kTallAspect = 0.5625f;
  /// The first stretch of the loading bar and its seconds.
  static constexpr float kFirstFill = 0.8f;
  static constexpr float kFillSeconds = 1.0f;
  /// Unscaled seconds the boot waits for the remote configuration after the main scene loaded.
  static constexpr float kRemoteWaitSeconds = 4.0f;
  /// Unscaled seconds from the hand-over's end to the banner.
  static constexpr float kBannerDelaySeconds = 5.0f;

  /// The main scene loaded additively during the boot.
  std::string _sceneGameplay = "Game";
  /// The loading bar.
  engine::Ref<engine::Image> fill;
  /// The backgrounds of wide and of tall screens.
  engine::Ref<engine::Image> HexagonGrid, HexagonGrid_21_9;
  /// The additive load of the main scene.
  std::shared_ptr<engine::AsyncOperation> operationLoadSceneGameplay;

  /// The enabled boot component, or nullptr.
  static BootLoader* Ins() { return ins_.Get(); }
  /// Set once the first bar animation has completed and its initialisation has run.
  static inline bool _isFinishEffect = false;
  /// Set by a fetch success or failure, or by the 4 s fallback after the main scene loaded.
  static inline bool _isFinishRemoteConfig = false;

  /// When created: sets the game clock from the wall clock.
  void Awake() override;
  void OnEnable() override { ins_ = this; }
  void OnDisable() override;
  /// Starts the start routine.
  void Start() override;
  /// The first run of an installation ("FirstOpen" 0) sends the second service's "first_open" and sets "FirstOpen" 1.
  static void SendFirstOpen();
  /// The hand-over, run on the scene switcher: first open, ad modules, the main scene, the remote
  /// wait, the bar to 1, the landing, the music, the banner, and the boot scene unloaded.
  static engine::Routine LoadScenes(engine::Ref<BootLoader> boot);
  /// Loads the main scene additively, logging each frame until it is done.
  static engine::Routine LoadSceneGamePlayIE(engine::Ref<BootLoader> boot, std::string sceneName);

 private:
  /// Background, frame rate, support and analytics, invariant formatting, the bar, the remote
  /// handlers; then, once the bar has filled, the hand-over.
  engine::Routine StartIE();
  /// Run when the bar reaches 0.8: profile language and migration, catalogue, level sources, task records.
  static void OnFirstFillComplete();
  /// Animates the bar to `to` over a second; onComplete runs when it gets there.
  static void FillTo(engine::Ref<BootLoader> boot, float to, std::function<void()> onComplete = {});
  static inline engine::Ref<BootLoader> ins_;
};

}  // namespace Vexlo
