/*
 * Keeps a renderer's material slots in two parallel lists, the materials and a flag telling
 * whether each is a private copy. Putting in a shared material clears its flag, so the next
 * request for an own copy clones it again, while later requests reuse that clone. Lookups of named
 * values fall back to zeros, and world boxes come from transforming local ones.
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

void Renderer::SetSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
    return;
  }
  materials_.front() = std::move(m);
  owned_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> list) {
  materials_ = std::move(list);
  // Both lists must keep equal lengths, since Own indexes them with the same slot.
  owned_.assign(materials_.size(), false);
}

MaterialPtr Renderer::Own(size_t slot) {
  // The flag limits cloning to once per assignment; a null slot stays null and unowned.
  if (!owned_[slot] && materials_[slot]) {
    materials_[slot] = std::make_shared<Material>(*materials_[slot]);
    materials_[slot]->name += " (Instance)";
    owned_[slot] = true;
  }
  return materials_[slot];
}

MaterialPtr Renderer::material() { return materials_.empty() ? nullptr : Own(0); }

const std::vector<MaterialPtr>& Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) Own(i);
  return materials_;
}

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Transform* t = transform();
  const Vector3 lo = local.min(), hi = local.max();
  Bounds out(t->TransformPoint(lo), Vector3::zero());
  // Bits 1, 2 and 4 pick the high x, y and z, so corner 5 is (hi.x, lo.y, hi.z); corner 0 has
  // already seeded the box.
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
