#pragma once
// Tweens of the UI toolkit's values that the interface animates: a canvas group's alpha, a
// graphic's colour and alpha. Each tween targets what it changes, so it dies with it.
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

}  // namespace Vexlo::UiTween
