/*
 * Animates a gift bar by one step, from a value to the next one out of max. PlayAnim hands over to
 * Step, which shows the start state at once, then moves text and fill together, waits and calls
 * done. The multi-state bar first chooses which of its labels is visible.
 */
#include "live/GiftProcessAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/Tween.h"

namespace Vexlo {
namespace {

// The progress on the bar: the profile's "no win yet" (-1) shows empty, and a bar never overflows.
int32_t OnBar(int32_t value, int32_t max) { return std::clamp(value, 0, std::max(max, 0)); }

// Single precision, as the bar compares its percent with 100.
float Fraction(int32_t value, int32_t max) {
  // A max of 0 gives an empty bar instead of a division by zero; 7 of 5 gives 1.
  return max > 0 ? static_cast<float>(OnBar(value, max)) / static_cast<float>(max) : 0.0f;
}

std::string Percent(int32_t percent) { return std::to_string(percent) + "%"; }

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetVisible(engine::Text* text, bool visible) {
  if (text) text->gameObject()->SetActive(visible);
}

}  // namespace

// For example, 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38.
int32_t GiftProcessAnim::RoundedPercent(int32_t value, int32_t max) {
  // nearbyint keeps the default rounding: to nearest, ties to even.
  return static_cast<int32_t>(std::nearbyint(Fraction(value, max) * 100.0f));
}

void GiftProcessAnim::SetValue(int32_t from, int32_t max) {
  // Cuts off instead of rounding: 2 of 3 shows 66%, where Step would show 67%. The 64-bit product
  // keeps large values from overflowing.
  SetText(_percentageTxtSkin.Get(), Percent(max > 0 ? static_cast<int32_t>(int64_t{OnBar(from, max)} * 100 / max) : 0));
  if (_progressFill) _progressFill->SetFillAmount(Fraction(from, max));
}

void GiftProcessAnim::SetActive(bool active) {
  if (engine::GameObject* root = _parent ? _parent.Get() : gameObject()) root->SetActive(active);
}

void GiftProcessAnim::ShowPercent(int32_t percent) { SetText(_percentageTxtSkin.Get(), Percent(percent)); }

engine::Sequence GiftProcessAnim::Step(int32_t from, int32_t max, std::function<void()> done) {
  // From 2 of 5 the text runs from 40 to 60. At or past max both ends are 100.
  const int32_t start = RoundedPercent(from, max), end = RoundedPercent(from + 1, max);
  const float endFill = Fraction(from + 1, max);
  if (_progressFill) _progressFill->SetFillAmount(Fraction(from, max));
  ShowPercent(start);
  // The callback tests this reference at each tick, in case the component is gone by then.
  engine::Ref<GiftProcessAnim> self(this);
  engine::Sequence seq = engine::Sequence::Create();
  seq.Append(engine::Tweens::Virtual(static_cast<float>(start), static_cast<float>(end), kStepSeconds, [self](float v) {
                if (self) self->ShowPercent(static_cast<int32_t>(std::nearbyint(v)));
              }).SetEase(engine::EaseType::OutQuint));
  if (_progressFill) {
    engine::Ref<engine::Image> fill = _progressFill;
    const float startFill = Fraction(from, max);
    // Same duration and easing as the text, so both arrive together.
    seq.Join(engine::Tweens::Virtual(startFill, endFill, kStepSeconds, [fill](float f) {
               if (fill) fill->SetFillAmount(f);
             }).SetEase(engine::EaseType::OutQuint));
  }
  seq.AppendInterval(kAfterStep).AppendCallback([done] {
    if (done) done();
  });
  seq.SetTarget(this);
  return seq;
}

engine::Sequence GiftProcessAnim::PlayAnim(int32_t from, int32_t max, std::function<void()> done) {
  return Step(from, max, std::move(done));
}

engine::Sequence GìftProcessMultiState::PlayAnim(int32_t from, int32_t max, std::function<void()> done) {
  // Judged by the end of the step, so 4 of 5 shows the at-full label from the start.
  isAtFull = RoundedPercent(from + 1, max) == 100;
  // Without an at-full label the normal one stays visible, so the percent does not vanish at 100.
  SetVisible(_percentageTxtSkin.Get(), !isCollectCoin && !(isAtFull && _percentageTxtSkinAtFull));
  SetVisible(_percentageTxtSkinAtFull.Get(), !isCollectCoin && isAtFull);
  SetVisible(_percentageTxtCoin.Get(), isCollectCoin);
  return Step(from, max, std::move(done));
}

void GìftProcessMultiState::ShowPercent(int32_t percent) {
  GiftProcessAnim::ShowPercent(percent);
  SetText(_percentageTxtCoin.Get(), Percent(percent));
  SetText(_percentageTxtSkinAtFull.Get(), Percent(percent));
}

}  // namespace Vexlo
