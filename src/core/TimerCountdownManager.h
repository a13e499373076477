#pragma once
// The persistent countdowns of the meta features: the city's decor-offer refresh and collect check
// and the three compliment-task slots. They live on one object that survives scene loads, count
// down by the frame time and also by the time spent without focus ("InterruptTime"), so they keep
// step with the game clock. They are not saved: their owners restart them from the saved records.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/EventDispatch.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace Vexlo {

/// Raised when the city's collect-coins countdown ends: coins wait in the houses.
struct CityCoinsCollectable {};

/// Names a timer; the slot timers' index is the value minus RefreshTaskSlot1.
enum class TimerCountdownEvent { RefreshDecors = 0, CollectCoins = 1, RefreshTaskSlot1 = 2, RefreshTaskSlot2 = 3,
                                 RefreshTaskSlot3 = 4, Bus = 5 };

/// "RefreshDecors", "CollectCoins", ...
std::string ToString(TimerCountdownEvent event);

class TimerCountdown : public engine::Component {
 public:
  using Callback = std::function<void(TimerCountdown&)>;
  TimerCountdownEvent EventName = TimerCountdownEvent::RefreshDecors;
  /// Called when the countdown reaches zero.
  Callback ActionOnComplete;
  /// Called on every frame in which the countdown runs.
  Callback ActionOnCountDown;
  /// Set by Init (or the manager); starting requires it.
  bool IsInitialized = false;
  /// The countdown runs.
  bool IsEnabled = false;
  /// Restarts with the period after completing.
  bool IsLoop = false;

  static const EventListenTable<TimerCountdown>& EventListeners();

  /// Sets every field and marks the timer initialised; does not start it.
  void Init(TimerCountdownEvent eventName, bool isLoop, double timeToCountdown, double timeRemaining,
            Callback actionOnComplete, Callback actionOnCountDown = {});
  /// When initialised: sets the time left (seconds) and starts.
  void StartCountDown(double seconds);
  /// Stops; the time left stays.
  void StopCountDown() { IsEnabled = false; }
  /// Seconds left; negative once overdue.
  double GetTimeRemaining() const { return _timeRemaining; }
  /// Adds seconds to the time left.
  void AddMoreTime(float seconds) { _timeRemaining += seconds; }
  /// (period - time left) / period.
  double Progress() const { return (_timeToCountDown - _timeRemaining) / _timeToCountDown; }
  /// Bus listener of "InterruptTime": subtracts the time away (seconds, double) from the time left.
  void InterruptTime(const std::any& payload);
  /// Adds the frame time to an accumulator and logs the whole seconds left about once a second.
  void Log();

  /// Survives scene loads.
  void Awake() override;
  /// Listens on the bus while enabled.
  void OnEnable() override;
  void OnDisable() override;
  /// Counts down while running; completes on the first frame that starts at or below 0.
  void Update() override;

 private:
  double _timeToCountDown = 0.0;
  double _timeRemaining = 0.0;
  double _temp = 0.0;
};

/// Owns the five timers; placed in the boot scene and kept for the whole run (a later copy destroys itself).
class TimerCountdownManager : public engine::Component {
 public:
  static constexpr double kDecorRefreshPeriod = 600.0;
  /// The registered manager; the game reads it without checking.
  static TimerCountdownManager* Ins() { return ins_.Get(); }

  engine::Ref<TimerCountdown> RefreshDecorsTimer;
  engine::Ref<TimerCountdown> CollectCoinsTimer;
  std::array<engine::Ref<TimerCountdown>, 3> RefreshComplimentTaskTimerSlot;
  /// Per slot: called when its timer completes.
  std::array<std::function<void()>, 3> OnFinishCountDownComplimentSlots;
  /// Per slot: called on every running frame with the seconds left.
  std::array<std::function<void(double)>, 3> OnCountDownComplimentSlots;
  /// The city's side of the decor-refresh timer, installed at start-up (the record lives above this
  /// floor): the seconds left to the next refresh, and the refresh its completion runs. Until they
  /// are installed the timer stays idle.
  std::function<int32_t()> DecorTimeLeft;
  std::function<void()> OnRefreshDecors;

  /// Restarts the decor timer with the city record's seconds left to its next refresh.
  void UpdateTimerCheckRefreshDecors();
  /// Negative (no house bought): stops the collect timer; otherwise restarts it with the seconds.
  void UpdateTimerCollectCoins(double shortestTimeCanCollectCoins);
  /// Stores the slot's callbacks and restarts its timer with the seconds; other events are refused.
  void UpdateTimerRefreshSlotByID(TimerCountdownEvent event, double seconds, std::function<void()> onFinish,
                                  std::function<void(double)> onCountDown);
  /// Seconds left on a slot's timer; 0 when its component is gone or the event names no slot.
  double GetTimeRemainingOfTimer(TimerCountdownEvent event) const;

  /// Survives scene loads; registers as Ins unless another is, then adds the missing timers.
  void Awake() override;
  /// Sets the five timers up, none running.
  void Start() override;

 private:
  /// The slot index of a slot event, or -1.
  static int SlotIndex(TimerCountdownEvent event);
  static void Restart(TimerCountdown* timer, double seconds);
  static inline engine::Ref<TimerCountdownManager> ins_;
};

}  // namespace Vexlo
