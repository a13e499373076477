#pragma once
// What UI objects show: the Graphic base (colour, raycast target, material, colour cross-fades),
// Image (a sprite by name, fill, native size), Text (with a line-count estimate) and RectMask,
// which clips hit tests of everything below it to its rectangle. Headless, nothing is drawn:
// these record what a front-end would draw and what the hit test and the dumps read.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
 public:
  /// The graphic's own colour (what colour tweens change).
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Only raycast targets take pointer hits.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  /// nullptr: the default material. Shared with whoever else holds it; copy it to change one graphic.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  /// The multiplier cross-fades drive, white until one runs; the drawn colour is color * tint.
  Color tint() const { return tint_; }
  /// Fades the tint to `target` over `duration` seconds (0: at once); without useAlpha the tint's alpha stays.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  /// Fades only the tint's alpha.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  /// The object's RectTransform; nullptr when the object was made without one (the graphic then does nothing).
  RectTransform* rectTransform() const;
  /// The nearest canvas above (or on) the object, enabled or not; nullptr outside any canvas.
  Canvas* canvas() const;

  /// Makes the graphic a hit-test candidate of its object (an error when the object has no RectTransform).
  void OnEnable() override;
  /// Stops its fade and leaves the hit test.
  void OnDisable() override;

 protected:
  /// Sets a field the graphic's preferred size depends on; a real change is a layout change.
  template <class T>
  static void SetSizing(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    Transform::NoteLayoutChange();
  }

 private:
  friend class TintFade;
  void StartFade(Color target, float duration, bool ignoreTimeScale);
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  Handle fade_;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  /// The sprite's name; empty for none.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { SetSizing(sprite_, std::move(name)); }
  /// How the sprite fills the rectangle; only Filled uses the fill settings.
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  /// The shape of a filled image's reveal.
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  /// Shown fraction of a filled image, clamped to [0, 1].
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
  /// Where the fill starts: for Horizontal 0 left, 1 right; for Vertical 0 bottom, 1 top; radial 0..3 by corner.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  /// Direction of a radial fill.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  /// Scales how finely sliced borders are drawn; at least 0.01.
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float m) { pixelsPerUnitMultiplier_ = m < 0.01f ? 0.01f : m; }
  /// Sizes the rectangle to the sprite's pixel size; nothing when the sprite's size is not known.
  void SetNativeSize();
  /// The sprite's pixel size, as its layout preference; nullopt when not known.
  std::optional<Vector2> nativeSize() const { return SpriteSize(sprite_); }

  /// Records a sprite's pixel size (sprites are names headless; their sizes come with their data).
  static void SetSpriteSize(const std::string& name, Vector2 pixels);
  static std::optional<Vector2> SpriteSize(const std::string& name);

 private:
  std::string sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float pixelsPerUnitMultiplier_ = 1.0f;
};

// Text size estimate (no font is loaded headless): every character (UTF-8 code point) advances
// kGlyphAdvance x fontSize, a line is fontSize x lineSpacing high; lines break at '\n' and wrap
// greedily at spaces, a word longer than the width breaking between characters. With rich text
// on, tags such as <b> or <color=#fff> take no room.
class Text : public Graphic {
 public:
  static constexpr float kGlyphAdvance = 0.5f;
  /// Where the lines sit in the rectangle: rows upper, middle, lower; columns left, centre, right.
  enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                      LowerLeft, LowerCenter, LowerRight };

  /// The text as written (rich-text tags included).
  const std::string& text() const { return text_; }
  void SetText(std::string t) { SetSizing(text_, std::move(t)); }
  /// Size in UI units; at least 1.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { SetSizing(fontSize_, size < 1 ? 1 : size); }
  /// Colour of the outline drawn around the glyphs.
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color c) { outlineColor_ = c; }
  /// Tags such as <b> or <color=...> style the text instead of showing.
  bool richText() const { return richText_; }
  void SetRichText(bool on) { SetSizing(richText_, on); }
  /// Line height as a multiple of the font size.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { SetSizing(lineSpacing_, s); }
  /// Placement of the text in its rectangle; centred by default, as most labels of the game are.
  Anchor alignment() const { return alignment_; }
  void SetAlignment(Anchor a) { alignment_ = a; }

  /// The text as shown: rich-text tags removed when rich text is on.
  std::string VisibleText() const;
  /// Lines the text takes when wrapped at `width` UI units by the estimate above; 0 for empty
  /// text; a width of 0 or less wraps nothing (only '\n' breaks).
  int LineCountAt(float width) const;
  /// Width of the longest unwrapped line, in UI units.
  float preferredWidth() const;
  /// Height of the text wrapped at the current rectangle's width.
  float preferredHeight() const;

 private:
  std::string text_;
  int fontSize_ = 14;
  Color outlineColor_ = Color::black();
  bool richText_ = true;
  float lineSpacing_ = 1.0f;
  Anchor alignment_ = Anchor::MiddleCenter;
};

/// A label: a new UI object at `pos` of `size` under parent with a Text that takes no taps, in
/// the default colour (white).
Text* CreatePlacedText(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int fontSize,
                       const std::string& text = {});

/// Clips the hit tests of everything below its object (itself included) to its rectangle.
class RectMask : public Component {
 public:
  /// The mask clips while enabled.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
