#include "roadgrid/HumanControllerQZ.h"

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

namespace Quazzle {

void HumanControllerQZ::SetFallInBlackHole(bool state) {
  auto* body = GetComponent<engine::Rigidbody>();
  if (body == nullptr) return;
  using engine::RigidbodyConstraints;
  body->constraints = state ? RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                                  RigidbodyConstraints::FreezeRotation
                            : RigidbodyConstraints::FreezeAll;
  body->detectCollisions = !state;
  if (state) body->WakeUp();
}

bool HumanControllerQZ::IsOnHumanPath(engine::Vector3 target) const {
  for (const engine::Vector3& p : _listPosMove)
    if (p.x == target.x && p.z == target.z) return true;
  return false;
}

std::vector<HumanControllerQZ*> HumanControllerQZ::GetHumanIsVisible() {
  std::vector<HumanControllerQZ*> visible;
  for (HumanControllerQZ* human : engine::FindObjectsOfType<HumanControllerQZ>(true))
    if (human->gameObject()->activeInHierarchy()) visible.push_back(human);
  return visible;
}

}  // namespace Quazzle
