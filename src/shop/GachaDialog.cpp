#include "shop/GachaDialog.h"

#include "core/TimeUtils.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/RectTransform.h"
#include "shop/Gachapon.h"

namespace Vexlo {

void GachaDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<GachaDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = TitledDialog::BuildTemplate<GachaDialog>("GachaDialog", parent, "Gacha");
    auto* dialog = root->GetComponent<GachaDialog>();
    // The coin counter that a coin prize flies into.
    engine::GameObject* coin = engine::CreateUi("coinImg", dialog->_pnlContent->transform());
    engine::RectOf(coin)->SetSizeDelta({90, 90});
    engine::RectOf(coin)->SetAnchoredPosition({-300, 420});
    dialog->coinImg = coin->AddComponent<engine::Image>();
    dialog->coinImg->SetSprite("IconCoin");
    engine::GameObject* amount = engine::CreateUi("coinAmountTxt", dialog->_pnlContent->transform());
    engine::RectOf(amount)->SetSizeDelta({260, 90});
    engine::RectOf(amount)->SetAnchoredPosition({-140, 420});
    dialog->coinAmountTxt = amount->AddComponent<engine::Text>();
    dialog->coinAmountTxt->SetFontSize(52);
    dialog->coinAmountTxt->SetRaycastTarget(false);
    return root;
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
