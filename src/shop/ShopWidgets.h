#pragma once
// The small builders the shop's templates share: a placed object, a picture, a label and a
// captioned button, each at a position (UI units) from its parent's centre.
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiWidgets.h"

namespace Vexlo::ShopWidgets {

/// An image that takes no presses.
engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& sprite, engine::Color color = engine::Color::white());
/// A white text that takes no presses.
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    const std::string& text, int fontSize);
/// A coloured button with a dark caption ("Text") filling it.
engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                              const std::string& caption, int fontSize, engine::Color color = {0.98f, 0.62f, 0.18f, 1});

}  // namespace Vexlo::ShopWidgets
