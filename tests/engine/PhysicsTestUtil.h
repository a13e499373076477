/*
 * Builds box objects, makes bodies kinematic, runs whole physics steps and records the callbacks
 * that follow. All recorders write through one static pointer, so events of different objects end
 * up in a single list in the order they were heard. Set the pointer before stepping, and clear it
 * before the list it points to goes away.
 */
#pragma once
// Small builders and an event recorder shared by the physics tests.
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"

namespace physicstest {

// The size goes to the collider as full edge lengths and the transform's scale stays untouched, so
// a test can scale the object separately.
inline engine::GameObject* Box(const std::string& name, engine::Vector3 pos, engine::Vector3 size = engine::Vector3::one(),
                               float yawDegrees = 0.0f) {
  auto* g = engine::GameObject::Create(name);
  g->transform()->SetPosition(pos);
  g->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f});
  g->AddComponent<engine::BoxCollider>()->SetSize(size);
  return g;
}

inline engine::Rigidbody* Kinematic(engine::GameObject* g) {
  auto* b = g->AddComponent<engine::Rigidbody>();
  b->isKinematic = true;
  return b;
}

/// Runs frames of exactly one fixed step each.
inline void Steps(int n) {
  for (int i = 0; i < n; ++i) engine::Engine::Frame(engine::Time::fixedDeltaTime);
}

/// Writes every physics callback its object hears as "<frame> <object> <event> <other>".
class Recorder : public engine::Component {
 public:
  // While this is null, callbacks are ignored.
  static inline std::vector<std::string>* log = nullptr;
  void OnCollisionEnter(const engine::Collision& c) override { Add("collision enter", c.gameObject()->name()); }
  void OnCollisionStay(const engine::Collision& c) override { Add("collision stay", c.gameObject()->name()); }
  void OnCollisionExit(const engine::Collision& c) override { Add("collision exit", c.gameObject()->name()); }
  void OnTriggerEnter(engine::Collider& o) override { Add("trigger enter", o.name()); }
  void OnTriggerStay(engine::Collider& o) override { Add("trigger stay", o.name()); }
  void OnTriggerExit(engine::Collider& o) override { Add("trigger exit", o.name()); }

 private:
  void Add(const std::string& what, const std::string& other) {
    // A line looks like "12 A trigger enter B", with the frame count first.
    if (log) log->push_back(std::to_string(engine::Time::frameCount) + " " + name() + " " + what + " " + other);
  }
};

}  // namespace physicstest
