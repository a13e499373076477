/*
 * Turns a mesh inside out by reversing its normals and its triangle order, then adds a collider
 * sized to the box around its vertices. The mesh is copied before the first change, so other
 * objects sharing it keep theirs.
 */
#include "game/InvertObjectNormals.h"

#include <algorithm>
#include <utility>

#include "engine/Bounds.h"
#include "engine/Collider.h"

namespace Vexlo {

MeshData* MeshFilter::mesh() {
  if (!sharedMesh) return nullptr;
  if (!owned_) {
    sharedMesh = std::make_shared<MeshData>(*sharedMesh);
    owned_ = true;
  }
  return sharedMesh.get();
}

void InvertObjectNormals::Awake() {
  if (!_sphereObject) _sphereObject = gameObject();
  InvertSphere();
}

void InvertObjectNormals::Invert(MeshData& mesh) {
  for (engine::Vector3& n : mesh.normals) n = {-n.x, -n.y, -n.z};
  // Swapping the outer indices turns (0, 1, 2) into (2, 1, 0); an incomplete triple at the end is
  // left alone.
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) std::swap(mesh.triangles[i], mesh.triangles[i + 2]);
}

void InvertObjectNormals::InvertSphere() {
  engine::GameObject* sphere = _sphereObject.Get();
  MeshFilter* filter = sphere ? sphere->GetComponent<MeshFilter>() : nullptr;
  MeshData* data = filter ? filter->mesh() : nullptr;
  if (data == nullptr) return;
  Invert(*data);
  // front() below needs at least one vertex.
  if (data->vertices.empty()) return;
  engine::Vector3 lo = data->vertices.front(), hi = lo;
  for (const engine::Vector3& v : data->vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  engine::Bounds bounds;
  bounds.SetMinMax(lo, hi);
  sphere->AddComponent<engine::MeshCollider>()->SetMeshBounds(bounds);
}

}  // namespace Vexlo
