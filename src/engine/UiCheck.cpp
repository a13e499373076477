/*
 * Looks for layout faults by flattening the canvases into one list of nodes and testing that list.
 * Walker visits the root canvases from the bottom up, parents before children, so a node's index
 * is its place in the drawing order: lower indices lie under it, higher ones over it. Findings
 * first marks what a later full-screen blocker covers, then tests texts and interactive elements
 * one by one, and finally compares the interactive ones in pairs. The contrast test depends on the
 * same order to decide which colours lie below and above a text.
 */
#include "engine/UiCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UiWidgets.h"

namespace engine {
namespace {
// Sub-pixel rounding of layouts is not a fault.
constexpr float kSlack = 1.0f;
// What lies under every interface: the scene, taken as a mid grey so only clear faults show.
constexpr Color kSceneGuess{0.5f, 0.5f, 0.5f, 1.0f};

// One visited object with its inherited state already worked out, so the tests don't have to climb
// the hierarchy for alpha or masks. graphic stays null when the object has no active one.
struct Node {
  const GameObject* object = nullptr;
  Rect box;  // screen pixels, clipped by the masks above
  const Graphic* graphic = nullptr;
  Color drawn;  // colour times tint, alpha times the groups'
  bool interactive = false;
  bool blocker = false;  // a full-screen raycast target: what is drawn below it cannot be pressed
};

// Upright bounds of the four corners; for a rotated element this is larger than the element
// itself.
Rect BoxOf(const RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that don't meet give a width or height of 0, never a negative one, and Walk and the
// overlap test rely on that.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Allows kSlack on each side: a box starting at x = -0.6 still counts as inside a screen starting
// at 0.
bool Within(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack && inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Contains(const Rect& r, Vector2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Blends top onto an opaque ground, so the result is opaque too: white at alpha 0.25 over 0.5 grey
// gives 0.25 + 0.375 = 0.625.
Color Over(Color top, Color under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1.0f};
}

struct Walker {
  std::vector<Node> nodes;
  Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};

  // alpha, blocks and clip are passed by value, so what a group or mask changes reaches its own
  // descendants but not its siblings. clip has meaning only while clipped is true. An inactive
  // object, a disabled canvas or an object without a RectTransform ends the branch.
  void Walk(const GameObject& g, float alpha, bool blocks, Rect clip, bool clipped) {
    if (!g.activeInHierarchy()) return;
    if (auto* c = g.GetComponent<Canvas>(); c && !c->enabled()) return;
    const RectTransform* rt = RectOf(g.transform());
    if (rt == nullptr) return;
    if (const CanvasGroup* group = rt->canvasGroup(); group && group->enabled()) {
      // A group at 0.5 inside another at 0.5 gives 0.25; one that ignores its parents starts again
      // from its own 0.5.
      alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
      blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
    }
    Node n;
    n.object = &g;
    const Rect full = BoxOf(*rt);
    n.box = clipped ? Intersect(full, clip) : full;
    if (const Graphic* graphic = rt->graphic(); graphic && graphic->isActiveAndEnabled()) {
      n.graphic = graphic;
      const Color c = graphic->color(), t = graphic->tint();
      n.drawn = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
      // The screen is the inner rectangle here: the graphic must enclose it, give or take the
      // slack.
      n.blocker = blocks && graphic->raycastTarget() && Within(screen, full);
    }
    // An element scrolled wholly out of its mask has a clipped box without area, so it isn't
    // treated as something to press.
    if (const Selectable* s = g.GetComponent<Selectable>(); s && s->isActiveAndEnabled())
      n.interactive = s->IsInteractable() && alpha > 0.01f && n.box.width > 0 && n.box.height > 0;
    nodes.push_back(n);
    // Done after the node is stored, so a mask clips its children and not itself. Nested masks
    // narrow the clip further.
    if (rt->mask()) {
      clip = clipped ? Intersect(clip, full) : full;
      clipped = true;
    }
    for (const auto& child : g.children())
      if (!child->IsDestroyed()) Walk(*child, alpha, blocks, clip, clipped);
  }
};

bool Related(const GameObject* a, const GameObject* b) {
  return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

std::string Num(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.0f", v);
  return s;
}

std::string BoxText(const Rect& r) { return "(" + Num(r.x) + "," + Num(r.y) + " " + Num(r.width) + "x" + Num(r.height) + ")"; }

// Estimates the width of the longest unbroken run. UTF-8 continuation bytes (10xxxxxx) aren't
// counted, so a two-byte letter counts once.
float LongestWord(const Text& text) {
  size_t longest = 0, run = 0;
  for (unsigned char ch : text.VisibleText()) {
    if (ch == ' ' || ch == '\n') run = 0;
    else if ((ch & 0xC0) != 0x80) longest = std::max(longest, ++run);
  }
  return static_cast<float>(longest) * Text::kGlyphAdvance * static_cast<float>(text.fontSize());
}

// Works in the element's own units through rect(), not in screen pixels like n.box, because the
// font size is in those units too. Height is tested with the lines wrapped at the box width, and
// the longest word separately, since wrapping between words can't make it narrower. The width
// reported for a box 100 wide and a text preferring 250 is 120 if its longest word takes 120, and
// 100 if that word takes 60.
void CheckTextFit(const Node& n, const Text& text, std::vector<std::string>& out) {
  const Rect r = RectOf(n.object)->rect();
  const float fs = static_cast<float>(text.fontSize());
  const float need = static_cast<float>(text.LineCountAt(r.width)) * fs * text.lineSpacing();
  const float word = LongestWord(text);
  if (need > r.height + kSlack || word > r.width + kSlack)
    out.push_back("text-fit " + n.object->Path() + " needs " + Num(std::max(word, std::min(text.preferredWidth(), r.width))) +
                  "x" + Num(need) + " at size " + Num(fs) + " in " + Num(r.width) + "x" + Num(r.height));
}

// Judges the text at one point, the centre of its clipped box, by stacking the images there from
// the bottom up.
void CheckContrast(const std::vector<Node>& nodes, size_t i, const Text& text, std::vector<std::string>& out) {
  const Node& n = nodes[i];
  const Vector2 at = Centre(n.box);
  Color under = kSceneGuess;
  for (size_t j = 0; j < i; ++j) {
    const Node& m = nodes[j];
    auto* image = dynamic_cast<const Image*>(m.graphic);
    if (image == nullptr || m.drawn.a <= 0.0f || !Contains(m.box, at)) continue;
    // A partly filled image may leave the centre bare, so it isn't counted as ground.
    if (image->type() == Image::Type::Filled && image->fillAmount() < 0.999f) continue;
    under = Over(m.drawn, under);
  }
  Color glyph = Over(n.drawn, under);
  // What is drawn over the text veils glyph and ground alike.
  for (size_t j = i + 1; j < nodes.size(); ++j) {
    const Node& m = nodes[j];
    if (m.drawn.a <= 0.0f || !dynamic_cast<const Image*>(m.graphic) || !Contains(m.box, at)) continue;
    glyph = Over(m.drawn, glyph);
    under = Over(m.drawn, under);
  }
  float ratio = UiCheck::Contrast(glyph, under);
  // A visible outline in another colour can set the glyphs off by itself, so the better of the two
  // ratios counts.
  if (const Color o = text.outlineColor(); o.a > 0.0f && !(o == text.color()))
    ratio = std::max(ratio, UiCheck::Contrast(glyph, Over({o.r, o.g, o.b, o.a * n.drawn.a}, under)));
  if (ratio < UiCheck::kMinContrast) {
    char s[16];
    std::snprintf(s, sizeof s, "%.2f", ratio);
    out.push_back("contrast " + n.object->Path() + " " + s + ":1");
  }
}

float Luminance(Color c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
}  // namespace

// The order of the arguments doesn't matter. The 0.05 keeps the divisor above zero for black:
// white on black gives 1.05 / 0.05 = 21, equal colours give 1.
float UiCheck::Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<std::string> UiCheck::Findings() {
  Canvas::RefreshAll();
  Walker w;
  for (Canvas* c : Canvas::RootCanvasesBottomFirst()) w.Walk(*c->gameObject(), 1.0f, true, {}, false);
  const std::vector<Node>& nodes = w.nodes;
  // Drawn under a later full-screen blocker: another screen covers it.
  std::vector<bool> covered(nodes.size(), false);
  bool blockerAbove = false;
  // Runs from the top down and stores the flag before adding the node's own, so a blocker doesn't
  // cover itself. For a button, a full-screen shade and a second button in drawing order, only the
  // first button is covered.
  for (size_t i = nodes.size(); i-- > 0;) {
    covered[i] = blockerAbove;
    blockerAbove = blockerAbove || nodes[i].blocker;
  }
  const Rect& safe = Screen::safeArea;
  std::vector<std::string> out;
  std::vector<size_t> live;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    // The fit is tested even for covered texts, as it doesn't depend on what is drawn above;
    // contrast does, so it is left out for them.
    if (auto* text = dynamic_cast<const Text*>(n.graphic); text && n.drawn.a > 0.01f && !text->VisibleText().empty()) {
      CheckTextFit(n, *text, out);
      if (!covered[i]) CheckContrast(nodes, i, *text, out);
    }
    if (!n.interactive || covered[i]) continue;
    live.push_back(i);
    const std::string path = n.object->Path();
    if (!Within(n.box, w.screen)) out.push_back("off-screen " + path + " " + BoxText(n.box));
    else if (!Within(n.box, safe)) out.push_back("off-safe-area " + path + " " + BoxText(n.box));
    // A hit on a descendant counts as reaching the element, for example a label inside a button.
    const GameObject* hit = EventSystem::RaycastTop(Centre(n.box));
    if (hit == nullptr || !hit->transform()->IsChildOf(n.object->transform()))
      out.push_back("unreached " + path + " (a press lands on " + (hit ? hit->Path() : std::string("nothing")) + ")");
  }
  // Visits each pair once. Ancestor and descendant pairs are exempt because nested elements share
  // area by design, and contact of up to kSlack in either direction is let through.
  for (size_t a = 0; a < live.size(); ++a)
    for (size_t b = a + 1; b < live.size(); ++b) {
      const Node &na = nodes[live[a]], &nb = nodes[live[b]];
      const Rect both = Intersect(na.box, nb.box);
      if (both.width > kSlack && both.height > kSlack && !Related(na.object, nb.object))
        out.push_back("overlap " + na.object->Path() + " " + nb.object->Path() + " " + BoxText(both));
    }
  return out;
}

}  // namespace engine
