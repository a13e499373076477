/*
 * Presents the login reward and animates a claim that DailyRewardController has already paid, so
 * the flying coins and tickets add nothing to the balances. Setup copies the record's day states
 * onto the cards, Show fades the dialog in and then freezes the grid, and the claim click turns
 * cards, starts the flights and schedules Hide. Balances read before the payment let the counters
 * start from their old values. A granted car waits in car_ until the dialog hides.
 * RegisterTemplate builds the cards in day order, which Setup and Flip rely on when they index
 * RewardItems.
 */
#include "live/DailyRewardDialog.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/FirebaseAnalyticsController.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "game/GameAudioController.h"
#include "live/DailyTaskController.h"
#include "live/LiveRandom.h"
#include "shop/ComplimentGetNewSkinDialog.h"
#include "shop/CurrencyCloudController.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "shop/ShopWidgets.h"
#include "ui/GameUIController.h"
#include "ui/TitledDialog.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

// The resting rotation: Setup puts cards back to it, and Flip starts its turn from its y and
// measures the 90 degree midpoint against it.
const engine::Vector3 INIT_ROTATE{0, 0, 0};

bool Offers(const DailyGiftReward& row, DailyGiftType type) {
  for (DailyGiftType t : row.Type)
    if (t == type) return true;
  return false;
}

// Without a task controller the progress is dropped, and the claim carries on.
void UpdateTask(const char* message, int32_t amount) {
  if (DailyTaskController* tasks = DailyTaskController::Ins()) tasks->UpdateTaskPoint(message, amount);
}

engine::Canvas* ManagerCanvas() {
  UIDialogController* dialogs = UIDialogController::Instance();
  return dialogs ? dialogs->GetComponent<engine::Canvas>() : nullptr;
}

engine::RectTransform* RectOfComponent(engine::Component* c) { return c ? engine::RectOf(c->gameObject()) : nullptr; }

}  // namespace

// ---- the card ----

void DailyRewardItem::Init(DailyGiftState state, const DailyGiftReward& giftData) {
  State = state;
  GiftData = giftData;
  // The enum value doubles as the layout index: Unlocked is 1, so _layouts[1] goes on while 0 and
  // 2 go off.
  for (size_t i = 0; i < _layouts.size(); ++i)
    if (_layouts[i]) _layouts[i]->SetActive(static_cast<size_t>(state) == i);
  if (state == DailyGiftState::Unlocked) {
    if (_txtDay) _txtDay->SetText("Claim");
    // The loop is endless (-1), so a second Init on a card that is still claimable must not start
    // another tween on the same scale.
    if (!bounce_.IsActive())
      bounce_ = engine::Tweens::Scale(transform(), kBounceScale, kBounceSeconds).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(this);
  } else {
    StopBounce();
    if (_txtDay) _txtDay->SetText("Day " + std::to_string(giftData.DayCount));
  }
  // Only a day offering CoinConst has its coin texts rewritten; other cards keep the caption that
  // BuildCard gave them.
  if (Offers(giftData, DailyGiftType::CoinConst))
    for (auto& text : _txtCoin)
      if (text) text->SetText("+" + std::to_string(giftData.Value));
}

void DailyRewardItem::StopBounce() {
  // Killing the tween leaves the scale wherever the bounce had got to, up to 1.05, hence the
  // explicit return to 1.
  bounce_.Kill();
  transform()->SetLocalScale({1, 1, 1});
}

// ---- the dialog ----

float DailyRewardDialog::HideDelay(int32_t coins, int32_t tickets) {
  // 50 coins with 2 tickets give 2 seconds, 50 coins alone 1.7. The longest wait allows for the
  // coins, which then start kCoinsAfterTickets (0.4 s) after the tickets.
  if (coins > 0 && tickets > 0) return 2.0f;
  if (coins > 0 || tickets > 0) return 1.7f;
  return 0.7f;
}

void DailyRewardDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<DailyRewardDialog> self(this);
  if (_btnClaim) _btnClaim->onClick.AddListener([self] {
    if (self) self->OnClick_BtnClaim();
  });
}

void DailyRewardDialog::Setup() {
  UIDialogBase::Setup();
  if (_btnClaim) _btnClaim->SetInteractable(true);
  // A turn left over from an earlier claim would keep writing its angle over the rotation reset
  // below.
  for (engine::Tween& turn : turns_) turn.Kill();
  turns_.clear();
  const DailyRewardSave* save = DailyRewardSave::Ins();
  for (size_t i = 0; i < RewardItems.size(); ++i) {
    DailyRewardItem* card = RewardItems[i].Get();
    if (card == nullptr) continue;
    const DailyGiftReward* row = DailyRewardController::GetDailyRewardData(static_cast<int32_t>(i));
    // A missing record, or one with fewer states than there are cards, shows the card as Locked. A
    // missing row becomes a default one, whose DayCount of 0 would read "Day 0".
    const DailyGiftState state = save && i < save->RewardStates.size() ? save->RewardStates[i] : DailyGiftState::Locked;
    card->Init(state, row ? *row : DailyGiftReward{});
    // Undoes what Flip leaves behind: a turned card stands at 180 degrees with a negative x scale,
    // and IsFlipped would block its next mirroring.
    card->transform()->SetLocalScale({1, 1, 1});
    card->transform()->SetLocalEulerAngles(INIT_ROTATE);
    card->IsFlipped = false;
  }
}

void DailyRewardDialog::Show() {
  if (IsShowed()) return;
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  if (_layoutGroup) _layoutGroup->SetEnabled(true);
  engine::Ref<DailyRewardDialog> self(this);
  seqShow = engine::Sequence::Create();
  if (canvasGroup) seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, _dialogShowDuration));
  // Runs once the fade has ended, so the grid has placed the cards by then. Without a canvas group
  // the callback is the sequence's only step.
  seqShow.AppendCallback([self] {
    if (self && self->_layoutGroup) self->_layoutGroup->SetEnabled(false);
  });
  seqShow.SetTarget(this);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, kHudFade);
  UIDialogBase::Show();
}

void DailyRewardDialog::Hide() {
  if (!IsShowed()) return;
  seqHide = engine::Sequence::Create();
  if (canvasGroup) seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, _dialogHideDuration));
  seqHide.SetTarget(this);
  if (GameUIController* hud = GameUIController::Ins()) hud->SetBannerAreaVisibility(false);
  UIDialogBase::Hide();
}

void DailyRewardDialog::OnClick_BtnClaim() {
  // One claim per showing: the button stays off until the next Setup.
  if (!_btnClaim || !_btnClaim->IsInteractable()) return;
  _btnClaim->SetInteractable(false);
  const UserProfileData* profile = UserProfileData::Ins();
  const ShopSave* shop = ShopSave::Ins();
  // Must be read before Claim, which already raises both balances; read afterwards, the counters
  // would have nothing left to roll up.
  const int32_t oldCoins = profile ? profile->Coin : 0, oldTickets = shop ? shop->TicketGacha() : 0;
  const DailyRewardClaim claim = DailyRewardController::Claim(LiveRandom::Get());
  const int32_t coins = claim.roll.coins, tickets = claim.roll.tickets;
  // Counts one per claim, however many days it collected.
  UpdateTask(TaskDefines::GET_DAILY_REWARD, 1);
  Flip(claim.days);
  if (tickets > 0) {
    UpdateTask(TaskDefines::GET_TICKET, tickets);
    SetTicket(oldTickets);
    GameAudioController::PlayClaimTicketAudio();
    FlyTickets(tickets, oldTickets);
  }
  engine::Ref<DailyRewardDialog> self(this);
  if (coins > 0) {
    FirebaseAnalyticsController::LogEventCoinSource(coins, "daily_reward");
    SetCurrency(oldCoins);
    if (tickets > 0) {
      // The coins wait for the tickets' head start. The amount is captured by value because this
      // method has returned by the time the call runs.
      engine::DelayedCall(kCoinsAfterTickets, [self, coins] {
        if (self) self->FlyCoins(coins);
      }, false);
    } else {
      FlyCoins(coins);
    }
  }
  car_ = claim.car;
  // Added before the delayed Hide below is scheduled, so the car's dialog comes up with this
  // dialog's hide and not over the turning cards.
  if (car_ >= 0) ListActionOnHide_Add([self] {
    if (self) self->UnlockRandomCar();
  });
  engine::DelayedCall(HideDelay(coins, tickets), [self] {
    if (self) self->Hide();
  }, false);
}

void DailyRewardDialog::Flip(const std::vector<int32_t>& days) {
  for (int32_t day : days) {
    if (day < 1 || day > static_cast<int32_t>(RewardItems.size())) continue;
    DailyRewardItem* card = RewardItems[static_cast<size_t>(day - 1)].Get();
    if (card == nullptr) continue;
    // Switches to the Received layout before the turn starts, reusing the row that Setup stored in
    // the card.
    card->Init(DailyGiftState::Received, card->GiftData);
    card->StopBounce();
    engine::Ref<DailyRewardItem> ref(card);
    // OutBack overshoots 180 degrees and comes back, so the callback keeps running past the
    // midpoint and IsFlipped limits the mirroring to once. At 95 degrees, for example, x scale 1
    // becomes -1, and later steps only set the angle. The negative x makes the text readable from
    // behind.
    turns_.push_back(engine::Tweens::Virtual(INIT_ROTATE.y, 180.0f, ROTATE_DURATION, [ref](float angle) {
                       if (!ref) return;
                       ref->transform()->SetLocalEulerAngles({0, angle, 0});
                       if (ref->IsFlipped || std::fabs(angle - INIT_ROTATE.y) < 90.0f) return;
                       ref->IsFlipped = true;
                       engine::Vector3 scale = ref->transform()->localScale();
                       ref->transform()->SetLocalScale({-scale.x, scale.y, scale.z});
                     })
                         .SetEase(engine::EaseType::OutBack)
                         .SetTarget(card));
  }
}

void DailyRewardDialog::FlyTickets(int32_t tickets, int32_t oldTickets) {
  engine::Ref<DailyRewardDialog> self(this);
  CurrencyCloudController::SpawnCurrencyWithUIComponent(
      CurrencyCloudController::Item::Ticket, RectOfComponent(_btnClaim.Get()), tickets, "", ManagerCanvas(),
      RectOfComponent(ticketImg.Get()), [self, tickets, oldTickets] {
        // Taken away and added again: the gacha badge sees the arrival.
        if (ShopSave* shop = ShopSave::Ins()) {
          // With 8 tickets held after a claim of 3, the setter receives 5 and then 8, so the net
          // change is nil. This does not depend on the dialog still existing; only the counter
          // update below does.
          shop->SetTicketGacha(shop->TicketGacha() - tickets);
          shop->SetTicketGacha(shop->TicketGacha() + tickets);
        }
        if (self) self->TicketChange(oldTickets);
      });
}

void DailyRewardDialog::FlyCoins(int32_t coins) {
  GameAudioController::PlayClaimCoinAudio();
  // The cloud gets half the amount in whole numbers (75 coins pass 37, 1 coin passes 0), while the
  // arrival callback still rolls the counter by the full sum.
  CurrencyCloudController::SpawnCurrencyWithUIComponent(
      CurrencyCloudController::Item::Coin, RectOfComponent(_btnClaim.Get()), coins / 2, "", ManagerCanvas(),
      RectOfComponent(coinImg.Get()), [coins] {
        // The balance already holds the claim: the counter only rolls up to it.
        if (UserProfileData* profile = UserProfileData::Ins()) profile->PlayAnimCoin(coins);
      });
}

void DailyRewardDialog::UnlockRandomCar() {
  if (car_ < 0) return;
  const ShopDatabase* db = ShopDatabase::Ins();
  ComplimentGetNewSkinDialog* shown =
      ComplimentGetNewSkinDialog::ShowReward(ShopItemType::Car, db ? db->GetCarIconOnScreen(car_) : "", 0, "car_reward", "");
  // Cleared so that a second call returns at once. The pending next-dialog callback is then moved
  // rather than copied, so it cannot run from both dialogs; if no dialog was shown, it stays here.
  car_ = -1;
  // The car is the claim's last step: the next queued pop-up waits for its dialog to close.
  if (shown != nullptr && actionShowNextDialog) shown->actionShowNextDialog = std::exchange(actionShowNextDialog, nullptr);
}

// ---- the template ----

namespace {

using ShopWidgets::Label;

// What a card says of its day before the claim: the kinds it offers.
std::string CoinCaption(const DailyGiftReward& row) {
  // Only the first kind is captioned, although the claim draws among all the row's kinds. A
  // CoinRandom range from 50 to 100 reads "50-100", and a Ticket value of 2 reads "x2 Ticket".
  if (row.Type.empty()) return "";
  switch (row.Type.front()) {
    case DailyGiftType::CoinConst: return "+" + std::to_string(row.Value);
    case DailyGiftType::CoinRandom:
      return std::to_string(row.CoinRandomRange.From) + "-" + std::to_string(row.CoinRandomRange.To);
    case DailyGiftType::Gift: return "Car";
    case DailyGiftType::Ticket: return "x" + std::to_string(row.Value) + " Ticket";
  }
  return "";
}

DailyRewardItem* BuildCard(engine::Transform* parent, int32_t day) {
  engine::GameObject* card = engine::CreatePlacedUi("Day" + std::to_string(day), parent, {0, 0}, {200, 260});
  // Colours and names follow the order of DailyGiftState, because the loop stores each layout at
  // the index that Init later switches by.
  constexpr engine::Color kLooks[] = {{0.25f, 0.27f, 0.4f, 1}, {0.75f, 0.35f, 0.05f, 1}, {0.1f, 0.45f, 0.2f, 1}};
  constexpr const char* kNames[] = {"Locked", "Unlocked", "Received"};
  auto* item = card->AddComponent<DailyRewardItem>();
  for (size_t i = 0; i < 3; ++i) {
    engine::GameObject* layout = engine::CreateStretchedUi(kNames[i], card->transform());
    auto* image = layout->AddComponent<engine::Image>();
    image->SetSprite(std::string("DailyTile") + kNames[i]);
    image->SetColor(kLooks[i]);
    image->SetRaycastTarget(false);
    layout->SetActive(i == 0);
    item->_layouts[i] = layout;
  }
  const DailyGiftReward* row = DailyRewardController::GetDailyRewardData(day - 1);
  item->_txtDay = Label("_txtDay", card->transform(), {0, 85}, {190, 60}, "Day " + std::to_string(day), 40);
  item->_txtCoin.push_back(Label("_txtCoin", card->transform(), {0, -85}, {190, 60}, row ? CoinCaption(*row) : "", 36));
  return item;
}

}  // namespace

void DailyRewardDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<DailyRewardDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreateStretchedUi("DailyRewardDialog", parent);
    // Kept inactive until the fields are filled: Awake attaches the claim listener only if
    // _btnClaim is already set.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    engine::GameObject* panel = engine::CreatePlacedUi("_pnlContent", root->transform(), {0, 0}, {960, 1400});
    panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
    auto* dialog = root->AddComponent<DailyRewardDialog>();
    Label("_txtTitle", panel->transform(), {0, 470}, {700, 110}, "Daily Reward", 72);
    auto* coinIcon =
        engine::CreatePlacedUi("coinImg", panel->transform(), {-330, 610}, {90, 90})->AddComponent<engine::Image>();
    coinIcon->SetSprite("Coin");
    dialog->coinImg = coinIcon;
    dialog->coinAmountTxt = Label("coinAmountTxt", panel->transform(), {-170, 610}, {220, 90}, "0", 48);
    auto* ticketIcon =
        engine::CreatePlacedUi("ticketImg", panel->transform(), {110, 610}, {90, 90})->AddComponent<engine::Image>();
    ticketIcon->SetSprite("Ticket");
    dialog->ticketImg = ticketIcon;
    dialog->ticketAmountTxt = Label("ticketAmountTxt", panel->transform(), {270, 610}, {220, 90}, "0", 48);
    engine::GameObject* cards = engine::CreatePlacedUi("Cards", panel->transform(), {0, 40}, {880, 560});
    auto* grid = cards->AddComponent<engine::GridLayoutGroup>();
    // Four columns take 4 x 200 + 3 x 20 = 860 of the 880 width; seven cards make two rows, 2 x
    // 260 + 30 = 550 of the 560 height.
    grid->cellSize = {200, 260};
    grid->spacing = {20, 30};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    dialog->_layoutGroup = grid;
    // Ascending order is required: RewardItems[i] must be day i + 1. Each card is created at {0,
    // 0}, so the grid alone spreads them out.
    for (int32_t day = 1; day <= DailyRewardSave::kDays; ++day) dialog->RewardItems.push_back(BuildCard(cards->transform(), day));
    dialog->_btnClaim = TitledDialog::AddButton(panel->transform(), "_btnClaim", {0, -500}, "Claim");
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
