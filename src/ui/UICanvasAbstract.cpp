/*
 * Adapts canvases, panels, images and grids to the screen's shape by comparing aspect ratios or
 * rectangle sizes. Most of the work happens once, in Awake or Start, and zero screen sizes or
 * missing references leave things unchanged.
 */
#include "ui/UICanvasAbstract.h"

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"

namespace Vexlo {

void SetupUIForScreenRatio(engine::CanvasScaler* scaler) {
  if (scaler == nullptr) return;
  engine::Vector2 ref = scaler->referenceResolution();
  if (ref.y <= 0.0f || engine::Screen::height <= 0) return;
  float screenRatio = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  // At 1536 x 2048 the ratio 0.75 exceeds 0.5625 (1080 / 1920), so height is matched; at 1080 x
  // 2400 it is 0.45 and the match stays.
  if (screenRatio > ref.x / ref.y) scaler->SetMatchWidthOrHeight(1.0f);
}

engine::CanvasScaler* AddScreenScaler(engine::GameObject* canvasRoot) {
  auto* scaler = canvasRoot->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kUiReferenceResolution);
  SetupUIForScreenRatio(scaler);
  return scaler;
}

void UICanvasAbstract::Awake() {
  SetupUIForScreenRatio(mainCanvasScaler.Get());
  engine::Ref<UICanvasAbstract> self(this);
  // The canvas may be destroyed before the delayed call runs, so it is reached through a Ref.
  engine::DelayedCall(0.0f, [self] {
    if (UICanvasAbstract* me = self.Get(); me && me->mainCanvas) {
      if (engine::RectTransform* rt = engine::RectOf(me->mainCanvas->gameObject())) me->CanvasWidth = rt->sizeDelta().x;
    }
  });
}

void SafeAreaPanel::Start() {
  if (!_rectTransform) _rectTransform = engine::RectOf(gameObject());
  engine::RectTransform* rt = _rectTransform.Get();
  if (rt == nullptr || engine::Screen::width <= 0 || engine::Screen::height <= 0) return;
  const engine::Rect& safe = engine::Screen::safeArea;
  float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  // On a 1000 x 2000 screen, a safe area at (0, 100) sized 1000 x 1800 gives anchors (0, 0.05) and
  // (1, 0.95).
  rt->SetAnchorMin({safe.x / w, safe.y / h});
  rt->SetAnchorMax({(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

void ScaleImageToFitScreen::Start() {
  if (!_img || engine::Screen::width <= 0) return;
  float ratio = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
  // A 20:9 screen has ratio 2.222, giving a multiplier of 0.8.
  if (ratio > kReferenceRatio) _img->SetPixelsPerUnitMultiplier(kReferenceRatio / ratio);
}

void AutoChildScaleGridLayout::Start() {
  if (!gridLayoutGroup || !rect) return;
  float h = rect->rect().height;
  gridLayoutGroup->cellSize = {h, h};
}

void AutoChildScaleGridLayout::OnRectSizeChanged() {
  if (!gridLayoutGroup || !rect) return;
  engine::Rect r = rect->rect();
  float p = gridLayoutGroup->padding.horizontal();
  // With height 100, padding 10 and two cells, the width must exceed 240.
  if (r.width > (r.height + 2.0f * p) * static_cast<float>(cellCount)) gridLayoutGroup->cellSize = {r.height, r.height};
}

}  // namespace Vexlo
