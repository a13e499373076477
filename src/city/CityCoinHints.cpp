/*
 * On a CoinsAnnounced event, raises ShowAllHintBuyHouse if the city scene is loaded and
 * CheckShowUI does not report an open panel. The listener is registered in Awake, and when there
 * is no UIBuildCityManager the hints still go out.
 */
#include "city/CityCoinHints.h"

#include "app/SceneGameManager.h"
#include "city/UIBuildCityManager.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/ProfileEvents.h"
#include "engine/Scene.h"

namespace Vexlo {
bool IsCitySceneLoaded() {
  SceneGameManager* scenes = SceneGameManager::Instance();
  if (scenes == nullptr || scenes->_sceneCityId.empty()) return false;
  engine::Scene* city = engine::SceneManager::GetSceneByName(scenes->_sceneCityId);
  return city != nullptr && city->isLoaded();
}

void CityCoinHints::Awake() {
  EventDispatch::Listen<CoinsAnnounced>(this, [](const CoinsAnnounced&) {
    const UIBuildCityManager* cityUi = UIBuildCityManager::Ins();
    if (IsCitySceneLoaded() && !(cityUi && cityUi->CheckShowUI())) EventDispatch::RaiseEvent(Defines::Events::ShowAllHintBuyHouse);
  });
}

}  // namespace Vexlo
