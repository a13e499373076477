/*
 * Adds the wanted component to a freshly placed UI object and returns that component, not the
 * object, so a caller can store it straight in a field. The captioned button builds its text
 * through the label builder.
 */
#include "shop/ShopWidgets.h"

namespace Vexlo::ShopWidgets {

engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& sprite, engine::Color color) {
  auto* image = engine::CreatePlacedUi(name, parent, pos, size)->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    const std::string& text, int fontSize) {
  return engine::CreatePlacedText(name, parent, pos, size, fontSize, text);
}

engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                              const std::string& caption, int fontSize, engine::Color color) {
  engine::GameObject* object = engine::CreatePlacedUi(name, parent, pos, size);
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The caption box is centred and 20 units smaller each way, which leaves a margin of 10 on every
  // side: a 440 by 150 button gets a 420 by 130 text.
  engine::Text* text = Label("Text", object->transform(), {0, 0}, {size.x - 20, size.y - 20}, caption, fontSize);
  text->SetColor({0.1f, 0.08f, 0.12f, 1});
  return button;
}

}  // namespace Vexlo::ShopWidgets
