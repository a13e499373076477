/*
 * Runs per-frame countdowns and lets one persistent manager own and restart them. A timer first
 * has to be initialised with its callbacks and then started with a number of seconds; its update
 * subtracts frame time until the remainder is used up, then calls the completion callback. The
 * manager creates its timers in Awake, wires them in Start, and its Update... methods start them
 * later with fresh times. Slot callbacks live in the manager's arrays, which the timers read when
 * they fire.
 */
#include "core/TimerCountdownManager.h"

#include <cmath>

#include "core/TimeUtils.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Vexlo {

std::string ToString(TimerCountdownEvent event) {
  switch (event) {
    case TimerCountdownEvent::RefreshDecors: return "RefreshDecors";
    case TimerCountdownEvent::CollectCoins: return "CollectCoins";
    case TimerCountdownEvent::RefreshTaskSlot1: return "RefreshTaskSlot1";
    case TimerCountdownEvent::RefreshTaskSlot2: return "RefreshTaskSlot2";
    case TimerCountdownEvent::RefreshTaskSlot3: return "RefreshTaskSlot3";
    case TimerCountdownEvent::Bus: return "Bus";
  }
  // Reached for a value without a case above, which is shown as its number.
  return std::to_string(static_cast<int>(event));
}

const EventListenTable<TimerCountdown>& TimerCountdown::EventListeners() {
  // Built on the first call and shared by every timer, so it holds a member pointer instead of a
  // bound object.
  static const EventListenTable<TimerCountdown> table = {
      {Dravolin::TimeUtils::kInterruptTimeEvent, "InterruptTime", &TimerCountdown::InterruptTime}};
  return table;
}

void TimerCountdown::Init(TimerCountdownEvent eventName, bool isLoop, double timeToCountdown, double timeRemaining,
                          Callback actionOnComplete, Callback actionOnCountDown) {
  EventName = eventName;
  IsLoop = isLoop;
  _timeToCountDown = timeToCountdown;
  _timeRemaining = timeRemaining;
  ActionOnComplete = std::move(actionOnComplete);
  ActionOnCountDown = std::move(actionOnCountDown);
  IsInitialized = true;
}

void TimerCountdown::StartCountDown(double seconds) {
  if (!IsInitialized) return;
  _timeRemaining = seconds;
  IsEnabled = true;
}

// Applies to a stopped timer too and fires no callback here: 10 s left minus 30 s away gives -20,
// and a running timer then completes in its next Update.
void TimerCountdown::InterruptTime(const std::any& payload) { _timeRemaining -= Utils::Cast<double>(payload); }

void TimerCountdown::Log() {
  _temp += engine::Time::deltaTime;
  if (_temp <= 1.0) return;
  _temp = 0.0;
  const char* label = EventName == TimerCountdownEvent::RefreshDecors  ? "Decors refresh in: "
                      : EventName == TimerCountdownEvent::CollectCoins ? "Collect coins in: "
                                                                       : "";
  engine::Log::Info("[Timer] " + std::string(label) + " " +
                    std::to_string(static_cast<long long>(std::trunc(_timeRemaining))));
}

void TimerCountdown::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void TimerCountdown::OnEnable() { EventDispatch::Register(this); }

void TimerCountdown::OnDisable() { EventDispatch::UnRegister(this); }

void TimerCountdown::Update() {
  if (!IsInitialized || !IsEnabled) return;
  // Completion waits for the frame after the crossing: with 0.01 s left and a 0.016 s frame, the
  // countdown callback sees -0.006, and the next Update completes.
  if (_timeRemaining > 0.0) {
    _timeRemaining -= engine::Time::deltaTime;
    if (ActionOnCountDown) ActionOnCountDown(*this);
    return;
  }
  engine::Log::Info("[Timer] " + ToString(EventName) + " go !!!");
  if (ActionOnComplete) ActionOnComplete(*this);
  // The full period is assigned, not added, so overshoot is not carried into the next round.
  if (IsLoop) _timeRemaining = _timeToCountDown;
  else IsEnabled = false;
}

int TimerCountdownManager::SlotIndex(TimerCountdownEvent event) {
  // RefreshTaskSlot3 gives 4 - 2 = 2; CollectCoins (-1) and Bus (3) fall outside 0..2 and become
  // -1.
  int index = static_cast<int>(event) - static_cast<int>(TimerCountdownEvent::RefreshTaskSlot1);
  return index >= 0 && index < 3 ? index : -1;
}

void TimerCountdownManager::Restart(TimerCountdown* timer, double seconds) {
  if (timer != nullptr && timer->IsInitialized) timer->StartCountDown(seconds);
}

void TimerCountdownManager::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  // A second manager leaves before it registers or adds timers, so the first one's registration
  // stays intact.
  if (TimerCountdownManager* live = ins_.Get(); live != nullptr && live != this) {
    engine::Destroy(gameObject());
    return;
  }
  ins_ = this;
  // Keeps a timer that is already assigned and adds a component only for an empty reference.
  auto ensure = [this](engine::Ref<TimerCountdown>& timer) {
    if (!timer) timer = gameObject()->AddComponent<TimerCountdown>();
  };
  ensure(RefreshDecorsTimer);
  ensure(CollectCoinsTimer);
  for (auto& slot : RefreshComplimentTaskTimerSlot) ensure(slot);
}

void TimerCountdownManager::Start() {
  // A duplicate left Awake without ensuring its timers, so it must stop here before they are
  // dereferenced.
  if (ins_.Get() != this) return;
  // The time left is only stored here; counting begins with UpdateTimerCheckRefreshDecors. Being a
  // loop, it then repeats every 600 s.
  RefreshDecorsTimer->Init(TimerCountdownEvent::RefreshDecors, true, kDecorRefreshPeriod,
                           DecorTimeLeft ? DecorTimeLeft() : 0, [this](TimerCountdown&) {
                             if (OnRefreshDecors) OnRefreshDecors();
                           });
  CollectCoinsTimer->Init(TimerCountdownEvent::CollectCoins, false, 0.0, 0.0, [](TimerCountdown&) {
    EventDispatch::Raise(CityCoinsCollectable{});
  });
  for (int k = 0; k < 3; ++k) {
    auto event = static_cast<TimerCountdownEvent>(static_cast<int>(TimerCountdownEvent::RefreshTaskSlot1) + k);
    RefreshComplimentTaskTimerSlot[k]->Init(
        event, false, 0.0, 0.0,
        [this, k](TimerCountdown&) {
          if (OnFinishCountDownComplimentSlots[k]) OnFinishCountDownComplimentSlots[k]();
        },
        [this, k](TimerCountdown& timer) {
          if (OnCountDownComplimentSlots[k]) OnCountDownComplimentSlots[k](timer.GetTimeRemaining());
        });
  }
}

void TimerCountdownManager::UpdateTimerCheckRefreshDecors() {
  if (DecorTimeLeft) Restart(RefreshDecorsTimer.Get(), DecorTimeLeft());
}

void TimerCountdownManager::UpdateTimerCollectCoins(double shortestTimeCanCollectCoins) {
  // Zero is not negative: it starts the timer, which completes on its next Update.
  if (shortestTimeCanCollectCoins < 0.0) {
    if (TimerCountdown* timer = CollectCoinsTimer.Get()) timer->StopCountDown();
    return;
  }
  Restart(CollectCoinsTimer.Get(), shortestTimeCanCollectCoins);
}

void TimerCountdownManager::UpdateTimerRefreshSlotByID(TimerCountdownEvent event, double seconds,
                                                       std::function<void()> onFinish,
                                                       std::function<void(double)> onCountDown) {
  int k = SlotIndex(event);
  if (k < 0) {
    engine::Log::Error("[Timer] " + ToString(event) + " is not a compliment-task slot");
    return;
  }
  OnFinishCountDownComplimentSlots[k] = std::move(onFinish);
  OnCountDownComplimentSlots[k] = std::move(onCountDown);
  Restart(RefreshComplimentTaskTimerSlot[k].Get(), seconds);
}

double TimerCountdownManager::GetTimeRemainingOfTimer(TimerCountdownEvent event) const {
  // The index is checked before the array is touched, since -1 must not be used as a subscript.
  int k = SlotIndex(event);
  const TimerCountdown* timer = k < 0 ? nullptr : RefreshComplimentTaskTimerSlot[k].Get();
  return timer ? timer->GetTimeRemaining() : 0.0;
}

}  // namespace Vexlo
