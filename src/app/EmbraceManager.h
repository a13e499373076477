#pragma once
// The component of the launch scene: switches the crash-log sampling on from its stored
// preference, then replaces the launch scene by the next one.
#include <string>

#include "engine/Component.h"

namespace Vexlo {

class EmbraceManager : public engine::Component {
 public:
  /// Preference key (and remote key) of the crash-log sampling switch.
  static constexpr const char* kPreferenceKey = "IsEmbraceSample";
  /// The scene loaded next (single mode).
  std::string _nextState;

  /// The stored preference 1 switches GameLog's sampling flag on.
  void Awake() override;
  /// Loads _nextState, replacing the launch scene.
  void Start() override;
};

}  // namespace Vexlo
