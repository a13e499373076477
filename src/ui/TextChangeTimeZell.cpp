/*
 * Drives a countdown label from a start value and a growing elapsed time. SetupTime resets both
 * and writes the first text; Update adds the frame time and InterruptTime adds time spent away to
 * the same total, so either may come first. Each new time passes through WriteLabel, which picks
 * the converter by _type and puts the notice in front.
 */
#include "ui/TextChangeTimeZell.h"

#include <cmath>

#include "engine/Localization.h"
#include "engine/Time.h"

namespace Vexlo {
namespace {

// Pads to at least two digits: 5 gives "05", 123 stays "123". It expects no negative value, which
// Split sees to.
std::string Two(int64_t v) {
  std::string out = std::to_string(v);
  if (v < 10) out.insert(out.begin(), '0');
  return out;
}

struct Parts {
  int64_t days, hours, minutes, seconds;
};
// A negative length would print fields such as "0-5": it shows as 0 instead.
Parts Split(int64_t s) {
  if (s < 0) s = 0;
  // 93784 s splits into 1 day, 2 hours, 3 minutes and 4 seconds.
  return {s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60};
}

// The hours come separately from the parts because one caller passes total hours and the other the
// hours of the day.
std::string HoursMinutes(int64_t hours, const Parts& p) {
  if (hours == 0) return Two(p.minutes) + "m " + Two(p.seconds) + "s";
  // Keeps a remainder under a minute visible: 3605 s reads "01h 01m", while exactly 3600 s reads
  // "01h 00m".
  int64_t minutes = (p.minutes == 0 && p.seconds != 0) ? 1 : p.minutes;
  return Two(hours) + "h " + Two(minutes) + "m";
}

}  // namespace

const EventListenTable<TextChangeTimeZell>& TextChangeTimeZell::EventListeners() {
  static const EventListenTable<TextChangeTimeZell> table = {
      {"InterruptTime", "InterruptTime", &TextChangeTimeZell::InterruptTime},
      {"RWRefreshAllDecors", "SetupTimeRefreshAll", &TextChangeTimeZell::SetupTimeRefreshAll},
  };
  return table;
}

void TextChangeTimeZell::Awake() {
  if (!_textNotice.empty()) _textNotice = engine::Localization::Get("TXT_CITY_RENEW_COUNTDOWN");
}

void TextChangeTimeZell::SetupTime(int32_t secondLeft, int32_t type) {
  _secondLeft = secondLeft;
  _timeCountDown = 0.0;
  _isRunning = true;
  // Must be stored before WriteLabel, which chooses the format from it.
  _type = type;
  WriteLabel(secondLeft);
}

void TextChangeTimeZell::Update() {
  if (!_isRunning) return;
  _timeCountDown += engine::Time::deltaTime;
  _timeLeft = static_cast<float>(_secondLeft - _timeCountDown);
  if (_timeLeft > 0.0f) {
    // Rounds to the nearest second: 10 s with 3.4 s elapsed leaves 6.6 and shows 7. In the last
    // half second the label already shows 0 while the countdown still runs.
    WriteLabel(static_cast<int64_t>(std::nearbyint(_timeLeft)));
    return;
  }
  // Cleared before the action runs, so a listener that calls SetupTime keeps its new countdown
  // running.
  _isRunning = false;
  OnRefreshTime.Invoke();
}

void TextChangeTimeZell::SetValue(const std::string& text) {
  if (_txtTimeRemain) _txtTimeRemain->SetText(text);
}

void TextChangeTimeZell::InterruptTime(const std::any& secondsAway) {
  // any_cast matches the exact type only, hence one try per number type; other payloads change
  // nothing. With 60 s just started, a payload of 45 leaves about 15 on the next Update, which
  // also handles reaching zero.
  if (const double* d = std::any_cast<double>(&secondsAway)) _timeCountDown += *d;
  else if (const float* f = std::any_cast<float>(&secondsAway)) _timeCountDown += *f;
  else if (const int32_t* i = std::any_cast<int32_t>(&secondsAway)) _timeCountDown += *i;
}

void TextChangeTimeZell::WriteLabel(int64_t seconds) {
  std::string time;
  switch (_type) {
    case HoursAndMinutes: time = ConvertToTextHour(seconds); break;
    case DaysAndHours: time = ConvertToTextDay(seconds); break;
    default: time = ConvertToText(seconds); break;
  }
  SetValue(_textNotice + " " + time);
}

std::string TextChangeTimeZell::ConvertToText(int64_t seconds) {
  Parts p = Split(seconds);
  return Two(p.hours) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
}

std::string TextChangeTimeZell::ConvertToTextHour(int64_t seconds) {
  Parts p = Split(seconds);
  return HoursMinutes(p.days * 24 + p.hours, p);
}

std::string TextChangeTimeZell::ConvertToTextDay(int64_t seconds) {
  Parts p = Split(seconds);
  // 90000 s gives "01d 01h" here, "25h 00m" in ConvertToTextHour and "01:00:00" in ConvertToText.
  if (p.days > 0) return Two(p.days) + "d " + Two(p.hours) + "h";
  return HoursMinutes(p.hours, p);
}

}  // namespace Vexlo
