/*
 * Offers skins one at a time, each in return for a rewarded video. Init puts offers in a queue,
 * Setup copies the front one into the fields that the views, the title and the ad request read,
 * and the buttons lead either through the ad to OnAnswer or straight to Hide. The queue moves on
 * in one place, OnHideAction, which drops the finished offer and, while others wait, arranges for
 * this same dialog to show again. A watched ad unlocks the skin at once, and the reward screen
 * follows after a short delay.
 */
#include "shop/UnlockNewSkinDialog.h"

#include <utility>

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameLog.h"
#include "core/TypeName.h"
#include "core/Utils.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/ShopController.h"
#include "shop/ShopPanel.h"
#include "shop/ShopSave.h"
#include "shop/ShopWidgets.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using ShopWidgets::Label;
using ShopWidgets::Picture;

constexpr float kFade = 0.25f;

// Car and Coin have no event, and Init then logs nothing. The switch names every kind and has no
// default, so a compiler can warn when a new kind is added. The texts are the event names as sent,
// so their differing styles must stay.
const char* ReachEvent(ShopItemType type) {
  switch (type) {
    case ShopItemType::Trail: return "ReachTrail";
    case ShopItemType::Granny: return "reach_granny";
    case ShopItemType::Environment: return "reach_environment";
    case ShopItemType::Car:
    case ShopItemType::Coin: break;
  }
  return nullptr;
}

const char* TitleKey(ShopItemType type) {
  switch (type) {
    case ShopItemType::Granny: return "TXT_OFFER_TITLE_GRANNY";
    case ShopItemType::Environment: return "TXT_OFFER_TITLE_ENVIRONMENT";
    default: return "TXT_OFFER_TITLE_TRAIL";
  }
}

void SetHudInput(bool on) {
  if (GameUIController* hud = GameUIController::Ins()) hud->SetInteractGameCanvas(on);
}

// One kind's view: its holder, its picture and its name.
void View(engine::Transform* panel, const std::string& kind, engine::Ref<engine::GameObject>& holder,
          engine::Ref<engine::Image>& image, engine::Ref<engine::Text>& name) {
  // The three holders share one place on the panel and start hidden; Setup switches on the one for
  // the offered kind.
  engine::GameObject* object = engine::CreatePlacedUi("_holder" + kind, panel, {0, 80}, {620, 640});
  holder = object;
  image = Picture("_img" + kind, object->transform(), {0, 40}, {500, 500}, "");
  name = Label("_txt" + kind, object->transform(), {0, -270}, {600, 90}, "", 52);
  object->SetActive(false);
}

}  // namespace

const char* UnlockNewSkinDialog::Placement(ShopItemType type) {
  switch (type) {
    case ShopItemType::Trail: return "rv_play_trail";
    case ShopItemType::Granny: return "rv_play_granny";
    case ShopItemType::Environment: return "rv_play_envi";
    case ShopItemType::Car:
    case ShopItemType::Coin: break;
  }
  return "";
}

// The reach event is logged when the offer is queued, not when it is seen, so an offer waiting
// behind another already counts. The fields on show do not change until Setup runs.
void UnlockNewSkinDialog::Init(ShopItemType type, int32_t skinID) {
  if (const char* event = ReachEvent(type)) {
    FirebaseAnalyticsController::LogEvent(event);
    FirebaseAnalyticsController::LogEventByteBrew(event, nullptr);
  }
  offers_.push_back({type, skinID});
}

void UnlockNewSkinDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<UnlockNewSkinDialog> self(this);
  if (_btnGetSkin) _btnGetSkin->onClick.AddListener([self] { if (self) self->OnClickGetSkin(); });
  if (_btnLoseSkin) _btnLoseSkin->onClick.AddListener([self] { if (self) self->OnClickLoseSkin(); });
}

void UnlockNewSkinDialog::Setup() {
  UIDialogBase::Setup();
  // With an empty queue skinType and _skinID keep the values they had.
  if (!offers_.empty()) {
    skinType = offers_.front().type;
    _skinID = offers_.front().id;
  }
  const ShopDatabase* db = ShopDatabase::Ins();
  skinData = db ? db->GetItemData(skinType, _skinID) : nullptr;
  struct Kind {
    ShopItemType type;
    engine::Ref<engine::GameObject>* holder;
    engine::Ref<engine::Image>* image;
    engine::Ref<engine::Text>* name;
  };
  // The entries point at the dialog's own fields, so one loop serves all three kinds. Holders of
  // other kinds are switched off, which clears the view of the offer before; a kind outside the
  // list shows no view.
  for (const Kind& kind : {Kind{ShopItemType::Trail, &_holderTrail, &_imgTrail, &_txtTrail},
                           Kind{ShopItemType::Granny, &_holderGranny, &_imgGranny, &_txtGranny},
                           Kind{ShopItemType::Environment, &_holderEnvi, &_imgEnvi, &_txtEnvi}}) {
    const bool shown = kind.type == skinType;
    if (*kind.holder) (*kind.holder)->SetActive(shown);
    if (!shown) continue;
    // The item may be missing from the database, and then the picture and name of an earlier offer
    // are blanked instead of staying.
    if (*kind.image) (*kind.image)->SetSprite(skinData ? skinData->IconOnScreenUnlock : "");
    if (*kind.name) (*kind.name)->SetText(skinData ? skinData->Name : "");
  }
  if (_txtTitle) _txtTitle->SetText(engine::Localization::Get(TitleKey(skinType)));
  Utils::SetSortingOrder(canvas(), CanvasLayerOrder::Highest);
}

void UnlockNewSkinDialog::SetButtons(bool on) {
  if (_btnGetSkin) _btnGetSkin->SetInteractable(on);
  if (_btnLoseSkin) _btnLoseSkin->SetInteractable(on);
}

void UnlockNewSkinDialog::Show() {
  // A second call while shown would restart the fade and log the view's start again.
  if (IsShowed()) return;
  GameLog::StartView("UnlockNewSkinDialog");
  // The fade is put into seqShow before the base Show runs at the end. Hide fills seqHide in the
  // same way.
  seqShow = engine::Sequence::Create();
  if (canvasGroup) {
    canvasGroup->SetAlpha(0.0f);
    seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, kFade));
  }
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kFade);
  // The tap that ended the previous offer left both buttons off, and this same dialog may be
  // showing the next one.
  SetButtons(true);
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(true);
  UIDialogBase::Show();
}

void UnlockNewSkinDialog::Hide() {
  // Keeps each logged stop paired with a start, since hiding a dialog that is not shown ends here.
  if (!IsShowed()) return;
  GameLog::StopView("UnlockNewSkinDialog");
  seqHide = engine::Sequence::Create();
  if (canvasGroup) seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, kFade).SetEase(engine::EaseType::OutExpo));
  if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
  UIDialogBase::Hide();
}

void UnlockNewSkinDialog::OnHideAction() {
  // The finished offer leaves the queue whether it was taken or declined.
  if (!offers_.empty()) offers_.pop_front();
  if (!offers_.empty()) {
    // The next offer takes this dialog's turn again; the queue goes on after the last one.
    auto rest = std::exchange(actionShowNextDialog, nullptr);
    engine::Ref<UnlockNewSkinDialog> self(this);
    // With offers A and B and a queue action Q, hiding A stores an action that puts Q back and
    // shows B. When B hides, nothing is left in the queue, so Q stays in place and the pop-ups
    // behind this dialog get their turn.
    actionShowNextDialog = [self, rest] {
      if (!self) return;
      self->actionShowNextDialog = rest;
      self->Show();
    };
  }
  UIDialogBase::OnHideAction();
}

void UnlockNewSkinDialog::OnClickGetSkin() {
  GameAudioController::PlayButtonAudio();
  // Input is off while the ad is requested, so a second tap cannot ask for another one. OnAnswer
  // turns it back on if the video was not watched.
  SetHudInput(false);
  SetButtons(false);
  engine::Ref<UnlockNewSkinDialog> self(this);
  Dravolin::AdsManager::ShowRewardBasedVideo([self](bool watched) { if (self) self->OnAnswer(watched); },
                                             Placement(skinType), true,
                                             Utils::ToStringCustom(GameController::Session().GameMode));
}

void UnlockNewSkinDialog::OnAnswer(bool watched) {
  // An answer after the offer hid grants nothing: the player declined it meanwhile.
  if (!IsShowed()) return;
  if (!watched) {
    SetHudInput(true);
    SetButtons(true);
    return;
  }
  // Copied because the offer on show may have changed by the time the delayed part runs.
  const ShopItemType type = skinType;
  const int32_t id = _skinID;
  // Paid at the answer: a quit during the delay below keeps the skin.
  const ShopPanel* panel = ShopPanel::Ins();
  // Asked before the unlock. A cell on the panel raises the trail change itself, so the event
  // below is sent only when there was none and is not raised twice.
  const bool hadCell = panel != nullptr && panel->FindItem(type, id) != nullptr;
  ShopController::UnlockItem(type, id, true, "PlayScreen");
  // The cars on the board change their trail at once (a shop cell has raised it already).
  if (type == ShopItemType::Trail && !hadCell)
    if (const ShopSave* shop = ShopSave::Ins()) EventDispatch::RaiseEventWithData(shop->TrailSkinIdSelected, Defines::Events::TrailChange);
  engine::Ref<UnlockNewSkinDialog> self(this);
  engine::DelayedCall(kTakeDelay, [self, type, id] {
    if (!self) return;
    const ShopItemData* data = ShopDatabase::Ins() ? ShopDatabase::Ins()->GetItemData(type, id) : nullptr;
    const std::string icon = data ? data->IconOnScreenUnlock : "", name = data ? data->Name : "";
    UIDialogController* dialogs = UIDialogController::Instance();
    // A set next-dialog action means this offer is part of the pop-up queue, and the reward has to
    // wait its turn there.
    if (self->actionShowNextDialog && dialogs != nullptr) {
      // In the pop-up queue: the reward shows when the queue reaches it.
      if (auto* reward = dialogs->AddToStack<ComplimentGetNewSkinDialog>()) {
        reward->SetupUI(type, icon, name, 0);
        reward->IsShowingFromWinDialog = true;
      }
    } else {
      // Outside the queue nothing would bring up the reward, so it is tied to this dialog's hide.
      self->actionOnHideOne = [type, icon, name] { ComplimentGetNewSkinDialog::ShowReward(type, icon, 0, "", name); };
    }
    // Comes last, so the reward is already queued or attached when the hide runs.
    self->Hide();
  }, true);
}

void UnlockNewSkinDialog::OnClickLoseSkin() {
  GameAudioController::PlayButtonAudio();
  // Off before the fade starts, so a tap on the get button while the dialog disappears does not
  // start an ad.
  SetButtons(false);
  Hide();
}

void UnlockNewSkinDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<UnlockNewSkinDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("UnlockNewSkinDialog", parent);
    // Kept off until the buttons exist, because Awake wires them when the root is switched on at
    // the end.
    root->SetActive(false);
    // Its own canvas: the sorting order its set-up raises is this dialog's, not every dialog's.
    root->AddComponent<engine::Canvas>();
    auto* dialog = root->AddComponent<UnlockNewSkinDialog>();
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
    engine::GameObject* panel = engine::CreatePlacedUi("_pnlContent", root->transform(), {0, 0}, {900, 1300});
    panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
    engine::Transform* t = panel->transform();
    dialog->_txtTitle = Label("_txtTitle", t, {0, 540}, {760, 110}, "", 64);
    View(t, "Trail", dialog->_holderTrail, dialog->_imgTrail, dialog->_txtTrail);
    View(t, "Granny", dialog->_holderGranny, dialog->_imgGranny, dialog->_txtGranny);
    View(t, "Envi", dialog->_holderEnvi, dialog->_imgEnvi, dialog->_txtEnvi);
    dialog->_btnGetSkin = ShopWidgets::CaptionButton("_btnGetSkin", t, {0, -380}, {440, 150},
                                                     engine::Localization::Get("TXT_OFFER_GET"), 56);
    // A child of the button, so it moves and hides with it. At x -160 and 90 wide it spans -205 to
    // -115, just inside the left edge at -220.
    Picture("Video", dialog->_btnGetSkin->transform(), {-160, 0}, {90, 90}, "IconVideo");
    dialog->_btnLoseSkin = ShopWidgets::CaptionButton("_btnLoseSkin", t, {0, -540}, {380, 110},
                                                      engine::Localization::Get("TXT_OFFER_LOSE"), 44,
                                                      {0.75f, 0.78f, 0.86f, 1});
    // Awake runs here, with both buttons in place for it to wire.
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
