/*
 * Turns the saved crash-log switch back on in Awake, ahead of the scene load that Start begins.
 */
#include "app/EmbraceManager.h"

#include "core/GameLog.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"

namespace Vexlo {

void EmbraceManager::Awake() {
  if (engine::PlayerPrefs::GetInt(kPreferenceKey, 0) == 1) GameLog::SetEnableEmbraceLog(true);
}

void EmbraceManager::Start() { engine::SceneManager::LoadSceneAsync(_nextState, false); }

}  // namespace Vexlo
