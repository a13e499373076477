/*
 * Builds light sets from settings and switches between them. An entry's position in the settings
 * becomes its index in Lights, which EnableLight looks up by LightMode, so Default must come first
 * and Neon second. BuildSets has to run before EnableLight has anything to switch.
 */
#include "game/LightManager.h"

#include "engine/GameObject.h"
#include "engine/Light.h"

namespace Vexlo {

void to_json(nlohmann::json& j, const LightSetLight& l) {
  j = nlohmann::json{{"rotation", {{"x", l.rotation.x}, {"y", l.rotation.y}, {"z", l.rotation.z}}},
                     {"color", {{"r", l.color.r}, {"g", l.color.g}, {"b", l.color.b}, {"a", l.color.a}}},
                     {"intensity", l.intensity}};
}

void from_json(const nlohmann::json& j, LightSetLight& l) {
  // Starting from defaults keeps old values from surviving a missing key. Missing colour channels
  // become 1 and missing angles 0.
  l = LightSetLight{};
  if (const auto it = j.find("rotation"); it != j.end())
    l.rotation = {it->value("x", 0.0f), it->value("y", 0.0f), it->value("z", 0.0f)};
  if (const auto it = j.find("color"); it != j.end())
    l.color = {it->value("r", 1.0f), it->value("g", 1.0f), it->value("b", 1.0f), it->value("a", 1.0f)};
  l.intensity = j.value("intensity", 1.0f);
}

void LightManager::Awake() {
  // Returns before registering, so instance_ keeps pointing at the first manager.
  if (LightManager* live = instance_.Get(); live != nullptr && live != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void LightManager::EnableLight(LightMode light) {
  for (const auto& set : Lights)
    if (set) set->SetActive(false);
  // A negative value turns into a huge size_t, so the bounds test rejects it too.
  const auto index = static_cast<size_t>(light);
  if (index < Lights.size() && Lights[index]) Lights[index]->SetActive(true);
}

void LightManager::BuildSets(const LightManagerSettings& settings) {
  for (const LightSetData& data : settings.Lights) {
    engine::GameObject* set = engine::GameObject::Create(data.name, transform());
    for (size_t i = 0; i < data.lights.size(); ++i) {
      engine::GameObject* object = engine::GameObject::Create("Light " + std::to_string(i), set->transform());
      object->transform()->SetEulerAngles(data.lights[i].rotation);
      auto* light = object->AddComponent<engine::Light>();
      light->color = data.lights[i].color;
      light->intensity = data.lights[i].intensity;
    }
    set->SetActive(false);
    // Sets are appended, so a second call would leave the earlier indices on the old sets.
    Lights.push_back(set);
  }
}

}  // namespace Vexlo
