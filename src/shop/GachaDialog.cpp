#include "shop/GachaDialog.h"

#include "core/TypeName.h"

namespace Vexlo {

void GachaDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<GachaDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<GachaDialog>("GachaDialog", parent, "Gacha");
  });
}

}  // namespace Vexlo
