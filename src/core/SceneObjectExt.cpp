/*
 * Wraps common lookups, visibility changes and removals on scene objects. The bulk removals here
 * first copy raw pointers into a list and then ask the engine to destroy the entries, so they do
 * not walk the live child or component list while requesting destruction.
 */
#include "core/SceneObjectExt.h"

#include <memory>
#include <typeinfo>

#include "core/ListExt.h"
#include "engine/Transform.h"

namespace Vexlo {

std::vector<engine::GameObject*> SceneObjectExt::FindAllChildren(const engine::GameObject* object) {
  std::vector<engine::GameObject*> out;
  // The pointers are borrowed: the parent's list keeps the children, so do not hold them past a
  // child's destruction.
  for (const auto& child : object->children()) out.push_back(child.get());
  return out;
}

engine::GameObject* SceneObjectExt::Find(const engine::GameObject* object, const std::string& name) {
  engine::Transform* found = object->transform()->Find(name);
  return found ? found->gameObject() : nullptr;
}

void SceneObjectExt::Destroy(engine::Component* component) { engine::Destroy(component->gameObject()); }

void SceneObjectExt::RemoveAllChildren(engine::GameObject* object) {
  for (engine::GameObject* child : FindAllChildren(object)) engine::Destroy(child);
}

void SceneObjectExt::RemoveAllChildren(engine::Component* component) { RemoveAllChildren(component->gameObject()); }

void SceneObjectExt::RemoveAllComponents(engine::GameObject* object) {
  std::vector<engine::Component*> snapshot;
  for (const auto& c : object->components()) snapshot.push_back(c.get());
  ListExt::ForEach(snapshot, [](engine::Component* c) {
    // Dynamic types are compared, so a component of a class derived from Transform is destroyed
    // too.
    if (typeid(*c) != typeid(engine::Transform)) engine::Destroy(c);
  });
}

engine::Vector3 SceneObjectExt::GetPosition(const engine::GameObject* object) { return object->transform()->position(); }

void SceneObjectExt::SetVisible(engine::Component* component, bool visible) { component->gameObject()->SetActive(visible); }

bool SceneObjectExt::IsVisible(const engine::Component* component) { return component->gameObject()->activeSelf(); }

bool SceneObjectExt::Contains(int32_t mask, int layer) {
  // Masking with 31 keeps the shift defined for any layer: 33 tests bit 1, and -1 tests bit 31.
  const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
  return (static_cast<uint32_t>(mask) & bit) != 0;
}

}  // namespace Vexlo
