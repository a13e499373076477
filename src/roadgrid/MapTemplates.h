#pragma once
// The templates a road-grid map is built from: the road tile with its centre line and crossing,
// one road model per rules model, the block tile, the exit emoji and its particle, the decoration
// pool, and each environment's map decor.

namespace Quazzle {

struct RuleTileScriptableObject;

inline constexpr const char* kRoadTileTemplate = "RoadTile";
inline constexpr const char* kBlockTileTemplate = "BlockTile";
inline constexpr const char* kDecorationPoolerTemplate = "DecorationPooler";

/// Registers every map template; the road models come from the rules (none when null).
void RegisterMapTemplates(const RuleTileScriptableObject* rules);

}  // namespace Quazzle
