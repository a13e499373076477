/*
 * Builds the bus-out map's road tiles, reusing those of the previous build when nothing about them
 * has changed. ClearTileItem sets the tiles aside with the layout, rules and marks that belong to
 * them; the next GenTileItem either relists them through KeepSetAside or destroys them and builds
 * afresh. marks_ describes the listed tiles and setAside_ the waiting ones, so a clear moves the
 * former into the latter and a successful reuse moves it back. A build ends by showing the
 * top-edge tiles of the columns that have no road in the top row.
 */
#include "busout/BusOutMapController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "roadgrid/MapSkins.h"
#include "roadgrid/TileItem.h"

namespace Vexlo {

// Hiding every tile first clears what a wider map left showing: with 8 tiles, {true, false, true}
// shows tiles 0 and 2 and leaves 3 to 7 hidden.
void BusOutMapHandler::Setup(const std::vector<bool>& canExitAtColumn) {
  for (auto& tile : tiles)
    if (tile) tile->gameObject()->SetActive(false);
  for (size_t i = 0; i < canExitAtColumn.size() && i < tiles.size(); ++i)
    if (canExitAtColumn[i] && tiles[i]) tiles[i]->gameObject()->SetActive(true);
}

// With e = 20, a 10 x 12 map becomes 50 x 33: 20 columns on either side, 20 rows below and one
// above.
Quazzle::Cell BOGridPlace::ExtendedSize(int32_t width, int32_t height) const {
  const int32_t e = ExtraMapIndex();
  return {width + 2 * e, height + e + 1};
}

BusOutMapController* BusOutMapController::Current() { return dynamic_cast<BusOutMapController*>(MapController::Ins()); }

std::vector<bool> BusOutMapController::CalculateExitAvailability(const Quazzle::RoadMapLayout& layout) {
  // A negative width would turn into a huge size_t, so it is clamped to an empty list.
  std::vector<bool> flags(static_cast<size_t>(std::max(0, layout.MapSize.x)), true);
  const int32_t topRow = layout.MapSize.y - 1;
  for (int32_t x = 0; x < layout.MapSize.x; ++x)
    if (layout.MapTileAt({x, topRow}) >= 0) flags[static_cast<size_t>(x)] = false;
  return flags;
}

void BusOutMapController::GenTileItem(std::span<const Quazzle::RoadTileConfigData> roads) {
  // A replay lays the same map again: its tiles, untouched since, are what a new build would make.
  marks_.clear();
  if (!LayOutTiles(roads)) {
    DropSetAside();
  } else if (KeepSetAside()) {
    marks_ = std::move(setAside_->marks);  // just found unchanged
  } else {
    // The drop has to precede BuildTiles, because it empties the containers and would take new
    // tiles with it.
    DropSetAside();
    BuildTiles();
    const Quazzle::RoadMapLayout& layout = Layout();
    // A missing tile gets no mark, which leaves marks_ shorter than the tile list; the next clear
    // reads that difference as a reason not to reuse the build.
    for (size_t i = 0; i < layout.Roads.size() && i < _lsExtraRoad.size(); ++i)
      if (Quazzle::RoadTile* tile = _lsExtraRoad[i].Get()) marks_.push_back(Mark(layout.Roads[i], *tile));
  }
  setAside_.reset();
  if (!_busOutMapHandler) {
    const auto found = engine::FindObjectsOfType<BusOutMapHandler>();
    if (!found.empty()) _busOutMapHandler = found.front();
  }
  if (BusOutMapHandler* handler = _busOutMapHandler.Get()) handler->Setup(CalculateExitAvailability(Layout()));
}

void BusOutMapController::ClearTileItem() {
  DropSetAside();
  const std::span<const Quazzle::Rule> rules = RuleList();
  // The rules are copied because RuleList only views the rule asset. The road-side material is
  // recorded now, so the later check compares against the one in use at the clear and not the next
  // environment's.
  setAside_ = SetAside{Layout(), {rules.begin(), rules.end()}, _lsExtraRoad, std::move(marks_), RoadSideMaterial()};
  marks_.clear();
  // Tiles the list lost track of are no longer the build's: the base's clear destroys them too.
  if (setAside_->marks.size() != setAside_->tiles.size()) DropSetAside();
  ForgetTiles();
}

BusOutMapController::TileMark BusOutMapController::Mark(const Quazzle::MapRoad& road, Quazzle::RoadTile& tile) const {
  TileMark mark;
  mark.placed = TilePlace(road);
  mark.shown = tile.gameObject()->activeSelf();
  mark.stamp = tile.transform()->WorldPoseStamp();
  const auto& parts = tile._lsTileItemComponent;
  // A third component would go unrecorded, so such a tile is marked incomplete and KeepSetAside
  // turns it down.
  mark.complete = parts.size() <= mark.parts.size();
  for (size_t i = 0; i < parts.size() && i < mark.parts.size(); ++i) {
    Quazzle::TileItemComponent* part = parts[i].Get();
    if (part == nullptr) continue;
    PartMark& p = mark.parts[i];
    p.shown = part->IsShowing();
    p.stamp = part->transform()->WorldPoseStamp();
    if (part->IsExactly<Quazzle::CrossRoad>()) {
      const auto& box = static_cast<const Quazzle::CrossRoad*>(part)->ColliderDetectsPedestrian;
      p.detects = box && box->enabled();
    }
  }
  return mark;
}

std::span<const Quazzle::Rule> BusOutMapController::RuleList() const {
  const Quazzle::RuleTileScriptableObject* rules = Rules();
  return rules != nullptr ? std::span<const Quazzle::Rule>(rules->rules) : std::span<const Quazzle::Rule>();
}

// Every check runs before anything is altered, so a false result leaves the set-aside tiles as
// they were for DropSetAside.
bool BusOutMapController::KeepSetAside() {
  if (!setAside_ || !(setAside_->layout == Layout()) || !std::ranges::equal(setAside_->rules, RuleList())) return false;
  const std::vector<Quazzle::MapRoad>& roads = Layout().Roads;
  SetAside& old = *setAside_;
  // ClearTileItem guarantees as many marks as tiles, so this size check also keeps old.marks[i] in
  // range.
  if (old.tiles.size() != roads.size()) return false;
  const engine::Transform* container = _RoadContainer.Get();
  std::vector<const engine::GameObject*> kept;
  for (size_t i = 0; i < roads.size(); ++i) {
    Quazzle::RoadTile* tile = old.tiles[i].Get();
    if (tile == nullptr || tile->gameObject()->IsDestroyed() || tile->transform()->parent() != container) return false;
    if (!old.marks[i].complete || !(Mark(roads[i], *tile) == old.marks[i])) return false;
    // The environment's road-side material is all a build left on the model; anything else is a change.
    if (const Quazzle::RoadSkin* skin = tile->GetRoadSkin())
      for (const auto& side : skin->_lsRoadSkin) {
        if (!side) continue;
        const std::vector<engine::MaterialPtr>& materials = side->sharedMaterials();
        if (!materials.empty() && (materials.size() != 1 || materials.front() != old.roadSide || !old.roadSide))
          return false;
      }
    kept.push_back(tile->gameObject());
  }
  // Back to the model's own look, as a new tile has it (no slots); the environment's skin comes
  // after the build.
  const engine::SharedMaterialList none;
  for (const auto& tile : old.tiles)
    if (Quazzle::RoadSkin* skin = tile->GetRoadSkin()) skin->UpdateRoadSideSkin(none);
  ListTiles(old.tiles);
  // Sorted so that each container child can be looked up by binary search; children that are not
  // kept tiles are destroyed.
  std::sort(kept.begin(), kept.end());
  for (const auto& container : {_blockTileContainer, _RoadContainer}) {
    if (!container) continue;
    for (const auto& child : container->gameObject()->children())
      if (!std::binary_search(kept.begin(), kept.end(), child.get())) engine::Destroy(child.get());
  }
  return true;
}

// Without a set-aside build this returns at once and leaves the containers' children alone.
void BusOutMapController::DropSetAside() {
  if (!setAside_) return;
  for (const auto& tile : setAside_->tiles)
    if (tile) engine::Destroy(tile->gameObject());
  setAside_.reset();
  DestroyContainerChildren();
}

}  // namespace Vexlo
