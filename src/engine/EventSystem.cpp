#include "engine/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/RectTransform.h"
#include "engine/UiDump.h"
#include "engine/UiWidgets.h"

namespace engine {
namespace {

// World = axes * local + t; UI world space is screen pixels, looked at along z. Most UI objects
// only move, so a pose shares its parent's axes until a rotation or a scale gives it its own.
struct Axes {
  float a[3][3];
};
struct Pose {
  const Axes* axes;
  float t[3];
};

Pose WorldOf(const RectTransform* rt, Axes& storage) {
  Vector3 o = rt->TransformPoint({0, 0, 0});
  Vector3 cols[3] = {rt->TransformPoint({1, 0, 0}) - o, rt->TransformPoint({0, 1, 0}) - o, rt->TransformPoint({0, 0, 1}) - o};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) storage.a[i][j] = cols[j][i];
  return {&storage, {o.x, o.y, o.z}};
}

// The child's pose; `storage` holds its axes when they differ from the parent's.
Pose Compose(const Pose& parent, const Transform* t, Axes& storage) {
  const float(*p)[3] = parent.axes->a;
  Vector3 lp = t->localPosition();
  Pose m{parent.axes, {}};
  for (int i = 0; i < 3; ++i) m.t[i] = p[i][0] * lp.x + p[i][1] * lp.y + p[i][2] * lp.z + parent.t[i];
  Quaternion q = t->localRotation();
  Vector3 s = t->localScale();
  if (q == Quaternion::identity() && s == Vector3::one()) return m;
  float l[3][3];
  if (q == Quaternion::identity()) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) l[i][j] = i == j ? s[j] : 0.0f;
  } else {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                     {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                     {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) l[i][j] = r[i][j] * s[j];
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) storage.a[i][j] = p[i][0] * l[0][j] + p[i][1] * l[1][j] + p[i][2] * l[2][j];
  m.axes = &storage;
  return m;
}

// Whether the screen point falls in the rectangle on its plane (minimum edges in, maximum out).
bool Inside(const Pose& m, const Rect& r, Vector2 p) {
  const float(*a)[3] = m.axes->a;
  float dx = p.x - m.t[0], dy = p.y - m.t[1];
  if (a[0][1] == 0.0f && a[1][0] == 0.0f && a[0][0] > 0.0f && a[1][1] > 0.0f) {
    // Axis-aligned, the common case: compare scaled edges, no division.
    return dx >= r.x * a[0][0] && dx < (r.x + r.width) * a[0][0] && dy >= r.y * a[1][1] && dy < (r.y + r.height) * a[1][1];
  }
  float det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
  if (std::fabs(det) < 1e-12f) return false;
  float lx = (dx * a[1][1] - a[0][1] * dy) / det;
  float ly = (a[0][0] * dy - dx * a[1][0]) / det;
  return r.Contains({lx, ly});
}

// Asks for every cache line of an object the walk is about to read.
template <class T>
void Prefetch(const T* object) {
  const char* p = reinterpret_cast<const char*>(object);
  for (size_t off = 0; off < sizeof(T); off += 64) __builtin_prefetch(p + off);
}

struct Clip {
  Axes axes;
  Pose pose;
  Rect r;
};

// What a node hands its children: its sorting order, whether hits are blocked, active masks.
struct Level {
  int order;
  bool blocks;
  size_t clipFrom;
};

struct HitWalk {
  Vector2 point;
  int overlay = 0;
  std::vector<Clip> clips;
  int64_t seq = 0;
  GameObject* best = nullptr;
  int bestOverlay = -1, bestOrder = 0;
  int64_t bestSeq = -1;

  bool ClipsPass(size_t from) const {
    for (size_t i = from; i < clips.size(); ++i) {
      Pose p{&clips[i].axes, {clips[i].pose.t[0], clips[i].pose.t[1], clips[i].pose.t[2]}};
      if (!Inside(p, clips[i].r, point)) return false;
    }
    return true;
  }
  void Offer(GameObject* g, int order) {
    bool better = best == nullptr || overlay > bestOverlay || (overlay == bestOverlay && order > bestOrder) ||
                  (overlay == bestOverlay && order == bestOrder && seq > bestSeq);
    if (!better) return;
    best = g;
    bestOverlay = overlay;
    bestOrder = order;
    bestSeq = seq;
  }

  // Draw order is depth first, children in order: a later hit is on top of an earlier one.
  void Walk(const RectTransform* rt, const Rect& r, const Pose& m, Level level, bool isRoot) {
    if (Canvas* c = rt->canvas(); c && !isRoot && c->overrideSorting) {
      // A canvas sorted on its own is its own stack: groups and masks above it stop here.
      level = {c->sortingOrder, true, clips.size()};
    }
    if (CanvasGroup* g = rt->canvasGroup())
      level.blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : level.blocks && g->blocksRaycasts();
    bool masked = rt->mask() != nullptr;
    if (masked) clips.push_back({*m.axes, m, r});
    ++seq;
    // The point test first: it needs only what is loaded already, the graphic is one more fetch.
    if (Graphic* gr = rt->graphic(); gr && level.blocks && Inside(m, r, point) && gr->raycastTarget() && ClipsPass(level.clipFrom))
      Offer(rt->gameObject(), level.order);
    const auto& children = rt->gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) {
      // The walk is bound by memory: fetch the siblings ahead while this one is tested.
      if (i + 2 < children.size()) __builtin_prefetch(children[i + 2].get());
      if (i + 1 < children.size()) Prefetch(static_cast<const RectTransform*>(children[i + 1]->transform()));
      const auto& child = children[i];
      if (child->IsDestroyed() || !child->activeInHierarchy()) continue;
      const RectTransform* crt = RectOf(child->transform());
      if (crt == nullptr) continue;
      Axes storage;
      const Rect& cr = crt->SyncedRect(rt, r);
      Walk(crt, cr, Compose(m, crt, storage), level, false);
    }
    if (masked) clips.pop_back();
  }
};

// ---- pointer delivery ----

struct PointerState {
  PointerEventData data;
  bool released = false;
};
std::vector<PointerState>& Pointers() {
  static std::vector<PointerState> p;
  return p;
}

PointerState& StateOf(int id) {
  for (auto& p : Pointers())
    if (p.data.pointerId == id) return p;
  Pointers().push_back({});
  Pointers().back().data.pointerId = id;
  return Pointers().back();
}

void Press(PointerEventData& d, const Touch& t) {
  d = PointerEventData{};
  d.pointerId = t.fingerId;
  d.position = d.pressPosition = t.position;
  GameObject* hit = EventSystem::RaycastTop(t.position);
  d.pointerCurrentRaycast = hit;
  d.eligibleForClick = true;
  GameObject* click = EventSystem::FindHandler<PointerClickHandler>(hit);
  GameObject* down = EventSystem::FindHandler<PointerDownHandler>(hit);
  d.pointerPress = down ? down : click;
  d.pointerClick = click;
  d.pointerDrag = EventSystem::FindHandler<DragHandler>(hit);
  EventSystem::Execute(down, &PointerDownHandler::OnPointerDown, d);
}

void Move(PointerEventData& d, const Touch& t) {
  d.delta = t.position - d.position;
  d.position = t.position;
  d.pointerCurrentRaycast = EventSystem::RaycastTop(t.position);
  GameObject* drag = d.pointerDrag.Get();
  if (drag == nullptr || d.delta.SqrMagnitude() == 0.0f) return;
  if (!d.dragging) {
    float th = EventSystem::pixelDragThreshold;
    if ((d.position - d.pressPosition).SqrMagnitude() < th * th) return;
    EventSystem::Execute(drag, &BeginDragHandler::OnBeginDrag, d);
    d.dragging = true;
  }
  if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
    EventSystem::Execute(press, &PointerUpHandler::OnPointerUp, d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerClick = nullptr;
  }
  EventSystem::Execute(d.pointerDrag.Get(), &DragHandler::OnDrag, d);
}

void Release(PointerEventData& d, const Touch& t) {
  d.delta = t.position - d.position;
  d.position = t.position;
  GameObject* hit = EventSystem::RaycastTop(t.position);
  d.pointerCurrentRaycast = hit;
  EventSystem::Execute(d.pointerPress.Get(), &PointerUpHandler::OnPointerUp, d);
  GameObject* click = EventSystem::FindHandler<PointerClickHandler>(hit);
  if (d.eligibleForClick && click && d.pointerClick.Get() == click)
    EventSystem::Execute(click, &PointerClickHandler::OnPointerClick, d);
  if (d.dragging) EventSystem::Execute(d.pointerDrag.Get(), &EndDragHandler::OnEndDrag, d);
  d.pointerPress = nullptr;
  d.pointerClick = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  d.eligibleForClick = false;
}

// ---- the Driver's taps and drags ----

constexpr int kDriverPointer = 0;
constexpr int kDragFrames = 10;

void QueueTap(Vector2 p) {
  Input::QueueFrame({{PointerEvent::Kind::Press, kDriverPointer, p}});
  Input::QueueFrame({{PointerEvent::Kind::Release, kDriverPointer, p}});
}

bool Related(const GameObject* a, const GameObject* b) {
  return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

bool TapPath(const std::string& path) {
  GameObject* g = GameObject::Find(path);
  if (g == nullptr) {
    Log::Warn("tap " + path + ": no active object there");
    return false;
  }
  RectTransform* rt = RectOf(g);
  if (rt == nullptr || g->GetComponentInParent<Canvas>() == nullptr) {
    // A scene object is tapped where its camera shows it.
    if (std::optional<Vector2> seen = Driver::ScreenPointOf(*g)) {
      QueueTap(*seen);
      return true;
    }
    Log::Warn("tap " + path + ": not a UI object and no camera sees it");
    return false;
  }
  Canvas::RefreshAll();
  Vector3 c = rt->WorldCenter();
  // A world-space widget is tapped where the camera of its canvas's layer shows its centre.
  if (const Canvas* root = g->GetComponentInParent<Canvas>()->rootCanvas(); root->renderMode == Canvas::RenderMode::WorldSpace) {
    const Camera* camera = Camera::FirstSeeing(root->gameObject()->layer());
    if (camera == nullptr) {
      Log::Warn("tap " + path + ": no camera sees its canvas");
      return false;
    }
    c = camera->WorldToScreenPoint(c);
  }
  // A path tap is a player's tap at the object's centre: say so when something else is on top there.
  GameObject* hit = EventSystem::RaycastTop({c.x, c.y});
  if (hit == nullptr) Log::Warn("tap " + path + ": nothing takes pointer hits there");
  else if (!Related(hit, g)) Log::Warn("tap " + path + ": covered by " + hit->Path());
  QueueTap({c.x, c.y});
  return true;
}

void QueueDrag(Vector2 from, Vector2 to) {
  Input::QueueFrame({{PointerEvent::Kind::Press, kDriverPointer, from}});
  for (int i = 1; i <= kDragFrames; ++i)
    Input::QueueFrame({{PointerEvent::Kind::Move, kDriverPointer, from + (to - from) * (static_cast<float>(i) / kDragFrames)}});
  Input::QueueFrame({{PointerEvent::Kind::Release, kDriverPointer, to}});
}
}  // namespace

std::optional<Vector2> EventSystem::CanvasPlanePoint(const RectTransform& canvas, Vector2 screen) {
  const Camera* camera = Camera::FirstSeeing(canvas.gameObject()->layer());
  if (camera == nullptr) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  const Vector3 from = canvas.InverseTransformPoint(ray.origin);
  const Vector3 along = canvas.InverseTransformPoint(ray.origin + ray.direction) - from;
  if (std::fabs(along.z) < 1e-9f) return std::nullopt;  // the ray runs in the canvas's plane
  const float t = -from.z / along.z;
  if (t < 0.0f) return std::nullopt;  // the canvas is behind the camera
  return Vector2{from.x + along.x * t, from.y + along.y * t};
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
  HitWalk walk;
  walk.point = screen;
  for (Canvas* c : Canvas::RootCanvasesBottomFirst()) {
    RectTransform* rt = RectOf(c->gameObject());
    if (rt == nullptr) continue;
    walk.overlay = c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
    if (c->renderMode == Canvas::RenderMode::WorldSpace) {
      // Not laid over the screen: the walk runs in the canvas's own plane, where the camera ray meets it.
      const std::optional<Vector2> local = CanvasPlanePoint(*rt, screen);
      if (!local) continue;
      walk.point = *local;
      static const Axes kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
      walk.Walk(rt, rt->rect(), {&kIdentity, {0, 0, 0}}, {c->sortingOrder, true, 0}, true);
      walk.point = screen;
      continue;
    }
    Axes axes;
    Pose pose = WorldOf(rt, axes);
    walk.Walk(rt, rt->rect(), pose, {c->sortingOrder, true, 0}, true);
  }
  return walk.best;
}

bool EventSystem::IsPointerOverUi(int pointerId) {
  for (auto& p : Pointers())
    if ((pointerId < 0 || p.data.pointerId == pointerId) && p.data.pointerCurrentRaycast) return true;
  return false;
}

void EventSystem::ProcessFrame() {
  Input::BeginFrame();
  std::erase_if(Pointers(), [](const PointerState& p) { return p.released; });
  if (Input::touches().empty()) return;
  Canvas::RefreshAll();
  // Copy: handlers may queue input or change the touch list's storage.
  std::vector<Input::TouchState> touches = Input::touches();
  for (auto& ts : touches) {
    PointerState& state = StateOf(ts.touch.fingerId);
    if (ts.pressedThisFrame) Press(state.data, ts.touch);
    if (ts.releasedThisFrame) {
      Release(state.data, ts.touch);
      state.released = true;
    } else if (!ts.pressedThisFrame && ts.touch.phase == TouchPhase::Moved) {
      Move(state.data, ts.touch);
    }
  }
}

void EventSystem::Reset() {
  Pointers().clear();
  pixelDragThreshold = 10.0f;
}

void EventSystem::Install() {
  static const bool installed = [] {
    Engine::AddHook(Engine::Hook::Input, [] { ProcessFrame(); });
    Engine::AddHook(Engine::Hook::LateFrame, [] {
      Canvas::RefreshAll();
      LayoutRebuilder::EndOfFramePass();
    });
    Engine::AddHook(Engine::Hook::Reset, [] {
      EventSystem::Reset();
      Input::Reset();
    });
    Driver::SetPointerInput({TapPath, [](Vector2 p) { QueueTap(p); }, QueueDrag, UiDump::Lines});
    return true;
  }();
  (void)installed;
}

}  // namespace engine
