#pragma once
// Road tile rules: each road tile shows the model of the first rule whose neighbour pattern fits
// its eight neighbours in the extended grid. The pattern test is a plain function, so the map
// layout, the tools and the rule tile component all answer alike.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace Quazzle {

class TileItem;
class TileItemSkin;
class RoadSkin;
class RuleTileList3D;

/// Neighbour slots in the order the rule tile keeps its flags: TL, T, TR, L, R, BL, B, BR.
enum class Neighbour : int32_t { TL = 0, T = 1, TR = 2, L = 3, R = 4, BL = 5, B = 6, BR = 7 };
/// Road or not, per neighbour slot.
using NeighbourFlags = std::array<bool, 8>;

/// One model choice. Per neighbour: 1 must be road, -1 must not be road, anything else: no condition.
struct Rule {
  int32_t TR = 0, T = 0, TL = 0, R = 0, L = 0, BR = 0, B = 0, BL = 0;
  /// Degrees about the vertical axis given to the model.
  float rotation = 0.0f;
  /// Added to the tile's world position when the rule is applied.
  engine::Vector3 position_offset;
  /// The road model template.
  std::string tile;

  /// The eight conditions in flag order (TL, T, TR, L, R, BL, B, BR).
  std::array<int32_t, 8> InFlagOrder() const { return {TL, T, TR, L, R, BL, B, BR}; }
  bool operator==(const Rule&) const = default;
};
void to_json(nlohmann::json& j, const Rule& rule);
void from_json(const nlohmann::json& j, Rule& rule);

/// A road model: its template name, its vertex count and the skin it carries.
struct RoadModelData {
  std::string name;
  int32_t vertexCount = 0;
  /// A TileItemSkin::eId value (None 0, RoadSideOnly 1, RoadCenterThreeLane 2, ConnerThreeSmallToBig 3).
  int32_t skin = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RoadModelData, name, vertexCount, skin)
};

/// The shared rules asset ("GameAssets/RuleTileScriptableObject"), rules in priority order.
struct RuleTileScriptableObject {
  /// Editor material; nothing reads it.
  std::string material;
  std::vector<Rule> rules;
  /// The models the rules name.
  std::vector<RoadModelData> models;

  /// The model record by name, or null.
  const RoadModelData* FindModel(const std::string& name) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RuleTileScriptableObject, material, rules, models)
};

/// The first reason the asset is unusable (a rule without a listed model, a bad yaw, offset or vertex count), or nothing.
std::optional<std::string> ValidateRuleTileAsset(const RuleTileScriptableObject& asset);
/// Reads and validates a rules file; nothing (reason in error) when it is unreadable or invalid.
std::optional<RuleTileScriptableObject> LoadRuleTileAsset(const std::string& fullPath, std::string& error);
/// The shipped rules asset; nothing (logged) when it is unreadable or invalid.
std::optional<RuleTileScriptableObject> LoadShippedRuleTileAsset();

/// True when no condition of the rule fails for the flags.
bool CompareNeighborRules(const Rule& rule, const NeighbourFlags& flags);
/// Index of the first fitting rule, or -1.
int32_t FirstFittingRule(std::span<const Rule> rules, const NeighbourFlags& flags);
/// The eight (dX, dR) steps in flag order (+R is the top side).
const std::array<std::array<int32_t, 2>, 8>& NeighbourSteps();

/// The rule tile on a road tile object: picks and shows the model once.
class RuleTile3D : public engine::Component {
 public:
  /// The rules in use; null when the asset could not be read (no tile then gets a model).
  const RuleTileScriptableObject* ruleTile = nullptr;
  /// The tile this rule tile belongs to.
  engine::Ref<TileItem> _tileItem;
  /// The editor placeholder; discarded at Awake, so a tile shows nothing until a rule applies.
  engine::Ref<engine::GameObject> placeholder;
  /// Road or not per neighbour, flag order.
  NeighbourFlags neighborTilePositions{};
  /// The chosen model's road skin, or null.
  engine::Ref<::Quazzle::RoadSkin> RoadSkin;
  bool IsHidden = false;
  /// A rule has been applied (at most once per tile).
  bool IsApplyRule = false;
  /// The applied rule's index, -1 while none.
  int32_t AppliedRule = -1;

  /// Discards the placeholder.
  void Awake() override;
  /// Once: reads the neighbours from the map builder, then shows the first fitting rule's model.
  void ApplyRule();
  /// Fills the flags from the map builder's road tiles around the tile's extended coordinate.
  void CheckNeighBorExtraRoadOnMap();
  /// Shows the first rule fitting the flags; none fitting leaves the tile without a model.
  void SetExtraRuleTile();
  /// Shows rule index (from a layout computed elsewhere); -1 shows nothing.
  void ApplyRuleIndex(int32_t index);

  /// Authoring: the registry on this object or its ancestors.
  engine::Ref<RuleTileList3D> ruleTileController;
  /// Authoring: finds the registry above this tile.
  void SetRuleTileList();
  /// Authoring: drops the tile to its parent's height and registers it; false (logged) when the place is taken.
  bool AddToRuleTileList();
  /// Authoring: destroys the object at once when IsHidden.
  void DestroyHidden();

 private:
  void ShowModel(const Rule& rule);
};

/// Authoring: rule tiles registered by world position in layered tile maps.
class RuleTileList3D : public engine::Component {
 public:
  float startHeight = 0.0f;
  /// Vertical size of one layer (the layout grid's cell height times its scale).
  float cellHeight = 1.0f;
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> ruleTileDict;
  std::vector<engine::Ref<engine::GameObject>> tilemapLevels;

  /// Starts an empty registry.
  void InitializeRuleTileList() { ruleTileDict.clear(); }
  /// Drops missing layers and names and stacks the others, last index first.
  void CleanTilemapList();
  /// The registry key of a world position.
  static std::string Key(engine::Vector3 worldPosition);
};

/// Marker of shadow proxies; no data or behaviour.
class ProxyShadow : public engine::Component {};

}  // namespace Quazzle
