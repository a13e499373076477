/*
 * Groups tile meshes into batches by vertex count and records each batch as mesh instances on a
 * new child object. Meshes arrive either from a scene search by tag, name and parent layer, or as
 * ready descriptions; the search overload fills the tile lists and then hands over to the
 * description overload. Each batch refers to its meshes by index into that input, so the input
 * must stay unchanged until the instances are built. The source tiles are hidden only after that.
 */
#include "roadgrid/MeshCombiner.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshBatch.h"
#include "engine/Renderer.h"

namespace Quazzle {
namespace {

engine::Matrix4x4 WorldMatrix(const engine::Transform& t) {
  return engine::Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

}  // namespace

// With a limit of 100 and counts 60, 60 and 30, the second mesh takes the chunk to 120 and closes
// it, so the result is {0, 1} with 120 and {2} with 30. A chunk of exactly 100 stays open.
std::vector<CombinedBatch> CombineMeshDescriptions(std::span<const MeshDescription> meshes, int32_t vertexLimit,
                                                   const std::string& tileName) {
  const std::string name = "SubCombined - " + tileName + " Tiles";
  std::vector<CombinedBatch> batches;
  CombinedBatch chunk{name, {}, 0};
  for (size_t i = 0; i < meshes.size(); ++i) {
    chunk.tiles.push_back(i);
    chunk.vertexCount += meshes[i].vertexCount;
    if (chunk.vertexCount > vertexLimit) {
      batches.push_back(std::move(chunk));
      chunk = CombinedBatch{name, {}, 0};
    }
  }
  batches.push_back(std::move(chunk));
  return batches;
}

std::vector<MeshDescription> LayoutMeshes(const RoadMapLayout& layout, const RuleTileScriptableObject& rules) {
  std::vector<MeshDescription> meshes;
  // Shifts extended coordinates so the real map starts at 0.5: with ExtraMapIndex 2, coordinate 2
  // lands at 0.5 and coordinate 0 at -1.5.
  const float origin = 0.5f - static_cast<float>(layout.ExtraMapIndex);
  for (const MapRoad& road : layout.Roads) {
    // Roads whose rule index is outside the table yield no mesh, so result indices need not match
    // those of layout.Roads.
    if (road.Rule < 0 || static_cast<size_t>(road.Rule) >= rules.rules.size()) continue;
    const Rule& rule = rules.rules[static_cast<size_t>(road.Rule)];
    const RoadModelData* model = rules.FindModel(rule.tile);
    const engine::Vector3 position{origin + static_cast<float>(road.CoordinateExtraMap.x), 0.0f,
                                   origin + static_cast<float>(road.CoordinateExtraMap.y)};
    meshes.push_back({rule.tile, model ? model->vertexCount : 0,
                      engine::Matrix4x4::TRS(position + rule.position_offset, engine::Quaternion::Euler(0, rule.rotation, 0),
                                             engine::Vector3::one())});
  }
  return meshes;
}

// Only the direct parent is compared; a tile nested deeper under a layer does not match.
bool MeshCombiner::CompareLevels(const engine::GameObject& tile) const {
  const engine::GameObject* parent = tile.parentObject();
  if (parent == nullptr) return false;
  for (const std::string& level : Levels)
    if (parent->name() == level) return true;
  return false;
}

bool MeshCombiner::CheckVertexCount(int64_t count) const {
  if (count <= VertexLimit) return false;
  const engine::GameObject* parent = gameObject()->parentObject();
  engine::Log::Info("[Map] combiner " + (parent ? parent->name() + "/" : std::string()) + gameObject()->name() +
                    " holds " + std::to_string(count) + " vertices");
  return true;
}

void MeshCombiner::HideFilteredTiles() {
  for (const auto& tile : FilteredTiles)
    if (tile) tile->SetActive(false);
}

void MeshCombiner::CombineMeshes(const RuleTileScriptableObject& rules) {
  TilesWithMeshes.clear();
  FilteredTiles.clear();
  std::vector<MeshDescription> meshes;
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) {
    engine::GameObject* tile = t->gameObject();
    if (!tile->CompareTag(TileTag)) continue;
    TilesWithMeshes.push_back(tile);
    if (tile->name() != TileName || !CompareLevels(*tile)) continue;
    // Listed before the renderer test, so a matching tile without a mesh renderer is still hidden
    // at the end.
    FilteredTiles.push_back(tile);
    const auto* renderer = tile->GetComponentInChildren<engine::MeshRenderer>(true);
    if (renderer == nullptr) continue;
    const RoadModelData* model = rules.FindModel(renderer->mesh);
    meshes.push_back({renderer->mesh, model ? model->vertexCount : 0, WorldMatrix(*renderer->transform())});
  }
  CombineMeshes(meshes);
}

void MeshCombiner::CombineMeshes(std::span<const MeshDescription> meshes) {
  // Instances are stored relative to the combiner: with an unrotated, unscaled combiner at x = 10,
  // a tile at x = 12 gets a local x of 2.
  const engine::Matrix4x4 toLocal = WorldMatrix(*transform()).inverse();
  auto* own = GetComponent<engine::MeshRenderer>();
  for (const CombinedBatch& batch : CombineMeshDescriptions(meshes, VertexLimit, TileName)) {
    CheckVertexCount(batch.vertexCount);
    engine::GameObject* object = engine::GameObject::Create(batch.name, transform());
    auto* look = object->AddComponent<engine::MeshBatch>();
    for (size_t i : batch.tiles) {
      engine::MeshInstance instance;
      instance.mesh = meshes[i].model;
      instance.localTransform = toLocal * meshes[i].world;
      instance.vertexCount = meshes[i].vertexCount;
      if (own && own->sharedMaterial()) instance.color = own->sharedMaterial()->color;
      look->Add(std::move(instance));
    }
  }
  HideFilteredTiles();
  // Removed only after the loop, which reads this renderer's material colour for every instance.
  if (own) engine::DestroyImmediate(own);
  // The combiner runs once; it goes at the end of the frame, as this call is still on its stack.
  engine::Destroy(this);
}

}  // namespace Quazzle
