#pragma once
// The main scene's light sets: one set of lights per mode, exactly one set switched on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace Vexlo {

/// One light of a set: its rotation (Euler degrees), colour and intensity.
struct LightSetLight {
  engine::Vector3 rotation;
  engine::Color color = engine::Color::white();
  float intensity = 1.0f;
};
void to_json(nlohmann::json& j, const LightSetLight& light);
void from_json(const nlohmann::json& j, LightSetLight& light);

/// A light set of the main scene.
struct LightSetData {
  std::string name;
  std::vector<LightSetLight> lights;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LightSetData, name, lights)
};

/// The main scene's light sets by LightMode ("GameAssets/LightManagerSettings").
struct LightManagerSettings {
  std::vector<LightSetData> Lights;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LightManagerSettings, Lights)
};

class LightManager : public engine::Component {
 public:
  enum class LightMode : int32_t { Default = 0, Neon = 1 };
  /// The first light manager of the run, or null.
  static LightManager* Ins() { return instance_.Get(); }
  /// One light set object per LightMode.
  std::vector<engine::Ref<engine::GameObject>> Lights;

  /// The first one registers; a later one destroys its own object.
  void Awake() override;
  /// Switches every set off, then the set of `light` on (none for an unknown mode).
  void EnableLight(LightMode light);
  /// Builds one child object per set, each with its lights, all switched off.
  void BuildSets(const LightManagerSettings& settings);

 private:
  static inline engine::Ref<LightManager> instance_;
};

}  // namespace Vexlo
