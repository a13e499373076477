#pragma once
// Canvases, their scalers and canvas groups. A root canvas (one with no enabled canvas above it)
// owns its RectTransform: it covers the screen, centred, with size = screen / scale factor and a
// uniform scale of the scale factor, so UI world space is screen pixels (origin bottom-left).
// Camera canvases keep the same screen-pixel space for hit tests; their camera and plane distance
// are recorded for a front-end to draw with. What is on top: overlay canvases above camera ones,
// then the higher sorting order, then the later in the hierarchy.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;

class Canvas : public Component {
 public:
  /// WorldSpace: the canvas stands in the scene where its transform puts it (one unit per
  /// rectangle unit times its scale), seen through the camera of its layer.
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera of a ScreenSpaceCamera canvas (recorded; hit tests stay in screen pixels).
  Ref<Camera> worldCamera;
  /// Distance of a camera canvas's plane from its camera, in world units.
  float planeDistance = 100.0f;
  /// Higher draws on top; a nested canvas uses its own only with overrideSorting.
  int sortingOrder = 0;
  bool overrideSorting = false;

  /// No enabled canvas above this one.
  bool isRootCanvas() const;
  /// The root canvas of this one's hierarchy (itself when root).
  Canvas* rootCanvas() const;
  /// The order that decides what is on top: its own when root or overriding, else its parent canvas's.
  int effectiveSortingOrder() const;
  /// The scale of a root canvas: its CanvasScaler's result, 1 without one.
  float scaleFactor() const;
  /// Places a root canvas's rectangle over the screen; nothing for nested canvases.
  void Refresh();
  /// Enabled root canvases of active objects, bottom first (the order hit tests go the other way).
  static std::vector<Canvas*> RootCanvasesBottomFirst();
  /// Refreshes every enabled root canvas (the UI does it each input phase and end of frame).
  static void RefreshAll();

  /// Registers the canvas for hit tests and dumps, installs the UI into the frame, places a root canvas.
  void OnEnable() override;
  /// Takes the canvas out of hit tests.
  void OnDisable() override;

 private:
  // Compares a root canvas's rectangle with its place over the screen; with write, sets what
  // differs. True when something differed (always false for nested canvases).
  bool MatchScreen(bool write);
};

/// Sets a root canvas's scale factor: constant, or from the screen against a reference resolution.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  /// How the factor is found; the canvas is re-placed at once.
  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m);
  /// The ConstantPixelSize factor; at least 0.01.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  /// The design resolution in pixels for ScaleWithScreenSize.
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r);
  /// 0 matches the width, 1 the height, between them a logarithmic blend; clamped to [0, 1].
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  /// The factor for the current screen: 2^lerp(log2(w / refW), log2(h / refH), match); 1 when a
  /// reference or screen side is not positive.
  float ComputeScale() const;

 private:
  void RefreshCanvas();
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 reference_{800.0f, 600.0f};
  float match_ = 0.0f;
};

/// Alpha, interactability and raycast blocking for everything below its object.
class CanvasGroup : public Component {
 public:
  /// Multiplies the alpha of everything below; clamped to [0, 1].
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  /// False makes every selectable below refuse to act; their looks follow at once.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// False lets pointer hits pass through everything below it.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  /// True stops the effect of groups above it (alpha, interactable, blocks raycasts).
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  /// Product of the alphas of enabled groups on the object and above, up to one that ignores its parents.
  static float EffectiveAlpha(const GameObject* object);
  /// False when an enabled group on the object or above (up to one that ignores its parents) is not interactable.
  static bool GroupsAllowInteraction(const GameObject* object);

  /// A group takes effect (and stops) with its component: selectables below re-read their state.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void NotifySelectables();
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
