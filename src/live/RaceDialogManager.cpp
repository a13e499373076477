#include "live/RaceDialogManager.h"

#include "core/TypeName.h"

namespace Vexlo {

void RaceDialogManager::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<RaceDialogManager>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<RaceDialogManager>("RaceDialogManager", parent, "Race");
  });
}

}  // namespace Vexlo
