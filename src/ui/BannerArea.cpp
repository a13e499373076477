/*
 * Switches the banner strip's object on, or does nothing without one.
 */
#include "ui/BannerArea.h"

#include "engine/GameObject.h"

namespace Vexlo {

void BannerArea::CheckBannerAdsVisibility() {
  if (engine::GameObject* strip = ObjBannerArea.Get()) strip->SetActive(true);
}

}  // namespace Vexlo
