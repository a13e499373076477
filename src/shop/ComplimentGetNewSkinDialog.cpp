/*
 * Shows a full-screen reward for one item or an amount of coins, and closes on a tap anywhere.
 * ShowReward finds the dialog and passes the reward to the long Show, which fills the view through
 * SetupUI and then runs the plain Show for the fade and its side effects. The type and amount
 * stored by SetupUI are read again in Hide, which sends coins flying to the gacha dialog's counter
 * if that dialog is showing. The coin counter is held back on show and released when the coins
 * land.
 */
#include "shop/ComplimentGetNewSkinDialog.h"

#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "game/GameAudioController.h"
#include "live/DailyTaskController.h"
#include "live/NotifyController.h"
#include "shop/CoinUI.h"
#include "shop/CurrencyCloudController.h"
#include "shop/GachaDialog.h"
#include "shop/ShopWidgets.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {


// Shared by the dialog's fade in, its fade out and the fade of the gameplay UI, so the three stay
// in step.
constexpr float kFade = 0.25f;

// Null when there is no dialog controller, no gacha dialog, or one that isn't showing. Callers
// take a non-null result to mean that the gacha is on screen.
GachaDialog* ShowingGacha() {
  UIDialogController* dialogs = UIDialogController::Instance();
  GachaDialog* gacha = dialogs ? dialogs->GetDialog<GachaDialog>(false) : nullptr;
  return gacha != nullptr && gacha->IsShowed() ? gacha : nullptr;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, const std::string& text, int size) {
  return engine::CreatePlacedText(name, parent, pos, {800, 120}, size, text);
}

// A view: its holder and its picture.
engine::Image* View(const std::string& holder, const std::string& image, engine::Transform* parent,
                    engine::Ref<engine::GameObject>& holderRef) {
  // The holder goes out through holderRef and the picture is the return value, so one call fills
  // both of a view's fields.
  engine::GameObject* object = engine::CreatePlacedUi(holder, parent, {0, 60}, {600, 600});
  holderRef = object;
  auto* picture = engine::CreatePlacedUi(image, object->transform(), {0, 0}, {520, 520})->AddComponent<engine::Image>();
  // The picture must not take taps meant for the full-screen button.
  picture->SetRaycastTarget(false);
  return picture;
}

}  // namespace

// Returns null when there is no controller or no dialog, and then nothing is shown, so callers
// must test the result before using it.
ComplimentGetNewSkinDialog* ComplimentGetNewSkinDialog::ShowReward(ShopItemType type, const std::string& icon,
                                                                   int32_t amount, const std::string& placement,
                                                                   const std::string& skinName) {
  UIDialogController* dialogs = UIDialogController::Instance();
  ComplimentGetNewSkinDialog* dialog = dialogs ? dialogs->GetDialog<ComplimentGetNewSkinDialog>() : nullptr;
  if (dialog != nullptr) dialog->Show(type, icon, amount, placement, skinName);
  return dialog;
}

void ComplimentGetNewSkinDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<ComplimentGetNewSkinDialog> self(this);
  if (_btnTapToContinue) _btnTapToContinue->onClick.AddListener([self] {
    if (self) self->OnClickTapToContinue();
  });
}

// Keeps the type and amount for Hide, so it must run before each showing. The name is used for
// environments only, and the icon for every type but coins.
void ComplimentGetNewSkinDialog::SetupUI(ShopItemType type, const std::string& icon, const std::string& name,
                                         int32_t amount) {
  SkinType = type;
  coinAmount = amount;
  // The order must match both _titles and the titles list in RegisterTemplate. For a trail only
  // _titles[1] is turned on; grannies and coins match no entry and show no title.
  const ShopItemType titled[] = {ShopItemType::Environment, ShopItemType::Trail, ShopItemType::Car};
  for (size_t i = 0; i < _titles.size(); ++i)
    if (_titles[i]) _titles[i]->SetActive(titled[i] == type);
  // All the holders are hidden first, so a view from an earlier showing can't stay beside the new
  // one.
  for (auto* holder : {&_holderCar, &_holderTrail, &_holderGranny, &_holderEnvironment, &_holderCoin})
    if (*holder) (*holder)->SetActive(false);
  auto show = [&icon](engine::Ref<engine::GameObject>& holder, engine::Ref<engine::Image>& image) {
    if (holder) holder->SetActive(true);
    if (image) image->SetSprite(icon);
  };
  switch (type) {
    case ShopItemType::Car: show(_holderCar, _imgCar); break;
    case ShopItemType::Trail: show(_holderTrail, _imgTrail); break;
    case ShopItemType::Granny: show(_holderGranny, _imgGranny); break;
    case ShopItemType::Environment:
      show(_holderEnvironment, _imgEnvironment);
      if (_txtEnviName) _txtEnviName->SetText(name);
      break;
    case ShopItemType::Coin:
      if (_holderCoin) _holderCoin->SetActive(true);
      if (_txtCoinAmount) _txtCoinAmount->SetText(PlusAmountText(amount));
      break;
  }
}

void ComplimentGetNewSkinDialog::SetFadeUI(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

// The prize is already in the balance, so the gacha's counter is set back by it: with a balance of
// 500 after a prize of 100 it shows 400 until the coins land. Other types and placements leave the
// counter alone.
void ComplimentGetNewSkinDialog::Show(ShopItemType type, const std::string& icon, int32_t amount,
                                      const std::string& placement, const std::string& skinName) {
  SetupUI(type, icon, skinName, amount);
  Show();
  if (type != ShopItemType::Coin || placement != "gacha") return;
  const UserProfileData* profile = UserProfileData::Ins();
  if (GachaDialog* gacha = ShowingGacha(); gacha != nullptr && profile != nullptr) gacha->SetCurrency(profile->Coin - amount);
}

void ComplimentGetNewSkinDialog::Show() {
  GameAudioController::PlayFireworkAudio(1.0f);
  // The tap that closed an earlier showing left the button disabled.
  if (_btnTapToContinue) _btnTapToContinue->SetInteractable(true);
  // The alpha starts at 0 so that the fade has a range to cover; without a canvas group the
  // sequence is simply empty.
  SetFadeUI(0.0f);
  seqShow = engine::Sequence::Create();
  if (canvasGroup) seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, kFade).SetEase(engine::EaseType::InSine));
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kFade);
  if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint(TaskDefines::UNLOCK_SKINS, 1);
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(true);
  UIDialogBase::Show();
}

void ComplimentGetNewSkinDialog::OnClickTapToContinue() {
  // Disabled before anything else, so a second tap during the fade-out can't run Hide again and
  // send a second cloud of coins.
  if (_btnTapToContinue) _btnTapToContinue->SetInteractable(false);
  GameAudioController::PlayButtonAudio();
  NotifyController::CheckNoti(NotifyController::Subject::Shop);
  Hide();
}

void ComplimentGetNewSkinDialog::Hide() {
  // Looked up once and used twice: for the coin flight and for the choice about the banner area
  // below.
  GachaDialog* gacha = ShowingGacha();
  if (gacha != nullptr && SkinType == ShopItemType::Coin) {
    // Stays true while the coins fly; the callback at the end clears it.
    gacha->IsAnimCoinPlaying = true;
    GameAudioController::PlayFinalCoinCollect(1.0f);
    engine::Ref<GachaDialog> target(gacha);
    // Copied because the callback runs later, when another reward may have replaced coinAmount.
    // The gacha dialog is held by a Ref for the same reason: it may be gone by then.
    const int32_t amount = coinAmount;
    UIDialogController* dialogs = UIDialogController::Instance();
    // Either end of the flight is passed as null when its object is missing.
    engine::RectTransform* from = _holderCoin ? engine::RectOf(_holderCoin.Get()) : nullptr;
    engine::RectTransform* to = gacha->coinImg ? engine::RectOf(gacha->coinImg->gameObject()) : nullptr;
    CurrencyCloudController::SpawnCurrencyWithUIComponent(
        CurrencyCloudController::Item::Coin, from, kCoinImages, "", dialogs ? dialogs->GetComponent<engine::Canvas>() : nullptr, to,
        [target, amount] {
          // The prize is in the balance already: the counters count up to it as the coins land.
          if (UserProfileData* profile = UserProfileData::Ins()) profile->PlayAnimCoin(amount);
          if (target) target->IsAnimCoinPlaying = false;
        },
        dialogs ? dialogs->transform() : nullptr);
  }
  seqHide = engine::Sequence::Create();
  if (canvasGroup) seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, kFade).SetEase(engine::EaseType::OutExpo));
  // With the gacha still showing underneath, the banner area is left as it is.
  if (gacha == nullptr)
    if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
  UIDialogBase::Hide();
}

void ComplimentGetNewSkinDialog::OnHideAction() {
  // The flag holds for one showing only, so it is cleared once the dialog is hidden.
  IsShowingFromWinDialog = false;
  UIDialogBase::OnHideAction();
}

void ComplimentGetNewSkinDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<ComplimentGetNewSkinDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("ComplimentGetNewSkinDialog", parent);
    // Inactive until all fields are set, because Awake wires the tap button only if it is already
    // there.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
    auto* dialog = root->AddComponent<ComplimentGetNewSkinDialog>();
    engine::Transform* t = root->transform();
    // Same order as the types listed in SetupUI; changing one without the other puts the wrong
    // title on a reward.
    const char* titles[] = {"TXT_NEW_ENVIRONMENT", "TXT_NEW_TRAIL", "TXT_NEW_CAR"};
    for (size_t i = 0; i < dialog->_titles.size(); ++i)
      dialog->_titles[i] = Label("_title" + std::to_string(i), t, {0, 520}, engine::Localization::Get(titles[i]), 80)->gameObject();
    dialog->_imgCar = View("_holderCar", "_imgCar", t, dialog->_holderCar);
    dialog->_imgTrail = View("_holderTrail", "_imgTrail", t, dialog->_holderTrail);
    dialog->_imgGranny = View("_holderGranny", "_imgGranny", t, dialog->_holderGranny);
    dialog->_imgEnvironment = View("_holderEnvironment", "_imgEnvironment", t, dialog->_holderEnvironment);
    // A child of the environment holder, so it is hidden along with it for other types.
    dialog->_txtEnviName = Label("_txtEnviName", dialog->_holderEnvironment->transform(), {0, -340}, "", 60);
    engine::GameObject* coin = engine::CreatePlacedUi("_holderCoin", t, {0, 60}, {600, 300});
    dialog->_holderCoin = coin;
    // The coin picture is fixed here, as SetupUI sets only the amount for coins.
    coin->AddComponent<engine::Image>()->SetSprite("IconCoin");
    dialog->_txtCoinAmount = Label("_txtCoinAmount", coin->transform(), {0, -200}, "", 90);
    engine::GameObject* tap = engine::CreateStretchedUi("_btnTapToContinue", t);
    // The button needs a graphic to receive taps; this one is fully transparent and covers the
    // whole dialog, so a tap at any point continues.
    auto* shade = tap->AddComponent<engine::Image>();
    shade->SetColor({0, 0, 0, 0});
    dialog->_btnTapToContinue = tap->AddComponent<engine::Button>();
    dialog->_btnTapToContinue->targetGraphic = shade;
    Label("_txtTapToContinue", tap->transform(), {0, -700}, engine::Localization::Get("TXT_TAP_TO_CONTINUE"), 56);
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
