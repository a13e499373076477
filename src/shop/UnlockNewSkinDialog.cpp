#include "shop/UnlockNewSkinDialog.h"

#include <utility>

#include "app/FirebaseAnalyticsController.h"
#include "core/TypeName.h"
#include "core/Utils.h"
#include "engine/RectTransform.h"

namespace Vexlo {
namespace {

const char* ReachEvent(ShopItemType type) {
  switch (type) {
    case ShopItemType::Trail: return "ReachTrail";
    case ShopItemType::Granny: return "reach_granny";
    case ShopItemType::Environment: return "reach_environment";
    case ShopItemType::Car: break;
  }
  return nullptr;
}

}  // namespace

void UnlockNewSkinDialog::Init(ShopItemType type, int32_t skinID) {
  if (const char* event = ReachEvent(type)) {
    FirebaseAnalyticsController::LogEvent(event);
    FirebaseAnalyticsController::LogEventByteBrew(event, nullptr);
  }
  offers_.push_back({type, skinID});
}

void UnlockNewSkinDialog::Setup() {
  TitledDialog::Setup();
  if (!offers_.empty()) {
    skinType = offers_.front().type;
    _skinID = offers_.front().id;
  }
  const ShopDatabase* db = ShopDatabase::Ins();
  skinData = db ? db->GetItemData(skinType, _skinID) : nullptr;
  if (_txtSkin) _txtSkin->SetText(skinData ? skinData->Name : std::string());
  Utils::SetSortingOrder(canvas(), CanvasLayerOrder::Highest);
}

void UnlockNewSkinDialog::OnHideAction() {
  if (!offers_.empty()) offers_.pop_front();
  if (!offers_.empty()) {
    // The next offer takes this dialog's turn again; the queue goes on after the last one.
    auto rest = std::exchange(actionShowNextDialog, nullptr);
    engine::Ref<UnlockNewSkinDialog> self(this);
    actionShowNextDialog = [self, rest] {
      if (!self) return;
      self->actionShowNextDialog = rest;
      self->Show();
    };
  }
  TitledDialog::OnHideAction();
}

void UnlockNewSkinDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<UnlockNewSkinDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = TitledDialog::BuildTemplate<UnlockNewSkinDialog>("UnlockNewSkinDialog", parent, "New Skin");
    auto* dialog = root->GetComponent<UnlockNewSkinDialog>();
    engine::GameObject* name = engine::CreateUi("_txtSkin", dialog->_pnlContent->transform());
    engine::RectOf(name)->SetSizeDelta({700, 100});
    engine::RectOf(name)->SetAnchoredPosition({0, 0});
    dialog->_txtSkin = name->AddComponent<engine::Text>();
    dialog->_txtSkin->SetFontSize(60);
    dialog->_txtSkin->SetRaycastTarget(false);
    return root;
  });
}

}  // namespace Vexlo
