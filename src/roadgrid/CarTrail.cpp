/*
 * Keeps one trail effect on a car in step with the selected skin. Awake gathers the anchors and
 * subscribes to the change event; ChangeTrail then rebuilds the effect, and Play and Stop show and
 * hide it. Without an effect, both do nothing.
 */
#include "roadgrid/CarTrail.h"

#include <string>

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "game/GameController.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"

namespace Quazzle {

void TrailController::Awake() {
  engine::Transform* self = transform();
  for (int i = 0; i < self->childCount(); ++i) {
    engine::Transform* child = self->GetChild(i);
    // Only direct children count, and their order matters: a trail item's PositionIdx indexes this
    // list.
    if (child->gameObject()->CompareTag(kTrailPositionTag)) _trailPos.emplace_back(child);
  }
  Vexlo::EventDispatch::AddEvent(this, [this](const std::any&) { ChangeTrail(); }, Vexlo::Defines::Events::TrailChange);
}

// The handler captures this, so it must not outlive the component.
void TrailController::OnDestroy() { Vexlo::EventDispatch::UnRegister(this); }

int32_t TrailController::WantedTrailId() {
  if (Vexlo::GameController::Session().GameMode == Vexlo::EGameMode::BusOut) return 0;
  const Vexlo::ShopSave* shop = Vexlo::ShopSave::Ins();
  return shop != nullptr ? shop->TrailSkinIdSelected : 0;
}

void TrailController::ChangeTrail() {
  const int32_t id = WantedTrailId();
  if (id == TrailID) return;
  // Recorded before the build, so a repeated call with the same id returns early even when no
  // trail resulted.
  TrailID = id;
  for (const engine::Ref<engine::Transform>& anchor : _trailPos) {
    if (!anchor) continue;
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
    // once.
    for (int i = anchor->childCount() - 1; i >= 0; --i) engine::Destroy(anchor->GetChild(i)->gameObject());
  }
  // Cleared first, so every early return below leaves no reference to the old effect.
  _particleTrail = nullptr;
  Vexlo::ShopDatabase* shop = Vexlo::ShopDatabase::Ins();
  if (shop == nullptr) return;
  const auto& trails = shop->DataTrailCloneSorted();
  // A saved selection from another catalogue, or an anchor this car lacks, leaves it without a trail.
  if (id < 0 || static_cast<size_t>(id) >= trails.size()) return;
  const Vexlo::TrailItemData& item = trails[static_cast<size_t>(id)];
  if (item.PositionIdx < 0 || static_cast<size_t>(item.PositionIdx) >= _trailPos.size()) return;
  engine::Transform* anchor = _trailPos[static_cast<size_t>(item.PositionIdx)].Get();
  if (anchor == nullptr) return;
  engine::GameObject* trail = engine::Instantiate(item.TemplateTrail, anchor);
  if (trail == nullptr) return;
  trail->transform()->SetLocalPosition({});
  _particleTrail = trail->GetComponentInChildren<engine::ParticleSystem>();
  if (_particleTrail) _particleTrail->gameObject()->SetActive(false);
}

void TrailController::Play() {
  if (!_particleTrail) return;
  _particleTrail->gameObject()->SetActive(true);
  _particleTrail->Play();
}

void TrailController::Stop() {
  if (!_particleTrail) return;
  _particleTrail->Stop();
  _particleTrail->gameObject()->SetActive(false);
}

}  // namespace Quazzle
