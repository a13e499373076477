#include "ui/GameUIController.h"

#include "app/SceneGameManager.h"
#include "engine/GameObject.h"
#include "game/BlackHoleBooster.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "ui/UiTweens.h"

namespace Vexlo {

std::shared_ptr<engine::Material> GameUIController::DefaultGrayscaleMaterial() {
  static const auto material = std::make_shared<engine::Material>("UIGrayscale");
  return material;
}

void GameUIController::Awake() {
  if (GameUIController* other = ins_.Get(); other != nullptr && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  ins_ = this;
  UICanvasAbstract::Awake();
  if (_tutorialMove) _tutorialMove->gameObject()->SetActive(false);
}

void GameUIController::SetTutorialMoveVisibility(bool status) {
  if (_tutorialMove) _tutorialMove->gameObject()->SetActive(status);
  _isShowTutorialMove = status;
}

void GameUIController::OnCarMove_ChangeUIClassic() {
  const engine::Ref<engine::CanvasGroup>* groups[] = {&_canvasGroupShop, &_canvasGroupChallenge, &_canvasGroupBuildCity,
                                                      &_canvasGroupDailyTask, &_canvasGroupGacha};
  bool anyOn = false;
  for (auto* g : {&_canvasGroupShop, &_canvasGroupChallenge, &_canvasGroupBuildCity, &_canvasGroupGacha})
    anyOn = anyOn || (*g && (*g)->interactable());
  if (anyOn && !_seqHideUIClassic.IsPlaying()) {
    _seqHideUIClassic = engine::Sequence::Create();
    for (auto* g : groups) {
      if (!*g) continue;
      (*g)->SetInteractable(false);
      _seqHideUIClassic.Join(UiTween::Fade(g->Get(), 0.0f, 1.0f).SetEase(engine::EaseType::InOutSine));
    }
    _seqHideUIClassic.SetTarget(this);
  }
  if (_tutorialDialogChallenge) _tutorialDialogChallenge->FadeOut();
}

void GameUIController::CheckVisibleHintSkip() {
  GameController* game = GameController::Instance();
  SetVisibleHintSkip(game != nullptr && game->IsCanShowHintSkip());
}

void GameUIController::UIEffectActivity(bool status) {
  if (btnBlackHoleBooster) btnBlackHoleBooster->ParticleEffectActivity(status);
}

void GameUIController::ForceHideIdleBooster() {
  if (btnBlackHoleBooster) btnBlackHoleBooster->ForceHide();
}

void GameUIController::SetBannerAreaVisibility(bool visible) {
  if (_bannerArea) _bannerArea->gameObject()->SetActive(visible);
}

void GameUIController::CheckShowBannerArea(bool forceHide) {
  if (!forceHide) SetBannerAreaVisibility(true);
}

bool GameUIController::IsHomeRefused() {
  return SceneGameManager::IsInSceneTransition || LevelController::isReplaying || LevelController::isExiting ||
         BlackHoleBooster::BlocksHomeButton();
}

void GameUIController::SetupGameMode(EGameMode mode) {
  _gameMode = mode;
  if (GameController* game = GameController::Instance()) game->ResetVariables();
}

}  // namespace Vexlo
