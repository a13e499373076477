#pragma once
// A car colour set: the materials cars are painted with, one per colour index. The level
// generator takes its Count as the number of car colours.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"

#include "engine/Renderer.h"

namespace Vexlo {

class CarSkinColor {
 public:
  /// The materials in colour order; an entry may be null; absent when the asset has no list.
  std::optional<std::vector<engine::MaterialPtr>> carMaterials;

  /// The material at index; null when index < 0 or past the end.
  engine::MaterialPtr operator[](int32_t index) const;
  /// The number of materials; 0 without a list.
  int32_t Count() const { return carMaterials ? static_cast<int32_t>(carMaterials->size()) : 0; }
  /// Once, when the list exists: the map from name to material of every non-null material (the first of a name wins).
  void InternalInit();
  /// The map's names in its order; nothing without a list.
  std::optional<std::vector<std::string>> GetSpriteNames();

 private:
  std::optional<std::vector<std::pair<std::string, engine::MaterialPtr>>> materialDict_;
};

/// {"carMaterials": [{"name": "...", "color": {"r","g","b","a"}} or null, ...]}.
void from_json(const nlohmann::json& j, CarSkinColor& set);
void to_json(nlohmann::json& j, const CarSkinColor& set);

}  // namespace Vexlo
