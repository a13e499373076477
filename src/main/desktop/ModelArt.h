#pragma once
// The shapes model names draw as. No mesh ships, so each name a renderer draws (a road tile, a car
// shell, a pedestrian, a lamp, a decoration) is matched to a family by its meaning in one table,
// and the family's model is put together from the renderer's unit shapes. A few primitive looks
// whose material names a model (the bus-out passengers, parking slots, houses) draw as that model.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "main/desktop/DrawList.h"

namespace desktop {

enum class Model {
  Road, RoadSide, Car, Bulldozer, Figure, Lamp, StreetLamp, TrafficLight, Rock, Tree, Bush, Cactus, Bench,
  Post, Cone, Box, Tent, Sign, Balloon, Snowman, Fence, Umbrella, Slot, Building,
};

/// One unit shape of a model, placed in the renderer's unscaled space.
struct ModelPart {
  Shape shape = Shape::Cube;
  engine::Matrix4x4 local = engine::Matrix4x4::identity();
  /// Painted parts take the renderer's colour times `color`; the others are drawn in `color`.
  bool painted = false;
  engine::Color color = engine::Color::white();
  /// Added after lighting: a lit lamp, a window at night.
  engine::Color emission = engine::Color::clear();
};

/// The family of a mesh name: the first entry of the table whose pattern the name contains
/// (letter case ignored); nothing when none does.
std::optional<Model> ModelFamilyOf(std::string_view mesh);
/// The family a primitive look draws as, by its material's name (without a trailing palette
/// number) and its object's name; nothing for a plain primitive.
std::optional<Model> MaterialModelOf(std::string_view material, std::string_view object);
/// The parts of the named model for a renderer whose world scale is `size` (a car shell's box, a
/// slot's plate; 1 for a tile). Parts are sized in world units, so wheels stay round on any car.
std::vector<ModelPart> ModelParts(std::string_view name, Model family, engine::Vector3 size);
/// ModelParts, built once per name and size (a model may have none: a road's middle has no edges);
/// null with no family (the caller draws a box), the name logged once whatever sizes it is asked for.
const std::vector<ModelPart>* LookParts(std::string_view name, std::optional<Model> family, engine::Vector3 size);

}  // namespace desktop
