/*
 * Serves car paint materials by colour index and lists their names on request. Loading keeps a
 * null slot for each entry that is not an object, so the indices after it do not shift. The name
 * map is built from the list when names are first needed and is then kept.
 */
#include "game/CarSkinColor.h"

#include <algorithm>

namespace Vexlo {

engine::MaterialPtr CarSkinColor::operator[](int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return (*carMaterials)[static_cast<size_t>(index)];
}

void CarSkinColor::InternalInit() {
  // Later edits to carMaterials do not reach a map that is already built; from_json drops it by
  // starting from a fresh object.
  if (!carMaterials || materialDict_) return;
  materialDict_.emplace();
  for (const engine::MaterialPtr& m : *carMaterials) {
    if (!m) continue;
    // A linear search keeps the list's order: red, blue, red gives red, blue.
    const bool known = std::any_of(materialDict_->begin(), materialDict_->end(),
                                   [&](const auto& entry) { return entry.first == m->name; });
    if (!known) materialDict_->emplace_back(m->name, m);
  }
}

std::optional<std::vector<std::string>> CarSkinColor::GetSpriteNames() {
  InternalInit();
  if (!materialDict_) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& entry : *materialDict_) names.push_back(entry.first);
  return names;
}

void from_json(const nlohmann::json& j, CarSkinColor& set) {
  set = CarSkinColor{};
  if (!j.contains("carMaterials") || !j.at("carMaterials").is_array()) return;
  set.carMaterials.emplace();
  for (const auto& entry : j.at("carMaterials")) {
    if (!entry.is_object()) {
      set.carMaterials->push_back(nullptr);
      continue;
    }
    auto m = std::make_shared<engine::Material>(entry.value("name", std::string{}));
    if (entry.contains("color")) {
      const auto& c = entry.at("color");
      m->color = engine::Color(c.value("r", 1.0f), c.value("g", 1.0f), c.value("b", 1.0f), c.value("a", 1.0f));
    }
    set.carMaterials->push_back(std::move(m));
  }
}

void to_json(nlohmann::json& j, const CarSkinColor& set) {
  j = nlohmann::json::object();
  // Leaving the key out makes an absent list read back as absent, while an empty list is written
  // as an empty array.
  if (!set.carMaterials) return;
  nlohmann::json list = nlohmann::json::array();
  for (const engine::MaterialPtr& m : *set.carMaterials) {
    if (!m) {
      list.push_back(nullptr);
      continue;
    }
    list.push_back({{"name", m->name}, {"color", {{"r", m->color.r}, {"g", m->color.g}, {"b", m->color.b}, {"a", m->color.a}}}});
  }
  j["carMaterials"] = std::move(list);
}

}  // namespace Vexlo
