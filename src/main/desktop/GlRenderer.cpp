/*
 * Draws a prepared scene list and interface list with OpenGL into an off-screen target of the
 * engine's screen size, then stretches that picture onto the window. Init must succeed, with a GL
 * context current, before Draw is called: it fills the shared gl table, builds both shader
 * programs and uploads the unit shapes. Draw runs scene, interface, cache clean-up and final copy
 * in that order, and ReadFrame later reads the same target back. State holds the GPU objects, with
 * caches for batches, sprites, fonts and texts; a frame counter tells which batches and texts have
 * gone unused.
 */
#include "main/desktop/GlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "engine/Log.h"
#include "main/desktop/ModelArt.h"
#include "main/desktop/SpriteArt.h"

namespace desktop {
namespace {
constexpr float kPi = 3.14159265358979f;
// Text textures unused for this many frames are freed: labels that tick (timers) make new ones.
constexpr int kTextKeepFrames = 120;
constexpr const char* kFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/TTF/DejaVuSans.ttf"};

// The entry points the renderer uses, each named once here; all loaded through SDL so that no GL
// library is linked (the prototypes are declared only for their types).
#define VEXLO_GL_ENTRY_POINTS(X) \
  X(GetString) X(Viewport) X(ClearColor) X(Clear) X(Enable) X(Disable) X(DepthMask) X(Scissor) X(GenTextures) \
  X(DeleteTextures) X(BindTexture) X(TexImage2D) X(TexParameteri) X(PixelStorei) X(ReadPixels) X(DrawArrays) \
  X(BlendFuncSeparate) X(ActiveTexture) X(GenVertexArrays) X(BindVertexArray) X(DeleteVertexArrays) \
  X(GenBuffers) X(BindBuffer) X(BufferData) X(DeleteBuffers) X(VertexAttribPointer) \
  X(EnableVertexAttribArray) X(VertexAttrib4f) X(CreateShader) X(ShaderSource) X(CompileShader) \
  X(GetShaderiv) X(GetShaderInfoLog) X(DeleteShader) X(CreateProgram) X(AttachShader) X(LinkProgram) \
  X(GetProgramiv) X(GetProgramInfoLog) X(DeleteProgram) X(UseProgram) X(GetUniformLocation) \
  X(UniformMatrix4fv) X(UniformMatrix3fv) X(Uniform4f) X(Uniform3f) X(Uniform3fv) X(Uniform2f) X(Uniform1i) \
  X(Uniform1f) X(GenFramebuffers) X(BindFramebuffer) X(FramebufferTexture2D) X(CheckFramebufferStatus) \
  X(DeleteFramebuffers) X(GenRenderbuffers) X(BindRenderbuffer) X(RenderbufferStorage) \
  X(FramebufferRenderbuffer) X(DeleteRenderbuffers) X(BlitFramebuffer)

#define VEXLO_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
struct Gl {
  VEXLO_GL_ENTRY_POINTS(VEXLO_GL_MEMBER)
};
#undef VEXLO_GL_MEMBER
// One table for the whole process, null until LoadGl fills it, so nothing that goes through gl may
// run before Init.
Gl gl;

template <class F>
struct GlEntry {
  F Gl::*member;
  const char* name;
};
#define VEXLO_GL_ENTRY(name) GlEntry{&Gl::name, "gl" #name},
constexpr std::tuple kGlEntries{VEXLO_GL_ENTRY_POINTS(VEXLO_GL_ENTRY)};
#undef VEXLO_GL_ENTRY
#undef VEXLO_GL_ENTRY_POINTS

template <class F>
bool Load(const GlEntry<F>& entry, std::string& missing) {
  F& f = gl.*entry.member;
  f = reinterpret_cast<F>(SDL_GL_GetProcAddress(entry.name));
  if (f == nullptr) missing = entry.name;
  return f != nullptr;
}

/// Loads the entry points in the list's order; stops at the first one missing and names it.
bool LoadGl(std::string& missing) {
  return std::apply([&](const auto&... entry) { return (Load(entry, missing) && ...); }, kGlEntries);
}

// Light is worked out per vertex: every shape's faces are flat (or smooth and small), and a
// software renderer then spends its time on the pixels alone. LitColour of the draw lists computes
// the same light on the CPU.
constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
uniform vec3 uAmbient;
uniform int uLit;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform float uAmbientShare;
uniform float uLightShare;
out vec3 vLight;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
  vLight = vec3(1.0);
  if (uLit == 1) {
    vec3 n = normalize(uNormal * aNormal);
    vLight = uAmbient * uAmbientShare;
    for (int i = 0; i < uLightCount; ++i) vLight += uLightColor[i] * uLightShare * max(dot(n, -uLightDir[i]), 0.0);
  }
  vUv = aUv;
  vColor = aColor;
})";

// Emission is added after the light, so a glowing surface keeps its glow in the dark. vColor
// carries the per-vertex colour of a batch and is constant white for single shapes. Light does not
// touch alpha.
constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vLight;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform vec2 uTiling;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 frag;
void main() {
  vec4 base = uColor * vColor;
  if (uTextured == 1) base *= texture(uTex, vUv * uTiling);
  frag = vec4(base.rgb * vLight + uEmission, base.a);
})";

// Maps pixels counted from the bottom left to clip space: on a screen 800 wide, x = 600 becomes
// 600 / 800 * 2 - 1 = 0.5.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
})";

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 frag;
void main() { frag = texture(uTex, vUv) * uColor; })";

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = gl.CreateShader(kind);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
  }
  return shader;
}

// Returns 0 when linking fails. A shader that did not compile is linked all the same, which makes
// the link fail; its compile log is then kept in error, since the link log would merely report the
// consequence.
GLuint Program(const char* vertex, const char* fragment, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vertex, error), f = Compile(GL_FRAGMENT_SHADER, fragment, error);
  GLuint p = gl.CreateProgram();
  gl.AttachShader(p, v);
  gl.AttachShader(p, f);
  gl.LinkProgram(p);
  gl.DeleteShader(v);
  gl.DeleteShader(f);
  GLint ok = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok && error.empty()) {
    char log[512] = {};
    gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
    error = log;
  }
  return ok ? p : 0;
}

// ---- unit meshes: position, normal, uv per vertex; triangles ----

struct MeshVertex {
  // Eight floats without gaps: the attribute offsets 0, 3 and 6 in Upload and FillBatch count on
  // this order, so a field added or moved here must be changed there too.
  float px, py, pz, nx, ny, nz, u, v;
};
using Mesh = std::vector<MeshVertex>;

// Adds the parallelogram with corner o and edges a and b as two triangles sharing the diagonal
// from o to o + a + b, with texture coordinates from 0 to 1 along a and b. The normal is passed
// in, not derived from the winding, and the winding has no effect on visibility because Draw turns
// culling off.
void Face(Mesh& m, engine::Vector3 o, engine::Vector3 a, engine::Vector3 b, engine::Vector3 n) {
  auto at = [&](float s, float t) {
    const engine::Vector3 p = o + a * s + b * t;
    return MeshVertex{p.x, p.y, p.z, n.x, n.y, n.z, s, t};
  };
  m.insert(m.end(), {at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)});
}

// Neighbouring faces share no vertices, since a corner needs a different normal for each face it
// belongs to: 6 faces of 6 vertices make 36. The four upright faces take +y as their second edge,
// so a texture stands upright on them.
Mesh CubeMesh() {
  Mesh m;
  using V = engine::Vector3;
  Face(m, {-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  Face(m, {0.5f, -0.5f, -0.5f}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  Face(m, {0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
  Face(m, {-0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
  Face(m, {-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  Face(m, {-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}, V{0, -1, 0});
  return m;
}

// A surface of revolution about y: radius r(t) and height y(t) for t in [0, 1], normals from the profile.
template <class Profile>
Mesh Revolve(int rings, Profile profile) {
  // Column 24 repeats the place of column 0 with u = 1 instead of 0; reusing column 0 there would
  // squeeze the whole texture backwards into the last strip.
  constexpr int kSegments = 24;
  Mesh m;
  auto vertex = [&](int ring, int seg) {
    float r, y, nr, ny;
    profile(static_cast<float>(ring) / rings, r, y, nr, ny);
    const float a = 2 * kPi * seg / kSegments, c = std::cos(a), s = std::sin(a);
    return MeshVertex{r * c, y, r * s, nr * c, ny, nr * s, static_cast<float>(seg) / kSegments,
                      static_cast<float>(ring) / rings};
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < kSegments; ++j) {
      const MeshVertex a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1), d = vertex(i, j + 1);
      m.insert(m.end(), {a, b, c, a, c, d});
    }
  return m;
}

Mesh SphereMesh() {
  return Revolve(16, [](float t, float& r, float& y, float& nr, float& ny) {
    const float a = kPi * (t - 0.5f);
    nr = std::cos(a), ny = std::sin(a), r = 0.5f * nr, y = 0.5f * ny;
  });
}

// Capsule (two half spheres over a unit cylinder) and cylinder (flat caps): radius 0.5, height 2.
Mesh CapsuleMesh() {
  // The even ring count puts a ring exactly on t = 0.5, at full radius. Of the 24 steps, ring 11
  // is pushed down to y = -0.565 and ring 12 up to 0.5, and the strip between them becomes the
  // straight wall.
  return Revolve(24, [](float t, float& r, float& y, float& nr, float& ny) {
    const float a = kPi * (t - 0.5f);
    nr = std::cos(a), ny = std::sin(a), r = 0.5f * nr;
    y = 0.5f * ny + (t < 0.5f ? -0.5f : 0.5f);
  });
}

Mesh CylinderMesh() {
  // Rings: bottom centre, bottom rim twice, top rim twice, top centre; the doubled rims keep the edges hard.
  return Revolve(5, [](float t, float& r, float& y, float& nr, float& ny) {
    // t arrives as ring / 5 in floating point, so it is rounded back to the ring number. Rings 1
    // and 2 share one place and differ in their normal, down for the cap and outward for the wall;
    // 3 and 4 mirror them at the top. The strips within those pairs have no area.
    const int ring = static_cast<int>(std::lround(t * 5));
    const bool side = ring == 2 || ring == 3;
    r = ring == 0 || ring == 5 ? 0.0f : 0.5f;
    y = ring <= 2 ? -1.0f : 1.0f;
    nr = side ? 1.0f : 0.0f;
    ny = side ? 0.0f : (ring < 2 ? -1.0f : 1.0f);
  });
}

Mesh PlaneMesh() {
  Mesh m;
  Face(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
  return m;
}

Mesh QuadMesh() {
  Mesh m;
  Face(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return m;
}

struct GpuMesh {
  GLuint vao = 0, vbo = 0;
  GLsizei count = 0;
};

// The vertex array records the buffer bound when an attribute is set, so both are bound first and
// drawing later needs the vertex array alone. Attribute 3, the colour, stays disabled: the shader
// then reads the constant that DrawScene sets with VertexAttrib4f.
GpuMesh Upload(const Mesh& mesh) {
  GpuMesh g;
  gl.GenVertexArrays(1, &g.vao);
  gl.GenBuffers(1, &g.vbo);
  gl.BindVertexArray(g.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(MeshVertex)), mesh.data(), GL_STATIC_DRAW);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(6 * sizeof(float)));
  for (GLuint i = 0; i < 3; ++i) gl.EnableVertexAttribArray(i);
  g.count = static_cast<GLsizei>(mesh.size());
  return g;
}

// The inverse transpose of the model's upper 3x3, column by column: normals stay normal under scaling.
std::array<float, 9> NormalMatrix(const engine::Matrix4x4& model) {
  // The result does not keep unit length: under a scale of 2 along x the normal (1, 1, 0) becomes
  // (0.5, 1, 0), and the vertex shader normalizes it.
  const engine::Matrix4x4 n = model.inverse().transpose();
  return {n(0, 0), n(1, 0), n(2, 0), n(0, 1), n(1, 1), n(2, 1), n(0, 2), n(1, 2), n(2, 2)};
}

// A batch's vertices: each instance's unit shape under its placement, with its colour.
struct BatchVertex {
  MeshVertex v;
  float r, g, b, a;
};

struct GpuBatch {
  GLuint vao = 0, vbo = 0;
  GLsizei count = 0;
  uint64_t generation = 0;  // the batch's, when the buffer was filled
  int64_t lastUsed = 0;
};

// One unit shape under a placement, in one colour, appended to a batch's vertices.
void AppendShape(const Mesh& mesh, const engine::Matrix4x4& placement, engine::Color c, std::vector<BatchVertex>& out) {
  const std::array<float, 9> n = NormalMatrix(placement);
  for (const MeshVertex& m : mesh) {
    const engine::Vector3 p = placement.MultiplyPoint3x4({m.px, m.py, m.pz});
    const engine::Vector3 q{n[0] * m.nx + n[3] * m.ny + n[6] * m.nz, n[1] * m.nx + n[4] * m.ny + n[7] * m.nz,
                            n[2] * m.nx + n[5] * m.ny + n[8] * m.nz};
    out.push_back({{p.x, p.y, p.z, q.x, q.y, q.z, m.u, m.v}, c.r, c.g, c.b, c.a});
  }
}

// The length of each of a placement's axes: the scale a named model is built for.
engine::Vector3 AxisLengths(const engine::Matrix4x4& m) {
  auto length = [&](int c) { return std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c)); };
  return {length(0), length(1), length(2)};
}

// Builds the vertices of the whole batch on the CPU and replaces the buffer's contents. An
// instance counts as a named mesh when its shape is None and its mesh name is not empty; when
// LookParts gives null for that name, the plain shape from ShapeOf is drawn instead. The vertices
// stay in the batch's own space, because the shader applies the batch's model matrix.
void FillBatch(GpuBatch& g, const engine::MeshBatch& batch, const Mesh (&shapes)[6]) {
  std::vector<BatchVertex> vertices;
  for (const engine::MeshInstance& inst : batch.instances) {
    const std::vector<ModelPart>* parts = inst.shape == engine::PrimitiveType::None && !inst.mesh.empty()
                                              ? LookParts(inst.mesh, ModelFamilyOf(inst.mesh), AxisLengths(inst.localTransform))
                                              : nullptr;
    if (parts == nullptr) {
      AppendShape(shapes[static_cast<int>(ShapeOf(inst.shape))], inst.localTransform, inst.color, vertices);
      continue;
    }
    // A named mesh: its model's parts, sized for the instance's scale and placed without it.
    const engine::Vector3 size = AxisLengths(inst.localTransform);
    // Scaling on the right divides each axis by its own length: an axis of length 2 is multiplied
    // by 0.5 and comes out at 1, while the position stays. An axis of length 0 gets the factor 0,
    // which avoids dividing by zero.
    const engine::Matrix4x4 unscaled =
        inst.localTransform * engine::Matrix4x4::Scale({size.x > 0 ? 1 / size.x : 0, size.y > 0 ? 1 / size.y : 0, size.z > 0 ? 1 / size.z : 0});
    for (const ModelPart& part : *parts) {
      // A painted part tints the instance's colour with its own, so 0.8 and 0.5 give 0.4; an
      // unpainted part keeps its own colour. Alpha comes from the instance in both cases.
      const engine::Color c = part.painted ? engine::Color{inst.color.r * part.color.r, inst.color.g * part.color.g,
                                                           inst.color.b * part.color.b, inst.color.a}
                                           : engine::Color{part.color.r, part.color.g, part.color.b, inst.color.a};
      AppendShape(shapes[static_cast<int>(part.shape)], unscaled * part.local, c, vertices);
    }
  }
  if (g.vao == 0) {
    gl.GenVertexArrays(1, &g.vao);
    gl.GenBuffers(1, &g.vbo);
    gl.BindVertexArray(g.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), nullptr);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(6 * sizeof(float)));
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(8 * sizeof(float)));
    for (GLuint i = 0; i < 4; ++i) gl.EnableVertexAttribArray(i);
  }
  gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)), vertices.data(),
                batch.isStatic ? GL_STATIC_DRAW : GL_STREAM_DRAW);
  g.count = static_cast<GLsizei>(vertices.size());
  g.generation = batch.generation();
}

// Makes an RGBA texture and leaves it bound. The minifying filter must be set, because GL's
// default one expects mipmaps and a texture without them counts as incomplete. Repeating suits
// tiled sprites; clamping keeps the opposite edge from bleeding into the border.
GLuint Texture(int w, int h, const void* rgba, bool repeat) {
  GLuint t = 0;
  gl.GenTextures(1, &t);
  gl.BindTexture(GL_TEXTURE_2D, t);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

struct TextTexture {
  GLuint texture = 0;
  int width = 0, height = 0;
  int64_t lastUsed = 0;
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

struct GlRenderer::State {
  GLuint sceneProgram = 0, uiProgram = 0;
  // This array and the next are indexed by the shape's enum value, in the order of Init's list.
  // This one is on the GPU for single shapes; the next is the same geometry on the CPU, which
  // FillBatch transforms.
  GpuMesh meshes[6];
  Mesh shapes[6];
  // Keyed by the batch's instance id, never by its address: a batch made again where an old one
  // lived must not draw the old buffer.
  std::unordered_map<uint64_t, GpuBatch> batches;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint white = 0, ellipse = 0;
  std::unordered_map<std::string, GLuint> sprites;
  // Target of the engine's screen size.
  GLuint fbo = 0, colour = 0, depth = 0;
  int width = 0, height = 0;
  bool drawn = false;
  // Text.
  std::map<int, TTF_Font*> fonts;
  std::string fontPath;
  bool fontWarned = false;
  std::unordered_map<std::string, TextTexture> texts;
  int64_t frame = 0;
  std::vector<UiVertex> scratch;

  GLuint Sprite(const std::string& name) {
    auto it = sprites.find(name);
    if (it != sprites.end()) return it->second;
    const Pixels p = DrawSprite(name);
    return sprites[name] = Texture(p.width, p.height, p.rgba.data(), true);
  }
  void DrawBatches(const SceneList& list, const CameraPass& pass, GLint model, GLint normal, GLint color,
                   GLint emission, GLint lit, GLint tiling);
  TTF_Font* Font(int px);
  const TextTexture* Text(const UiItem& item);
  void Resize(int w, int h);
  void DrawScene(const SceneList& list);
  void DrawUi(const UiList& list);
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
  // Without a scene program Init did not get through and the gl table may still be null, so no GL
  // call may be made. Past this test, ids that are still 0 do no harm, because GL ignores them
  // when deleting. The context must still be current here.
  if (s_->sceneProgram == 0) return;
  for (auto& [px, font] : s_->fonts) TTF_CloseFont(font);
  for (auto& [key, t] : s_->texts) gl.DeleteTextures(1, &t.texture);
  for (auto& [name, t] : s_->sprites) gl.DeleteTextures(1, &t);
  for (auto& m : s_->meshes) {
    gl.DeleteBuffers(1, &m.vbo);
    gl.DeleteVertexArrays(1, &m.vao);
  }
  for (auto& [source, b] : s_->batches) {
    gl.DeleteBuffers(1, &b.vbo);
    gl.DeleteVertexArrays(1, &b.vao);
  }
  gl.DeleteBuffers(1, &s_->uiVbo);
  gl.DeleteVertexArrays(1, &s_->uiVao);
  GLuint textures[] = {s_->white, s_->ellipse, s_->colour};
  gl.DeleteTextures(3, textures);
  gl.DeleteRenderbuffers(1, &s_->depth);
  gl.DeleteFramebuffers(1, &s_->fbo);
  gl.DeleteProgram(s_->sceneProgram);
  gl.DeleteProgram(s_->uiProgram);
}

bool GlRenderer::Init(std::string& reason) {
  std::string missing;
  if (!LoadGl(missing)) {
    reason = "no " + missing;
    return false;
  }
  std::string error;
  s_->sceneProgram = Program(kSceneVertex, kSceneFragment, error);
  s_->uiProgram = Program(kUiVertex, kUiFragment, error);
  if (s_->sceneProgram == 0 || s_->uiProgram == 0) {
    reason = "shaders failed: " + error;
    return false;
  }
  // The order must match the enum values that index State's meshes and shapes; a shape moved in
  // this list would be drawn in place of another.
  const Mesh meshes[] = {CubeMesh(), SphereMesh(), CapsuleMesh(), CylinderMesh(), PlaneMesh(), QuadMesh()};
  for (int i = 0; i < 6; ++i) {
    s_->shapes[i] = meshes[i];
    s_->meshes[i] = Upload(meshes[i]);
  }
  gl.GenVertexArrays(1, &s_->uiVao);
  gl.GenBuffers(1, &s_->uiVbo);
  gl.BindVertexArray(s_->uiVao);
  gl.BindBuffer(GL_ARRAY_BUFFER, s_->uiVbo);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(2 * sizeof(float)));
  gl.EnableVertexAttribArray(0);
  gl.EnableVertexAttribArray(1);
  // One white texel lets plain coloured areas use the same shader as textured ones, since
  // multiplying by white leaves the colour as it is.
  const uint8_t white[4] = {255, 255, 255, 255};
  s_->white = Texture(1, 1, white, true);
  const Pixels e = EllipseTexture();
  s_->ellipse = Texture(e.width, e.height, e.rgba.data(), false);
  for (const char* path : kFontPaths)
    if (SDL_RWops* f = SDL_RWFromFile(path, "rb")) {
      SDL_RWclose(f);
      s_->fontPath = path;
      break;
    }
  // SDL_ttf may be running already, so it is started here only if it is not. When that fails the
  // font path is cleared, which turns texts off and still lets Init succeed.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) s_->fontPath.clear();
  return true;
}

// The three objects are created once; a new size gives the texture and the depth buffer new
// storage and attaches them again. An unchanged size returns at once, so an incomplete target is
// also logged once per size change and not in every frame.
void GlRenderer::State::Resize(int w, int h) {
  if (fbo != 0 && w == width && h == height) return;
  if (fbo == 0) {
    gl.GenFramebuffers(1, &fbo);
    gl.GenTextures(1, &colour);
    gl.GenRenderbuffers(1, &depth);
  }
  width = w, height = h;
  gl.BindTexture(GL_TEXTURE_2D, colour);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    engine::Log::Error("desktop: the frame target of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
}

void GlRenderer::State::DrawScene(const SceneList& list) {
  gl.UseProgram(sceneProgram);
  const GLint model = gl.GetUniformLocation(sceneProgram, "uModel"), viewProj = gl.GetUniformLocation(sceneProgram, "uViewProj");
  const GLint normal = gl.GetUniformLocation(sceneProgram, "uNormal");
  const GLint color = gl.GetUniformLocation(sceneProgram, "uColor"), emission = gl.GetUniformLocation(sceneProgram, "uEmission");
  const GLint lit = gl.GetUniformLocation(sceneProgram, "uLit"), tiling = gl.GetUniformLocation(sceneProgram, "uTiling");
  gl.Uniform1i(gl.GetUniformLocation(sceneProgram, "uTex"), 0);
  gl.Uniform3f(gl.GetUniformLocation(sceneProgram, "uAmbient"), list.ambient.r, list.ambient.g, list.ambient.b);
  gl.Uniform1f(gl.GetUniformLocation(sceneProgram, "uAmbientShare"), kAmbientShare);
  gl.Uniform1f(gl.GetUniformLocation(sceneProgram, "uLightShare"), kLightShare);
  // The shader declares four lights and loops up to uLightCount, so kMaxLights must not be larger
  // than that. Lights past the limit are left out, and unused slots are sent as zeros.
  float dirs[3 * kMaxLights] = {}, colours[3 * kMaxLights] = {};
  const int lights = static_cast<int>(std::min<size_t>(list.lights.size(), kMaxLights));
  for (int i = 0; i < lights; ++i) {
    const engine::Vector3 d = list.lights[i].direction.Normalized();
    const engine::Color c = list.lights[i].color;
    std::copy_n(&d.x, 3, dirs + 3 * i);
    colours[3 * i] = c.r, colours[3 * i + 1] = c.g, colours[3 * i + 2] = c.b;
  }
  gl.Uniform1i(gl.GetUniformLocation(sceneProgram, "uLightCount"), lights);
  gl.Uniform3fv(gl.GetUniformLocation(sceneProgram, "uLightDir"), kMaxLights, dirs);
  gl.Uniform3fv(gl.GetUniformLocation(sceneProgram, "uLightColor"), kMaxLights, colours);
  gl.ActiveTexture(GL_TEXTURE0);
  // Every camera fills the whole screen, so a camera that clears the colour hides all before it.
  using F = engine::Camera::ClearFlags;
  // With cameras that clear Skybox, Depth, SolidColor, Depth, first becomes 2 and the earlier two
  // are skipped. If none clears the colour it stays 0, and the black that Draw cleared to is the
  // background.
  size_t first = 0;
  for (size_t i = 0; i < list.cameras.size(); ++i)
    if (list.cameras[i].clear == F::Skybox || list.cameras[i].clear == F::SolidColor) first = i;
  for (size_t c = first; c < list.cameras.size(); ++c) {
    const CameraPass& pass = list.cameras[c];
    if (pass.clear == F::Skybox || pass.clear == F::SolidColor) {
      gl.ClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == F::Depth) {
      // Clearing depth alone puts this camera's shapes over what earlier ones left, however near
      // that was.
      gl.Clear(GL_DEPTH_BUFFER_BIT);
    }
    const engine::Matrix4x4 vp = pass.projection * pass.view;
    gl.UniformMatrix4fv(viewProj, 1, GL_FALSE, vp.m);
    gl.Enable(GL_DEPTH_TEST);
    // Opaque surfaces are written, not blended: the cheaper path for a software renderer.
    gl.Disable(GL_BLEND);
    gl.VertexAttrib4f(3, 1, 1, 1, 1);  // single shapes take their colour from uColor alone
    DrawBatches(list, pass, model, normal, color, emission, lit, tiling);
    const GLint textured = gl.GetUniformLocation(sceneProgram, "uTextured");
    for (size_t i = 0; i < list.items.size(); ++i) {
      const SceneItem& item = list.items[i];
      if ((pass.cullingMask & (1 << item.layer)) == 0) continue;
      const bool blended = i >= list.firstBlended;
      if (i == list.firstBlended) gl.Enable(GL_BLEND);
      // Blended surfaces are tested against depth but do not write it, so they cannot hide
      // something drawn after them.
      gl.DepthMask(blended ? GL_FALSE : GL_TRUE);
      gl.Uniform1i(textured, item.texture.empty() ? 0 : 1);
      gl.UniformMatrix4fv(model, 1, GL_FALSE, item.model.m);
      gl.UniformMatrix3fv(normal, 1, GL_FALSE, NormalMatrix(item.model).data());
      gl.Uniform4f(color, item.color.r, item.color.g, item.color.b, item.color.a);
      gl.Uniform3f(emission, item.emission.r, item.emission.g, item.emission.b);
      gl.Uniform1i(lit, item.lit ? 1 : 0);
      gl.Uniform2f(tiling, item.tiling.x, item.tiling.y);
      gl.BindTexture(GL_TEXTURE_2D, item.texture.empty() ? white : Sprite(item.texture));
      const GpuMesh& mesh = meshes[static_cast<int>(item.shape)];
      gl.BindVertexArray(mesh.vao);
      gl.DrawArrays(GL_TRIANGLES, 0, mesh.count);
    }
    // glClear respects the depth mask, so writing has to be on again or the next clear would leave
    // old depth behind. Blending is switched back on for the interface, because DrawUi relies on
    // it without setting it.
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_BLEND);
  }
  gl.Disable(GL_DEPTH_TEST);
}

// Each batch in one draw call; its buffer is rebuilt when it is not static or its instances changed.
void GlRenderer::State::DrawBatches(const SceneList& list, const CameraPass& pass, GLint model, GLint normal,
                                    GLint color, GLint emission, GLint lit, GLint tiling) {
  gl.DepthMask(GL_TRUE);
  // The batch's colours are already in its vertices, so the uniforms are set to neutral values;
  // those left by the previous camera's items would tint them.
  gl.Uniform4f(color, 1, 1, 1, 1);
  gl.Uniform3f(emission, 0, 0, 0);
  gl.Uniform1i(lit, 1);
  gl.Uniform2f(tiling, 1, 1);
  gl.Uniform1i(gl.GetUniformLocation(sceneProgram, "uTextured"), 0);
  gl.BindTexture(GL_TEXTURE_2D, white);
  for (const BatchItem& item : list.batches) {
    const engine::MeshBatch& b = *item.source;
    // The lookup adds an empty entry for a new batch. It is marked as used before the layer test,
    // so a batch that this camera does not show keeps its buffer instead of being freed and built
    // again.
    GpuBatch& g = batches[b.GetInstanceID()];
    g.lastUsed = frame;
    if ((pass.cullingMask & (1 << item.layer)) == 0) continue;
    if (g.vao == 0 || !b.isStatic || g.generation != b.generation()) FillBatch(g, b, shapes);
    gl.UniformMatrix4fv(model, 1, GL_FALSE, item.model.m);
    gl.UniformMatrix3fv(normal, 1, GL_FALSE, NormalMatrix(item.model).data());
    gl.BindVertexArray(g.vao);
    gl.DrawArrays(GL_TRIANGLES, 0, g.count);
  }
}

// Opens each size once. A failed open is stored as null too, so it is not tried again, and the
// warning appears a single time for all sizes.
TTF_Font* GlRenderer::State::Font(int px) {
  auto it = fonts.find(px);
  if (it != fonts.end()) return it->second;
  TTF_Font* font = fontPath.empty() ? nullptr : TTF_OpenFont(fontPath.c_str(), px);
  if (font == nullptr && !fontWarned) {
    engine::Log::Warn("desktop: no DejaVu Sans font, texts are not drawn");
    fontWarned = true;
  }
  if (font) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
  return fonts[px] = font;
}

// The glyphs in the text's colour over its outline, cached by text, size, wrap width and colours.
const TextTexture* GlRenderer::State::Text(const UiItem& item) {
  const int px = std::clamp(static_cast<int>(std::lround(item.pixelSize)), 1, 512);
  const int wrap = std::max(0, static_cast<int>(item.box.width));
  // Integer division: up to 47 pixels the outline is 1 wide, at 48 it is 2. A fully transparent
  // outline colour gives 0, which skips the outline pass.
  const int outline = item.outline.a > 0 ? std::max(1, px / 24) : 0;
  // Alpha is fixed at 255 and left out of the key; DrawUi applies the item's alpha, so a fading
  // text reuses one texture.
  const SDL_Color fg{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), 255};
  const SDL_Color bg{Byte(item.outline.r), Byte(item.outline.g), Byte(item.outline.b), 255};
  std::string key = item.name;
  key += '\x1f';
  for (int v : {px, wrap, outline, int(fg.r), int(fg.g), int(fg.b), int(bg.r), int(bg.g), int(bg.b)}) key += std::to_string(v) + ',';
  auto found = texts.find(key);
  if (found != texts.end()) {
    found->second.lastUsed = frame;
    return &found->second;
  }
  TTF_Font* font = Font(px);
  if (font == nullptr) return nullptr;
  const int align = static_cast<int>(item.alignment) % 3;
  // The font is shared by the texts of its size, so the alignment left by the previous one has to
  // be replaced before rendering.
  TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, item.name.c_str(), fg, static_cast<Uint32>(wrap));
  if (glyphs == nullptr) return nullptr;
  SDL_Surface* drawn = glyphs;
  if (outline > 0) {
    // The outlined rendering is larger by the outline's width on each side, so the plain glyphs go
    // on top at an offset of that width. The outline is set back to 0 at once, because the cached
    // font serves other texts. If this pass fails, the glyphs are used without it.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* around = TTF_RenderUTF8_Blended_Wrapped(font, item.name.c_str(), bg, static_cast<Uint32>(wrap));
    TTF_SetFontOutline(font, 0);
    if (around) {
      SDL_Rect at{outline, outline, glyphs->w, glyphs->h};
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(glyphs, nullptr, around, &at);
      SDL_FreeSurface(glyphs);
      drawn = around;
    }
  }
  // On a little-endian machine this format lies in memory as R, G, B, A, the byte order that
  // Texture uploads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(drawn);
  if (rgba == nullptr) return nullptr;
  // Rows are tightly packed after the conversion only when the pitch says so; copy them packed.
  std::vector<uint8_t> packed(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rgba->w * 4,
                packed.data() + static_cast<size_t>(y) * rgba->w * 4);
  TextTexture t{Texture(rgba->w, rgba->h, packed.data(), false), rgba->w, rgba->h, frame};
  SDL_FreeSurface(rgba);
  // An unordered_map does not move its elements when it grows, so DrawUi may hold this pointer
  // while further texts are added. Draw erases old entries after DrawUi has finished.
  return &(texts[key] = t);
}

// Works in two passes so that one upload serves the whole interface. The first lays out the texts
// and appends their quads behind the list's own vertices, which keeps firstVertex of the other
// items valid; the second draws the items in list order, later ones on top.
void GlRenderer::State::DrawUi(const UiList& list) {
  // Text boxes become quads here, once their textures' sizes are known.
  scratch = list.vertices;
  std::vector<std::pair<const TextTexture*, uint32_t>> textQuads(list.items.size(), {nullptr, 0});
  for (size_t i = 0; i < list.items.size(); ++i) {
    const UiItem& item = list.items[i];
    if (item.kind != UiItem::Kind::Text) continue;
    const TextTexture* t = Text(item);
    if (t == nullptr) continue;
    // Alignment values run row by row from the top left: 5 gives column 2 and row 1, right and
    // middle. y grows upwards, so the top row adds the free height.
    const int col = static_cast<int>(item.alignment) % 3, row = static_cast<int>(item.alignment) / 3;
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    // Whole pixels keep the letters sharp: a text 41 wide, centred in a box at 10 with width 100,
    // would start at 39.5 and is moved to 40.
    const float x = std::round(col == 0 ? item.box.x : col == 1 ? item.box.x + (item.box.width - w) / 2 : item.box.x + item.box.width - w);
    const float y = std::round(row == 0 ? item.box.y + item.box.height - h : row == 1 ? item.box.y + (item.box.height - h) / 2 : item.box.y);
    textQuads[i] = {t, static_cast<uint32_t>(scratch.size())};
    // Texture rows run from the top of the text down.
    scratch.insert(scratch.end(), {UiVertex{x, y, 0, 1}, UiVertex{x, y + h, 0, 0}, UiVertex{x + w, y + h, 1, 0},
                                   UiVertex{x, y, 0, 1}, UiVertex{x + w, y + h, 1, 0}, UiVertex{x + w, y, 1, 1}});
  }
  gl.UseProgram(uiProgram);
  gl.Uniform2f(gl.GetUniformLocation(uiProgram, "uScreen"), static_cast<float>(width), static_cast<float>(height));
  gl.Uniform1i(gl.GetUniformLocation(uiProgram, "uTex"), 0);
  const GLint color = gl.GetUniformLocation(uiProgram, "uColor");
  gl.BindVertexArray(uiVao);
  gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(UiVertex)), scratch.data(), GL_STREAM_DRAW);
  for (size_t i = 0; i < list.items.size(); ++i) {
    const UiItem& item = list.items[i];
    if (item.color.a <= 0) continue;
    if (item.clip.on) {
      gl.Enable(GL_SCISSOR_TEST);
      gl.Scissor(static_cast<GLint>(std::floor(item.clip.rect.x)), static_cast<GLint>(std::floor(item.clip.rect.y)),
                 static_cast<GLsizei>(std::ceil(item.clip.rect.width)), static_cast<GLsizei>(std::ceil(item.clip.rect.height)));
    } else {
      gl.Disable(GL_SCISSOR_TEST);
    }
    // A text's colours are already in its texture, so only alpha is applied; multiplying by the
    // colour again would darken it.
    gl.Uniform4f(color, item.kind == UiItem::Kind::Text ? 1.0f : item.color.r, item.kind == UiItem::Kind::Text ? 1.0f : item.color.g,
                 item.kind == UiItem::Kind::Text ? 1.0f : item.color.b, item.color.a);
    if (item.kind == UiItem::Kind::Text) {
      if (textQuads[i].first == nullptr) continue;
      gl.BindTexture(GL_TEXTURE_2D, textQuads[i].first->texture);
      gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(textQuads[i].second), 6);
      continue;
    }
    gl.BindTexture(GL_TEXTURE_2D, item.texture == UiItem::Texture::Sprite ? Sprite(item.name)
                                  : item.texture == UiItem::Texture::Ellipse ? ellipse : white);
    gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(item.firstVertex), static_cast<GLsizei>(item.vertexCount));
  }
  // Clearing and blitting both obey the scissor test, so a clip left on by the last item would cut
  // the final copy and the next frame's clear.
  gl.Disable(GL_SCISSOR_TEST);
}

void GlRenderer::Draw(const SceneList& scene, const UiList& ui, int width, int height, int drawableWidth, int drawableHeight) {
  State& s = *s_;
  ++s.frame;
  s.Resize(width, height);
  gl.BindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  gl.Viewport(0, 0, width, height);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  // Alpha has its own factors to keep an opaque target opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1,
  // where the colour factors would give 0.75 and make a saved frame partly see-through.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  s.DrawScene(scene);
  s.DrawUi(ui);
  // A batch missing from this frame's list loses its buffers now, before its entry goes, because
  // the entry holds the record of their ids.
  std::erase_if(s.batches, [&](auto& entry) {
    if (entry.second.lastUsed == s.frame) return false;
    gl.DeleteBuffers(1, &entry.second.vbo);
    gl.DeleteVertexArrays(1, &entry.second.vao);
    return true;
  });
  std::erase_if(s.texts, [&](auto& entry) {
    // With a limit of 120, a text last drawn in frame 100 is still kept in frame 220 and freed in
    // 221.
    if (s.frame - entry.second.lastUsed <= kTextKeepFrames) return false;
    gl.DeleteTextures(1, &entry.second.texture);
    return true;
  });
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl.Viewport(0, 0, drawableWidth, drawableHeight);
  gl.BlitFramebuffer(0, 0, width, height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  s.drawn = true;
}

// Reads the off-screen target, so the picture has the engine's screen size whatever the window's,
// with the bottom row first. Returns false before the first Draw, when there is no target yet.
bool GlRenderer::ReadFrame(Pixels& out) const {
  if (!s_->drawn) return false;
  out.width = s_->width;
  out.height = s_->height;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, s_->fbo);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

}  // namespace desktop
