#pragma once
// The gameplay scene's small UI root: the black fade panel, the link to the HUD and the top
// inset of the display cut-out in canvas units.
#include <functional>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class GameUIController;

class UIController : public engine::Component {
 public:
  static constexpr float kFadeOutSeconds = 0.5f, kHiddenFadeSeconds = 0.3f;

  engine::Ref<engine::Image> blackFadePanel;
  engine::Ref<engine::Canvas> blackFadeCanvas;
  engine::Ref<GameUIController> gameUI;

  /// The scene's root, or nullptr.
  static UIController* instance() { return instance_.Get(); }
  static engine::Image* BlackFadePanel();
  static engine::Canvas* BlackFadeCanvas();
  /// The scene's HUD through the root, else the HUD itself.
  static GameUIController* GameUI();
  /// The top inset (screen height minus the safe area's top edge) over the HUD canvas's scale
  /// factor, computed on first use and kept for the run.
  static float SafeAreaTopOffset();
  /// Forgets the computed offset (a fresh engine computes it again).
  static void ResetStatics() { safeAreaTopOffset_ = -1.0f; }

  /// Becomes instance, then BlackFadeOut.
  void Start() override;
  /// The black canvas on, the panel opaque black fading to clear over 0.5 s, then the canvas off.
  void BlackFadeOut();
  /// The panel fades in over 0.3 s, action runs, the panel fades out over 0.3 s and the canvas goes off.
  void DoHidden(std::function<void()> action);
  /// The HUD's classic level label.
  static void SetLevel(int level);
  /// Accepted and ignored: replay follows the HUD's own rules.
  static void SetReplayButtonVisibility(bool) {}
  /// Accepted and ignored: skip follows the HUD's own rules.
  static void SetSkipButtonVisibility(bool) {}

 private:
  static inline engine::Ref<UIController> instance_;
  static inline float safeAreaTopOffset_ = -1.0f;
};

}  // namespace Vexlo
