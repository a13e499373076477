/*
 * Plays the three animations of an emoji by state name and builds the templates whose looks are
 * copied into a dialog's own emoji. A dialog calls CopyLook first and SetEmojiState after it,
 * because the copy clears the running track.
 */
#include "ui/EmojiController.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Vexlo {
namespace {

constexpr float kIdleTimeScale = 0.4f;

}  // namespace

void EmojiController::SetAnimation(const std::string& animation, bool loop, float timeScale) {
  if (!emojiSkeletonGraphic || animation.empty()) return;
  if (engine::TrackEntry* entry = emojiSkeletonGraphic->SetAnimation(0, animation, loop)) entry->timeScale = timeScale;
}

void EmojiController::SetEmojiState(const std::string& state) {
  // An empty animation name or a null graphic plays nothing, yet currentState still records the
  // request.
  if (state == "Show") SetAnimation(show, false, 1.0f);
  else if (state == "Hide") SetAnimation(hide, false, 1.0f);
  else if (state == "Idle") SetAnimation(idle, true, kIdleTimeScale);
  else return;
  currentState = state;
}

float EmojiController::HideDuration() const {
  return emojiSkeletonGraphic ? emojiSkeletonGraphic->AnimationDuration(hide) : 0.0f;
}

void EmojiController::CopyLook(const EmojiController& from) {
  show = from.show;
  hide = from.hide;
  idle = from.idle;
  // Old tracks belong to the previous skeleton, so they go; the emoji then has no animation until
  // the next SetEmojiState.
  if (emojiSkeletonGraphic && from.emojiSkeletonGraphic) {
    emojiSkeletonGraphic->skeleton = from.emojiSkeletonGraphic->skeleton;
    emojiSkeletonGraphic->ClearTracks();
  }
}

EmojiController* MakeEmojiTemplate(const EmojiLook& look, engine::Transform* parent) {
  engine::GameObject* object = engine::CreateUi(look.skeleton, parent);
  object->SetActive(false);
  auto* graphic = object->AddComponent<engine::SkeletonGraphic>();
  graphic->skeleton = look.skeleton;
  // Durations are registered by skeleton and animation name, not per object, so an emoji that
  // copies this look can use them too.
  engine::SkeletonGraphic::SetAnimationDuration(look.skeleton, look.show, look.showSeconds);
  engine::SkeletonGraphic::SetAnimationDuration(look.skeleton, look.hide, look.hideSeconds);
  engine::SkeletonGraphic::SetAnimationDuration(look.skeleton, look.idle, look.idleSeconds);
  auto* emoji = object->AddComponent<EmojiController>();
  emoji->emojiSkeletonGraphic = graphic;
  emoji->show = look.show;
  emoji->hide = look.hide;
  emoji->idle = look.idle;
  return emoji;
}

}  // namespace Vexlo
