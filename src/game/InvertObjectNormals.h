#pragma once
// Turns a sphere inside out so that its inside faces are drawn and collide, and the mesh holder it
// works on (the engine layer keeps no mesh data of its own).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace Vexlo {

/// Triangle mesh data: three vertex indices per triangle, one normal per vertex.
struct MeshData {
  std::string name;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> normals;
  std::vector<int32_t> triangles;
};

/// Holds an object's mesh, shared until the object asks for its own copy.
class MeshFilter : public engine::Component {
 public:
  std::shared_ptr<MeshData> sharedMesh;
  /// This object's own copy of the mesh, made on first use; nullptr without a mesh.
  MeshData* mesh();

 private:
  bool owned_ = false;
};

class InvertObjectNormals : public engine::Component {
 public:
  /// The object whose mesh is turned; its own object when unset.
  engine::Ref<engine::GameObject> _sphereObject;
  /// Fills _sphereObject when unset, then turns the mesh.
  void Awake() override;
  /// Negates every normal, reverses every triangle's winding and adds a mesh collider on the mesh.
  void InvertSphere();
  /// The same on bare mesh data.
  static void Invert(MeshData& mesh);
};

}  // namespace Vexlo
