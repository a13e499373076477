#pragma once
// The road-grid car templates: one per name in the car catalogue's road-grid lists (index 0 a
// 2-cell car, index 1 a 3-cell car), the bulldozer's, the skid marks and the trail skins.
#include <string>

#include "engine/Renderer.h"

namespace Quazzle {

/// The bulldozer's template name, which the spawner's skin collection lists.
inline constexpr const char* kBulldozerTemplate = "CarBulldozer_Grid2";
/// The template of one corner's pair of skid marks.
inline constexpr const char* kSkidmarkTemplate = "SkidmarkTrail";

/// Registers every car template of the catalogue, the bulldozer's, the skid marks and the trails.
void RegisterCarTemplates();
/// The material a catalogue colour name stands for ("CarSedan_Red"), one shared per name.
engine::MaterialPtr CatalogueMaterial(const std::string& name);

}  // namespace Quazzle
