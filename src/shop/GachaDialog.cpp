#include "shop/GachaDialog.h"

#include "core/TimeUtils.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "shop/Gachapon.h"

namespace Vexlo {

void GachaDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<GachaDialog>::Short()), [](engine::Transform* parent) {
    return TitledDialog::BuildTemplate<GachaDialog>("GachaDialog", parent, "Gacha");
  });
}

void GachaDialog::Show() {
  UserProfileData* profile = UserProfileData::Ins();
  if (profile != nullptr && !Gachapon::IsShownToday(profile->LastTimeShowGacha)) {
    profile->LastTimeShowGacha = Dravolin::TimeUtils::GetCurTime();
    profile->Save();
  }
  TitledDialog::Show();
}

void GachaDialog::OnClickClose() {
  if (IsAnimCoinPlaying) return;
  TitledDialog::OnClickClose();
}

void GachaDialog::OnHideAction() {
  IsAnimCoinPlaying = false;
  TitledDialog::OnHideAction();
}

}  // namespace Vexlo
