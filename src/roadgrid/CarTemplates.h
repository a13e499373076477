#pragma once
// The road-grid car templates: one per name in the car catalogue's road-grid lists (index 0 a
// 2-cell car, index 1 a 3-cell car) and the bulldozer's.

namespace Quazzle {

/// The bulldozer's template name, which the spawner's skin collection lists.
inline constexpr const char* kBulldozerTemplate = "CarBulldozer_Grid2";

/// Registers every car template of the catalogue and the bulldozer's.
void RegisterCarTemplates();

}  // namespace Quazzle
