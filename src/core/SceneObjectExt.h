#pragma once
// The shared way to find, show, hide and clear scene objects. Destruction is deferred to the end of
// the frame (the game is always running here: there is no editor mode), so an object removed this
// frame is still listed among its parent's children until then.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace Vexlo {

struct SceneObjectExt {
  /// The scene objects of the direct children, in child order.
  static std::vector<engine::GameObject*> FindAllChildren(const engine::GameObject* object);
  /// The object under `object` with this child name or slash-separated path; nullptr when none.
  static engine::GameObject* Find(const engine::GameObject* object, const std::string& name);
  /// Destroys the component's scene object at the end of the frame.
  static void Destroy(engine::Component* component);
  /// Destroys every direct child (a snapshot taken now) at the end of the frame.
  static void RemoveAllChildren(engine::GameObject* object);
  /// The same for the component's object.
  static void RemoveAllChildren(engine::Component* component);
  /// Destroys every component whose exact type is not the plain Transform, at the end of the frame.
  static void RemoveAllComponents(engine::GameObject* object);
  /// Destroys every T on the object at the end of the frame.
  template <class T>
  static void RemoveComponents(engine::GameObject* object) {
    for (T* c : object->GetComponents<T>()) engine::Destroy(c);
  }
  /// Destroys the first T on the object at the end of the frame.
  template <class T>
  static void RemoveComponent(engine::GameObject* object) {
    if (T* c = object->GetComponent<T>()) engine::Destroy(c);
  }
  /// The world position of its transform.
  static engine::Vector3 GetPosition(const engine::GameObject* object);
  /// Activates (true) or deactivates (false) the component's scene object.
  static void SetVisible(engine::Component* component, bool visible);
  /// The object's own active flag; inactive parents are not considered.
  static bool IsVisible(const engine::Component* component);
  /// The mask holds the bit of layer (taken modulo 32, as a shift count is).
  static bool Contains(int32_t mask, int layer);
};

}  // namespace Vexlo
