/*
 * Keeps one parking slot's look and the car that holds it. SetCarJoin reserves the slot,
 * ShowCarParked parks the car and SetCarOut frees the slot again. An arrival is passed to the
 * station, which asks the rules, and their decision comes back as the call to ShowCarParked.
 * Between reservation and parking the slot holds a car but is not working.
 */
#include "busout/BusSlot.h"

#include "busout/BOCarObject.h"
#include "busout/UnlockParkingSlotDialog.h"
#include "game/GameAudioController.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace Vexlo {
namespace {

constexpr float kFullNoticeSeconds = 1.0f;

/// The look index of each state: VIP, Locked, Available.
size_t LookIndex(BusSlot::State state) {
  switch (state) {
    case BusSlot::State::VIP: return 0;
    case BusSlot::State::Locked: return 1;
    case BusSlot::State::Available: break;
  }
  return 2;
}

}  // namespace

void BusSlot::UpdateState() {
  for (auto& look : _displayStates)
    if (look) look->SetActive(false);
  if (engine::GameObject* look = _displayStates[LookIndex(currentState)].Get()) look->SetActive(true);
}

void BusSlot::UpdateBusSLotState(State state) {
  currentState = state;
  UpdateState();
}

void BusSlot::Init(int32_t id, BusStationController* station) {
  _id = id;
  _busStationController = engine::Ref<BusStationController>(station);
  const engine::Transform* head = station != nullptr ? station->HighestWaitWaitTarget() : nullptr;
  // Uses the slot's x, so the slot has to be placed in the row before Init. Without a head
  // position the path stays empty, and a passenger sent here is seated at once.
  _pathToFill = head != nullptr ? BusStationRules::BuildFillPath(head->position(), station->PassengerSpace(), GetPos().x)
                                : std::vector<engine::Vector3>{};
  Refresh();
}

BOCarObject* BusSlot::GetCar() const { return _car.Get(); }

void BusSlot::SetCarJoin(BOCarObject* car) { _car = engine::Ref<BOCarObject>(car); }

void BusSlot::Refresh() {
  _car = engine::Ref<BOCarObject>();
  _isWorking = false;
}

void BusSlot::DetectCarJoinSlotSuccess() {
  BusStationController* station = _busStationController.Get();
  // A working slot already has its car parked, so a repeated arrival is not put to the rules
  // again.
  if (station != nullptr && _car && !_isWorking) station->ListenCarJoinBusStationSuccess(_car.Get());
}

void BusSlot::ShowCarParked() {
  BOCarObject* car = _car.Get();
  if (car == nullptr) return;
  _isWorking = true;
  car->CarEnterBusSlot();
  car->HideUpperPart();
  car->transform()->SetRotation(transform()->rotation());
  car->transform()->SetLocalScale({kParkedScale, kParkedScale, kParkedScale});
}

void BusSlot::SetCarOut() {
  if (BOCarObject* car = _car.Get()) {
    car->CarOutBusSlot();
    car->transform()->SetLocalScale(engine::Vector3::one());
    car->ShowUpperPart();
  }
  // Comes last, because the station finds a car's slot through the reference this clears.
  Refresh();
}

void BusSlot::UnlockSlotWithAds() {
  if (currentState == State::Available) return;
  UIDialogController* dialogs = UIDialogController::Instance();
  if (dialogs == nullptr) return;
  const BusStationController* station = _busStationController.Get();
  if (station == nullptr || !station->HaveEmptySlot()) {
    if (auto* notice = dialogs->GetDialog<MessageDialog>()) notice->ShowWithParams(MessageDialog::MESSAGE_FULL_SLOT_LOCKED, kFullNoticeSeconds);
    return;
  }
  GameAudioController::PlayButtonAudio();
  if (auto* dialog = dialogs->GetDialog<UnlockParkingSlotDialog>()) {
    // Set before Show, so the dialog has its slot when it opens.
    dialog->slotTarget = engine::Ref<BusSlot>(this);
    dialog->Show();
  }
}

}  // namespace Vexlo
