/*
 * Moves a particle burst to where a body touched the boulder and plays it. A collision gets that
 * far only if the other object links to a car whose route result is not Success; other contacts
 * end without dust.
 */
#include "roadgrid/BoulderObstacle.h"

#include "engine/GameObject.h"
#include "roadgrid/CarObject.h"

namespace Quazzle {

void BoulderObstacle::PlayHitParticle(const engine::Collision& collision, engine::Transform* target) {
  PlayContactBurst(_hitParticle.Get(), collision, target);
}

void PlayContactBurst(engine::ParticleSystem* particle, const engine::Collision& collision, engine::Transform* target) {
  // Leaving on an empty contact list also keeps the mean below from dividing by zero.
  if (particle == nullptr || collision.contacts.empty()) return;
  engine::Vector3 sum;
  for (const engine::ContactPoint& contact : collision.contacts) sum = sum + contact.point;
  engine::Vector3 at = sum * (1.0f / static_cast<float>(collision.contacts.size()));
  at.y -= 0.45f;
  engine::Transform* burst = particle->transform();
  burst->SetPosition(at);
  // The aim is taken from the burst's own place, so it has to follow SetPosition.
  if (target != nullptr) burst->LookAt(target->position());
  particle->Play();
}

void BoulderObstacle::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  const auto* linker = other != nullptr ? other->GetComponent<CarObjectLinker>() : nullptr;
  const CarObject* car = linker != nullptr ? linker->GetCarObject() : nullptr;
  if (car != nullptr && car->PathResult != GridSystem::PathResult::Success) PlayHitParticle(collision, other->transform());
}

}  // namespace Quazzle
