#include "main/desktop/DrawList.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/Canvas.h"
#include "engine/Effects.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/SkeletonGraphic.h"
#include "engine/SpriteRenderer.h"
#include "main/desktop/GeneratedArt.h"
#include "main/desktop/ModelArt.h"
#include "main/desktop/SpriteArt.h"

namespace desktop {
using engine::Color;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;
// Sliced sprites: the texture's border share (kSpriteBorderTexels of GeneratedArt) and its largest size on screen.
constexpr float kSpriteBorder = static_cast<float>(kSpriteBorderTexels) / kSpriteTexels;
constexpr float kSliceMaxPixels = 24.0f;

// Frames (and names of no family, drawn as panels) are nine-sliced; icons are drawn whole. Looked
// up once per name: the table search is too slow for every image of every frame.
bool SlicedSprite(const std::string& name) {
  static std::unordered_map<std::string, bool> known;
  auto it = known.find(name);
  if (it != known.end()) return it->second;
  const std::optional<Drawing> family = FamilyOf(name);
  return known[name] = !family || IsFrame(*family);
}

// How a sprite's picture covers its quad: not at all (a surface a model draws, left out of the
// frame), wholly (a ground: drawn with the opaque surfaces), or in part (blended).
enum class Cover : uint8_t { None, Whole, Part };
Cover CoverOf(const std::string& name) {
  static std::unordered_map<std::string, Cover> known;
  auto it = known.find(name);
  if (it != known.end()) return it->second;
  const std::optional<Drawing> family = FamilyOf(name);
  const Cover cover = family == Drawing::Clear ? Cover::None : family && IsOpaque(*family) ? Cover::Whole : Cover::Part;
  return known[name] = cover;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Matrix4x4 WorldMatrix(const engine::Transform* t) { return Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale()); }

// The drawn colour of a renderer: its first material's, the property block's "_Color" or "_Albedo" over it.
void MaterialLook(const engine::Renderer& r, SceneItem& item) {
  const engine::MaterialPtr m = r.sharedMaterial();
  if (m) item.color = m->color;
  engine::MaterialPropertyBlock block;
  if (r.HasPropertyBlock()) r.GetPropertyBlock(block);
  if (block.HasColor("_Color")) item.color = block.GetColor("_Color");
  else if (block.HasColor("_Albedo")) item.color = block.GetColor("_Albedo");
  if (m && m->IsKeywordEnabled("_EMISSION"))
    item.emission = block.HasColor("_EmissionColor") ? block.GetColor("_EmissionColor") : m->GetColor("_EmissionColor");
}

// The model a mesh renderer draws as: its mesh name's, or its material's for a primitive look
// that names one; none for a plain primitive.
const std::vector<ModelPart>* LookOf(const engine::MeshRenderer& r, Vector3 size) {
  if (!r.mesh.empty()) return LookParts(r.mesh, ModelFamilyOf(r.mesh), size);
  const engine::MaterialPtr m = r.sharedMaterial();
  if (!m) return nullptr;
  std::string_view name = m->name;
  constexpr std::string_view kInstance = " (Instance)";
  if (name.ends_with(kInstance)) name.remove_suffix(kInstance.size());
  const std::optional<Model> family = MaterialModelOf(name, r.gameObject()->name());
  return family ? LookParts(name, family, size) : nullptr;
}

enum class Kind : uint8_t { Other, Light, Batch, Mesh, Sprite };

// What the lists keep of a component between frames: its kind, so that a frame casts none, and for
// a mesh renderer its world pose and model, kept while its world pose, mesh and material stay.
struct Known {
  uint64_t id = 0;
  Kind kind = Kind::Other;
  bool posed = false;
  uint64_t stamp = 0;
  Matrix4x4 world, placed;
  Vector3 size;
  engine::Ref<engine::ParticleSystem> particles;
  bool looked = false;
  const engine::Material* material = nullptr;
  std::string mesh;
  const std::vector<ModelPart>* parts = nullptr;
};

Kind KindOf(const engine::Component& c) {
  if (dynamic_cast<const engine::Light*>(&c)) return Kind::Light;
  if (dynamic_cast<const engine::MeshBatch*>(&c)) return Kind::Batch;
  if (dynamic_cast<const engine::MeshRenderer*>(&c)) return Kind::Mesh;
  if (dynamic_cast<const engine::SpriteRenderer*>(&c)) return Kind::Sprite;
  return Kind::Other;
}

// Entries by address, checked by instance id: an address reused by a new component starts afresh.
Known& KnownOf(const engine::Component& c) {
  static std::unordered_map<const engine::Component*, Known> known;
  // Entries of components long gone are dropped all at once, when they outnumber the live ones.
  if (known.size() > 2 * engine::detail::AllComponents().size() + 256) known.clear();
  Known& k = known[&c];
  if (k.id != c.GetInstanceID()) {
    k = Known{};
    k.id = c.GetInstanceID();
    k.kind = KindOf(c);
  }
  return k;
}

// The renderer's pose and model, brought up to date.
void Refresh(const engine::MeshRenderer& r, Known& k) {
  const engine::Transform* t = r.transform();
  if (!k.posed || k.stamp != t->WorldPoseStamp()) {
    k.posed = true;
    k.stamp = t->WorldPoseStamp();
    k.world = WorldMatrix(t);
    k.placed = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    const Vector3 size = t->lossyScale();
    k.looked = k.looked && size == k.size;
    k.size = size;
    const engine::Transform* parent = t->parent();
    k.particles = parent ? parent->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
  }
  const engine::Material* material = r.sharedMaterial().get();
  if (!k.looked || k.material != material || k.mesh != r.mesh) {
    k.looked = true;
    k.material = material;
    k.mesh = r.mesh;
    k.parts = LookOf(r, k.size);
  }
}

// A mesh renderer's items: its primitive, or each part of its model.
void MeshItems(const engine::MeshRenderer& r, const Known& k, const SceneItem& base, std::vector<SceneItem>& opaque,
               std::vector<SceneItem>& blended) {
  if (k.parts == nullptr) {
    // A plain primitive, or a mesh of no family: a box of its bounds (of its scale when it has none).
    SceneItem item = base;
    item.shape = ShapeOf(r.primitive);
    item.model = k.world;
    const engine::Bounds b = r.meshBounds;
    if (r.primitive == engine::PrimitiveType::None && b.extents.SqrMagnitude() > 0)
      item.model = item.model * Matrix4x4::Translate(b.center) * Matrix4x4::Scale(b.extents * 2.0f);
    (item.color.a < 1 ? blended : opaque).push_back(std::move(item));
    return;
  }
  for (const ModelPart& part : *k.parts) {
    SceneItem item = base;
    item.shape = part.shape;
    item.model = k.placed * part.local;
    item.color = part.painted ? Multiply(base.color, part.color) : Color{part.color.r, part.color.g, part.color.b, base.color.a};
    const Color glow = part.painted ? base.emission : Color::clear();
    item.emission = {glow.r + part.emission.r, glow.g + part.emission.g, glow.b + part.emission.b, 0};
    (item.color.a < 1 ? blended : opaque).push_back(std::move(item));
  }
}

bool SpriteItem(const engine::SpriteRenderer& r, SceneItem& item) {
  if (r.sprite.empty() || CoverOf(r.sprite.name) == Cover::None) return false;
  const engine::Bounds b = r.localBounds();
  Vector3 size = b.extents * 2.0f;
  size.z = 1.0f;
  item.shape = Shape::Quad;
  item.model = WorldMatrix(r.transform()) * Matrix4x4::Translate(b.center) *
               Matrix4x4::Scale({r.flipX ? -size.x : size.x, r.flipY ? -size.y : size.y, 1.0f});
  item.color = r.color;
  if (const engine::MaterialPtr m = r.sharedMaterial()) item.color = Multiply(item.color, m->color);
  item.texture = r.sprite.name;
  item.lit = false;
  if (r.drawMode == engine::SpriteDrawMode::Tiled && r.sprite.size.x > 0 && r.sprite.size.y > 0)
    item.tiling = {r.size.x / r.sprite.size.x, r.size.y / r.sprite.size.y};
  return true;
}

// ---- interface ----

struct UiContext {
  UiList& out;
  float alpha;
  Clip clip;
  /// The camera a world-space canvas is seen through; nullptr for screen canvases.
  const engine::Camera* camera = nullptr;
};

Vector2 Along(const std::array<Vector2, 4>& c, float u, float v) {
  return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

// The part [u0, u1] x [v0, v1] of the rectangle, textured with [s0, s1] x [t0, t1].
void PushCell(const std::array<Vector2, 4>& c, float u0, float v0, float u1, float v1, float s0, float t0, float s1,
              float t1, std::vector<UiVertex>& out) {
  auto at = [&](float u, float v, float s, float t) {
    const Vector2 p = Along(c, u, v);
    return UiVertex{p.x, p.y, s, t};
  };
  const UiVertex a = at(u0, v0, s0, t0), b = at(u0, v1, s0, t1), d = at(u1, v1, s1, t1), e = at(u1, v0, s1, t0);
  out.insert(out.end(), {a, b, d, a, d, e});
}

void PushQuad(const std::array<Vector2, 4>& c, float u0, float v0, float u1, float v1, std::vector<UiVertex>& out) {
  PushCell(c, u0, v0, u1, v1, u0, v0, u1, v1, out);
}

// A sprite's texture in nine cells, so that its rounded corners and rim keep their size in pixels
// however the rectangle is stretched; only the part [u0, u1] x [v0, v1] is drawn (a fill's reveal).
void PushSliced(const std::array<Vector2, 4>& c, float u0, float v0, float u1, float v1, std::vector<UiVertex>& out) {
  const float w = Vector2::Distance(c[0], c[3]), h = Vector2::Distance(c[0], c[1]);
  const float border = std::clamp(std::min(w, h) * 0.25f, 1.0f, kSliceMaxPixels);
  const float bu = w > 0 ? std::min(0.5f, border / w) : 0.5f, bv = h > 0 ? std::min(0.5f, border / h) : 0.5f;
  const float cu[] = {0, bu, 1 - bu, 1}, cv[] = {0, bv, 1 - bv, 1};
  const float tex[] = {0, kSpriteBorder, 1 - kSpriteBorder, 1};
  // Within cell i, a rectangle fraction maps linearly onto the cell's part of the texture.
  auto map = [&](const float* cells, int i, float x) {
    const float span = cells[i + 1] - cells[i];
    return span <= 0 ? tex[i] : tex[i] + (x - cells[i]) / span * (tex[i + 1] - tex[i]);
  };
  for (int j = 0; j < 3; ++j) {
    const float a0 = std::max(v0, cv[j]), a1 = std::min(v1, cv[j + 1]);
    if (a1 <= a0) continue;
    for (int i = 0; i < 3; ++i) {
      const float b0 = std::max(u0, cu[i]), b1 = std::min(u1, cu[i + 1]);
      if (b1 <= b0) continue;
      PushCell(c, b0, a0, b1, a1, map(cu, i, b0), map(cv, j, a0), map(cu, i, b1), map(cv, j, a1), out);
    }
  }
}

// Where a ray from p (in the unit square) leaves the square.
Vector2 Exit(Vector2 p, float angle) {
  const Vector2 d{std::cos(angle), std::sin(angle)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1.0f - p.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1.0f - p.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
  return {std::clamp(p.x + d.x * t, 0.0f, 1.0f), std::clamp(p.y + d.y * t, 0.0f, 1.0f)};
}

// A fan from pivot sweeping `sweep` radians from `start` (negative: clockwise), with the square's
// corners inside the sweep as extra points so that every triangle edge lies on the boundary.
void PushFan(const std::array<Vector2, 4>& c, Vector2 pivot, float start, float sweep, std::vector<UiVertex>& out) {
  std::vector<float> steps{0.0f, std::abs(sweep)};
  const float dir = sweep < 0 ? -1.0f : 1.0f;
  for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
    const Vector2 d = corner - pivot;
    if (d.SqrMagnitude() < 1e-8f) continue;
    float a = (std::atan2(d.y, d.x) - start) * dir;
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    if (a > 0 && a < std::abs(sweep)) steps.push_back(a);
  }
  std::sort(steps.begin(), steps.end());
  auto vertex = [&](Vector2 uv) {
    const Vector2 p = Along(c, uv.x, uv.y);
    return UiVertex{p.x, p.y, uv.x, uv.y};
  };
  const UiVertex centre = vertex(pivot);
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    const UiVertex a = vertex(Exit(pivot, start + dir * steps[i])), b = vertex(Exit(pivot, start + dir * steps[i + 1]));
    out.insert(out.end(), {centre, a, b});
  }
}

// The rectangle's corners on the screen: as they are for a screen canvas, seen by `camera` for a
// world-space one. None when a corner lies behind that camera.
std::optional<std::array<Vector2, 4>> Corners(const engine::RectTransform& rt, const engine::Camera* camera) {
  const auto w = rt.GetWorldCorners();
  if (camera == nullptr) return std::array<Vector2, 4>{Vector2(w[0]), Vector2(w[1]), Vector2(w[2]), Vector2(w[3])};
  std::array<Vector2, 4> out;
  for (size_t i = 0; i < 4; ++i) {
    const Vector3 p = camera->WorldToScreenPoint(w[i]);
    if (p.z <= 0.0f) return std::nullopt;
    out[i] = {p.x, p.y};
  }
  return out;
}

engine::Rect Box(const std::array<Vector2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Clip Intersect(const Clip& a, const engine::Rect& r) {
  if (!a.on) return {true, r};
  const float x0 = std::max(a.rect.x, r.x), y0 = std::max(a.rect.y, r.y);
  const float x1 = std::min(a.rect.x + a.rect.width, r.x + r.width), y1 = std::min(a.rect.y + a.rect.height, r.y + r.height);
  return {true, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

UiItem& NewItem(UiContext& ctx, UiItem::Kind kind, Color color) {
  UiItem& item = ctx.out.items.emplace_back();
  item.kind = kind;
  item.color = color;
  item.color.a *= ctx.alpha;
  item.clip = ctx.clip;
  item.firstVertex = static_cast<uint32_t>(ctx.out.vertices.size());
  return item;
}

void AddImage(const engine::Image& image, const std::array<Vector2, 4>& corners, UiContext& ctx) {
  UiItem& item = NewItem(ctx, UiItem::Kind::Triangles, Multiply(image.color(), image.tint()));
  if (!image.sprite().empty()) {
    item.texture = UiItem::Texture::Sprite;
    item.name = image.sprite();
  }
  using M = engine::Image::FillMethod;
  const bool filled = image.type() == engine::Image::Type::Filled;
  const bool sliced = item.texture == UiItem::Texture::Sprite && SlicedSprite(item.name);
  if (filled && (!sliced || (image.fillMethod() != M::Horizontal && image.fillMethod() != M::Vertical))) {
    AppendFill(corners, image.fillMethod(), image.fillAmount(), image.fillOrigin(), image.fillClockwise(), ctx.out.vertices);
  } else if (sliced) {
    // A straight fill reveals a band of the sliced sprite.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (filled) {
      const float amount = image.fillAmount();
      const bool fromStart = image.fillOrigin() % 2 == 0;
      float& lo = image.fillMethod() == M::Horizontal ? u0 : v0;
      float& hi = image.fillMethod() == M::Horizontal ? u1 : v1;
      if (fromStart) hi = amount;
      else lo = 1 - amount;
    }
    if (u1 > u0 && v1 > v0) PushSliced(corners, u0, v0, u1, v1, ctx.out.vertices);
  } else {
    PushQuad(corners, 0, 0, 1, 1, ctx.out.vertices);
  }
  item.vertexCount = static_cast<uint32_t>(ctx.out.vertices.size()) - item.firstVertex;
  if (item.vertexCount == 0) ctx.out.items.pop_back();
}

void AddText(const engine::Text& text, const engine::RectTransform& rt, const std::array<Vector2, 4>& corners, UiContext& ctx) {
  std::string shown = text.VisibleText();
  if (shown.empty()) return;
  UiItem& item = NewItem(ctx, UiItem::Kind::Text, Multiply(text.color(), text.tint()));
  item.name = std::move(shown);
  item.box = Box(corners);
  const float localHeight = rt.rect().height;
  const float scale = localHeight > 0 ? Vector2::Distance(corners[0], corners[1]) / localHeight : 1.0f;
  item.pixelSize = static_cast<float>(text.fontSize()) * scale;
  // An outline shows only where it differs from the glyphs; one pixel per 24 of text.
  const Color o = text.outlineColor();
  if (o.a > 0 && !(o == text.color())) item.outline = {o.r, o.g, o.b, o.a * ctx.alpha};
  item.alignment = text.alignment();
}

void AddSkeleton(const engine::SkeletonGraphic& skeleton, const std::array<Vector2, 4>& corners, UiContext& ctx) {
  const auto [r, g, b] = NameColour(skeleton.skeleton);
  UiItem& item = NewItem(ctx, UiItem::Kind::Triangles, Color(r, g, b, 1.0f));
  item.texture = UiItem::Texture::Ellipse;
  item.name = skeleton.skeleton;
  PushQuad(corners, 0, 0, 1, 1, ctx.out.vertices);
  item.vertexCount = 6;
}

void Walk(const engine::GameObject& object, UiContext ctx) {
  if (!object.activeInHierarchy()) return;
  const engine::RectTransform* rt = engine::RectOf(object.transform());
  if (rt != nullptr) {
    if (const engine::CanvasGroup* group = rt->canvasGroup())
      ctx.alpha = group->ignoreParentGroups() ? group->alpha() : ctx.alpha * group->alpha();
    const engine::Graphic* graphic = rt->graphic();
    const engine::SkeletonGraphic* skeleton = object.GetComponent<engine::SkeletonGraphic>();
    if (graphic || skeleton || rt->mask()) {
      const std::optional<std::array<Vector2, 4>> seen = Corners(*rt, ctx.camera);
      if (!seen) return;
      const std::array<Vector2, 4>& corners = *seen;
      if (skeleton && skeleton->isActiveAndEnabled()) AddSkeleton(*skeleton, corners, ctx);
      if (auto* image = dynamic_cast<const engine::Image*>(graphic)) AddImage(*image, corners, ctx);
      else if (auto* text = dynamic_cast<const engine::Text*>(graphic)) AddText(*text, *rt, corners, ctx);
      if (rt->mask()) ctx.clip = Intersect(ctx.clip, Box(corners));
    }
  }
  for (const auto& child : object.children())
    if (!child->IsDestroyed()) Walk(*child, ctx);
}
}  // namespace

Shape ShapeOf(engine::PrimitiveType p) {
  switch (p) {
    case engine::PrimitiveType::Sphere: return Shape::Sphere;
    case engine::PrimitiveType::Capsule: return Shape::Capsule;
    case engine::PrimitiveType::Cylinder: return Shape::Cylinder;
    case engine::PrimitiveType::Plane: return Shape::Plane;
    case engine::PrimitiveType::Quad: return Shape::Quad;
    default: return Shape::Cube;  // a named mesh: a box
  }
}

void BuildSceneList(SceneList& out) {
  out.cameras.clear();
  out.items.clear();
  out.lights.clear();
  out.batches.clear();
  out.ambient = engine::RenderSettings::ambientSkyColor();
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  for (const engine::Camera* c : cameras)
    out.cameras.push_back({c->worldToCameraMatrix(), c->projectionMatrix(), c->cullingMask, c->clearFlags, c->backgroundColor});

  std::vector<SceneItem> blended;
  for (const engine::Component* c : engine::detail::AllComponents()) {
    if (c == nullptr || c->IsDestroyed()) continue;
    Known& k = KnownOf(*c);
    if (k.kind == Kind::Other || !c->isActiveAndEnabled()) continue;
    if (k.kind == Kind::Light) {
      const auto* light = static_cast<const engine::Light*>(c);
      if (light->type == engine::LightType::Directional && light->intensity > 0)
        out.lights.push_back({light->transform()->forward(), light->color * light->intensity});
      continue;
    }
    if (k.kind == Kind::Batch) {
      const auto* batch = static_cast<const engine::MeshBatch*>(c);
      if (!batch->instances.empty()) out.batches.push_back({batch, WorldMatrix(batch->transform()), batch->gameObject()->layer()});
      continue;
    }
    SceneItem item;
    item.layer = c->gameObject()->layer();
    if (k.kind == Kind::Mesh) {
      const auto* mesh = static_cast<const engine::MeshRenderer*>(c);
      MaterialLook(*mesh, item);
      if (item.color.a <= 0) continue;
      Refresh(*mesh, k);
      // A particle system's look shows only while the system has particles out.
      if (const engine::ParticleSystem* system = k.particles.Get(); system && !system->IsAlive()) continue;
      MeshItems(*mesh, k, item, out.items, blended);
    } else if (SpriteItem(*static_cast<const engine::SpriteRenderer*>(c), item) && item.color.a > 0) {
      const bool whole = item.color.a >= 1 && CoverOf(item.texture) == Cover::Whole;
      (whole ? out.items : blended).push_back(std::move(item));
    }
  }
  out.firstBlended = out.items.size();
  out.items.insert(out.items.end(), std::make_move_iterator(blended.begin()), std::make_move_iterator(blended.end()));
}

engine::Color LitColour(const SceneList& list, const engine::Renderer& renderer, engine::Vector3 normal) {
  SceneItem item;
  MaterialLook(renderer, item);
  const Vector3 n = normal.Normalized();
  Color light{list.ambient.r * kAmbientShare, list.ambient.g * kAmbientShare, list.ambient.b * kAmbientShare, 1.0f};
  const size_t lights = std::min<size_t>(list.lights.size(), kMaxLights);
  for (size_t i = 0; i < lights; ++i) {
    const float facing = std::max(Vector3::Dot(n, -list.lights[i].direction.Normalized()), 0.0f) * kLightShare;
    const Color c = list.lights[i].color;
    light = {light.r + c.r * facing, light.g + c.g * facing, light.b + c.b * facing, 1.0f};
  }
  const Color lit = Multiply(item.color, light);
  return {lit.r + item.emission.r, lit.g + item.emission.g, lit.b + item.emission.b, item.color.a};
}

void BuildUiList(UiList& out) {
  out.vertices.clear();
  out.items.clear();
  for (const engine::Canvas* canvas : engine::Canvas::RootCanvasesBottomFirst()) {
    const engine::Camera* camera = nullptr;
    if (canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) {
      camera = engine::Camera::FirstSeeing(canvas->gameObject()->layer());
      if (camera == nullptr) continue;  // no camera shows its layer
    }
    Walk(*canvas->gameObject(), {out, 1.0f, {}, camera});
  }
}

void AppendFill(const std::array<Vector2, 4>& c, engine::Image::FillMethod method, float amount, int origin,
                bool clockwise, std::vector<UiVertex>& out) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  using M = engine::Image::FillMethod;
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case M::Horizontal:
      if (origin % 2 == 0) PushQuad(c, 0, 0, amount, 1, out);
      else PushQuad(c, 1 - amount, 0, 1, 1, out);
      return;
    case M::Vertical:
      if (origin % 2 == 0) PushQuad(c, 0, 0, 1, amount, out);
      else PushQuad(c, 0, 1 - amount, 1, 1, out);
      return;
    case M::Radial90: {
      // Corner pivots bottom-left, top-left, top-right, bottom-right; the sweep starts on an edge.
      static const Vector2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float inward[] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
      const float half = kPi / 4, sweep = kPi / 2 * amount;
      PushFan(c, pivots[origin], clockwise ? inward[origin] + half : inward[origin] - half, clockwise ? -sweep : sweep, out);
      return;
    }
    case M::Radial180: {
      // Edge pivots bottom, left, top, right.
      static const Vector2 pivots[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float inward[] = {kPi / 2, 0, -kPi / 2, kPi};
      const float half = kPi / 2, sweep = kPi * amount;
      PushFan(c, pivots[origin], clockwise ? inward[origin] + half : inward[origin] - half, clockwise ? -sweep : sweep, out);
      return;
    }
    case M::Radial360: {
      // From the centre, starting toward the bottom, right, top or left edge.
      static const float starts[] = {-kPi / 2, 0, kPi / 2, kPi};
      const float sweep = 2 * kPi * amount;
      PushFan(c, {0.5f, 0.5f}, starts[origin], clockwise ? -sweep : sweep, out);
      return;
    }
  }
}

}  // namespace desktop
