#pragma once
// Tweens of the UI toolkit's values that the interface animates: a canvas group's alpha, a
// graphic's colour and alpha. Each tween targets what it changes, so it dies with it.
#include <any>
#include <cstdint>
#include <functional>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/UiWidgets.h"

namespace Vexlo::UiTween {

/// The group's alpha to `to` over `duration` seconds.
engine::Tween Fade(engine::CanvasGroup* group, float to, float duration);
/// The graphic's colour alpha to `to` over `duration` seconds.
engine::Tween Fade(engine::Graphic* graphic, float to, float duration);
/// The graphic's colour to `to` over `duration` seconds.
engine::Tween Color(engine::Graphic* graphic, engine::Color to, float duration);
/// The rectangle's anchored position to `to` over `duration` seconds.
engine::Tween AnchorPos(engine::RectTransform* rect, engine::Vector2 to, float duration);
/// A counter's count-up: without an int payload writes `current` at once; with one (the old value)
/// replaces `effect` by a count from it to `current` over `duration` seconds, writing every value,
/// and `current` at the end. The count dies with `owner`.
void CountUp(engine::Tween& effect, const std::any& data, int32_t current, std::function<void(int32_t)> write,
             engine::Object* owner, float duration = 0.5f);

}  // namespace Vexlo::UiTween
