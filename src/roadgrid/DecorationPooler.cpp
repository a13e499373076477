/*
 * Start fills the pool once, and the active flag is the only in-use mark: activating an object
 * claims it, and deactivating it frees it again.
 */
#include "roadgrid/DecorationPooler.h"

#include "engine/GameObject.h"

namespace Quazzle {

void DecorationPooler::Start() {
  for (int32_t i = 0; i < amountToPool; ++i) {
    engine::GameObject* object = engine::Instantiate(objectToPool, transform());
    if (object == nullptr) return;
    object->SetActive(false);
    pooledObjects.push_back(object);
  }
}

engine::GameObject* DecorationPooler::GetPooledObject() const {
  for (const auto& object : pooledObjects)
    if (object && !object->activeInHierarchy()) return object.Get();
  return nullptr;
}

}  // namespace Quazzle
