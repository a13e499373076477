/*
 * Drives a dialog from hidden to shown and back, and keeps its coin and ticket counters current.
 * Show and Hide either hand over to a prepared sequence or go straight to OnShowAction and
 * OnHideAction, so the same end steps run with or without an animation. The end of a hide also
 * decides what follows: an ended race may put its own dialog next, otherwise the stored queue step
 * continues. Stage and the shown mark change together except during a hide, when the mark stays
 * set until the object is switched off.
 */
#include "ui/UIDialogBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "live/RacingProgressData.h"
#include "shop/ShopSave.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr float kCounterTime = 0.5f;
constexpr const char* kRaceDialog = "RaceDialogManager";

// Keeps what follows the last "::" of the demangled name, so "Vexlo::MessageDialog" gives
// "MessageDialog". The demangler allocates its result with malloc, hence the free deleter; if
// demangling fails, the raw type name is used instead.
std::string ShortRuntimeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

int32_t Tickets() {
  ShopSave* shop = ShopSave::Ins();
  return shop ? shop->GachaTickets : 0;
}

int32_t Coins() {
  UserProfileData* profile = UserProfileData::Ins();
  return profile ? profile->Coin : 0;
}

// A race that has ended (enough winners, or the player reached the goal) while one was joined.
bool RaceHasEnded() {
  RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr || race->CheckRacingType == RacingType::Start) return false;
  // Three winners end the race even when the player has not reached the goal; reaching the goal
  // level ends it whatever the number of winners.
  return race->checkNbWinner > 2 || race->racingLevel >= RacingProgressData::GetNumberLevelToWin();
}

// The race dialog as the one dialog this hide shows (the queue goes on from its own hide): not from
// its own hide, nor while it is shown or queued. True when it was shown.
bool ShowEndedRace(UIDialogController& manager, const std::string& hiding) {
  if (hiding == kRaceDialog || manager.IsShowed(kRaceDialog) || manager.IsDialogContainInStack(kRaceDialog)) return false;
  if (!engine::HasTemplate(kRaceDialog)) {
    engine::Log::Error("An ended race has no dialog to show: no template RaceDialogManager");
    return false;
  }
  if (manager.AddToStack(kRaceDialog) == nullptr) return false;
  // The race dialog was pushed last, so this call shows it first and gives it the link to the rest
  // of the queue.
  manager.ShowDialogsInStack();
  return true;
}

}  // namespace

const EventListenTable<UIDialogBase>& UIDialogBase::EventListeners() {
  static const EventListenTable<UIDialogBase> table = {{"CoinChange", "CoinChange", &UIDialogBase::CoinChange}};
  return table;
}

const std::string& UIDialogBase::DialogType() const {
  // The name is worked out once and kept. It must not be asked for in a constructor: typeid would
  // see only the class built so far, and that wrong name would stay cached.
  if (type_.empty()) type_ = ShortRuntimeName(typeid(*this));
  return type_;
}

engine::Canvas* UIDialogBase::canvas() {
  if (!_canvas) _canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  return _canvas.Get();
}

void UIDialogBase::Awake() {
  rectTransform = engine::RectOf(gameObject());
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  _dialog = gameObject();
}

void UIDialogBase::Init() {
  transform()->SetAsLastSibling();
  if (canvasGroup) canvasGroup->SetInteractable(false);
  Setup();
  gameObject()->SetActive(true);
  _isShowed = true;
  stage_ = Stage::Showing;
  engine::Transcript::Write("dialog", "show " + DialogType());
}

void UIDialogBase::Setup() {
  SetCurrency(Coins());
  SetTicket(Tickets());
  // Sent without a payload, so listening dialogs show the current balance at once instead of
  // counting up to it.
  EventDispatch::RaiseEvent("CoinChange");
  if (!_dialog) _dialog = gameObject();
}

void UIDialogBase::Show() {
  if (_isShowed) return;
  Init();
  // A subclass must have built seqShow before this point; without an active sequence the show
  // completes within this call.
  if (!seqShow.IsActive()) {
    OnShowAction();
    return;
  }
  engine::Ref<UIDialogBase> self(this);
  seqShow.OnComplete([self] { if (self) self->OnShowAction(); });
  seqShow.Play();
}

void UIDialogBase::Hide() {
  if (!_isShowed) return;
  if (canvasGroup) canvasGroup->SetInteractable(false);
  stage_ = Stage::Hiding;
  if (seqHide.IsActive()) {
    engine::Ref<UIDialogBase> self(this);
    // The sequence can outlive the dialog, so the callback holds a ref and tests it rather than
    // using a bare this.
    seqHide.OnComplete([self] { if (self) self->OnHideAction(); });
    seqHide.Play();
  } else {
    OnHideAction();
  }
  Parameter.reset();
}

void UIDialogBase::OnShowAction() {
  if (canvasGroup) canvasGroup->SetInteractable(true);
  // If a hide has begun in the meantime, the stage is Hiding and must not go back to Shown.
  if (stage_ == Stage::Showing) stage_ = Stage::Shown;
  actionOnShow.Invoke();
}

void UIDialogBase::OnHideAction() {
  UIDialogController* manager = UIDialogController::Instance();
  if (manager && RaceHasEnded()) manager->IsShowingEndRace = true;
  _isShowed = false;
  stage_ = Stage::Hidden;
  gameObject()->SetActive(false);
  engine::Transcript::Write("dialog", "hide " + DialogType());
  // The race dialog now carries the queue onwards. Keeping this dialog's own link too would
  // advance the queue from two places.
  if (manager && manager->IsShowingEndRace && ShowEndedRace(*manager, DialogType())) actionShowNextDialog = nullptr;
  // Lowered before the after-hide actions run, because ShowDialogsInStack returns without its end
  // action while the flag is up.
  if (manager) manager->IsShowingEndRace = false;
  ListActionOnHide_Invoke();
}

void UIDialogBase::CloseWithoutQueue() {
  _isShowed = false;
  stage_ = Stage::Hidden;
  gameObject()->SetActive(false);
  engine::Transcript::Write("dialog", "hide " + DialogType());
  // Dropped before the invoke below, which would otherwise run it and show the next queued dialog.
  actionShowNextDialog = nullptr;
  ListActionOnHide_Invoke();
}

void UIDialogBase::Destroy() { engine::Destroy(gameObject()); }

void UIDialogBase::SetCurrency(int32_t coin) {
  if (coinAmountTxt) coinAmountTxt->SetText(Utils::FormatNumberDisplay(coin));
}

void UIDialogBase::SetTicket(int32_t ticket) {
  if (ticketAmountTxt) ticketAmountTxt->SetText(Utils::FormatNumberDisplay(ticket));
}

int UIDialogBase::ListActionOnHide_Add(std::function<void()> action) {
  _listActionOnHide.emplace_back(nextToken_, std::move(action));
  return nextToken_++;
}

void UIDialogBase::ListActionOnHide_Remove(int token) {
  std::erase_if(_listActionOnHide, [token](const auto& e) { return e.first == token; });
}

void UIDialogBase::ListActionOnHide_Invoke() {
  // The length is read anew each step: actions added meanwhile run in this pass too.
  for (size_t i = 0; i < _listActionOnHide.size(); ++i) {
    // Moved out before the call: an action that adds another may make the vector reallocate, which
    // would destroy a function still running inside it.
    std::function<void()> action = std::exchange(_listActionOnHide[i].second, nullptr);
    if (action) action();
  }
  _listActionOnHide.clear();
  if (auto once = std::exchange(actionOnHideOne, nullptr)) once();
  // Cleared before it runs: the queue may set this dialog's next step again meanwhile.
  if (auto next = std::exchange(actionShowNextDialog, nullptr)) next();
}

void UIDialogBase::CoinChange(const std::any& data) { CountUp(coinAmountTxt.Get(), _coinEffect, data, Coins(), true); }

void UIDialogBase::TicketChange(const std::any& data) {
  CountUp(ticketAmountTxt.Get(), _ticketEffect, data, Tickets(), false);
}

void UIDialogBase::CountUp(engine::Text* label, engine::Tween& effect, const std::any& data, int32_t current, bool coin) {
  if (label == nullptr) return;
  // The writer may be called after the dialog is gone, so it goes through a ref. It picks the
  // counter by flag, letting coins and tickets share one path while each keeps its own tween.
  auto write = [self = engine::Ref<UIDialogBase>(this), coin](int32_t v) {
    if (!self) return;
    coin ? self->SetCurrency(v) : self->SetTicket(v);
  };
  UiTween::CountUp(effect, data, current, write, this, kCounterTime);
}

}  // namespace Vexlo
