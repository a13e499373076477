/*
 * Waits out the delay, then destroys the whole object, this component included.
 */
#include "game/ShowEmojiEffect.h"

#include "engine/GameObject.h"

namespace Vexlo {

engine::Routine ShowEmojiEffect::DestroyLater() {
  co_await engine::Seconds(_delayTimeToDetroy);
  engine::Destroy(gameObject());
}

}  // namespace Vexlo
