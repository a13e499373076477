#pragma once
// The countdown label: counts a number of seconds down on every frame, writes what is left behind
// an optional notice in one of three formats, jumps forward by the time the app spent in the
// background, and runs its owner's action once when the time is up.
#include <any>
#include <string>

#include "core/EventDispatch.h"
#include "engine/Component.h"
#include "engine/UiEvent.h"
#include "engine/UiWidgets.h"

namespace Vexlo {

class TextChangeTimeZell : public engine::Component {
 public:
  /// The formats of _type.
  enum Format { HoursMinutesSeconds = 0, HoursAndMinutes = 1, DaysAndHours = 2 };

  engine::Ref<engine::Text> _txtTimeRemain;
  /// Written before the time; a non-empty value is replaced at creation by "TXT_CITY_RENEW_COUNTDOWN".
  std::string _textNotice;
  /// Run once when the countdown reaches zero.
  engine::UiEvent<> OnRefreshTime;
  int32_t _secondLeft = 0;
  float _timeLeft = 0.0f;
  /// Seconds since the countdown started, background time included.
  double _timeCountDown = 0.0;
  bool _isRunning = false;
  int32_t _type = HoursMinutesSeconds;

  static const EventListenTable<TextChangeTimeZell>& EventListeners();

  /// Localises a set notice.
  void Awake() override;
  /// Registers its bus listeners.
  void OnEnable() override { EventDispatch::Register(this); }
  void OnDisable() override { EventDispatch::UnRegister(this); }
  /// Counts down while running.
  void Update() override;

  /// Starts a countdown of secondLeft seconds in format `type`; the label is written at once.
  void SetupTime(int32_t secondLeft, int32_t type);
  /// Writes a text into the label without touching the countdown.
  void SetValue(const std::string& text);
  /// Stops the countdown; the label keeps its last text.
  void PauseTImeLeft() { _isRunning = false; }
  /// Seconds left as of the last frame.
  float GetTimeLeft() const { return _timeLeft; }
  /// "InterruptTime": adds the seconds away (a number payload) to the elapsed time.
  void InterruptTime(const std::any& secondsAway);
  /// "RWRefreshAllDecors": a countdown of 0 s in format 0, ending on the next frame.
  void SetupTimeRefreshAll() { SetupTime(0, HoursMinutesSeconds); }

  /// hh:mm:ss with the hours of the day; negative seconds count as 0.
  static std::string ConvertToText(int64_t seconds);
  /// "mmm ss s" below an hour, else "hhh mmm" in total hours (minutes 00 shown as 01 when seconds remain).
  static std::string ConvertToTextHour(int64_t seconds);
  /// "ddd hhh" from one day, else as ConvertToTextHour.
  static std::string ConvertToTextDay(int64_t seconds);

 private:
  void WriteLabel(int64_t seconds);
};

}  // namespace Vexlo
