/*
 * Reads the road rules from JSON, checks them, and gives a road tile the model of the rule that
 * fits its surroundings. Loading parses first and validates second, and yields an asset when both
 * succeed. On a tile, control runs from neighbour flags to a rule index to an instantiated model;
 * an index worked out elsewhere joins that path at ApplyRuleIndex. The flags, NeighbourSteps and
 * Rule::InFlagOrder share one slot order, so a change to one must be made in the others too. The
 * authoring registry is separate and keys tiles by their position as text.
 */
#include "roadgrid/RuleTile3D.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "roadgrid/MapSkins.h"
#include "roadgrid/TileItem.h"

namespace Quazzle {
namespace {

// Has no extension; the loader appends ".json" before resolving the full path.
constexpr const char* kAssetPath = "GameAssets/RuleTileScriptableObject";
/// A model above this many vertices is a data mistake, not a road piece.
constexpr int32_t kMaxModelVertices = 1 << 20;

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void to_json(nlohmann::json& j, const Rule& r) {
  j = nlohmann::json{{"TR", r.TR}, {"T", r.T}, {"TL", r.TL}, {"R", r.R}, {"L", r.L}, {"BR", r.BR}, {"B", r.B},
                     {"BL", r.BL}, {"rotation", r.rotation},
                     {"position_offset", {{"x", r.position_offset.x}, {"y", r.position_offset.y}, {"z", r.position_offset.z}}},
                     {"tile", r.tile}};
}

// A missing or null key falls back to the value of a default-built Rule, so a rules file need list
// just the conditions it cares about. A value of the wrong type makes the JSON library throw.
void from_json(const nlohmann::json& j, Rule& r) {
  const Rule defaults;
  auto read = [&j](const char* key, auto& field, const auto& fallback) {
    const auto it = j.find(key);
    field = it == j.end() || it->is_null() ? fallback : it->template get<std::decay_t<decltype(field)>>();
  };
  read("TR", r.TR, defaults.TR);
  read("T", r.T, defaults.T);
  read("TL", r.TL, defaults.TL);
  read("R", r.R, defaults.R);
  read("L", r.L, defaults.L);
  read("BR", r.BR, defaults.BR);
  read("B", r.B, defaults.B);
  read("BL", r.BL, defaults.BL);
  read("rotation", r.rotation, defaults.rotation);
  read("tile", r.tile, defaults.tile);
  // Reset first, so a Rule that already held an offset does not keep it when the key is absent.
  r.position_offset = {};
  if (const auto it = j.find("position_offset"); it != j.end() && !it->is_null()) {
    const nlohmann::json& o = *it;
    r.position_offset.x = o.value("x", 0.0f);
    r.position_offset.y = o.value("y", 0.0f);
    r.position_offset.z = o.value("z", 0.0f);
  }
}

// Linear search; with duplicate names the first record wins. The pointer aims into models, so it
// is valid only until that vector changes or the asset goes away.
const RoadModelData* RuleTileScriptableObject::FindModel(const std::string& name) const {
  for (const RoadModelData& model : models)
    if (model.name == name) return &model;
  return nullptr;
}

// Models are checked before rules. By the time rules are read no model name is empty, so a rule
// with an empty tile is rejected as naming no listed model.
std::optional<std::string> ValidateRuleTileAsset(const RuleTileScriptableObject& asset) {
  for (size_t i = 0; i < asset.models.size(); ++i) {
    const RoadModelData& m = asset.models[i];
    const std::string who = "model " + std::to_string(i);
    if (m.name.empty()) return who + " has no name";
    if (m.vertexCount <= 0 || m.vertexCount > kMaxModelVertices) return who + " has a bad vertex count";
    if (m.skin < 0 || m.skin > 3) return who + " has an unknown skin";
  }
  for (size_t i = 0; i < asset.rules.size(); ++i) {
    const Rule& r = asset.rules[i];
    const std::string who = "rule " + std::to_string(i);
    if (asset.FindModel(r.tile) == nullptr) return who + " names no listed model";
    if (!std::isfinite(r.rotation) || !Finite(r.position_offset)) return who + " has a bad yaw or offset";
  }
  return std::nullopt;
}

std::optional<RuleTileScriptableObject> LoadRuleTileAsset(const std::string& fullPath, std::string& error) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    error = "cannot read " + fullPath;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonResult<RuleTileScriptableObject> parsed = engine::FromJsonText<RuleTileScriptableObject>(text.str());
  if (!parsed.ok()) {
    error = fullPath + ": " + parsed.error;
    return std::nullopt;
  }
  if (auto reason = ValidateRuleTileAsset(parsed.value)) {
    error = fullPath + ": " + *reason;
    return std::nullopt;
  }
  // The value is a member of a local, which a plain return would copy; the move avoids copying the
  // rule and model lists.
  return std::move(parsed.value);
}

std::optional<RuleTileScriptableObject> LoadShippedRuleTileAsset() {
  std::string error;
  auto asset = LoadRuleTileAsset(engine::Resources::FullPath(std::string(kAssetPath) + ".json"), error);
  if (!asset) engine::Log::Error("[Map] road rules unusable, tiles get no model: " + error);
  return asset;
}

// With T = 1, B = -1 and the rest 0, flags with T set and B clear fit whatever the other six hold.
// A rule of all zeros fits every tile.
bool CompareNeighborRules(const Rule& rule, const NeighbourFlags& flags) {
  const std::array<int32_t, 8> wanted = rule.InFlagOrder();
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] == 1 && !flags[i]) return false;
    if (wanted[i] == -1 && flags[i]) return false;
  }
  return true;
}

// List order is priority: a broad rule placed before a narrower one hides it.
int32_t FirstFittingRule(std::span<const Rule> rules, const NeighbourFlags& flags) {
  for (size_t i = 0; i < rules.size(); ++i)
    if (CompareNeighborRules(rules[i], flags)) return static_cast<int32_t>(i);
  return -1;
}

// Slot 0 is {-1, 1}, the top left, and slot 7 is {1, -1}, the bottom right.
const std::array<std::array<int32_t, 2>, 8>& NeighbourSteps() {
  static constexpr std::array<std::array<int32_t, 2>, 8> kSteps = {
      {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
  return kSteps;
}

void RuleTile3D::Awake() {
  if (placeholder) engine::Destroy(placeholder.Get());
}

// The guard is set in ShowModel once a model exists, so a tile that found no rule or no model
// tries again on the next call.
void RuleTile3D::ApplyRule() {
  if (IsApplyRule) return;
  IsHidden = false;
  CheckNeighBorExtraRoadOnMap();
  SetExtraRuleTile();
}

// An absent neighbour, such as one beyond the grid, counts as not road. Without a TileItem all
// eight flags become false.
void RuleTile3D::CheckNeighBorExtraRoadOnMap() {
  const TileItem* tile = _tileItem ? _tileItem.Get() : GetComponent<TileItem>();
  const auto& steps = NeighbourSteps();
  for (size_t i = 0; i < steps.size(); ++i) {
    const TileItem* n = tile ? tile->GetNeighborExtraBlock({steps[i][0], steps[i][1]}) : nullptr;
    neighborTilePositions[i] = n != nullptr && n->GetTileType() == Tile::Type::Road;
  }
}

void RuleTile3D::SetExtraRuleTile() {
  ApplyRuleIndex(ruleTile ? FirstFittingRule(ruleTile->rules, neighborTilePositions) : -1);
}

// Does not test IsApplyRule: each call with a valid index instantiates another model, so a caller
// other than ApplyRule must keep to one call per tile.
void RuleTile3D::ApplyRuleIndex(int32_t index) {
  if (ruleTile == nullptr || index < 0 || static_cast<size_t>(index) >= ruleTile->rules.size()) {
    // No fitting rule: the placeholder would show, but it was discarded at Awake.
    if (placeholder) placeholder->SetActive(true);
    return;
  }
  ShowModel(ruleTile->rules[static_cast<size_t>(index)]);
  AppliedRule = index;
}

void RuleTile3D::ShowModel(const Rule& rule) {
  if (placeholder) placeholder->SetActive(false);
  engine::GameObject* model = engine::Instantiate(rule.tile, transform());
  // Leaves IsApplyRule false, so the tile does not count as having its rule applied.
  if (model == nullptr) return;
  model->transform()->SetEulerAngles({0.0f, rule.rotation, 0.0f});
  TileItem* tile = _tileItem ? _tileItem.Get() : GetComponent<TileItem>();
  if (auto* skin = model->GetComponent<TileItemSkin>(); skin && tile) tile->TileItemSkin = skin;
  // Every shipped rule's offset is zero: moving a map's thousands of tiles by nothing costs a
  // world-to-local sum each.
  if (tile && !(rule.position_offset == engine::Vector3{})) tile->ApplyTileOffset(rule.position_offset);
  IsApplyRule = true;
  RoadSkin = model->GetComponent<Quazzle::RoadSkin>();
}

void RuleTile3D::SetRuleTileList() { ruleTileController = gameObject()->GetComponentInParent<RuleTileList3D>(); }

bool RuleTile3D::AddToRuleTileList() {
  SetRuleTileList();
  if (!ruleTileController) return false;
  engine::Transform* t = transform();
  const engine::Transform* parent = t->parent();
  // The height is settled before the key is built, because y is part of the key. When the place is
  // taken the tile stays at its new height but is not registered.
  engine::Vector3 p = t->position();
  if (parent) p.y = parent->position().y;
  t->SetPosition(p);
  const std::string key = RuleTileList3D::Key(p);
  if (ruleTileController->ruleTileDict.count(key) != 0) {
    engine::Log::Error("[Map] a second rule tile at " + key);
    return false;
  }
  ruleTileController->ruleTileDict[key] = gameObject();
  return true;
}

void RuleTile3D::DestroyHidden() {
  if (IsHidden) engine::DestroyImmediate(gameObject());
}

void RuleTileList3D::CleanTilemapList() {
  // Walking down keeps the erase simple: it shifts only entries already visited. The test comes
  // before the decrement, so the unsigned index stops at 0 and an empty list is left at once.
  for (size_t i = tilemapLevels.size(); i-- > 0;) {
    if (!tilemapLevels[i]) {
      tilemapLevels.erase(tilemapLevels.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    tilemapLevels[i]->SetName("Level (" + std::to_string(i) + ")");
    tilemapLevels[i]->transform()->SetPosition({0.0f, static_cast<float>(i) * cellHeight + startHeight, 0.0f});
  }
}

// Default stream formatting keeps six significant digits, so (2, 0.5, -3) gives "2,0.5,-3" and
// positions differing only beyond that share a key.
std::string RuleTileList3D::Key(engine::Vector3 p) {
  std::ostringstream key;
  key << p.x << "," << p.y << "," << p.z;
  return key.str();
}

}  // namespace Quazzle
