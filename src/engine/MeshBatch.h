#pragma once
// A look that draws many meshes as one batch: each instance is a shape (a built-in primitive or a
// named mesh) with its transform relative to the batch's object and a colour. Headless it records;
// a desktop front-end draws the whole batch at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Renderer.h"

namespace engine {

/// One mesh of a batch.
struct MeshInstance {
  /// A built-in shape, or None when `mesh` names the mesh drawn.
  PrimitiveType shape = PrimitiveType::None;
  std::string mesh;
  /// Placement relative to the batch's object.
  Matrix4x4 localTransform = Matrix4x4::identity();
  Color color = Color::white();
  /// Vertices the mesh adds to the batch.
  int32_t vertexCount = 0;
};

class MeshBatch : public Component {
 public:
  std::vector<MeshInstance> instances;
  /// Sum of the instances' vertex counts.
  int32_t vertexCount = 0;
  /// The batch never moves (drawn from a static buffer).
  bool isStatic = true;

  /// Appends an instance and adds its vertices.
  void Add(MeshInstance instance) {
    vertexCount += instance.vertexCount;
    instances.push_back(std::move(instance));
    ++generation_;
  }
  /// Counts the changes made through Add: a drawer that keeps a buffer per batch (keyed by the
  /// object's instance id) refills it when this moves on.
  uint64_t generation() const { return generation_; }

 private:
  uint64_t generation_ = 0;
};

}  // namespace engine
