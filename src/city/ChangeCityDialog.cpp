#include "city/ChangeCityDialog.h"

#include "app/AdsManager.h"
#include "app/SceneGameManager.h"
#include "core/TypeName.h"
#include "ui/GameUIController.h"

namespace Vexlo {

void ChangeCityDialog::ChangeCity(const CityInfoSO& cityData) {
  if (GameUIController* hud = GameUIController::Ins()) hud->changingScene = true;
  if (SceneGameManager* scenes = SceneGameManager::Instance()) scenes->GoToCity(cityData.SceneCityName);
  Dravolin::AdsManager::ShowBanner();
}

void ChangeCityDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<ChangeCityDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<ChangeCityDialog>("ChangeCityDialog", parent, "Cities");
  });
}

}  // namespace Vexlo
