#include "live/GiftProcessAnim.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Tween.h"

namespace Vexlo {
namespace {

float Fraction(int32_t value, int32_t max) {
  if (max <= 0) return 0.0f;
  return std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f);
}

}  // namespace

void GiftProcessAnim::Show(float fraction) {
  if (_imgFill) _imgFill->SetFillAmount(fraction);
  if (_txtPercent) _txtPercent->SetText(PercentText(fraction));
}

std::string GiftProcessAnim::PercentText(float fraction) const {
  return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%";
}

void GiftProcessAnim::SetValue(int32_t from, int32_t max) { Show(Fraction(from, max)); }

engine::Sequence GiftProcessAnim::PlayAnim(int32_t from, int32_t max, std::function<void()> onComplete) {
  const float start = Fraction(from, max), end = Fraction(from + 1, max);
  engine::Ref<GiftProcessAnim> self(this);
  engine::Sequence seq = engine::Sequence::Create();
  seq.Append(engine::Tweens::Virtual(start, end, kStepSeconds, [self](float f) {
                if (self) self->Show(f);
              }).SetEase(engine::EaseType::OutQuint))
      .AppendInterval(kAfterStep)
      .AppendCallback([onComplete] {
        if (onComplete) onComplete();
      });
  seq.SetTarget(this);
  return seq;
}

std::string GìftProcessMultiState::PercentText(float fraction) const {
  return GiftProcessAnim::PercentText(fraction) + (isCollectCoin ? " coins" : " skin");
}

}  // namespace Vexlo
