/*
 * Pops a random picture up in a bubble that turns with the scene camera, then hides it again. Show
 * raises the flags, activates the canvas and starts the sequence that PopupEmoji builds; its last
 * step calls Hide, which lowers the flags. FixedUpdate turns the canvas only while the flag is up.
 */
#include "swipeboard/EmojiUI.h"

#include "app/SceneGameManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sequence.h"

namespace Vexlo {
namespace {

bool warnedEmpty = false;

const bool kResetHooked = [] {
  // A reset rearms the warning and reseeds the generator, so the picture draws repeat from the
  // same state.
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    warnedEmpty = false;
    EmojiUI::PictureRng().Seed(0);
  });
  return true;
}();

}  // namespace

std::string Emoji::GetRanSprite(engine::Rng& rng) const {
  if (sprites.empty()) return {};
  // The upper end is exclusive: three sprites give index 0, 1 or 2.
  return sprites[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(sprites.size())))];
}

const Emoji& Emoji::Shipped() {
  static const Emoji shipped = engine::Resources::Load<Emoji>("GameAssets/Emoji").value_or(Emoji{});
  return shipped;
}

engine::Rng& EmojiUI::PictureRng() {
  static engine::Rng rng(0);
  return rng;
}

void EmojiUI::Start() {
  SceneGameManager* scenes = SceneGameManager::Instance();
  if (engine::Camera* camera = scenes ? scenes->GetCurrentCamera() : nullptr) cameraTransform = camera->transform();
  Hide();
}

void EmojiUI::FixedUpdate() {
  if (!_isShowing || !cameraTransform || !canvasWorlSpace) return;
  engine::Transform* t = canvasWorlSpace->transform();
  t->SetRotation(engine::Quaternion::LookRotation(cameraTransform->forward(), cameraTransform->up()));
}

void EmojiUI::Show() {
  if (emoji.sprites.empty()) {
    if (!warnedEmpty) engine::Log::Warn("[Emoji] the picture set is empty: no bubble");
    warnedEmpty = true;
    return;
  }
  _isShowing = isInits = true;
  if (canvasWorlSpace) canvasWorlSpace->gameObject()->SetActive(true);
  // Left running, the old sequence would hide the new bubble early: with a duration of 1 s it ends
  // at 1.3 s, though a second Show at 0.5 s should last until 1.8 s.
  sequence_.Kill();
  sequence_ = PopupEmoji();
}

void EmojiUI::Hide() {
  _isShowing = isInits = false;
  if (canvasWorlSpace) canvasWorlSpace->gameObject()->SetActive(false);
}

engine::Sequence EmojiUI::PopupEmoji() {
  engine::Sequence seq = engine::Sequence::Create();
  if (!emojiImage) return seq;
  emojiImage->SetSprite(emoji.GetRanSprite(PictureRng()));
  engine::Transform* picture = emojiImage->transform();
  // An interrupted pop-up can leave the picture partly grown, so growth restarts from zero.
  picture->SetLocalScale({0, 0, 0});
  // The callback checks this reference because the component may be gone by then.
  engine::Ref<EmojiUI> self(this);
  seq.Append(engine::Tweens::Scale(picture, 1.0f, kPopTime))
      .AppendInterval(emojiDuration)
      .Append(engine::Tweens::Scale(picture, 0.0f, kPopTime).SetEase(engine::EaseType::OutBack))
      .AppendCallback([self] {
        if (self) self->Hide();
      });
  return seq;
}

}  // namespace Vexlo
