// The desktop's draw lists as built from the engine's state, without a window: what is drawn, in
// which order, with which colour, and the geometry of filled and sliced images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Light.h"
#include "engine/MeshBatch.h"
#include "engine/Renderer.h"
#include "engine/SkeletonGraphic.h"
#include "engine/SpriteRenderer.h"
#include "main/desktop/DrawList.h"
#include "main/desktop/GeneratedArt.h"
#include "support/UiFixture.h"

namespace {
using desktop::UiItem;
using desktop::UiVertex;
using engine::Color;
using engine::Image;
using engine::Vector2;

// Area the triangles cover (they never overlap).
float Area(const std::vector<UiVertex>& v) {
  // Each triangle adds half the size of its cross product, and the absolute value makes the
  // winding irrelevant. For (0,0), (0,1), (1,1) the product is -1, which counts as 0.5.
  // Overlapping triangles would be counted twice. An empty list gives 0.
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const UiVertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// Corners run bottom left, top left, top right, bottom right, with y upwards. With sides of 1 the
// covered area can be compared directly with the fill amount, and u and v with x and y.
const std::array<Vector2, 4> kUnit{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};

// True when a triangle holds p, whichever way it is wound: p is outside only if it lies strictly
// left of one edge and strictly right of another. A point exactly on an edge counts as inside, so
// the test points keep clear of the fill's border.
bool Contains(const std::vector<UiVertex>& tris, Vector2 p) {
  auto side = [](Vector2 a, Vector2 b, Vector2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector2 a{tris[i].x, tris[i].y}, b{tris[i + 1].x, tris[i + 1].y}, c{tris[i + 2].x, tris[i + 2].y};
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
  }
  return false;
}

// One fill setting with its two probe points. What origin refers to depends on the method: 1 is
// the right side for Horizontal but the top for Vertical.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Vector2 inside, outside;  // a point the reveal covers and one it leaves out
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, RevealsTheAmountFromTheOrigin) {
  const FillCase& c = GetParam();
  std::vector<UiVertex> tris;
  desktop::AppendFill(kUnit, c.method, c.amount, c.origin, c.clockwise, tris);
  // Holds for the radial cases because their amounts are halves, quarters or the whole, where the
  // swept angle and the covered area are the same share. A tenth of a turn from the bottom centre
  // would cover only about 0.091 of the square.
  EXPECT_NEAR(Area(tris), c.amount, 1e-4f);
  EXPECT_TRUE(Contains(tris, c.inside));
  EXPECT_FALSE(Contains(tris, c.outside));
  // Texture coordinates follow the position on the rectangle.
  for (const UiVertex& v : tris) {
    EXPECT_NEAR(v.u, v.x, 1e-5f);
    EXPECT_NEAR(v.v, v.y, 1e-5f);
  }
}

using M = Image::FillMethod;
// The last argument names each test after its case, so the names must be unique and made of
// letters, digits or underscores. Radial360Whole leaves nothing of the square out, so its outside
// point lies beyond the square, at x = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
                      FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
                      FillCase{"VerticalFromBottom", M::Vertical, 0, true, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
                      FillCase{"VerticalFromTop", M::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
                      // From the bottom, clockwise: the left half comes first.
                      FillCase{"Radial360Half", M::Radial360, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
                      FillCase{"Radial360QuarterCounter", M::Radial360, 0, false, 0.25f, {0.7f, 0.2f}, {0.3f, 0.2f}},
                      FillCase{"Radial360Whole", M::Radial360, 2, true, 1.0f, {0.99f, 0.99f}, {1.5f, 0.5f}},
                      FillCase{"Radial180FromBottom", M::Radial180, 0, true, 0.5f, {0.1f, 0.8f}, {0.9f, 0.8f}},
                      FillCase{"Radial90FromBottomLeft", M::Radial90, 0, true, 0.5f, {0.3f, 0.9f}, {0.9f, 0.3f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fill, NothingAtZeroAndAnOriginOutOfRangeWraps) {
  std::vector<UiVertex> tris;
  desktop::AppendFill(kUnit, M::Radial360, 0.0f, 0, true, tris);
  EXPECT_TRUE(tris.empty());
  // The list is still empty here, so whatever covers x = 0.9 comes from this call. Half a fill
  // from the left would end at 0.5 and miss the point.
  desktop::AppendFill(kUnit, M::Horizontal, 0.5f, 5, true, tris);  // 5 reads as 1: from the right
  EXPECT_TRUE(Contains(tris, {0.9f, 0.5f}));
}

// The expected pixels rest on the fixture's screen centre at (500, 1000): a centred rectangle 200
// wide starts at x = 400.
class DrawListTest : public testsupport::UiFixture {};

TEST_F(DrawListTest, InterfaceInCanvasOrderWithGroupAlphaTintAndMasks) {
  // The canvas with the higher order is made first, so a list in creation order would put its
  // image at the front and fail.
  engine::Canvas* top = MakeCanvas("Top", 5);
  engine::Canvas* bottom = MakeCanvas("Bottom", 1);
  MakeImage("Over", top, {0, 0}, {100, 100})->SetColor({1, 0, 0, 1});
  engine::RectTransform* panel = MakeRect("Panel", bottom, {0, 0}, {200, 200});
  panel->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  panel->gameObject()->AddComponent<engine::RectMask>();
  // Twice as wide as the masked panel, so the clip expected below can only be the panel's: the
  // icon's own rectangle would start at 300, not 400.
  Image* icon = MakeImage("Icon", panel, {0, 0}, {400, 50});
  icon->SetColor({0, 1, 0, 0.8f});
  icon->SetSprite("coin");
  // Green 1 times the tint's 0.5 gives the expected 0.5. The tint's alpha of 1 leaves the icon's
  // 0.8 alone, which the group's 0.5 then brings to 0.4.
  icon->CrossFadeColor({0.5f, 0.5f, 0.5f, 1}, 0, true, true);
  auto* label = MakeRect("Label", panel, {0, 0}, {100, 40})->gameObject()->AddComponent<engine::Text>();
  label->SetText("<color=#fff>Go</color>");
  MakeRect("Blank", panel, {0, 0}, {10, 10})->gameObject()->AddComponent<engine::Text>();  // no text: nothing drawn
  MakeImage("Closed", panel, {0, 0}, {10, 10})->gameObject()->SetActive(false);
  // Sits beside the panel, not in it, so neither the mask nor the group's alpha reaches it.
  MakeRect("Spine", bottom, {0, 0}, {50, 50})->gameObject()->AddComponent<engine::SkeletonGraphic>()->skeleton = "hero";
  engine::Engine::Frame(1.0f / 60.0f);

  desktop::UiList ui;
  desktop::BuildUiList(ui);
  // Icon, label, skeleton and the upper canvas's image. The panel has no graphic of its own, and
  // the empty text and the inactive image add nothing. The assertion must stop the test here, as
  // the next line indexes all four.
  ASSERT_EQ(ui.items.size(), 4u);
  const UiItem &iconItem = ui.items[0], &labelItem = ui.items[1], &spine = ui.items[2], &over = ui.items[3];
  EXPECT_EQ(iconItem.name, "coin");
  EXPECT_EQ(iconItem.texture, UiItem::Texture::Sprite);
  EXPECT_NEAR(iconItem.color.g, 0.5f, 1e-5f);  // colour times tint
  EXPECT_NEAR(iconItem.color.a, 0.4f, 1e-5f);  // alpha times the group's
  ASSERT_TRUE(iconItem.clip.on);               // the panel's mask: 200 x 200 around the centre
  EXPECT_FLOAT_EQ(iconItem.clip.rect.x, 400);
  EXPECT_FLOAT_EQ(iconItem.clip.rect.width, 200);
  EXPECT_EQ(labelItem.kind, UiItem::Kind::Text);
  // The colour tags are markup and are not part of the text to draw.
  EXPECT_EQ(labelItem.name, "Go");
  // The label sets neither size nor alignment, so this and the alignment below are the text
  // component's defaults.
  EXPECT_FLOAT_EQ(labelItem.pixelSize, 14);
  EXPECT_FLOAT_EQ(labelItem.box.width, 100);
  EXPECT_EQ(labelItem.alignment, engine::Text::Anchor::MiddleCenter);
  EXPECT_EQ(spine.texture, UiItem::Texture::Ellipse);
  EXPECT_FLOAT_EQ(spine.color.r, desktop::NameColour("hero")[0]);  // the skeleton's own colour
  EXPECT_FALSE(spine.clip.on);
  EXPECT_EQ(over.color, (Color{1, 0, 0, 1}));
  // A plain image is one rectangle: two triangles of three vertices, with no shared corners.
  EXPECT_EQ(over.vertexCount, 6u);
}

TEST_F(DrawListTest, SlicedSpriteKeepsItsCornersInPixelsAndAFilledOneShowsItsBand) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  Image* bar = MakeImage("Bar", canvas, {0, 0}, {400, 40});
  bar->SetSprite("bar");
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(M::Horizontal);
  bar->SetFillAmount(0.5f);
  engine::Engine::Frame(1.0f / 60.0f);
  desktop::UiList ui;
  desktop::BuildUiList(ui);
  ASSERT_EQ(ui.items.size(), 1u);
  // Start values beyond any screen position, so the first vertex replaces both.
  float minX = 1e9f, maxX = -1e9f;
  for (const UiVertex& v : ui.vertices) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
  EXPECT_FLOAT_EQ(minX, 300);  // the bar spans 300..700; half of it shows
  EXPECT_FLOAT_EQ(maxX, 500);
  EXPECT_NEAR(Area(ui.vertices), 200 * 40, 1e-2f);
  // The left corner cell is 10 pixels wide (a quarter of the height) and holds the texture's border.
  int borders = 0;
  for (const UiVertex& v : ui.vertices) {
    // An exact comparison, as 310 has an exact float value. Were the corner cell any other width,
    // no vertex would match and the loop would check nothing; the count after it turns that into a
    // failure.
    if (v.x != 310) continue;
    ++borders;
    EXPECT_FLOAT_EQ(v.u, static_cast<float>(desktop::kSpriteBorderTexels) / desktop::kSpriteTexels);
  }
  EXPECT_GT(borders, 0);
}

TEST_F(DrawListTest, SceneItemsTakeTheirColourCamerasTheirDepthOrder) {
  auto addMesh = [](const std::string& name, engine::PrimitiveType shape, Color c) {
    auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
    r->primitive = shape;
    // A material for each mesh, so the emission keyword switched on for Glow below does not reach
    // the others.
    auto m = std::make_shared<engine::Material>(name);
    m->color = c;
    r->SetSharedMaterial(m);
    return r;
  };
  addMesh("Plain", engine::PrimitiveType::Cube, {1, 0, 0, 1});
  engine::MaterialPropertyBlock albedo;
  albedo.SetColor("_Albedo", {0, 1, 0, 1});
  addMesh("Albedo", engine::PrimitiveType::Sphere, {1, 0, 0, 1})->SetPropertyBlock(albedo);
  engine::MeshRenderer* glow = addMesh("Glow", engine::PrimitiveType::Plane, {0, 0, 1, 1});
  engine::MaterialPropertyBlock both;
  both.SetColor("_Albedo", {0, 1, 0, 1});
  both.SetColor("_Color", {1, 1, 0, 1});
  both.SetColor("_EmissionColor", {0.2f, 0, 0, 1});
  glow->SetPropertyBlock(both);
  glow->sharedMaterial()->EnableKeyword("_EMISSION");
  // Created before the sky sprite but expected after it: its alpha of 0.5 moves it behind the
  // opaque items.
  engine::MeshRenderer* named = addMesh("Named", engine::PrimitiveType::None, {1, 1, 1, 0.5f});
  named->meshBounds = engine::Bounds({0, 1, 0}, {2, 2, 4});
  named->gameObject()->SetLayer(3);
  addMesh("Hidden", engine::PrimitiveType::Cube, {1, 1, 1, 1})->SetEnabled(false);
  auto* sprite = engine::GameObject::Create("Sky")->AddComponent<engine::SpriteRenderer>();
  sprite->sprite.name = "SkyDay";
  sprite->sprite.size = {2, 1};
  sprite->drawMode = engine::SpriteDrawMode::Tiled;
  // Three repeats of the sprite's width of 2, which gives the tiling of 3 and the model's x scale
  // of 6 checked at the end.
  sprite->size = {6, 1};
  engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->intensity = 0.5f;
  // The camera of greater depth is created first, so the order expected below comes from depth and
  // not from creation.
  auto* second = engine::GameObject::Create("Second")->AddComponent<engine::Camera>();
  second->depth = 2;
  second->cullingMask = 1 << 3;
  auto* first = engine::GameObject::Create("First")->AddComponent<engine::Camera>();
  first->depth = -1;
  first->clearFlags = engine::Camera::ClearFlags::SolidColor;

  desktop::SceneList scene;
  desktop::BuildSceneList(scene);
  ASSERT_EQ(scene.cameras.size(), 2u);
  EXPECT_EQ(scene.cameras[0].clear, engine::Camera::ClearFlags::SolidColor);
  EXPECT_EQ(scene.cameras[1].cullingMask, 1 << 3);
  ASSERT_EQ(scene.lights.size(), 1u);
  EXPECT_FLOAT_EQ(scene.lights[0].color.r, 0.5f);
  // Six renderers were made; the disabled one is left out. The item on layer 3 is listed along
  // with the rest, its layer kept beside the cameras' masks.
  ASSERT_EQ(scene.items.size(), 5u);
  ASSERT_EQ(scene.firstBlended, 4u);  // the translucent mesh comes last; the sky covers its quad, so is opaque
  EXPECT_EQ(scene.items[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(scene.items[1].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(scene.items[2].color, (Color{1, 1, 0, 1}));  // "_Color" wins over "_Albedo"
  EXPECT_FLOAT_EQ(scene.items[2].emission.r, 0.2f);
  EXPECT_EQ(scene.items[2].shape, desktop::Shape::Plane);
  const desktop::SceneItem& box = scene.items[4];  // a mesh of no family: a cube of its bounds
  EXPECT_EQ(box.shape, desktop::Shape::Cube);
  EXPECT_EQ(box.layer, 3);
  // The matrix is stored by columns: elements 5 and 10 are the y and z scale, taken from the
  // bounds' size, and 13 is the y offset, taken from their centre.
  EXPECT_FLOAT_EQ(box.model.m[5], 2);
  EXPECT_FLOAT_EQ(box.model.m[10], 4);
  EXPECT_FLOAT_EQ(box.model.m[13], 1);
  const desktop::SceneItem& sky = scene.items[3];
  EXPECT_EQ(sky.texture, "SkyDay");
  EXPECT_FALSE(sky.lit);
  EXPECT_FLOAT_EQ(sky.tiling.x, 3);
  EXPECT_FLOAT_EQ(sky.model.m[0], 6);
}

// The colour a lit surface is drawn in: ambient and facing lights by their shares, lights past the
// renderer's four ignored, the block's colour lit and the emission added unlit.
TEST_F(DrawListTest, LitColourAddsFacingLightsToTheAmbientAndTheEmissionAfter) {
  auto* r = engine::GameObject::Create("Shell")->AddComponent<engine::MeshRenderer>();
  auto m = std::make_shared<engine::Material>("Shell");
  m->color = {1, 1, 1, 1};
  m->EnableKeyword("_EMISSION");
  r->SetSharedMaterial(m);
  engine::MaterialPropertyBlock block;
  block.SetColor("_Color", {0.5f, 1, 1, 1});
  block.SetColor("_EmissionColor", {0, 0, 0.1f, 1});
  r->SetPropertyBlock(block);
  desktop::SceneList scene;
  scene.ambient = {1, 0.5f, 0, 1};
  const engine::Vector3 down{0, -1, 0};
  // Directions point the way the light travels, so one going down lights a surface facing up. The
  // fifth light would raise red and green if it were counted.
  scene.lights = {{down, {1, 1, 1, 1}}, {engine::Vector3{0, 1, 0}, {1, 1, 1, 1}}, {down * 3.0f, {0, 1, 0, 1}},
                  {engine::Vector3{1, -1, 0}, {0, 0, 1, 1}}, {down, {1, 1, 1, 1}}};
  // The normal has length 2 on purpose: used as it is, it would double each light's share.
  const Color c = desktop::LitColour(scene, *r, {0, 2, 0});
  const float a = desktop::kAmbientShare, l = desktop::kLightShare, slant = l * std::sqrt(0.5f);
  // Red gets full ambient and the first light, halved by the block's 0.5. Green gets half the
  // ambient plus the first and third lights.
  EXPECT_NEAR(c.r, 0.5f * (a + l), 1e-5f);  // the light from below and the fifth add nothing
  EXPECT_NEAR(c.g, 0.5f * a + 2 * l, 1e-5f);  // a light's direction is normalised
  EXPECT_NEAR(c.b, l + slant + 0.1f, 1e-5f);  // a slanted light by its cosine, then the emission
  EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(DrawListTest, AMeshBatchIsOneItemAtItsObjectsPlace) {
  engine::GameObject* map = engine::GameObject::Create("Map");
  map->transform()->SetPosition({3, 0, 0});
  auto* batch = map->AddComponent<engine::MeshBatch>();
  desktop::SceneList scene;
  desktop::BuildSceneList(scene);
  EXPECT_TRUE(scene.batches.empty());  // nothing to draw yet
  // Two pieces go into the batch, yet one item is expected: the pieces keep their own matrices,
  // and the item's model carries only the object's place, x = 3.
  batch->Add({engine::PrimitiveType::Cube, "", engine::Matrix4x4::identity(), {1, 0, 0, 1}, 36});
  batch->Add({engine::PrimitiveType::None, "Tree", engine::Matrix4x4::Translate({0, 1, 0}), {0, 1, 0, 1}, 100});
  desktop::BuildSceneList(scene);
  ASSERT_EQ(scene.batches.size(), 1u);
  EXPECT_EQ(scene.batches[0].source, batch);
  EXPECT_FLOAT_EQ(scene.batches[0].model.m[12], 3);
  EXPECT_TRUE(scene.items.empty());
}

// A canvas standing 10 units in front of a camera at the origin: 2 x 2 units (200 pixels at 0.01),
// a 1 x 1 button in its middle.
TEST_F(DrawListTest, AWorldSpaceCanvasDrawsWhereItsCameraShowsItAndARayHitsItsButton) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::Canvas* canvas = MakeCanvas("Bubble");
  canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  engine::RectTransform* rt = engine::RectOf(canvas->gameObject()->transform());
  // 200 canvas units at a scale of 0.01 make 2 world units, so the button of 100 spans -0.5 to
  // 0.5, the corners projected below.
  rt->SetSizeDelta({200, 200});
  rt->SetPosition({0, 0, 10});
  rt->SetLocalScale({0.01f, 0.01f, 0.01f});
  int clicks = 0;
  MakeButton("Emoji", canvas, {0, 0}, {100, 100}, &clicks);
  engine::Engine::Frame(1.0f / 60.0f);

  desktop::UiList ui;
  desktop::BuildUiList(ui);
  ASSERT_EQ(ui.items.size(), 1u);
  const engine::Vector3 low = camera->WorldToScreenPoint({-0.5f, -0.5f, 10}), high = camera->WorldToScreenPoint({0.5f, 0.5f, 10});
  const UiItem& item = ui.items[0];
  ASSERT_EQ(item.vertexCount, 6u);
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
    lo = {std::min(lo.x, ui.vertices[i].x), std::min(lo.y, ui.vertices[i].y)};
    hi = {std::max(hi.x, ui.vertices[i].x), std::max(hi.y, ui.vertices[i].y)};
  }
  EXPECT_NEAR(lo.x, low.x, 0.01f);
  EXPECT_NEAR(lo.y, low.y, 0.01f);
  EXPECT_NEAR(hi.x, high.x, 0.01f);
  EXPECT_NEAR(hi.y, high.y, 0.01f);
  EXPECT_LT(hi.x - lo.x, 500.0f) << "drawn in projected pixels, not in canvas units";

  // x = 0.8 lies between the button's edge at 0.5 and the canvas's at 1.
  const engine::Vector3 beside = camera->WorldToScreenPoint({0.8f, 0, 10});  // on the canvas, off the button
  Tap({beside.x, beside.y});
  EXPECT_EQ(clicks, 0);
  Tap({500, 1000});  // the screen's centre: the ray meets the canvas at the button's centre
  EXPECT_EQ(clicks, 1);

  camera->cullingMask = ~(1 << canvas->gameObject()->layer());  // no camera shows the canvas any more
  // The list still holds the button from the first build, so this also checks that building starts
  // by emptying it.
  desktop::BuildUiList(ui);
  EXPECT_TRUE(ui.items.empty());
  Tap({500, 1000});
  EXPECT_EQ(clicks, 1);
  // All layer bits set again, so that only the turned camera can explain the empty list below.
  camera->cullingMask = -1;
  camera->transform()->SetEulerAngles({0, 180, 0});  // the canvas behind the camera
  desktop::BuildUiList(ui);
  EXPECT_TRUE(ui.items.empty());
  Tap({500, 1000});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
