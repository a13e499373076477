#pragma once
// The readable ASCII drawing of road-grid levels, turned into level records and back.
//
//   ; a comment line; blank lines are skipped
//   level <width> <height> [colors <n>]
//   <roads> <objects>             one line per level row, y = 0 (the top) first
//   car <label> <up|right|down|left> <straight|left|right|uleft|uright> [bulldozer]
//   walk <x>,<y> <x>,<y> ... [start <x>,<y>]
//   light <x>,<y> <red x>,<y> ...
//
// Each row line holds two words of <width> characters. Roads: '#' block tile, '.' road without
// lane, '-' horizontal lane, '|' vertical lane, '_' neither tile nor road record. Objects: '.'
// nothing, '*' boulder, '!' traffic light, a letter (a-z, A-Z) a cell of the car of that label.
// "car" lines list the cars in spawn order; a car's cells run from its rear cell in its heading.
// "walk" lists a pedestrian's walk (it starts on the first cell unless "start" says otherwise).
// "light" names a light's cell, then its red cells; each red cell goes to the side it lies on.
// Drawing a level writes tiles and roads row by row and leaves out the editing state.
#include <optional>
#include <string>

#include "levels/LevelConfig.h"

namespace Quazzle {

/// Reads a drawing of one or more levels; on failure nothing, with "line <n>: <reason>" in error.
std::optional<LevelEscapeDatabase> ParseLevelDrawing(const std::string& text, std::string& error);

/// Draws one level; on failure (a level the drawing cannot show) nothing, with the reason in error.
std::optional<std::string> DrawLevel(const LevelConfig& level, std::string& error);

/// Draws every level of a set, one after another.
std::optional<std::string> DrawLevelSet(const LevelEscapeDatabase& set, std::string& error);

}  // namespace Quazzle
