/*
 * Runs the full-screen black fades of the gameplay scene and gives static callers the panel,
 * canvas and HUD through one remembered instance. Until Start has stored that instance, the panel
 * and canvas getters return nullptr and the HUD is looked up directly. The fades chain through
 * completion callbacks, which hold engine refs and test them because scene objects may be gone by
 * then.
 */
#include "ui/UIController.h"

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "ui/GameUIController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { UIController::ResetStatics(); });
  return true;
}();
}  // namespace

engine::Image* UIController::BlackFadePanel() { return instance_ ? instance_->blackFadePanel.Get() : nullptr; }

engine::Canvas* UIController::BlackFadeCanvas() { return instance_ ? instance_->blackFadeCanvas.Get() : nullptr; }

GameUIController* UIController::GameUI() {
  if (instance_ && instance_->gameUI) return instance_->gameUI.Get();
  return GameUIController::Ins();
}

// A negative stored value means not computed yet, so an inset of 0 is cached as well. With a
// screen height of 2400, a safe area from y 0 to 2300 and a scale factor of 2, the inset is 100
// pixels and the result 50.
float UIController::SafeAreaTopOffset() {
  if (safeAreaTopOffset_ >= 0.0f) return safeAreaTopOffset_;
  const engine::Rect& safe = engine::Screen::safeArea;
  const float topInset = static_cast<float>(engine::Screen::height) - (safe.y + safe.height);
  float scale = 1.0f;
  if (GameUIController* hud = GameUI(); hud != nullptr && hud->Canvas() != nullptr) scale = hud->Canvas()->scaleFactor();
  if (scale <= 0.0f) scale = 1.0f;
  safeAreaTopOffset_ = topInset > 0.0f ? topInset / scale : 0.0f;
  return safeAreaTopOffset_;
}

void UIController::Start() {
  instance_ = this;
  BlackFadeOut();
}

void UIController::BlackFadeOut() {
  engine::Image* panel = blackFadePanel.Get();
  if (panel == nullptr) return;
  if (blackFadeCanvas) blackFadeCanvas->SetEnabled(true);
  panel->SetColor(engine::Color::black());
  engine::Ref<engine::Canvas> canvas = blackFadeCanvas;
  UiTween::Fade(panel, 0.0f, kFadeOutSeconds).OnComplete([canvas] {
    if (canvas) canvas->SetEnabled(false);
  });
}

void UIController::DoHidden(std::function<void()> action) {
  engine::Image* panel = blackFadePanel.Get();
  if (panel == nullptr) {
    if (action) action();
    return;
  }
  if (blackFadeCanvas) blackFadeCanvas->SetEnabled(true);
  engine::Ref<engine::Image> ref(panel);
  engine::Ref<engine::Canvas> canvas = blackFadeCanvas;
  UiTween::Fade(panel, 1.0f, kHiddenFadeSeconds).OnComplete([ref, canvas, action] {
    if (action) action();
    // The action may have destroyed the panel, so the ref is tested again before fading back.
    if (!ref) return;
    UiTween::Fade(ref.Get(), 0.0f, kHiddenFadeSeconds).OnComplete([canvas] {
      if (canvas) canvas->SetEnabled(false);
    });
  });
}

void UIController::SetLevel(int level) {
  if (GameUIController* hud = GameUI()) hud->SetClassicLevelText(level);
}

}  // namespace Vexlo
