/*
 * Gives renderers copy-on-write material slots, optional value overrides and bounding boxes.
 * Changes to a single slot go through Writable, which first detaches from a list held elsewhere;
 * Own then clones the slot's material and flags it, so later calls return the same copy. World
 * bounds are built from localBounds(), which MeshRenderer answers from its primitive or its named
 * mesh's box.
 */
#include "engine/Renderer.h"

#include "engine/Transform.h"

namespace engine {
namespace {
template <class Map, class V>
V Lookup(const Map& map, const std::string& name, V fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

float MaterialProperties::GetFloat(const std::string& name) const { return Lookup(floats_, name, 0.0f); }
Color MaterialProperties::GetColor(const std::string& name) const { return Lookup(colors_, name, Color::clear()); }
Vector4 MaterialProperties::GetVector(const std::string& name) const { return Lookup(vectors_, name, Vector4{}); }

void MaterialProperties::ClearProperties() {
  floats_.clear();
  colors_.clear();
  vectors_.clear();
}

const std::vector<MaterialPtr>& Renderer::sharedMaterials() const {
  static const std::vector<MaterialPtr> none;
  return slots_ ? slots_->materials : none;
}

MaterialSlots& Renderer::Writable() {
  // A SharedMaterialList counts as a holder too, so even its only renderer copies while that list
  // lives.
  if (!slots_) slots_ = std::make_shared<MaterialSlots>();
  else if (slots_.use_count() > 1) slots_ = std::make_shared<MaterialSlots>(*slots_);
  // Held by this renderer alone now, and every list is made non-const: changing it changes only ours.
  return const_cast<MaterialSlots&>(*slots_);
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
  MaterialSlots& slots = Writable();
  if (slots.materials.empty()) slots.materials.push_back(std::move(m));
  else slots.materials.front() = std::move(m);
  // The slot holds a shared material again; a flag left set would make Own hand it out as a
  // private copy.
  if (!slots.owned.empty()) slots.owned.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> list) {
  slots_ = std::make_shared<MaterialSlots>(MaterialSlots{std::move(list), {}});
}

// Needs a non-null slots_ and a slot within the list; both callers check through
// sharedMaterials(). An empty slot stays null and unflagged.
MaterialPtr Renderer::Own(size_t slot) {
  const MaterialSlots& now = *slots_;
  if ((slot < now.owned.size() && now.owned[slot]) || !now.materials[slot]) return now.materials[slot];
  MaterialSlots& slots = Writable();
  slots.materials[slot] = std::make_shared<Material>(*slots.materials[slot]);
  slots.materials[slot]->name += " (Instance)";
  slots.owned.resize(slots.materials.size(), false);
  slots.owned[slot] = true;
  return slots.materials[slot];
}

MaterialPtr Renderer::material() { return sharedMaterials().empty() ? nullptr : Own(0); }

const std::vector<MaterialPtr>& Renderer::materials() {
  // Own may replace the list, so it is fetched anew on each pass.
  for (size_t i = 0; i < sharedMaterials().size(); ++i) Own(i);
  return sharedMaterials();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  // Storing no empty block keeps HasPropertyBlock a plain null check.
  if (block.isEmpty()) block_.reset();
  else if (block_) *block_ = block;
  else block_ = std::make_unique<MaterialPropertyBlock>(block);
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
  if (block_) out = *block_;
  else out.Clear();
}

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Transform* t = transform();
  const Vector3 lo = local.min(), hi = local.max();
  Bounds out(t->TransformPoint(lo), Vector3::zero());
  // Corner 0 seeds the box; the bits of 1 to 7 pick hi or lo per axis, so 5 (binary 101) is hi.x,
  // lo.y, hi.z.
  for (int corner = 1; corner < 8; ++corner)
    out.Encapsulate(t->TransformPoint({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
  return out;
}

Bounds MeshRenderer::localBounds() const {
  switch (primitive) {
    case PrimitiveType::None: return meshBounds;
    case PrimitiveType::Cube:
    case PrimitiveType::Sphere: return {Vector3::zero(), Vector3::one()};
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: return {Vector3::zero(), {1, 2, 1}};
    case PrimitiveType::Plane: return {Vector3::zero(), {10, 0, 10}};
    case PrimitiveType::Quad: return {Vector3::zero(), {1, 1, 0}};
  }
  return meshBounds;
}

}  // namespace engine
