/*
 * Builds tweens from a getter, a setter, an end value and a duration. The getters and setters hold
 * engine references and test them at each call, so an object that has gone yields a default value
 * and is not written to. CountUp works on a plain number instead, and keeps the running value in
 * shared storage that its callbacks own.
 */
#include "ui/UiTweens.h"

#include <memory>
#include <utility>

namespace Vexlo::UiTween {

engine::Tween Fade(engine::CanvasGroup* group, float to, float duration) {
  engine::Ref<engine::CanvasGroup> g(group);
  engine::Tween t = engine::Tweens::To<float>(
      [g] { return g ? g->alpha() : 0.0f; }, [g](float a) { if (g) g->SetAlpha(a); }, to, duration);
  t.SetTarget(group);
  return t;
}

engine::Tween Fade(engine::Graphic* graphic, float to, float duration) {
  engine::Ref<engine::Graphic> g(graphic);
  engine::Tween t = engine::Tweens::To<float>(
      [g] { return g ? g->color().a : 0.0f; },
      [g](float a) {
        if (!g) return;
        // The colour is read again at each step and only its alpha replaced, so a change of red,
        // green or blue made meanwhile is kept.
        engine::Color c = g->color();
        c.a = a;
        g->SetColor(c);
      },
      to, duration);
  t.SetTarget(graphic);
  return t;
}

engine::Tween Color(engine::Graphic* graphic, engine::Color to, float duration) {
  engine::Ref<engine::Graphic> g(graphic);
  engine::Tween t = engine::Tweens::To<engine::Color>(
      [g] { return g ? g->color() : engine::Color::white(); }, [g](engine::Color c) { if (g) g->SetColor(c); }, to,
      duration);
  t.SetTarget(graphic);
  return t;
}

engine::Tween AnchorPos(engine::RectTransform* rect, engine::Vector2 to, float duration) {
  engine::Ref<engine::RectTransform> r(rect);
  engine::Tween t = engine::Tweens::To<engine::Vector2>(
      [r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
      [r](engine::Vector2 p) { if (r) r->SetAnchoredPosition(p); }, to, duration);
  t.SetTarget(rect);
  return t;
}

void CountUp(engine::Tween& effect, const std::any& data, int32_t current, std::function<void(int32_t)> write,
             engine::Object* owner, float duration) {
  // The pointer form of any_cast returns null for an empty payload or another type instead of
  // throwing.
  const int32_t* from = std::any_cast<int32_t>(&data);
  if (from == nullptr) {
    write(current);
    return;
  }
  // The running count is stopped before the old value is written, or it could write over it.
  effect.Kill();
  write(*from);  // the old value shows at once, not a frame later
  auto shown = std::make_shared<int32_t>(*from);
  // The writer is moved into shared storage because both the step and the completion callback need
  // it. Counting from 10 to 15 writes 10 at once, then the steps, then 15 again on completion.
  auto shared = std::make_shared<std::function<void(int32_t)>>(std::move(write));
  effect = engine::Tweens::To<int>([shown] { return *shown; },
                                   [shown, shared](int v) {
                                     *shown = v;
                                     (*shared)(v);
                                   },
                                   current, duration);
  effect.OnComplete([shared, current] { (*shared)(current); }).SetTarget(owner);
}

}  // namespace Vexlo::UiTween
