/*
 * Builds labels, pictures and buttons out of engine UI objects, and sets the banner and the race
 * strip for a result screen. The builders hang a new object under the given parent and return its
 * component for further wiring. The two result functions keep no state here: each call reads the
 * HUD and the race afresh.
 */
#include "ui/ResultDialogParts.h"

#include "app/AdsManager.h"
#include "engine/RectTransform.h"
#include "game/ModeRules.h"
#include "live/RaceProgress.h"
#include "live/RacingProgressData.h"
#include "ui/GameUIController.h"
#include "ui/UiTweens.h"

namespace Vexlo::ResultDialogParts {

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    int fontSize, const std::string& text) {
  return engine::CreatePlacedText(name, parent, pos, size, fontSize, text);
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& sprite) {
  auto* image = engine::CreatePlacedUi(name, parent, pos, size)->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  return image;
}

engine::Button* Press(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                      const std::string& sprite, const std::string& caption) {
  engine::GameObject* object = engine::CreatePlacedUi(name, parent, pos, size);
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The box is 30 units smaller each way, so a 420 by 150 button gets a 390 by 120 caption.
  if (!caption.empty()) Label("Text", object->transform(), {0, 0}, {size.x - 30, size.y - 30}, 56, caption);
  return button;
}

// forceHideArea counts only when a HUD exists and no race shows; without a HUD just the ad is
// hidden.
void HideBannerForResult(bool forceHideArea) {
  GameUIController* hud = GameUIController::Ins();
  if (hud == nullptr) {
    Dravolin::AdsManager::HideBanner();
    return;
  }
  hud->SetBannerAreaVisibility(false);
  if (RacingProgressData::CheckShowRace()) Dravolin::AdsManager::HideBanner();
  else hud->CheckShowBannerArea(forceHideArea);
}

void ShowRaceStrip(engine::CanvasGroup* strip, bool onWin) {
  const ModeRules& rules = ModeRules::Current();
  const RacingProgressData* race = RacingProgressData::Ins();
  // The null test must stay ahead of the read of the racing type.
  if (!RacingProgressData::CheckShowRace() || race == nullptr || race->CheckRacingType != RacingType::Progress ||
      !(onWin ? rules.raceBarsOnWin : rules.raceBarsOnFail))
    return;
  if (strip != nullptr) {
    // Resets a strip left at 1 by an earlier fade.
    strip->SetAlpha(0);
    UiTween::Fade(strip, 1.0f, 0.5f);
  }
  // Runs even when strip is null.
  RaceProgress::UpdateRacingRank();
}

}  // namespace Vexlo::ResultDialogParts
