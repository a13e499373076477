/*
 * Launches groups of pooled images from a start point to a target and reports each group's first
 * landing. Both public spawn methods reduce their arguments to a Launch; Spawn records a Flight,
 * and TakeSlot and Fly give each image a slot and a sequence ending in Arrive. Slots and flights
 * are tied by the flight id, which lets Arrive ignore a slot that has since been freed or reused.
 * Update watches for flights that cannot finish and ends them through the same CallBack and
 * Retire. Callbacks may start new flights, so references into the pool or the flight list must not
 * be kept across them.
 */
#include "shop/CurrencyCloudController.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenShake.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

// For main flights this is multiplied by the canvas scale factor: 150 at scale 1, 300 at scale 2.
// Scene flights use the scale factor alone as their radius.
constexpr float kScatterRadius = 150.0f;
constexpr float kFadeIn = 0.2f, kScatterMin = 0.2f, kScatterMax = 0.4f, kPause = 0.1f;
constexpr float kFlyBase = 0.4f, kFlyExtra = 0.4f, kMainArriveScale = 0.7f, kSceneArriveScale = 0.5f;
constexpr float kLabelGrow = 0.3f, kLabelFade = 0.5f, kLabelRise = 150.0f;

// The shake may not end at scale 1, so the scale is restored afterwards: at once when settle is
// zero or less, otherwise by a tween of settle seconds. The Ref covers a target destroyed during
// the shake.
void Shake(engine::Transform* target, engine::Rng& rng, float settle) {
  engine::Ref<engine::Transform> ref(target);
  engine::Tweens::ShakeScale(target, 0.7f, 0.5f, 10, 90.0f, true, rng).SetTarget(target).OnComplete([ref, settle] {
    if (!ref) return;
    if (settle <= 0.0f) ref->SetLocalScale({1, 1, 1});
    else engine::Tweens::Scale(ref.Get(), 1.0f, settle).SetTarget(ref.Get());
  });
}

// Two chained tweens, not a sequence: every arrival pulses, and tween cores are recycled.
void Pulse(engine::Transform* target) {
  engine::Ref<engine::Transform> ref(target);
  engine::Tweens::Scale(target, 1.2f, 0.15f).SetTarget(target).OnComplete([ref] {
    if (ref) engine::Tweens::Scale(ref.Get(), 1.0f, 0.1f).SetTarget(ref.Get());
  });
}

}  // namespace

// Draws points in a cube until one falls inside the unit sphere, then scales it. About 52% of the
// tries succeed, so two are needed on average; how far rng advances therefore varies from call to
// call.
engine::Vector3 RandomInSphere(engine::Rng& rng, float radius) {
  while (true) {
    engine::Vector3 p{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return {p.x * radius, p.y * radius, p.z * radius};
  }
}

engine::Vector3 RandomInDisc(engine::Rng& rng, float radius) {
  while (true) {
    const float x = rng.Range(-1.0f, 1.0f), y = rng.Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x * radius, y * radius, 0.0f};
  }
}

engine::Image* CurrencyCloudController::BuildImage(engine::Transform* parent) {
  engine::GameObject* object = engine::CreateUi(kImageTemplate, parent);
  engine::RectOf(object)->SetSizeDelta({80, 80});
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite("Coin");
  image->SetRaycastTarget(false);
  object->SetActive(false);
  return image;
}

void CurrencyCloudController::RegisterTemplate() {
  engine::RegisterTemplate(kImageTemplate, [](engine::Transform* parent) { return BuildImage(parent)->gameObject(); });
}

void CurrencyCloudController::Awake() {
  instance_ = this;
  // A label assigned beforehand is kept; one is built only when there is none.
  if (!floatingText) {
    engine::GameObject* label = engine::CreateUi("floatingText", transform());
    engine::RectOf(label)->SetSizeDelta({400, 100});
    floatingText = label->AddComponent<engine::Text>();
    floatingText->SetFontSize(64);
    floatingText->SetRaycastTarget(false);
    label->SetActive(false);
  }
  // One inactive holder keeps the idle pool out of the UI dumps until images are first taken.
  engine::GameObject* holder = engine::CreateUi(kImageTemplate, transform());
  holder->SetActive(false);
  holder_ = holder->transform();
  pool_.reserve(kPoolSize);
  for (int32_t i = 0; i < kPoolSize; ++i) pool_.push_back({BuildImage(holder->transform()), 0});
  flights_.reserve(8);
}

// The spawning count is static and outlives this instance, so flights still counted in it must be
// taken off here. Those that have called back were already subtracted by CallBack.
void CurrencyCloudController::OnDestroy() {
  // Its images go with it: forget the flights without calling back into a world being torn down.
  for (const Flight& flight : flights_)
    if (flight.main && !flight.calledBack) --spawning_;
  flights_.clear();
}

void CurrencyCloudController::SpawnCurrencyWithUIComponent(Item item, engine::RectTransform* startPos,
                                                           int32_t elementsAmount, const std::string& text,
                                                           engine::Canvas* canvas, engine::RectTransform* targetPos,
                                                           std::function<void()> onHit, engine::Transform* parent) {
  CurrencyCloudController* self = instance_.Get();
  // The label depends only on the text and the start point, so it can rise even when the flight
  // itself shows no image.
  if (self != nullptr && !text.empty() && startPos != nullptr) self->ShowFloatingText(text, startPos->transform()->position());
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  Spawn({item, startPos, std::clamp(elementsAmount, 0, kMaxElements), targetPos, kScatterRadius * scale, true, parent},
        std::move(onHit));
}

void CurrencyCloudController::SpawnCurrencyFromSceneObjectCanvasToMainCanvas(
    Item item, engine::RectTransform* startPos, int32_t elementsAmount, engine::RectTransform* targetPos,
    engine::Canvas* canvas, engine::Transform* parent, std::function<void()> onHit) {
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  Spawn({item, startPos, std::clamp(elementsAmount, 0, kMaxSceneElements), targetPos, scale, false, parent},
        std::move(onHit));
}

void CurrencyCloudController::Spawn(const Launch& in, std::function<void()> onHit) {
  CurrencyCloudController* self = instance_.Get();
  // This exit comes before a flight is recorded or counted, so IsSpawning is unaffected and the
  // callback runs before Spawn returns.
  if (in.count == 0 || self == nullptr || in.start == nullptr || in.target == nullptr) {
    // Nothing will arrive: complete the flight now rather than leave the caller waiting.
    if (onHit) onHit();
    return;
  }
  // Works on a copy to fill in the container: the caller's parent first, then the target's parent,
  // then the controller itself.
  Launch launch = in;
  if (launch.parent == nullptr) launch.parent = launch.target->transform()->parent();
  if (launch.parent == nullptr) launch.parent = self->transform();
  // Ids start at 1 because 0 marks a free slot.
  const uint32_t id = self->nextFlight_++;
  // The flight is recorded with all its images in the air before the first one starts, so each
  // arrival has a count to reduce.
  self->flights_.push_back({id, launch.main, false, launch.count, std::move(onHit), launch.target, launch.parent,
                            engine::SceneManager::GetActiveScene()});
  if (launch.main) ++spawning_;
  const engine::Vector3 start = launch.start->transform()->position();
  const auto index = static_cast<size_t>(launch.item);
  // An item beyond the sprite list gives an empty name instead of an out-of-range read.
  const std::string& sprite = index < self->coinSprites.size() ? self->coinSprites[index] : std::string();
  for (int32_t i = 0; i < launch.count; ++i) self->Fly(self->TakeSlot(launch.parent, id), i, launch, start, sprite);
}

void CurrencyCloudController::ShowFloatingText(const std::string& text, engine::Vector3 at) {
  if (!floatingText) return;
  engine::Text* label = floatingText.Get();
  engine::Transform* t = label->transform();
  // An earlier label animation is stopped first; otherwise its final callback would hide the new
  // text too early.
  engine::Scheduler::KillByTarget(label);
  engine::Scheduler::KillByTarget(t);
  label->gameObject()->SetActive(true);
  label->SetText(text);
  t->SetPosition(at);
  t->SetLocalScale({0, 0, 0});
  engine::Color color = label->color();
  color.a = 1.0f;
  label->SetColor(color);
  // Read after SetPosition, because the rise is relative to the new local position.
  const float top = t->localPosition().y + kLabelRise;
  engine::Ref<engine::Text> ref(label);
  // The label grows for 0.3 s, then fades and rises together for 0.5 s, and is hidden after 0.8 s
  // in all.
  engine::Sequence::Create()
      .Append(engine::Tweens::Scale(t, 1.0f, kLabelGrow).SetEase(engine::EaseType::OutCubic))
      .Append(UiTween::Fade(label, 0.0f, kLabelFade).SetEase(engine::EaseType::InExpo))
      .Join(engine::Tweens::LocalMoveY(t, top, kLabelFade).SetEase(engine::EaseType::InQuad))
      .AppendCallback([ref] {
        if (ref) ref->gameObject()->SetActive(false);
      })
      .SetTarget(t);
}

size_t CurrencyCloudController::TakeSlot(engine::Transform* parent, uint32_t flight) {
  // Slots keep their place (flying images are called back by index); one whose image died with
  // another object gets a new image.
  size_t at = pool_.size();
  for (size_t i = 0; i < pool_.size(); ++i)
    if (pool_[i].flight == 0) {
      at = i;
      break;
    }
  // With no free slot the pool grows by one; at is then the index of the new entry, whose image is
  // built just below.
  if (at == pool_.size()) pool_.push_back({});
  Slot& slot = pool_[at];
  if (!slot.image) slot.image = BuildImage(parent);
  slot.flight = flight;
  engine::GameObject* object = slot.image->gameObject();
  object->transform()->SetParent(parent, false);
  object->SetActive(true);
  return at;
}

void CurrencyCloudController::Fly(size_t slot, int32_t index, const Launch& launch, engine::Vector3 start,
                                  const std::string& sprite) {
  engine::Image* image = pool_[slot].image.Get();
  engine::Transform* t = image->transform();
  // A reused image still has the place, scale and alpha of its last landing, so all are reset
  // before it flies.
  t->SetPosition(start);
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  t->SetAsLastSibling();
  image->SetSprite(sprite);
  engine::Color color = image->color();
  color.a = 0;
  image->SetColor(color);
  UiTween::Fade(image, 1.0f, kFadeIn);
  // Later images fly longer, so they land in a stream. Of 15, the first has share 0 and flies 0.4
  // s; the last has 14/15 and flies about 0.77 s. With the scatter of 0.2 to 0.4 s and the pause
  // of 0.1 s, the first lands after 0.7 to 0.9 s.
  const float share = std::clamp(static_cast<float>(index) / static_cast<float>(launch.count), 0.0f, 1.0f);
  const float flyTime = kFlyBase + kFlyExtra * share;
  const float scatterTime = rng_.Range(kScatterMin, kScatterMax);
  engine::Transform* target = launch.target->transform();
  // The end point is converted to the parent's space once, at launch; a target that moves later is
  // not followed.
  const engine::Vector3 end = t->parent() ? t->parent()->InverseTransformPoint(target->position()) : target->position();
  engine::Tween scatter;
  // Main flights scatter in local space within a sphere, scene flights in world space within a
  // flat disc.
  if (launch.main) {
    const engine::Vector3 offset = RandomInSphere(rng_, launch.scatter);
    const engine::Vector3 here = t->localPosition();
    scatter = engine::Tweens::LocalMove(t, {here.x + offset.x, here.y + offset.y, here.z + offset.z}, scatterTime);
  } else {
    const engine::Vector3 offset = RandomInDisc(rng_, launch.scatter);
    scatter = engine::Tweens::Move(t, {start.x + offset.x, start.y + offset.y, start.z + offset.z}, scatterTime);
  }
  const uint32_t flight = pool_[slot].flight;
  // The sequence has the image as its target, which is how Retire can stop it. Its callback
  // carries the flight id and slot index instead of pointers, since both vectors may reallocate in
  // the meantime.
  engine::Sequence::Create()
      .Append(scatter.SetEase(engine::EaseType::OutCubic))
      .AppendInterval(kPause)
      .Append(engine::Tweens::Scale(t, launch.main ? kMainArriveScale : kSceneArriveScale, flyTime)
                  .SetEase(engine::EaseType::InExpo))
      .Join(engine::Tweens::LocalMove(t, end, flyTime).SetEase(engine::EaseType::InSine))
      .AppendCallback([flight, slot] { Arrive(flight, slot); })
      .SetTarget(image);
}

// The pointer is good only until flights_ changes, so look the flight up again after running a
// callback.
CurrencyCloudController::Flight* CurrencyCloudController::FindFlight(uint32_t id) {
  for (Flight& flight : flights_)
    if (flight.id == id) return &flight;
  return nullptr;
}

void CurrencyCloudController::Arrive(uint32_t id, size_t slot) {
  CurrencyCloudController* self = instance_.Get();
  // A slot that no longer carries this id was freed or given to another flight, so the late
  // arrival is dropped.
  if (self == nullptr || slot >= self->pool_.size() || self->pool_[slot].flight != id) return;
  Flight* flight = self->FindFlight(id);
  if (flight == nullptr) return;
  engine::Ref<engine::RectTransform> target = flight->target;
  // Copied now, because CallBack sets calledBack and may make the flight pointer invalid.
  const bool first = !flight->calledBack, main = flight->main;
  Slot& arrived = self->pool_[slot];
  // Freed before the callback runs, so a flight started there can already take this slot.
  arrived.flight = 0;
  if (arrived.image) arrived.image->gameObject()->SetActive(false);
  --flight->inAir;
  if (target) {
    if (first) Shake(target->transform(), self->rng_, main ? 0.0f : 0.25f);
    if (main) Pulse(target->transform());
  }
  if (first) self->CallBack(id);
  // The call-back may have started flights or torn this one down: look it up again.
  if (Flight* still = self->FindFlight(id); still != nullptr && still->inAir <= 0) self->Retire(id);
}

void CurrencyCloudController::CallBack(uint32_t id) {
  Flight* flight = FindFlight(id);
  if (flight == nullptr || flight->calledBack) return;
  // Marked and uncounted before onHit runs: inside the callback IsSpawning no longer includes this
  // flight, and a nested call for the same id does nothing. The function is moved out first, so it
  // survives even if the flight record is removed while it runs.
  flight->calledBack = true;
  if (flight->main) --spawning_;
  if (auto onHit = std::exchange(flight->onHit, nullptr)) onHit();
}

// After a normal finish no slot carries the id any more and only the record is erased. After a
// cut-off the remaining images are stopped and hidden here, so their sequences do not reach
// Arrive.
void CurrencyCloudController::Retire(uint32_t id) {
  for (Slot& slot : pool_) {
    if (slot.flight != id) continue;
    slot.flight = 0;
    if (!slot.image) continue;
    engine::Scheduler::KillByTarget(slot.image.Get());
    slot.image->gameObject()->SetActive(false);
  }
  std::erase_if(flights_, [id](const Flight& f) { return f.id == id; });
}

// Target, container and scene are checked first. After that, one image still active in the
// hierarchy is enough to keep the flight: with 14 of 15 landed, the last one keeps it alive.
bool CurrencyCloudController::CutOff(const Flight& flight) const {
  if (!flight.target || !flight.parent || !flight.parent->gameObject()->activeInHierarchy()) return true;
  if (engine::SceneManager::GetActiveScene() != flight.scene) return true;
  for (const Slot& slot : pool_)
    if (slot.flight == flight.id && slot.image && slot.image->gameObject()->activeInHierarchy()) return false;
  return true;
}

void CurrencyCloudController::Update() {
  for (size_t i = 0; i < flights_.size();) {
    const uint32_t id = flights_[i].id;
    if (!CutOff(flights_[i])) {
      ++i;
      continue;
    }
    // CallBack has to come before Retire, which erases the record holding onHit. If the first
    // arrival has already called back, this does nothing.
    CallBack(id);
    Retire(id);
    // The call-back may have added or removed flights: start over from the one now at i.
    i = std::min(i, flights_.size());
  }
}

int32_t CurrencyCloudController::FlyingCount() const {
  int32_t n = 0;
  // A slot whose image was destroyed is not counted, even if it still carries a flight id.
  for (const Slot& slot : pool_) n += slot.flight != 0 && slot.image ? 1 : 0;
  return n;
}

}  // namespace Vexlo
