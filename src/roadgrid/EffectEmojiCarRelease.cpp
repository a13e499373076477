/*
 * Plays a one-shot emoji flight. Init supplies the target and the sprite; Show waits briefly, then
 * runs one sequence that moves the object while its sprite fades. The end of the move calls Hide,
 * which destroys the object, so Init has to come before Show.
 */
#include "roadgrid/EffectEmojiCarRelease.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"

namespace Quazzle {
namespace {
constexpr float kMinFlight = 1.3f, kMaxFlight = 1.8f;
constexpr float kFadeDelay = 1.0f, kFadeSeconds = 0.5f;
constexpr float kShowDelay = 0.05f;
}  // namespace

void EffectEmojiCarRelease::Awake() {
  if (_renderer) _renderer->gameObject()->SetActive(false);
}

void EffectEmojiCarRelease::Init(engine::Vector3 target, const std::string& imgEmoji, engine::Vector2 emojiSize) {
  targetToMove = target;
  if (!_renderer) return;
  _renderer->sprite.name = imgEmoji;
  _renderer->transform()->SetLocalScale({emojiSize.x, emojiSize.y, 1.0f});
}

void EffectEmojiCarRelease::SetSize(engine::Vector3 size) { transform()->SetLocalScale(size); }

engine::Routine EffectEmojiCarRelease::Show() {
  targetToMove.y += 1.0f;
  const float flight = engine::Random::Range(kMinFlight, kMaxFlight);
  if (_renderer) {
    engine::Transform* node = _renderer->transform();
    const engine::Camera* camera = engine::Camera::main();
    // Looking along the camera's forward axis, not at its position, keeps the sprite parallel to
    // the view plane.
    const engine::Vector3 forward = camera ? camera->transform()->forward() : engine::Vector3::forward();
    node->LookAt(node->position() + forward);
  }
  co_await engine::Seconds(kShowDelay);
  Vexlo::GameAudioController::PlaySoundReleaseCarSuccess();
  if (_renderer) _renderer->gameObject()->SetActive(true);
  _seqAnimShowCoin.Kill();
  engine::Ref<EffectEmojiCarRelease> self = this;
  engine::Ref<engine::SpriteRenderer> sprite = _renderer;
  _seqAnimShowCoin = engine::Sequence::Create();
  _seqAnimShowCoin.SetTarget(this);
  _seqAnimShowCoin.Append(engine::Tweens::Move(transform(), targetToMove, flight).SetEase(_ease).OnComplete([self] {
    if (self) self->Hide();
  }));
  // The fade spans 1.0 to 1.5 s of the sequence: a flight of 1.8 s is invisible for its last 0.3
  // s, while one of 1.3 s reaches Hide with the fade still running.
  _seqAnimShowCoin.Insert(kFadeDelay, engine::Tweens::Virtual(1.0f, 0.0f, kFadeSeconds, [sprite](float a) {
    if (sprite) sprite->color.a = a;
  }));
}

void EffectEmojiCarRelease::Hide() {
  _seqAnimShowCoin.Kill();
  if (ActionCompleted) ActionCompleted();
  engine::Destroy(gameObject());
}

}  // namespace Quazzle
