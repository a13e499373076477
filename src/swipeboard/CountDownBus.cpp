/*
 * Turns the share of moves left into a bar's fill, colour and number, and fades the bar in and
 * out. UpdateProgress takes the share from Progress, has LookOf choose the band and colour, then
 * writes the widgets and the static look that other UI can read. Show refreshes the bar before
 * revealing it, while Hide touches the alpha alone, and both use the one fade sequence.
 */
#include "swipeboard/CountDownBus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Transform.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "swipeboard/DriverFreeBus.h"
#include "ui/UiTweens.h"

namespace Vexlo {

namespace {

constexpr engine::Color Float(engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

uint8_t Byte(float component) {
  // Clamping first keeps the cast within a byte; 0.5 gives 127.5, which rounds to 128.
  return static_cast<uint8_t>(std::nearbyint(std::clamp(component, 0.0f, 1.0f) * 255.0f));  // half to even
}

void FadeTo(engine::Sequence& fade, engine::CanvasGroup* group, float alpha, float seconds) {
  fade = engine::Sequence::Create();
  fade.Append(UiTween::Fade(group, alpha, seconds).SetEase(engine::EaseType::InSine));
}

}  // namespace

CountDownBus::Look CountDownBus::LookOf(float share) {
  const float q = std::max(share, 0.0f);
  Look look;
  if (q < YELLOW_PERCENT) {
    look.band = ProgressColor::Red;
    look.colour = engine::Color::Lerp(Float(ColorRed), Float(ColorOrange), q / YELLOW_PERCENT);
  } else if (q < GREEN_PERCENT) {
    look.band = ProgressColor::Yellow;
    // The share is measured from zero, not from the band's lower edge: 0.5 / 0.6667 lies three
    // quarters of the way from orange to yellow.
    look.colour = engine::Color::Lerp(Float(ColorOrange), kYellow, q / GREEN_PERCENT);
  } else {
    look.colour = engine::Color::Lerp(kYellow, Float(ColorGreen), q);
  }
  look.colour32 = {Byte(look.colour.r), Byte(look.colour.g), Byte(look.colour.b), Byte(look.colour.a)};
  return look;
}

float CountDownBus::Progress() {
  const GameController* game = GameController::Instance();
  const int32_t moves = LevelController::CurrentLevel ? LevelController::CurrentLevel->moves : 0;
  // A missing controller or level counts as 0 moves, and Share answers 0 for a zero total instead
  // of dividing by it.
  return Share(game != nullptr ? game->moveLeft : 0, moves);
}

void CountDownBus::UpdateProgress() {
  const float p = Progress();
  const Look look = LookOf(p);
  if (_imgProgress) {
    _imgProgress->SetFillAmount(p);
    _imgProgress->SetColor(look.colour);
  }
  // Set even when the bar has no image or text, so the shared look does not depend on this bar's
  // widgets.
  CurrentProgressColor = look.band;
  CurrentColor32 = look.colour32;
  const GameController* game = GameController::Instance();
  if (_txtProgressMoveLeft) _txtProgressMoveLeft->SetText(std::to_string(game != nullptr ? game->moveLeft : 0));
}

void CountDownBus::Show(bool withAnimation) {
  gameObject()->SetActive(true);
  UpdateProgress();
  // A fade still running from Hide would keep driving the alpha against the new value.
  fade_.Kill();
  if (!_canvasGroup) return;
  if (withAnimation) FadeTo(fade_, _canvasGroup.Get(), 1.0f, 1.0f);
  else _canvasGroup->SetAlpha(1.0f);
}

void CountDownBus::Hide(bool withAnimation) {
  fade_.Kill();
  if (!_canvasGroup) return;
  if (withAnimation) FadeTo(fade_, _canvasGroup.Get(), 0.0f, 0.4f);
  else _canvasGroup->SetAlpha(0.0f);
}

void CountDownBus::LateUpdate() { BillboardToCamera(transform(), 1.0f); }

}  // namespace Vexlo
