#pragma once
// A small pre-filled pool of decoration objects.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Quazzle {

/// The pooled type: a marker without data or behaviour.
class DecorationObject : public engine::Component {};

class DecorationPooler : public engine::Component {
 public:
  /// The pooler created last, or null.
  static DecorationPooler* Instance() { return instance_.Get(); }
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
  /// The template of the pooled object (one carrying a DecorationObject).
  std::string objectToPool;
  int32_t amountToPool = 0;

  /// Becomes Instance.
  void Awake() override { instance_ = this; }
  /// Fills the pool: amountToPool hidden copies under itself.
  void Start() override;
  /// The first pooled object that is not active, or null when all are in use; the pool never grows.
  engine::GameObject* GetPooledObject() const;

 private:
  static inline engine::Ref<DecorationPooler> instance_;
};

}  // namespace Quazzle
