#include "city/CityDialogs.h"

#include "city/BuildCityManager.h"
#include "city/ChangeCityDialog.h"
#include "core/TypeName.h"

namespace Vexlo {

void DialogComplimentUnlockCity::OnHideAction() {
  if (BuildCityManager* city = BuildCityManager::Ins()) {
    city->IsInteractable = true;
    city->CanDrag = true;
  }
  TitledDialog::OnHideAction();
}

void RegisterCityDialogs() {
  ChangeCityDialog::RegisterTemplate();
  engine::RegisterTemplate(std::string(TypeName<DialogComplimentUnlockCity>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<DialogComplimentUnlockCity>("DialogComplimentUnlockCity", parent, "City complete");
  });
}

}  // namespace Vexlo
