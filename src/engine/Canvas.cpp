/*
 * Fits root canvases to the screen, orders them for drawing, and lets canvas groups pass alpha and
 * interactability down the hierarchy. Enabled canvases sit in one registry; RefreshAll first asks
 * each, without writing, whether it is out of place, and refreshes the roots only if one is. Scale
 * comes from the root's CanvasScaler, whose setters refresh the canvas at once. Group questions
 * are answered by walking up the parents on each call, so a group only has to tell the selectables
 * below it when its answer may have changed.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

Canvas* EnabledCanvasAbove(const GameObject* g) {
  // Starts at the parent, so a canvas never finds itself; disabled canvases are passed over as if
  // absent.
  for (const GameObject* o = g ? g->parentObject() : nullptr; o; o = o->parentObject())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

// Scene position, then sibling indices from the root down: orders objects as the hierarchy lists them.
std::vector<int> HierarchyKey(const GameObject* g) {
  std::vector<int> key;
  for (const GameObject* o = g; o; o = o->parentObject()) key.push_back(o->transform()->GetSiblingIndex());
  std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  auto it = std::find(scenes.begin(), scenes.end(), g->scene());
  // Pushed last so that it leads after the reverse: sibling 2 under root object 1 in the second
  // scene gives {1, 1, 2}. A parent's key is a prefix of its child's and sorts first. A scene not
  // among the loaded ones sorts after them.
  key.push_back(static_cast<int>(it - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}
}  // namespace

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* above = EnabledCanvasAbove(c->gameObject())) c = above;
  return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting) return sortingOrder;
  Canvas* above = EnabledCanvasAbove(gameObject());
  // Climbs to the nearest canvas that overrides sorting, or to the root: under a root of order 5,
  // a nested canvas of order 9 yields 5 unless it overrides.
  return above ? above->effectiveSortingOrder() : sortingOrder;
}

float Canvas::scaleFactor() const {
  // Read from the root, so a scaler on a nested canvas has no effect.
  const Canvas* root = rootCanvas();
  auto* scaler = root->GetComponent<CanvasScaler>();
  return scaler ? scaler->ComputeScale() : 1.0f;
}

void Canvas::Refresh() { MatchScreen(true); }

// Returns whether anything differed; with write false it only looks. Nested and world-space
// canvases keep their own layout and report no difference.
bool Canvas::MatchScreen(bool write) {
  RectTransform* rt = RectOf(gameObject());
  if (rt == nullptr || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return false;
  float s = scaleFactor();
  // Size in canvas units: 1920 pixels at scale 2 become 960 units, which the local scale set below
  // stretches back over 1920.
  Vector2 size{static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
  Vector2 centre{Screen::width * 0.5f, Screen::height * 0.5f};
  bool differs = false;
  // Write only what differs, so a settled canvas causes no size notifications.
  auto match = [&](bool differ, auto set) {
    if (!differ) return;
    differs = true;
    if (write) set();
  };
  match(rt->anchorMin() != Vector2(0.5f, 0.5f), [&] { rt->SetAnchorMin({0.5f, 0.5f}); });
  match(rt->anchorMax() != Vector2(0.5f, 0.5f), [&] { rt->SetAnchorMax({0.5f, 0.5f}); });
  match(rt->pivot() != Vector2(0.5f, 0.5f), [&] { rt->SetPivot({0.5f, 0.5f}); });
  match(rt->sizeDelta() != size, [&] { rt->SetSizeDelta(size); });
  match(rt->localScale() != Vector3(s, s, s), [&] { rt->SetLocalScale({s, s, s}); });
  match(rt->rotation() != Quaternion::identity(), [&] { rt->SetRotation(Quaternion::identity()); });
  // Read after the writes above, so the check sees the position they leave behind.
  Vector3 p = rt->position();
  match(p.x != centre.x || p.y != centre.y || p.z != 0.0f, [&] { rt->SetPosition({centre.x, centre.y, 0.0f}); });
  return differs;
}

std::vector<Canvas*> Canvas::RootCanvasesBottomFirst() {
  auto& reg = Registry();
  // The loop below uses each Get() unchecked, so dead entries must go first.
  std::erase_if(reg, [](const Ref<Canvas>& r) { return r.Get() == nullptr; });
  struct Entry {
    Canvas* canvas;
    int overlay;
    int order;
    std::vector<int> key;
  };
  std::vector<Entry> entries;
  for (auto& ref : reg) {
    Canvas* c = ref.Get();
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    // A root has no canvas above it, so its own sortingOrder is already the effective one.
    entries.push_back({c, c->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, c->sortingOrder, HierarchyKey(c->gameObject())});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Overlay canvases go last, on top of the others whatever their order; equal orders fall back
    // to the hierarchy.
    if (a.overlay != b.overlay) return a.overlay < b.overlay;
    if (a.order != b.order) return a.order < b.order;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  for (auto& e : entries) out.push_back(e.canvas);
  return out;
}

void Canvas::RefreshAll() {
  // A settled screen changes nothing: only when a canvas must move are they put in order (which
  // allocates) and refreshed bottom first.
  const auto& reg = Registry();
  const bool settled = std::none_of(reg.begin(), reg.end(), [](const Ref<Canvas>& r) {
    Canvas* c = r.Get();
    return c != nullptr && c->isActiveAndEnabled() && c->MatchScreen(false);
  });
  if (settled) return;
  for (Canvas* c : RootCanvasesBottomFirst()) c->Refresh();
}

void Canvas::OnEnable() {
  EventSystem::Install();
  Registry().emplace_back(this);
  if (RectTransform* rt = RectOf(gameObject())) rt->canvas_ = this;
  Refresh();
}

void Canvas::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return r.Get() == nullptr || r.Get() == this; });
  // Cleared only while it still points here, so another canvas's claim survives.
  if (RectTransform* rt = RectOf(gameObject()); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
}

// ---- CanvasScaler ----

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
  mode_ = m;
  RefreshCanvas();
}

void CanvasScaler::SetScaleFactor(float f) {
  // The floor keeps MatchScreen's division by the scale finite and positive.
  scaleFactor_ = f < 0.01f ? 0.01f : f;
  RefreshCanvas();
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
  reference_ = r;
  RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
  match_ = Mathf::Clamp01(m);
  RefreshCanvas();
}

float CanvasScaler::ComputeScale() const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  if (reference_.x <= 0 || reference_.y <= 0 || w <= 0 || h <= 0) return 1.0f;
  // Blending in logarithms makes opposite ratios cancel: twice the width and half the height at
  // match 0.5 give 1, where a plain average gives 1.25. Logs need positive input, hence the check
  // above.
  float logW = std::log2(w / reference_.x);
  float logH = std::log2(h / reference_.y);
  return std::exp2(logW + (logH - logW) * match_);
}

void CanvasScaler::RefreshCanvas() {
  if (Canvas* c = GetComponent<Canvas>(); c && c->isActiveAndEnabled()) c->Refresh();
}

// ---- CanvasGroup ----

void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  NotifySelectables();
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1.0f;
  for (const GameObject* o = object; o; o = o->parentObject()) {
    auto* g = o->GetComponent<CanvasGroup>();
    if (g == nullptr || !g->enabled()) continue;
    a *= g->alpha_;
    // Tested after the multiply, so the group that ignores its parents still counts itself: 0.5
    // inside 0.5 gives 0.25, or 0.5 if the inner one ignores.
    if (g->ignoreParentGroups_) break;
  }
  return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parentObject()) {
    auto* g = o->GetComponent<CanvasGroup>();
    if (g == nullptr || !g->enabled()) continue;
    if (!g->interactable_) return false;
    if (g->ignoreParentGroups_) break;
  }
  return true;
}

void CanvasGroup::OnEnable() {
  if (RectTransform* rt = RectOf(gameObject())) rt->group_ = this;
  NotifySelectables();
}

void CanvasGroup::OnDisable() {
  if (RectTransform* rt = RectOf(gameObject()); rt && rt->group_ == this) rt->group_ = nullptr;
  // Needed when leaving too: a disabled group no longer blocks, so selectables below may become
  // interactable.
  NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
  // Selectables in an inactive tree need no call, as their OnEnable shows the current state.
  if (!gameObject()->activeInHierarchy()) return;
  for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>()) s->RefreshState(false);
}

}  // namespace engine
