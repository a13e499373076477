#include "roadgrid/BoulderObstacle.h"

#include "engine/GameObject.h"
#include "roadgrid/CarObject.h"
#include "roadgrid/GridPlace.h"
#include "roadgrid/MapController.h"

namespace Quazzle {

void BoulderObstacle::PlayHitParticle(const engine::Collision& collision, engine::Transform* target) {
  PlayContactBurst(_hitParticle.Get(), collision, target);
}

void PlayContactBurst(engine::ParticleSystem* particle, const engine::Collision& collision, engine::Transform* target) {
  if (particle == nullptr || collision.contacts.empty()) return;
  engine::Vector3 sum;
  for (const engine::ContactPoint& contact : collision.contacts) sum = sum + contact.point;
  engine::Vector3 at = sum * (1.0f / static_cast<float>(collision.contacts.size()));
  at.y -= 0.45f;
  engine::Transform* burst = particle->transform();
  burst->SetPosition(at);
  if (target != nullptr) burst->LookAt(target->position());
  particle->Play();
}

void BoulderObstacle::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  const auto* linker = other != nullptr ? other->GetComponent<CarObjectLinker>() : nullptr;
  const CarObject* car = linker != nullptr ? linker->GetCarObject() : nullptr;
  if (car != nullptr && car->PathResult != GridSystem::PathResult::Success) PlayHitParticle(collision, other->transform());
}

bool EndRoadCheckPoinObstacle::IsWayOutAt(engine::Vector3 pos) const {
  if (DirectionToCenter != eRoadRirection::top) return true;
  // The grid's rows grow away from the camera: its local +z points out over the top edge.
  engine::Vector3 outward{0.0f, 0.0f, 1.0f};
  const MapController* map = MapController::Ins();
  const GridPlace* grid = map != nullptr ? map->GetGridPlace() : nullptr;
  if (grid != nullptr) outward = grid->transform()->TransformDirection(outward);
  return engine::Vector3::Dot(pos - transform()->position(), outward) > 0.0f;
}

}  // namespace Quazzle
