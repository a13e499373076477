#include "ui/DialogTemplates.h"

#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "live/BossDialog.h"
#include "live/ChallengeDialog.h"
#include "live/DailyRewardDialog.h"
#include "live/LeagueDialogs.h"
#include "live/RaceDialogManager.h"
#include "live/TutorialChallengeDialog.h"
#include "shop/GachaDialog.h"
#include "shop/UnlockNewSkinDialog.h"
#include "swipeboard/GameControllerFindCar.h"
#include "ui/DialogMainMenu.h"
#include "ui/FailDialog.h"
#include "ui/MessageDialog.h"
#include "ui/RateDialog.h"
#include "ui/SettingDialog.h"
#include "ui/WatchAdDialogs.h"
#include "ui/WinDialog.h"

namespace Vexlo {
namespace {

engine::GameObject* MakeDialogRoot(const std::string& name, engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi(name, parent);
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

engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  object->AddComponent<engine::Image>();
  return object->AddComponent<engine::Button>();
}

// A button that is also one state of a multi-state group, shown by its id.
engine::Button* MakeStateButton(const std::string& id, engine::Transform* parent) {
  engine::Button* button = MakeButton(id, parent);
  auto* state = button->gameObject()->AddComponent<UIComponentState>();
  state->_id = id;
  state->_button = button->gameObject();
  return button;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::CreateUi(name, parent);
  auto* text = object->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

// The mode button beside Play: its "Classic" and "Boss" looks, the level label and the locked label.
void BuildModeButton(DialogMainMenu& home, engine::Transform* parent) {
  engine::Button* button = MakeButton("_btnBusOut", parent);
  engine::RectTransform* rect = engine::RectOf(button->gameObject());
  rect->SetSizeDelta({320, 180});
  rect->SetAnchoredPosition({300, -620});
  button->gameObject()->GetComponent<engine::Image>()->SetColor({0.3f, 0.74f, 0.36f, 1});
  engine::GameObject* looks = engine::CreateUi("Looks", button->transform());
  for (const char* id : {"Classic", "Boss"}) {
    engine::GameObject* look = engine::CreateUi(id, looks->transform());
    engine::RectOf(look)->SetSizeDelta({300, 80});
    engine::RectOf(look)->SetAnchoredPosition({0, 40});
    look->AddComponent<UIComponentState>()->_id = id;
    engine::Text* caption = MakeText("Text", look->transform());
    caption->SetText(id);
    caption->SetFontSize(48);
  }
  home._btnBusOutLooks = looks->AddComponent<UIComponentMultiState>();
  home._txtLevelUnLockBusOut = MakeText("_txtLevelUnLockBusOut", button->transform());
  home._txtLevelUnLockBusOut->SetFontSize(44);
  engine::RectOf(home._txtLevelUnLockBusOut->gameObject())->SetAnchoredPosition({0, -45});
  engine::RectOf(home._txtLevelUnLockBusOut->gameObject())->SetSizeDelta({300, 70});
  home._txtFreeTheBusLocked = MakeText("_txtFreeTheBusLocked", button->transform());
  home._txtFreeTheBusLocked->SetText("Locked");
  home._txtFreeTheBusLocked->SetFontSize(40);
  engine::RectOf(home._txtFreeTheBusLocked->gameObject())->SetAnchoredPosition({0, -45});
  engine::RectOf(home._txtFreeTheBusLocked->gameObject())->SetSizeDelta({300, 70});
  home._btnBusOut = button;
}

// The speed-up button: its "Lock" look carries the unlock label; the countdown row sits beside it.
engine::GameObject* BuildMainMenu(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("DialogMainMenu", parent);
  auto* home = root->AddComponent<DialogMainMenu>();
  engine::Button* speedUp = MakeButton("BtnSpeedUp", root->transform());
  engine::GameObject* looks = engine::CreateUi("Looks", speedUp->transform());
  home->_btnSpeedUp = speedUp;
  home->_stateSpeedUp = looks->AddComponent<UIComponentMultiState>();
  for (const char* id : {"Lock", "UnLock"}) {
    engine::GameObject* look = engine::CreateUi(id, looks->transform());
    look->AddComponent<UIComponentState>()->_id = id;
  }
  home->_txtLockSpeedUp = MakeText("LockLevel", looks->transform()->Find("Lock"));
  home->_stateSpeedUp->Setup();
  engine::GameObject* row = engine::CreateUi("TimeSpeedUp", speedUp->transform());
  auto* countdown = row->AddComponent<TextChangeTimeZell>();
  countdown->_txtTimeRemain = MakeText("Time", row->transform());
  home->_timeSpeedUpRow = row;
  home->_textChangeTimeZell_TimeSpeedUp = countdown;
  BuildModeButton(*home, root->transform());
  return root;
}

engine::Image* MakeShade(engine::Transform* parent) {
  engine::GameObject* shade = engine::CreateUi("Shade", parent);
  engine::RectOf(shade)->SetAnchorMin({0, 0});
  engine::RectOf(shade)->SetAnchorMax({1, 1});
  return shade->AddComponent<engine::Image>();
}

// Awake wires the buttons, so every field is set while the root is still inactive.
engine::GameObject* BuildRewardAdsDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("RewardAdsDialog", parent);
  root->SetActive(false);
  engine::Image* shade = MakeShade(root->transform());
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  auto* dialog = root->AddComponent<RewardAdsDialog>();
  dialog->darkPanel = shade;
  dialog->rewardAdsPanel = panel;
  dialog->watchAdsButton = MakeButton("Watch", panel->transform());
  dialog->cancelButton = MakeButton("Cancel", panel->transform());
  dialog->_coinStartPos = engine::CreateUi("CoinStart", panel->transform())->transform();
  root->SetActive(true);
  return root;
}

engine::GameObject* BuildRewardAdsBoosterDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("RewardAdsBoosterDialog", parent);
  root->SetActive(false);
  engine::Image* shade = MakeShade(root->transform());
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  auto* dialog = root->AddComponent<RewardAdsBoosterDialog>();
  dialog->_pnlShade = shade;
  dialog->_pnlContent = panel;
  dialog->_btnWatchAds = MakeButton("Watch", panel->transform());
  dialog->_btnBuyBooster = MakeButton("Buy", panel->transform());
  dialog->_btnCancel = MakeButton("Cancel", panel->transform());
  dialog->_txtAmount = MakeText("Amount", panel->transform());
  dialog->_txtCost = MakeText("Cost", dialog->_btnBuyBooster->transform());
  dialog->_btnBuyBooster->gameObject()->GetComponent<engine::Image>()->SetSprite("ButtonGreen");
  dialog->_multiImageTargetGraphicsGrayscaleBtnBuy =
      dialog->_btnBuyBooster->gameObject()->AddComponent<MultiImageTargetGraphicsGrayscale>();
  dialog->_multiImageTargetGraphicsGrayscaleBtnBuy->_graySprite = "ButtonGray";
  root->SetActive(true);
  return root;
}

engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 pos, engine::Vector2 size) {
  engine::RectTransform* rect = engine::RectOf(object);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(pos);
  return rect;
}

engine::Text* Caption(const std::string& name, engine::Transform* parent, const std::string& key, engine::Vector2 pos,
                      engine::Vector2 size, int fontSize) {
  engine::Text* text = MakeText(name, parent);
  Place(text->gameObject(), pos, size);
  text->SetText(engine::Localization::Get(key));
  text->SetFontSize(fontSize);
  return text;
}

// A switch row: its caption, the toggle button and the fill that slides from the button's left edge.
engine::RectTransform* SettingSwitch(const std::string& name, const std::string& key, engine::Transform* panel, float y,
                                     std::vector<engine::Ref<engine::Button>>& buttons) {
  engine::GameObject* row = engine::CreateUi(name + "Row", panel);
  Place(row, {0, y}, {760, 110});
  Caption("Text", row->transform(), key, {-180, 0}, {380, 90}, 52);
  engine::Button* button = MakeButton(name, row->transform());
  Place(button->gameObject(), {230, 0}, {180, 86});
  button->gameObject()->GetComponent<engine::Image>()->SetSprite("SwitchBack");
  engine::GameObject* fill = engine::CreateUi(name.substr(0, name.size() - 6) + "Fill", button->transform());
  engine::RectTransform* rect = engine::RectOf(fill);
  rect->SetAnchorMin({0, 0.5f});
  rect->SetAnchorMax({0, 0.5f});
  rect->SetPivot({0, 0.5f});
  Place(fill, {5, 0}, {SettingDialog::kFillOnWidth, SettingDialog::kFillHeight});
  fill->AddComponent<engine::Image>()->SetSprite("SwitchFill");
  buttons.push_back(button);
  return rect;
}

engine::GameObject* BuildSettingDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("SettingDialog", parent);
  root->SetActive(false);
  root->AddComponent<engine::Canvas>();
  MakeShade(root->transform())->SetColor({0, 0, 0, 0.7f});
  auto* dialog = root->AddComponent<SettingDialog>();
  engine::GameObject* panel = engine::CreateUi("settingPanel", root->transform());
  Place(panel, {0, 0}, {900, SettingDialog::kPanelHeight});
  dialog->settingPanel = panel->AddComponent<engine::Image>();
  dialog->settingPanel->SetSprite("PanelSetting");
  engine::Transform* t = panel->transform();
  Caption("Title", t, "TXT_SETTINGS", {0, 350}, {700, 100}, 72);
  dialog->_btnClose = MakeButton("_btnClose", t);
  Place(dialog->_btnClose->gameObject(), {390, 370}, {110, 110});
  dialog->soundFill = SettingSwitch("soundButton", "TXT_SOUND", t, 220, dialog->soundButton);
  dialog->musicFill = SettingSwitch("musicButton", "TXT_MUSIC", t, 100, dialog->musicButton);
  dialog->vibrateFill = SettingSwitch("vibrateButton", "TXT_VIBRATION", t, -20, dialog->vibrateButton);
  dialog->_btnChangeLanguage = MakeButton("_btnChangeLanguage", t);
  Place(dialog->_btnChangeLanguage->gameObject(), {-190, -150}, {320, 110});
  dialog->_imgChangeLangBtn = dialog->_btnChangeLanguage->gameObject()->GetComponent<engine::Image>();
  dialog->_spriteEN = "LanguageEN";
  dialog->_spriteJP = "LanguageJP";
  dialog->_imgChangeLangBtn->SetSprite(dialog->_spriteEN);
  dialog->helpAndSupportButton = MakeButton("helpAndSupportButton", t);
  Place(dialog->helpAndSupportButton->gameObject(), {190, -150}, {320, 110});
  Caption("Text", dialog->helpAndSupportButton->transform(), "TXT_HELP", {0, 0}, {300, 90}, 44);
  engine::GameObject* idLine = engine::CreateUi("_userID", t);
  Place(idLine, {0, SettingDialog::kUserIdLineY}, {820, 90});
  dialog->_userID = idLine;
  dialog->_txtUserID = Caption("_txtUserID", idLine->transform(), "TXT_PLAYER_ID", {-150, 0}, {500, 80}, 36);
  dialog->_btnCopyUID = MakeButton("_btnCopyUID", idLine->transform());
  Place(dialog->_btnCopyUID->gameObject(), {270, 0}, {260, 80});
  dialog->_txtCopyUID = Caption("_txtCopyUID", dialog->_btnCopyUID->transform(), "TXT_TAP_TO_COPY", {0, 0}, {250, 70}, 34);
  dialog->exitButton = MakeButton("exitButton", t);
  Place(dialog->exitButton->gameObject(), {0, SettingDialog::kExitButtonY}, {360, 120});
  Caption("Text", dialog->exitButton->transform(), "TXT_OK", {0, 0}, {340, 100}, 56);
  root->SetActive(true);
  return root;
}

engine::GameObject* BuildSpeedUpDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("SpeedUpDialog", parent);
  root->SetActive(false);
  MakeShade(root->transform());
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  engine::GameObject* buttons = engine::CreateUi("Buttons", panel->transform());
  auto* dialog = root->AddComponent<SpeedUpDialog>();
  dialog->_rootPanel = panel;
  dialog->_goButtons = buttons;
  dialog->states = buttons->AddComponent<UIComponentMultiState>();
  dialog->_freeBtn = MakeStateButton(SpeedUpDialog::kStateFree, buttons->transform());
  dialog->_adsBtn = MakeStateButton(SpeedUpDialog::kStateAds, buttons->transform());
  dialog->_usingCoinBtn = MakeStateButton(SpeedUpDialog::kStateCoin, buttons->transform());
  dialog->_txtCoin = MakeText("CoinText", dialog->_usingCoinBtn->transform());
  dialog->_closeBtn = MakeButton("Close", panel->transform());
  dialog->_skeletonGraphic = engine::CreateUi("Figure", panel->transform())->AddComponent<engine::SkeletonGraphic>();
  root->SetActive(true);
  return root;
}

engine::GameObject* BuildRateDialog(engine::Transform* parent) {
  engine::GameObject* root = MakeDialogRoot("RateDialog", parent);
  root->SetActive(false);
  engine::Image* shade = MakeShade(root->transform());
  engine::GameObject* panel = engine::CreateUi("Panel", root->transform());
  auto* dialog = root->AddComponent<RateDialog>();
  dialog->darkPanel = shade;
  dialog->ratePanel = panel;
  dialog->submitButton = MakeButton("Submit", panel->transform());
  dialog->laterButton = MakeButton("Later", panel->transform());
  for (int star = 1; star <= 5; ++star) {
    engine::Button* button = MakeButton(std::to_string(star), panel->transform());
    dialog->starButton.push_back(button);
    dialog->starShine.push_back(engine::CreateUi("Shine", button->transform()));
  }
  root->SetActive(true);
  return root;
}

}  // namespace

void RegisterDialogTemplates() {
  engine::RegisterTemplate(std::string(TypeName<MessageDialog>::Short()), BuildMessageDialog);
  engine::RegisterTemplate(std::string(TypeName<DialogMainMenu>::Short()), BuildMainMenu);
  RegisterFailDialogTemplate();
  RegisterWinDialogTemplate();
  engine::RegisterTemplate(std::string(TypeName<RewardAdsDialog>::Short()), BuildRewardAdsDialog);
  engine::RegisterTemplate(std::string(TypeName<RewardAdsBoosterDialog>::Short()), BuildRewardAdsBoosterDialog);
  engine::RegisterTemplate(std::string(TypeName<SpeedUpDialog>::Short()), BuildSpeedUpDialog);
  engine::RegisterTemplate(std::string(TypeName<RateDialog>::Short()), BuildRateDialog);
  engine::RegisterTemplate(std::string(TypeName<SettingDialog>::Short()), BuildSettingDialog);
  BossDialog::RegisterTemplate();
  ChallengeDialog::RegisterTemplate();
  TutorialChallengeDialog::RegisterTemplate();
  DailyRewardDialog::RegisterTemplate();
  GachaDialog::RegisterTemplate();
  RaceDialogManager::RegisterTemplate();
  UnlockNewSkinDialog::RegisterTemplate();
  TrophyLeagueTutorialDialog::RegisterTemplate();
  LeaderboardCompletedDialog::RegisterTemplate();
  FindCarDialog::RegisterTemplate();
}

}  // namespace Vexlo
