#include "shop/CurrencyCloudController.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenShake.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

constexpr float kScatterRadius = 150.0f;
constexpr float kFadeIn = 0.2f, kScatterMin = 0.2f, kScatterMax = 0.4f, kPause = 0.1f;
constexpr float kFlyBase = 0.4f, kFlyExtra = 0.4f, kArriveScale = 0.7f;

// The flight's scatter is presentation: its own generator keeps the global one for the levels.
engine::Rng& FlightRng() {
  static engine::Rng rng(0x5eedc01u);
  return rng;
}

engine::Vector3 RandomInSphere(float radius) {
  engine::Rng& rng = FlightRng();
  while (true) {
    engine::Vector3 p{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return {p.x * radius, p.y * radius, p.z * radius};
  }
}

void PulseAndShake(engine::Transform* target, bool first) {
  if (target == nullptr) return;
  if (first) {
    engine::Ref<engine::Transform> ref(target);
    engine::Tweens::ShakeScale(target, 0.7f, 0.5f, 10, 90.0f, true).SetTarget(target).OnComplete([ref] {
      if (ref) ref->SetLocalScale({1, 1, 1});
    });
  }
  engine::Sequence::Create()
      .Append(engine::Tweens::Scale(target, 1.2f, 0.15f))
      .Append(engine::Tweens::Scale(target, 1.0f, 0.1f))
      .SetTarget(target);
}

}  // namespace

void CurrencyCloudController::SpawnCurrencyWithUIComponent(Item item, engine::RectTransform* startPos,
                                                           int32_t elementsAmount, const std::string& text,
                                                           engine::Canvas* canvas, engine::RectTransform* targetPos,
                                                           std::function<void()> onHit, engine::Transform* parent) {
  (void)text;  // no floating label on the screens that fly coins here
  IsSpawning = true;
  const int32_t count = std::clamp(elementsAmount, 0, kMaxElements);
  CurrencyCloudController* self = instance_.Get();
  if (count == 0 || self == nullptr || startPos == nullptr || targetPos == nullptr) {
    // Nothing will arrive: complete the flight now rather than leave the caller waiting.
    IsSpawning = false;
    if (onHit) onHit();
    return;
  }
  if (parent == nullptr) parent = targetPos->transform()->parent();
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  auto arrived = std::make_shared<bool>(false);
  engine::Ref<engine::RectTransform> target(targetPos);
  auto arrive = [arrived, target, onHit] {
    const bool first = !*arrived;
    *arrived = true;
    if (first) {
      IsSpawning = false;
      if (onHit) onHit();
    }
    if (target) PulseAndShake(target->transform(), first);
  };
  const engine::Vector3 start = startPos->transform()->position();
  const std::string sprite = static_cast<size_t>(item) < self->coinSprites.size() ? self->coinSprites[static_cast<size_t>(item)] : "";
  for (int32_t i = 0; i < count; ++i) {
    engine::Image* image = self->TakeImage(parent);
    image->SetSprite(sprite);
    self->Fly(image, i, count, start, kScatterRadius * scale, targetPos, arrive);
  }
}

engine::Image* CurrencyCloudController::TakeImage(engine::Transform* parent) {
  for (auto& ref : pool_)
    if (ref && !ref->gameObject()->activeSelf()) {
      ref->transform()->SetParent(parent, false);
      ref->gameObject()->SetActive(true);
      return ref.Get();
    }
  engine::GameObject* object = engine::CreateUi("Coin UI", parent);
  engine::RectOf(object)->SetSizeDelta({80, 80});
  auto* image = object->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  pool_.emplace_back(image);
  return image;
}

void CurrencyCloudController::Fly(engine::Image* image, int32_t index, int32_t count, engine::Vector3 start,
                                  float scatter, engine::RectTransform* target, std::function<void()> arrive) {
  engine::Transform* t = image->transform();
  t->SetPosition(start);
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  t->SetAsLastSibling();
  engine::Color color = image->color();
  color.a = 0;
  image->SetColor(color);
  UiTween::Fade(image, 1.0f, kFadeIn);
  const engine::Vector3 offset = RandomInSphere(scatter);
  const engine::Vector3 here = t->localPosition();
  const engine::Vector3 spread{here.x + offset.x, here.y + offset.y, here.z + offset.z};
  const float flyTime = kFlyBase + kFlyExtra * std::clamp(static_cast<float>(index) / static_cast<float>(count), 0.0f, 1.0f);
  const engine::Vector3 end = t->parent() ? t->parent()->InverseTransformPoint(target->transform()->position())
                                          : target->transform()->position();
  engine::Ref<engine::Image> ref(image);
  engine::Sequence::Create()
      .Append(engine::Tweens::LocalMove(t, spread, FlightRng().Range(kScatterMin, kScatterMax)).SetEase(engine::EaseType::OutCubic))
      .AppendInterval(kPause)
      .Append(engine::Tweens::Scale(t, kArriveScale, flyTime).SetEase(engine::EaseType::InExpo))
      .Join(engine::Tweens::LocalMove(t, end, flyTime).SetEase(engine::EaseType::InSine))
      .AppendCallback([ref, arrive] {
        arrive();
        if (ref) ref->gameObject()->SetActive(false);
      })
      .SetTarget(image);
}

int32_t CurrencyCloudController::FlyingCount() const {
  int32_t n = 0;
  for (const auto& ref : pool_) n += ref && ref->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

}  // namespace Vexlo
