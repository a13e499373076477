#include "live/DailyRewardDialog.h"

#include "core/TypeName.h"

namespace Vexlo {

void DailyRewardDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<DailyRewardDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<DailyRewardDialog>("DailyRewardDialog", parent, "Daily Reward");
  });
}

}  // namespace Vexlo
