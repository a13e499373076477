/*
 * Drives tint fades, keeps sprite sizes and estimates how much room a text takes. A cross-fade
 * ends in StartFade, which hands a TintFade to the scheduler; that item writes the graphic's tint
 * as time advances. Enabling a graphic or mask puts a pointer to it in its object's RectTransform,
 * and disabling takes it out again. Text measuring strips tags, splits at newlines, then counts
 * code points per paragraph, so line count, width and height rest on the same estimate.
 */
#include "engine/UiWidgets.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"

namespace engine {

// ---- Graphic ----

class TintFade : public Scheduled {
 public:
  TintFade(Graphic* g, Color from, Color to, float duration) : graphic_(g), from_(from), to_(to), duration_(duration) {}
  bool Advance(float dt) override {
    elapsed_ += dt;
    // Reaching the duration gives exactly 1, so the last step lands on to_ without rounding, and
    // the false returned below ends the fade.
    float t = elapsed_ >= duration_ ? 1.0f : elapsed_ / duration_;
    if (Graphic* g = graphic_.Get()) g->tint_ = Color::Lerp(from_, to_, t);
    return t < 1.0f;
  }
  void CompleteNow() override {
    if (Graphic* g = graphic_.Get()) g->tint_ = to_;
  }

 private:
  // The scheduler shares ownership of the fade, which may outlast its graphic, so the graphic is
  // looked up and tested for null at each use.
  Ref<Graphic> graphic_;
  Color from_, to_;
  float duration_;
  float elapsed_ = 0.0f;
};

RectTransform* Graphic::rectTransform() const { return RectOf(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

void Graphic::StartFade(Color target, float duration, bool ignoreTimeScale) {
  // The old fade goes first, or two would write the same tint. The new one starts from the tint
  // reached so far, so an interrupted fade does not jump.
  fade_.Kill();
  if (duration <= 0.0f) {
    tint_ = target;
    return;
  }
  auto item = std::make_shared<TintFade>(this, tint_, target, duration);
  item->unscaled = ignoreTimeScale;
  item->hasTarget = true;
  item->target = Ref<Object>(static_cast<Object*>(this));
  fade_ = Scheduler::Add(item);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // The alpha kept is the current one, so interrupting an alpha fade holds it at the value it had
  // reached.
  if (!useAlpha) target.a = tint_.a;
  StartFade(target, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color target = tint_;
  target.a = alpha;
  StartFade(target, duration, ignoreTimeScale);
}

void Graphic::OnEnable() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) {
    Log::Error("A UI graphic on " + gameObject()->Path() + " needs a UI object (CreateUi)");
    return;
  }
  // The first graphic enabled on an object holds this place; a later one leaves it alone, and
  // OnDisable clears it just for its holder.
  if (rt->graphic_ == nullptr) rt->graphic_ = this;
}

void Graphic::OnDisable() {
  fade_.Kill();
  if (RectTransform* rt = rectTransform(); rt && rt->graphic_ == this) rt->graphic_ = nullptr;
}

// ---- Image ----

namespace {
std::unordered_map<std::string, Vector2>& SpriteSizes() {
  static std::unordered_map<std::string, Vector2> sizes;
  return sizes;
}
}  // namespace

void Image::SetSpriteSize(const std::string& name, Vector2 pixels) {
  SpriteSizes()[name] = pixels;
  // Images may already name this sprite, and their preferred size changes without a call to
  // SetSprite.
  Transform::NoteLayoutChange();
}

std::optional<Vector2> Image::SpriteSize(const std::string& name) {
  auto it = SpriteSizes().find(name);
  if (it == SpriteSizes().end()) return std::nullopt;
  return it->second;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  auto size = nativeSize();
  if (rt == nullptr || !size) return;
  // Both anchors meet at one point first, leaving no stretch between them to add to the sprite's
  // size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(*size);
}

// ---- Text ----

namespace {
// A '<' before a space or digit is plain text, so "a < b" and "<3" stay whole.
bool IsTagStart(char c) { return c == '/' || c == '#' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Code points in a UTF-8 string: every byte that is not a continuation byte.
int CodePoints(const std::string& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from; i < to; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Lines one paragraph takes with `capacity` characters per line (capacity <= 0: unbounded).
int WrapParagraph(const std::string& p, int capacity) {
  int total = CodePoints(p, 0, p.size());
  if (capacity <= 0 || total <= capacity) return 1;
  int lines = 1, used = 0;
  size_t i = 0;
  // The bound includes p.size() so that a trailing space counts as an empty word: "abcde " at
  // capacity 5 takes 2 lines.
  while (i <= p.size()) {
    size_t end = p.find(' ', i);
    if (end == std::string::npos) end = p.size();
    int word = CodePoints(p, i, end);
    int need = used == 0 ? word : used + 1 + word;
    if (used > 0 && need > capacity) {
      ++lines;
      used = 0;
      need = word;
    }
    if (need > capacity) {
      // A word wider than the line breaks between characters.
      lines += (need - 1) / capacity;
      // With capacity 5, a 12-character word adds 11 / 5 = 2 lines and leaves 2 characters on the
      // last. The need - 1 keeps a 10-character word at 2 full lines, not 3.
      used = need - ((need - 1) / capacity) * capacity;
    } else {
      used = need;
    }
    i = end + 1;
  }
  return lines;
}

// An empty string gives one empty paragraph and "a\n" gives two, so a final newline counts as a
// line.
std::vector<std::string> Paragraphs(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t nl = s.find('\n', start);
    out.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}
}  // namespace

std::string Text::VisibleText() const {
  if (!richText_) return text_;
  std::string out;
  out.reserve(text_.size());
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '<' && i + 1 < text_.size() && IsTagStart(text_[i + 1])) {
      size_t close = text_.find('>', i);
      size_t reopen = text_.find('<', i + 1);
      // A tag must close before the next '<'. In "<b<i>x" just "<i>" goes, leaving "<bx".
      if (close != std::string::npos && (reopen == std::string::npos || close < reopen)) {
        i = close;
        continue;
      }
    }
    out += text_[i];
  }
  return out;
}

int Text::LineCountAt(float width) const {
  std::string shown = VisibleText();
  if (shown.empty()) return 0;
  // At font size 14 a character advances 7, so width 70 holds 10. A positive width below one
  // advance still yields 1, because WrapParagraph reads 0 as unbounded.
  float advance = kGlyphAdvance * static_cast<float>(fontSize_);
  // Characters per line; the small slack keeps exact fits on one line despite rounding.
  int capacity = width <= 0.0f ? 0 : std::max(1, static_cast<int>(width / advance + 1e-4f));
  int lines = 0;
  for (auto& p : Paragraphs(shown)) lines += WrapParagraph(p, capacity);
  return lines;
}

float Text::preferredWidth() const {
  int longest = 0;
  for (auto& p : Paragraphs(VisibleText())) longest = std::max(longest, CodePoints(p, 0, p.size()));
  return static_cast<float>(longest) * kGlyphAdvance * static_cast<float>(fontSize_);
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  // Without a RectTransform the width is 0, so the text is measured unwrapped.
  float width = rt ? rt->rect().width : 0.0f;
  return static_cast<float>(LineCountAt(width)) * static_cast<float>(fontSize_) * lineSpacing_;
}

// ---- RectMask ----

void RectMask::OnEnable() {
  // Unlike a graphic, a mask enabled later replaces the one already set.
  if (RectTransform* rt = RectOf(gameObject())) rt->mask_ = this;
}

void RectMask::OnDisable() {
  if (RectTransform* rt = RectOf(gameObject()); rt && rt->mask_ == this) rt->mask_ = nullptr;
}

// The new object owns the returned Text, so the caller must not delete it.
Text* CreatePlacedText(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int fontSize,
                       const std::string& text) {
  auto* label = CreatePlacedUi(name, parent, pos, size)->AddComponent<Text>();
  label->SetFontSize(fontSize);
  label->SetText(text);
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace engine
