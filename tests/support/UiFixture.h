#pragma once
// A fresh engine with a 1000x2000 screen and helpers that build small UI trees. Canvases have
// scale 1, so a child anchored at the centre with anchored position p has its centre at
// screen point (500 + p.x, 1000 + p.y).
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UiWidgets.h"
#include "support/EngineTest.h"

namespace testsupport {

class UiFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1000, 2000);
  }

  static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::GameObject* g = engine::CreateUi(name);
    auto* c = g->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  static engine::RectTransform* MakeRect(const std::string& name, engine::Component* parent, engine::Vector2 pos,
                                         engine::Vector2 size) {
    engine::RectTransform* rt = engine::RectOf(engine::CreateUi(name, parent->transform()));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static engine::Image* MakeImage(const std::string& name, engine::Component* parent, engine::Vector2 pos,
                                  engine::Vector2 size) {
    return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
  }
  /// A button with an image; each click adds one to *clicks.
  static engine::Button* MakeButton(const std::string& name, engine::Component* parent, engine::Vector2 pos,
                                    engine::Vector2 size, int* clicks) {
    engine::Image* image = MakeImage(name, parent, pos, size);
    auto* b = image->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = image;
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  /// A tap at a screen point and the two frames that deliver it.
  static void Tap(engine::Vector2 screen) {
    engine::Driver::TapAt(screen);
    engine::Driver::Frames(2);
  }
};

}  // namespace testsupport
