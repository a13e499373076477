#pragma once
// Components that fit the screen-space UI to the phone once, when they are created: the canvas
// scaler matches the height on screens wider than its reference, a panel shrinks to the safe
// area, sliced images get finer borders on tall screens, and a grid keeps its cells square.
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

/// Sets the scaler's match to 1 (height) when the screen is wider than the reference; otherwise leaves it.
void SetupUIForScreenRatio(engine::CanvasScaler* scaler);

/// The design resolution every screen-space canvas of the game is laid out at.
inline constexpr engine::Vector2 kUiReferenceResolution{1080, 1920};
/// A scaler on a root canvas that scales with the screen from the design resolution (matching the
/// width, or the height on screens wider than the reference), so every screen fits every phone.
engine::CanvasScaler* AddScreenScaler(engine::GameObject* canvasRoot);

/// A canvas whose scaler is adapted to the screen's aspect when it is created.
class CanvasAbstract : public engine::Component {
 public:
  engine::Ref<engine::CanvasScaler> mainCanvasScaler;
  engine::CanvasScaler* CanvasScaler() const { return mainCanvasScaler.Get(); }
  /// The aspect fit.
  void Awake() override { SetupUIForScreenRatio(mainCanvasScaler.Get()); }
};

/// The base of full-screen interface canvases (the in-game HUD): the aspect fit, and the canvas
/// width read on the frame after creation.
class UICanvasAbstract : public engine::Component {
 public:
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::RectTransform> mainPanel;
  engine::Ref<engine::CanvasScaler> mainCanvasScaler;
  /// The main canvas's width in canvas units; 0 until the frame after creation.
  float CanvasWidth = 0.0f;

  engine::Canvas* Canvas() const { return mainCanvas.Get(); }
  engine::RectTransform* Panel() const { return mainPanel.Get(); }
  engine::CanvasScaler* CanvasScaler() const { return mainCanvasScaler.Get(); }
  /// Shows the canvas as its subclass lays it out.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// The aspect fit; schedules the width read for the next frame.
  void Awake() override;
};

/// Fits its rectangle's anchors to the platform's safe area when it starts (not refreshed later).
class SafeAreaPanel : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> _rectTransform;
  /// Anchors = the safe area as fractions of the screen; its own rectangle when none is set.
  void Start() override;
};

/// Makes a sliced image's borders finer on screens taller than 16:9 when it starts.
class ScaleImageToFitScreen : public engine::Component {
 public:
  /// Height over width of a 16:9 portrait screen.
  static constexpr float kReferenceRatio = 1.7777778f;
  engine::Ref<engine::Image> _img;
  /// Multiplier = 1.7777778 / (height / width) when that ratio is above 16/9; otherwise unchanged.
  void Start() override;
};

/// Keeps a grid's cells square at the height of its rectangle while the row is wide enough.
class AutoChildScaleGridLayout : public engine::Component, public engine::RectSizeListener {
 public:
  engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
  engine::Ref<engine::RectTransform> rect;
  /// Cells the row must hold at full height.
  int cellCount = 2;
  /// Cells become (h, h), h the rectangle's height.
  void Start() override;
  /// Cells become (h, h) when the width exceeds (h + 2 x horizontal padding) x cellCount; else unchanged.
  void OnRectSizeChanged() override;
};

/// Holds the text it is attached to; it resizes nothing.
class ResizingTextComponent : public engine::Component {
 public:
  engine::Ref<engine::Text> _textToBeResized;
  /// Finds the text label of its object.
  void Awake() override { _textToBeResized = GetComponent<engine::Text>(); }
};

}  // namespace Vexlo
