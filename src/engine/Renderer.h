#pragma once
// Renderers describe what would be drawn; headless they only hold that description, which a
// desktop front-end reads to draw. Materials are shared between renderers until a renderer asks
// for its own copy through material()/materials(); so can a whole list of material slots be, given
// to many renderers as one SharedMaterialList and copied by the first renderer that changes it.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// Named shader values, each kind in its own table ordered by name.
class MaterialProperties {
 public:
  /// Sets a named value, replacing an earlier one of that kind and name.
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  void SetColor(const std::string& name, Color v) { colors_[name] = v; }
  void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
  /// The value by name; 0, clear or the zero vector when it was never set.
  float GetFloat(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  Vector4 GetVector(const std::string& name) const;
  /// Whether a value of that kind and name was set.
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
  bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
  /// Every value of a kind, ordered by name.
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, Vector4>& vectors() const { return vectors_; }

 protected:
  void ClearProperties();

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vector4> vectors_;
};

class Material : public MaterialProperties {
 public:
  Material() = default;
  explicit Material(std::string name_) : name(std::move(name_)) {}
  /// Asset name; a renderer's own copy adds " (Instance)".
  std::string name;
  /// The main colour (tint); the named colours are separate values.
  Color color = Color::white();
  /// Name of the main texture; empty for none.
  std::string mainTexture;
  /// Offset of the main texture in texture units.
  Vector2 mainTextureOffset;

  /// Shader keywords switched on, ordered by name.
  void EnableKeyword(const std::string& k) { keywords_.insert(k); }
  void DisableKeyword(const std::string& k) { keywords_.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

 private:
  std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

/// Per-renderer overrides of material values, without copying the material.
class MaterialPropertyBlock : public MaterialProperties {
 public:
  /// Drops every override.
  void Clear() { ClearProperties(); }
  /// True when it overrides nothing.
  bool isEmpty() const { return floats().empty() && colors().empty() && vectors().empty(); }
};

enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// A renderer's material slots and which of them hold its own copies.
struct MaterialSlots {
  std::vector<MaterialPtr> materials;
  std::vector<bool> owned;  // empty while no slot holds an own copy
};

/// One list of shared material slots for many renderers (a map's thousands of road sides): each
/// renderer holds the list itself, not a copy of it, until it changes its slots.
class SharedMaterialList {
 public:
  SharedMaterialList() = default;
  explicit SharedMaterialList(std::vector<MaterialPtr> materials)
      : slots_(std::make_shared<MaterialSlots>(MaterialSlots{std::move(materials), {}})) {}

 private:
  friend class Renderer;
  std::shared_ptr<const MaterialSlots> slots_;
};

class Renderer : public Component {
 public:
  /// First material slot, shared; nullptr when there is none.
  MaterialPtr sharedMaterial() const { return slots_ && !slots_->materials.empty() ? slots_->materials.front() : nullptr; }
  /// Puts m in the first slot (adding one when there is none).
  void SetSharedMaterial(MaterialPtr m);
  /// Every material slot, in order.
  const std::vector<MaterialPtr>& sharedMaterials() const;
  /// Replaces every slot with shared materials.
  void SetSharedMaterials(std::vector<MaterialPtr> list);
  /// Replaces every slot with the list's, holding the list itself until a slot changes.
  void SetSharedMaterials(const SharedMaterialList& list) { slots_ = list.slots_; }
  /// This renderer's own copy of the first material, made on first use; nullptr when there is none.
  MaterialPtr material();
  /// This renderer's own copies of every slot, made on first use.
  const std::vector<MaterialPtr>& materials();

  /// Copies the block; an empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  /// Copies the renderer's overrides into `out` (empty when there are none).
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  /// True when a non-empty block is set.
  bool HasPropertyBlock() const { return block_ != nullptr; }

  /// The box the drawing fills before the object's transform.
  virtual Bounds localBounds() const { return {}; }
  /// World-space box around localBounds() under the object's position, rotation and scale.
  Bounds bounds() const;

 private:
  MaterialPtr Own(size_t slot);
  /// The slots, for changing: a list other renderers hold too is copied first.
  MaterialSlots& Writable();
  // Null while there is no slot; may be shared with other renderers (never changed while it is).
  std::shared_ptr<const MaterialSlots> slots_;
  // Null while nothing is overridden: most renderers never set a block.
  std::unique_ptr<MaterialPropertyBlock> block_;
};

class MeshRenderer : public Renderer {
 public:
  /// A built-in shape, or None when a named mesh is drawn.
  PrimitiveType primitive = PrimitiveType::None;
  /// Name of the mesh asset drawn when primitive is None.
  std::string mesh;
  /// Local box of the named mesh, as its loader reports it.
  Bounds meshBounds;
  /// The primitive's own box (unit size, a 10x10 plane), else meshBounds.
  Bounds localBounds() const override;
};

class SkinnedMeshRenderer : public Renderer {
 public:
  /// Name of the skinned mesh asset.
  std::string mesh;
  /// Local box of the mesh in its bind pose.
  Bounds meshBounds;
  Bounds localBounds() const override { return meshBounds; }
};

}  // namespace engine
