/*
 * Developer components placed on game objects: a generator that plays the game logic through a
 * range of levels, plus small helpers that look up textures, log an object being switched on or
 * off, or hide it. Generate is a routine that pauses after each level, so the game keeps running
 * meanwhile.
 */
#include "debug/DebugAids.h"

#ifdef VEXLO_DEV_TOOLS
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace Vexlo {

void LevelGeneratorWindow::Awake() {
  if (_btnGenerate) _btnGenerate->onClick.AddListener([this] { OnBtnGenerateLevels(); });
  if (_btnGenerateClassic) _btnGenerateClassic->onClick.AddListener([this] { OnBtnGenerateClassicLevels(); });
}

engine::Routine LevelGeneratorWindow::Generate(EGameMode gameMode, int32_t startLvIdx, int32_t endLvIdx) {
  const bool boss = gameMode == EGameMode::Boss;
  // Every mode but Boss uses the classic database. The shared pointer keeps it alive across the
  // pauses.
  const std::shared_ptr<const Dravolin::LevelDatabase> database = boss ? _lvBossDatabase : _lvClassicDatabase;
  if (!database || !_randomConfig) co_return;
  IsGenerateMap = true;
  // Starts from the database's levels, so those a stopped run does not reach stay as they were.
  generatedLevels = database->Levels();
  const bool countCta = boss && _tgCountCta && _tgCountCta->isOn();
  for (int32_t index = startLvIdx; index <= endLvIdx; ++index) {
    // New for each level, so nothing carries over from the one before.
    gameLogic = std::make_shared<PGameLogic>(database, _randomConfig);
    try {
      gameLogic->InitGame(PMap(), index, gameMode, {}, 0, engine::Random::Global());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[LevelGeneratorWindow] level ") + std::to_string(index) + ": " + e.what());
      // Leaves the loop, not the routine, so IsGenerateMap is still cleared below.
      break;
    }
    if (countCta) {
      bool success = false;
      int32_t taps = 0;
      gameLogic->GetCtaCountAndHint(success, taps, true);
      if (!success) break;
    }
    if (index >= 0 && index < static_cast<int32_t>(generatedLevels.size())) generatedLevels[index] = CreateLevelData();
    co_await engine::Seconds(kPause);
  }
  IsGenerateMap = false;
}

// Returns a pointer into the map, valid while the entry stays there, or null for an unknown name.
const std::string* _LevelEditor::TextureElement::GetTexture(const std::string& textureName) const {
  auto it = TextureElements.find(textureName);
  return it != TextureElements.end() ? &it->second : nullptr;
}

void OnVisibleLogStackTrace::OnEnable() {
  engine::Log::Info("[Dev] " + gameObject()->name() + " enabled: logged to find who switched it on");
}

void OnVisibleLogStackTrace::OnDisable() {
  engine::Log::Info("[Dev] " + gameObject()->name() + " disabled: logged to find who switched it off");
}

void CheatEnable::Awake() { gameObject()->SetActive(false); }

}  // namespace Vexlo
#endif
