/*
 * Fills the level, time and moves labels of a variant panel and keeps the clock's text, colour and
 * shake in step with the countdown. Setup resets the clock first and then writes the labels; each
 * later time goes through SetTimerText to HudClock::Show. Show and Reset keep no state: they work
 * on the label, sequence and flag that the caller owns. Show sets that flag when the time-out look
 * goes on and Reset clears it, so a countdown started without a reset would open in the old
 * colour.
 */
#include "ui/GameplayUI.h"

#include <cmath>
#include <cstdio>

#include "engine/Ease.h"
#include "engine/Transcript.h"
#include "engine/TweenShake.h"
#include "game/GameController.h"
#include "ui/GameUIController.h"

namespace Vexlo {

void SetHudText(engine::Text* label, const std::string& text) {
  // An unchanged text stops here, so a clock refreshed many times within a second adds one
  // transcript line.
  if (label == nullptr || label->text() == text) return;
  label->SetText(text);
  engine::Transcript::Write("hud", label->gameObject()->name() + " \"" + text + "\"");
}

std::string FormatClock(int seconds) {
  if (seconds < 0) seconds = 0;
  char buffer[16];
  // Minutes wrap at 100 to stay two digits wide: 6005 seconds give "00:05".
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", (seconds / 60) % 100, seconds % 60);
  return buffer;
}

namespace {

engine::Sequence MakeShake(engine::Image* clock) {
  engine::Sequence shake = engine::Sequence::Create();
  engine::Transform* t = clock->transform();
  auto punch = [t](float degrees) {
    return engine::Tweens::PunchRotation(t, {0, 0, degrees}, HudClock::kPunchSeconds, HudClock::kPunchVibrato, 1.0f)
        .SetEase(engine::EaseType::InElastic);
  };
  shake.Append(punch(HudClock::kPunchDegrees)).AppendInterval(HudClock::kPauseSeconds).Append(punch(-HudClock::kPunchDegrees));
  // Auto-kill is off so that the endless sequence can be rewound and played again.
  shake.SetLoops(-1).SetAutoKill(false).SetTarget(clock);
  shake.Pause();
  return shake;
}

}  // namespace

void HudClock::Show(engine::Text* label, engine::Image* clock, engine::Sequence& shake, bool& changed, int seconds,
                    engine::Color timeOutColor) {
  SetHudText(label, FormatClock(seconds));
  if (seconds > kTimeOutSeconds || changed) return;
  if (clock != nullptr && !shake.IsActive()) shake = MakeShake(clock);
  shake.Play();
  if (label != nullptr) label->SetColor(timeOutColor);
  changed = true;
}

void HudClock::Reset(engine::Text* label, engine::Sequence& shake, bool& changed, engine::Color timeFreeColor) {
  if (shake.IsActive()) shake.Rewind();
  if (label != nullptr) label->SetColor(timeFreeColor);
  changed = false;
}

std::string GameplayUI::TextLevel() {
  switch (GameController::Session().GameMode) {
    case EGameMode::Boss: return "Hard Level ";
    case EGameMode::FindCar: return "Find Level ";
    default: return "Level ";
  }
}

void GameplayUI::ResetTimerUI() {
  GameUIController* hud = GameUIController::Ins();
  HudClock::Reset(txtTimeLeft.Get(), _seqClock, isChangedTimeOutColor,
                  hud ? hud->timeFreeColor : GameUIController::kDefaultTimeFreeColor);
}

void GameplayUI::SetTimerText(float seconds) {
  GameUIController* hud = GameUIController::Ins();
  // Rounding up shows 5.2 seconds as 6, so the shake waits until 5.0 are left.
  HudClock::Show(txtTimeLeft.Get(), imgClock.Get(), _seqClock, isChangedTimeOutColor,
                 static_cast<int>(std::ceil(seconds)), hud ? hud->timeOutColor : GameUIController::kDefaultTimeOutColor);
}

void GameplayUI::Setup(int level, float timeLeft, int moveLeft) {
  ResetTimerUI();
  SetHudText(txtLevel.Get(), TextLevel() + std::to_string(level + 1));
  if (timeLeft >= 0 && txtTimeLeft) SetHudText(txtTimeLeft.Get(), FormatClock(static_cast<int>(timeLeft)));
  if (moveLeft != -1 && txtMoveLeft) SetHudText(txtMoveLeft.Get(), std::to_string(moveLeft) + " Moves");
}

}  // namespace Vexlo
