/*
 * Sets up and queries map tiles and the parts they show. A road tile is filled in two passes: the
 * first copies the layout's neighbour flags, closed sides and centre-line flag and applies the
 * rule's model, and the second shows the centre line if that flag was set. Parts are found by type
 * in the tile's component list, and a part that is absent is simply not shown.
 */
#include "roadgrid/TileItem.h"

#include "engine/GameObject.h"
#include "roadgrid/MapController.h"
#include "roadgrid/MapSkins.h"
#include "roadgrid/RoadMapLayout.h"

namespace Quazzle {

void TileItemComponent::Show() {
  gameObject()->SetActive(true);
  OnShow();
}

// Mirrors Show: the hook runs before deactivation here and after activation there, so both hooks
// find the object itself switched on.
void TileItemComponent::Hide() {
  OnHide();
  gameObject()->SetActive(false);
}

bool TileItemComponent::IsShowing() const { return gameObject()->activeSelf(); }

void TileItemComponent::SetRos(engine::Vector3 angles) { transform()->SetLocalEulerAngles(angles); }

void CrossRoad::Awake() {
  // A collider that is already assigned wins over the object's own.
  if (!ColliderDetectsPedestrian) ColliderDetectsPedestrian = GetComponent<engine::BoxCollider>();
}

void CrossRoad::EnableColliderDetectsPedestrian(bool enabled) {
  if (ColliderDetectsPedestrian) ColliderDetectsPedestrian->SetEnabled(enabled);
}

void CrossRoad::SetDisplayVertical() { transform()->SetLocalEulerAngles({0, 90, 0}); }

void CrossRoad::SetDisplayHorizontal() { transform()->SetLocalEulerAngles({0, 0, 0}); }

TileItemComponent* TileItem::GetTileComponent(eTileItemComponentType type) const {
  for (const auto& component : _lsTileItemComponent)
    if (component && component->ComponentType() == type) return component.Get();
  return nullptr;
}

RuleTile3D* TileItem::RuleTile() {
  // The lookup result is kept for later calls; while none is found, each call searches again. This
  // caching is why the method and its callers are not const.
  if (!_ruleTile3D) _ruleTile3D = GetComponent<RuleTile3D>();
  return _ruleTile3D.Get();
}

NeighbourFlags TileItem::GetNeighborTile() {
  const RuleTile3D* rule = RuleTile();
  return rule ? rule->neighborTilePositions : NeighbourFlags{};
}

RoadTile* TileItem::GetNeighborExtraBlock(Cell step) const {
  const MapController* map = MapController::Ins();
  // ExtraCoordinate is virtual, so road and block tiles step from their extended cell while a bare
  // tile steps from Coordinate.
  return map ? map->GetExtraRoadTile(ExtraCoordinate() + step) : nullptr;
}

engine::Vector3 TileItem::GetLocalPos() const { return transform()->localPosition(); }

void TileItem::SetPos(engine::Vector3 position) { transform()->SetLocalPosition(position); }

void TileItem::ApplyTileOffset(engine::Vector3 offset) { transform()->SetPosition(transform()->position() + offset); }

void RoadTile::Awake() {
  for (const auto& component : _lsTileItemComponent)
    if (component) component->Hide();
}

void RoadTile::ApplyExtraTileItemRule(const MapRoad& road, const RuleTileScriptableObject* rules) {
  if (RuleTile3D* rule = RuleTile()) {
    rule->ruleTile = rules;
    rule->neighborTilePositions = road.Neighbours;
    // A rule tile that has already applied a rule keeps its result; only its rule set and
    // neighbour flags are refreshed.
    if (!rule->IsApplyRule) rule->ApplyRuleIndex(road.Rule);
  }
  IsBlockLeft = road.BlockLeft;
  IsBlockRight = road.BlockRight;
  IsBlockTop = road.BlockTop;
  IsBlockDown = road.BlockDown;
  // Only noted here, and even without a rule tile; ApplyTileComponent acts on it later.
  lineCenterDue_ = road.LineCenter;
}

void RoadTile::ApplyTileComponent() {
  if (lineCenterDue_) ShowLineCenter();
}

void RoadTile::ShowLineCenter() {
  TileItemComponent* line = GetTileComponent(eTileItemComponentType::LineCenter);
  if (line == nullptr) return;
  line->Show();
  // RoadDirectionType must be set before this runs; any value but Vertical, None included, gives
  // the unturned line.
  const bool vertical = RoadDirectionType == RoadTileConfigData::eRoadDirectionType::Vertical;
  line->SetRos(vertical ? engine::Vector3{0, 90, 0} : engine::Vector3{0, 0, 0});
}

void RoadTile::ShowCrossRoad(bool isVerticalDisplay) {
  TileItemComponent* cross = GetTileComponent(eTileItemComponentType::CrossRoad);
  if (cross == nullptr) return;
  cross->Show();
  cross->SetRos(isVerticalDisplay ? engine::Vector3{0, 0, 0} : engine::Vector3{0, 90, 0});
}

bool RoadTile::IsShowLineCenter() const {
  const TileItemComponent* line = GetTileComponent(eTileItemComponentType::LineCenter);
  return line && line->IsShowing();
}

// The member TileItemSkin hides the class of the same name inside this scope, so the alias reaches
// the class through its full namespace path.
bool RoadTile::IsRoadSideOnly() const {
  using Skin = ::Quazzle::TileItemSkin;
  return TileItemSkin && TileItemSkin->type == Skin::TileSkinType::Road && TileItemSkin->id == Skin::eId::RoadSideOnly;
}

bool RoadTile::IsApplyRule() {
  const RuleTile3D* rule = RuleTile();
  return rule && rule->IsApplyRule;
}

RoadSkin* RoadTile::GetRoadSkin() {
  const RuleTile3D* rule = RuleTile();
  return rule ? rule->RoadSkin.Get() : nullptr;
}

void BlockTile::ApplyExtraTileItemRule() {
  if (RuleTile3D* rule = RuleTile()) rule->ApplyRule();
}

}  // namespace Quazzle
