#pragma once
// Small developer aids beside the console: the level-generation panel (its buttons wired to no
// work), the level editor's texture lookup, the gacha ratio test settings, a component that logs
// its enabling and disabling, and the developer overlay's two components. None takes part in play.
// Developer builds only.
#ifdef VEXLO_DEV_TOOLS
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/InputField.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "levels/GeneratorConfig.h"
#include "levels/LevelGenerator.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// The level-generation panel: range inputs, two buttons whose handlers do nothing, and a generation
/// routine that nothing starts.
class LevelGeneratorWindow : public engine::Component {
 public:
  static constexpr const char* BossLevesDirectory = "Assets/_Game/Content/LevelSystem/BossLevels/";
  static constexpr const char* ClassicLevesDirectory = "Assets/_Game/Content/LevelSystem/Levels/";
  /// Seconds between two generated levels.
  static constexpr float kPause = 0.01f;
  /// True while Generate runs.
  static inline bool IsGenerateMap = false;

  engine::Ref<engine::InputField> _ipFromLevelIndex, _ipToLevelIndex;
  engine::Ref<engine::Button> _btnGenerate, _btnGenerateClassic;
  engine::Ref<engine::Toggle> _tgCountCta;
  std::shared_ptr<const PRandomizeConfigurations> _randomConfig;
  std::shared_ptr<const Dravolin::LevelDatabase> _lvBossDatabase, _lvClassicDatabase;
  std::shared_ptr<PGameLogic> gameLogic;
  /// The level list Generate filled last: a copy of its database's list, each generated index
  /// holding what CreateLevelData gave (no level).
  std::vector<std::shared_ptr<Dravolin::Level>> generatedLevels;

  /// Wires the two buttons to their handlers.
  void Awake() override;
  void OnBtnGenerateLevels() {}
  void OnBtnGenerateClassicLevels() {}
  /// Generates startLvIdx to endLvIdx of the mode one after the other, kPause apart, with the boss
  /// database for Boss and the classic one otherwise; the solver runs for Boss with the toggle on,
  /// and a failed run ends it.
  engine::Routine Generate(EGameMode gameMode, int32_t startLvIdx, int32_t endLvIdx);
  std::shared_ptr<Dravolin::Level> CreateLevelData() const { return nullptr; }
  std::shared_ptr<Dravolin::Level> CreateLevelClassicData() const { return nullptr; }
  void UpdateLevelBoss() {}
  void UpdateLevelClassic() {}
};

namespace _LevelEditor {
/// The level editor's textures by name (settings asset "TextureElement").
struct TextureElement {
  std::map<std::string, std::string> TextureElements;
  /// The texture stored under the name; nullptr when there is none.
  const std::string* GetTexture(const std::string& textureName) const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TextureElement, TextureElements)
};
}  // namespace _LevelEditor

/// The gacha ratio test settings (settings asset "TestGachaRatioSO"); no code reads them.
struct TestGachaRatio {
  std::vector<int32_t> ratio;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TestGachaRatio, ratio)
};
struct TestGachaRatioSO {
  TestGachaRatio Data;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TestGachaRatioSO, Data)
};

/// Logs its object's name whenever it is enabled or disabled, to find who switches it.
class OnVisibleLogStackTrace : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

/// Hides the developer overlay that carries it as soon as it is created.
class CheatEnable : public engine::Component {
 public:
  void Awake() override;
};

/// A developer overlay component with no behaviour of its own.
class CheatWin : public engine::Component {};

}  // namespace Vexlo
#endif
