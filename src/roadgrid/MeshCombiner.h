#pragma once
// Authoring: merges many tile meshes into a few static batches under a vertex limit. The engine
// has no mesh holder, so meshes come in as descriptions and the batches are recorded on
// engine::MeshBatch looks, which a front-end draws one batch per entry.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "roadgrid/RoadMapLayout.h"
#include "roadgrid/RuleTile3D.h"

namespace engine {
class GameObject;
}

namespace Quazzle {

/// A mesh to combine: its model, vertex count and local-to-world matrix.
struct MeshDescription {
  std::string model;
  int32_t vertexCount = 0;
  engine::Matrix4x4 world = engine::Matrix4x4::identity();
};

/// One combined batch: its object name, the meshes it holds (indices into the input) and its vertices.
struct CombinedBatch {
  std::string name;
  std::vector<size_t> tiles;
  int64_t vertexCount = 0;
};

/// Chunks in input order: a chunk closes after the mesh that takes it above the limit (so it may
/// exceed the limit by that mesh); the last chunk is emitted even when empty.
std::vector<CombinedBatch> CombineMeshDescriptions(std::span<const MeshDescription> meshes, int32_t vertexLimit,
                                                   const std::string& tileName);
/// The modelled tiles of a layout as mesh descriptions (map placement: spacing 1, offset 0.5).
std::vector<MeshDescription> LayoutMeshes(const RoadMapLayout& layout, const RuleTileScriptableObject& rules);

class MeshCombiner : public engine::Component {
 public:
  int32_t VertexLimit = 65000;
  /// Names of the layer objects whose tiles are combined.
  std::vector<std::string> Levels;
  std::string TileTag = "Rule Tile";
  std::string TileName;
  std::vector<engine::Ref<engine::GameObject>> FilteredTiles;
  std::vector<engine::Ref<engine::GameObject>> TilesWithMeshes;

  /// Combines the tagged, named tiles under the listed layers (each tile's first mesh renderer,
  /// vertex counts from the rules' models), then removes itself.
  void CombineMeshes(const RuleTileScriptableObject& rules);
  /// Combines the given meshes into batch objects under the combiner, then removes itself.
  void CombineMeshes(std::span<const MeshDescription> meshes);
  /// The tile's parent has the name of one of Levels.
  bool CompareLevels(const engine::GameObject& tile) const;
  /// True (logged) when count is above VertexLimit.
  bool CheckVertexCount(int64_t count) const;
  /// Deactivates every filtered tile.
  void HideFilteredTiles();
};

}  // namespace Quazzle
