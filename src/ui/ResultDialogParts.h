#pragma once
// What the win and fail dialogs share: the template parts they are built from, the banner handling
// while a result shows, and the race strip that fades in over a running race.
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/UiWidgets.h"

namespace Vexlo::ResultDialogParts {

/// A label that takes no touches.
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    int fontSize, const std::string& text = "");
/// An image that takes no touches.
engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& sprite);
/// A button on its image, with a caption label unless caption is empty.
engine::Button* Press(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                      const std::string& sprite, const std::string& caption);

/// The HUD's banner area hidden; the banner ad too while a race shows, else the HUD re-checks its area.
void HideBannerForResult(bool forceHideArea);
/// Over a running race, where the mode's row shows the bars on this dialog (the win's or the
/// fail's), the strip fades in from 0 to 1 over 0.5 s and the race bars re-rank.
void ShowRaceStrip(engine::CanvasGroup* strip, bool onWin);

}  // namespace Vexlo::ResultDialogParts
