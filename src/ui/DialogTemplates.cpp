#include "ui/DialogTemplates.h"

#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/DialogMainMenu.h"
#include "ui/FailDialog.h"
#include "ui/MessageDialog.h"
#include "ui/WinDialog.h"

namespace Vexlo {
namespace {

engine::GameObject* MakeDialogRoot(const std::string& name, engine::Transform* parent) {
  engine::GameObject* root = engine::CreateUi(name, parent);
  engine::RectTransform* rt = engine::RectOf(root);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  root->AddComponent<engine::CanvasGroup>();
  return root;
}

engine::GameObject* BuildMessageDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("MessageDialog", parent);
  root->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  engine::RectOf(panel)->SetSizeDelta({800, 160});
  panel->AddComponent<engine::Image>()->SetRaycastTarget(false);
  auto* panelGroup = panel->AddComponent<engine::CanvasGroup>();
  engine::GameObject* label = engine::CreateUi("Text", panel->transform());
  engine::RectOf(label)->SetSizeDelta({760, 120});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(48);
  text->SetRaycastTarget(false);
  engine::GameObject* coins = engine::CreateUi("CoinGroup", root->transform());
  auto* coinGroup = coins->AddComponent<engine::CanvasGroup>();
  coins->AddComponent<engine::Image>()->SetRaycastTarget(false);
  coins->SetActive(false);
  auto* dialog = root->AddComponent<MessageDialog>();
  dialog->msgText = text;
  dialog->msgPanel = panel;
  dialog->msgCanvasGroup = panelGroup;
  dialog->_coinGroup = coinGroup;
  return root;
}

engine::GameObject* BuildMainMenu(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("DialogMainMenu", parent);
  root->AddComponent<DialogMainMenu>();
  return root;
}

}  // namespace

void RegisterDialogTemplates() {
  engine::RegisterTemplate(std::string(TypeName<MessageDialog>::Short()), BuildMessageDialog);
  engine::RegisterTemplate(std::string(TypeName<DialogMainMenu>::Short()), BuildMainMenu);
  RegisterFailDialogTemplate();
  RegisterWinDialogTemplate();
}

}  // namespace Vexlo
