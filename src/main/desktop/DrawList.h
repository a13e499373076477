#pragma once
// What one frame shows, as plain data read from the engine's state: the scene (camera passes,
// shapes with their world matrices and lit colours, the lights) and the interface (triangles of
// images and shapes, text boxes), in drawing order. Building it touches no graphics API, so the
// benchmark times it and the tests check it without a window; the renderer only replays it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/MeshBatch.h"
#include "engine/Renderer.h"
#include "engine/Matrix4x4.h"
#include "engine/UiWidgets.h"

namespace desktop {

/// The unit shapes the renderer holds meshes for; a named mesh draws as a Cube of its bounds.
enum class Shape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
/// The unit shape a primitive draws as; any other (a named mesh) draws as a Cube.
Shape ShapeOf(engine::PrimitiveType p);

/// One shape in the world.
struct SceneItem {
  Shape shape = Shape::Cube;
  engine::Matrix4x4 model = engine::Matrix4x4::identity();
  /// Base colour (alpha below 1 blends) and the emission added after lighting.
  engine::Color color = engine::Color::white();
  engine::Color emission = engine::Color::clear();
  /// Sprite name of a generated texture; empty for plain colour.
  std::string texture;
  /// Texture repeats across the shape (tiled sprites).
  engine::Vector2 tiling{1, 1};
  /// Lambert-lit (meshes) or flat (sprites).
  bool lit = true;
  /// The object's layer, against each camera's culling mask.
  int layer = 0;
};

/// A mesh batch, drawn in one call: its instances are read from the component while the frame is
/// drawn (the list is built and drawn in the same frame), and kept on the GPU while it is static.
struct BatchItem {
  const engine::MeshBatch* source = nullptr;
  engine::Matrix4x4 model = engine::Matrix4x4::identity();
  int layer = 0;
};

/// One camera's pass, in drawing order.
struct CameraPass {
  engine::Matrix4x4 view = engine::Matrix4x4::identity();
  engine::Matrix4x4 projection = engine::Matrix4x4::identity();
  int32_t cullingMask = -1;
  engine::Camera::ClearFlags clear = engine::Camera::ClearFlags::Skybox;
  engine::Color background;
};

/// A directional light: the direction it shines along and its colour times intensity.
struct DirectionalLight {
  engine::Vector3 direction{0, 0, 1};
  engine::Color color = engine::Color::white();
};

struct SceneList {
  std::vector<CameraPass> cameras;
  /// Opaque items first, then the blended ones, each group in creation order.
  std::vector<SceneItem> items;
  size_t firstBlended = 0;
  /// Opaque batches, drawn with the opaque items.
  std::vector<BatchItem> batches;
  std::vector<DirectionalLight> lights;
  engine::Color ambient = engine::Color::white();
};

/// The lights the renderer applies at most, and each one's share and the ambient colour's in a lit
/// surface's light: full daylight from both stays just below white.
inline constexpr int kMaxLights = 4;
inline constexpr float kAmbientShare = 0.55f, kLightShare = 0.5f;
/// The colour a lit renderer's surface with that world normal is drawn in under the list's ambient
/// colour and lights: its material's colour lit, plus its emission (what the scene shader computes).
engine::Color LitColour(const SceneList& list, const engine::Renderer& renderer, engine::Vector3 normal);

/// A vertex of the interface: screen pixels from the bottom-left, texture coordinates.
struct UiVertex {
  float x, y, u, v;
};

/// Axis-aligned clip in screen pixels; `on` false draws unclipped.
struct Clip {
  bool on = false;
  engine::Rect rect;
};

/// One interface draw: triangles of one texture and colour, or a text box.
struct UiItem {
  enum class Kind { Triangles, Text };
  /// What the triangles are textured with: nothing, a sprite name's texture, the ellipse shape.
  enum class Texture { None, Sprite, Ellipse };
  Kind kind = Kind::Triangles;
  Texture texture = Texture::None;
  /// Sprite name, or the text as shown (rich-text tags removed).
  std::string name;
  /// Final colour: the graphic's colour times its tint, alpha times the canvas groups'.
  engine::Color color;
  Clip clip;
  /// Triangles: a range of UiList::vertices.
  uint32_t firstVertex = 0, vertexCount = 0;
  /// Text: the box (x, y of its lower-left corner), pixel size, outline (alpha 0 for none), alignment.
  engine::Rect box;
  float pixelSize = 0;
  engine::Color outline = engine::Color::clear();
  engine::Text::Anchor alignment = engine::Text::Anchor::MiddleCenter;
};

struct UiList {
  std::vector<UiVertex> vertices;
  std::vector<UiItem> items;
};

/// The scene of every enabled camera, in depth order: active mesh renderers, mesh batches and sprite renderers.
void BuildSceneList(SceneList& out);
/// Every enabled root canvas bottom first, each in hierarchy order: images, texts, skeletal graphics.
void BuildUiList(UiList& out);

/// The triangles of a filled image: the part of the rectangle (corners bottom-left, top-left,
/// top-right, bottom-right) that fillAmount reveals by the method, from the origin, in the direction.
void AppendFill(const std::array<engine::Vector2, 4>& corners, engine::Image::FillMethod method, float amount,
                int origin, bool clockwise, std::vector<UiVertex>& out);

}  // namespace desktop
