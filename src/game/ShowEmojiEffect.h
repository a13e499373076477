#pragma once
// An effect that removes its object after a delay.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Vexlo {

class ShowEmojiEffect : public engine::Component {
 public:
  /// Game seconds before the effect's object is destroyed (set in the template).
  float _delayTimeToDetroy = 1.0f;
  void Start() override { StartRoutine(DestroyLater()); }

 private:
  engine::Routine DestroyLater();
};

}  // namespace Vexlo
