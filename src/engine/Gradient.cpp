#include "engine/Gradient.h"

#include <algorithm>

namespace engine {
namespace {
template <class Key>
void Prepare(std::vector<Key>& keys) {
  for (Key& k : keys) k.time = Mathf::Clamp01(k.time);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Value of keys at t through get(key), blended or held as the mode says; keys are non-empty and sorted.
template <class Key, class V, class Get, class Mix>
V Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Mix mix) {
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // First key at or after t; t lies in (prev.time, next.time].
  auto next = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  if (mode == GradientMode::Fixed) return get(b);
  return mix(get(a), get(b), (t - a.time) / (b.time - a.time));
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  Prepare(colorKeys_);
  Prepare(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  Color c = Color::white();
  if (!colorKeys_.empty())
    c = Sample<GradientColorKey, Color>(
        colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
  if (!alphaKeys_.empty())
    c.a = Sample<GradientAlphaKey, float>(
        alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::Lerp(a, b, f); });
  else
    c.a = 1.0f;
  return c;
}

}  // namespace engine
