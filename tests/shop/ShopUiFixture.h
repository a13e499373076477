#pragma once
// The shop's dialogs over a fresh engine: every subsystem's templates, the dialog manager and the
// in-game HUD (the red dots need it), taps by path under a dialog, the test ads stopped after.
#include <string>

#include "app/GameScenes.h"
#include "engine/Driver.h"
#include "engine/Screen.h"
#include "game/GameController.h"
#include "shop/ShopController.h"
#include "ShopFixture.h"
#include "support/TestAds.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"

namespace shoptest {

class ShopUiFixture : public ShopFixture {
 protected:
  Vexlo::UIDialogController* dialogs = nullptr;

  void SetUp() override {
    ShopFixture::SetUp();
    engine::Screen::SetResolution(1000, 2000);
    Vexlo::RegisterDialogsOfEverySubsystem();
    dialogs = Vexlo::UIDialogController::CreateManagerObject();
    Vexlo::GameUIController::RegisterTemplate();
    engine::GameObject::Create("Game")->AddComponent<Vexlo::GameController>();
    engine::Instantiate(Vexlo::GameUIController::kTemplateName);
    engine::Driver::Frames(2);
  }
  void TearDown() override {
    testsupport::StopTestAds();
    ShopFixture::TearDown();
  }
  /// Opens the shop as the home screen's Skin tab does.
  Vexlo::ShopDialog* OpenShop() {
    Vexlo::ShopDialog* shop = Vexlo::ShopController::GetDialogShop();
    if (shop != nullptr) shop->Show();
    engine::Driver::Seconds(0.5);
    return shop;
  }
  /// A tap on the object at path under the dialog and the frames that deliver it.
  static bool Tap(const std::string& dialog, const std::string& path) {
    const bool hit = engine::Driver::Tap("UIDialogController/Dialogs/" + dialog + "/" + path);
    engine::Driver::Frames(2);
    return hit;
  }
  static bool TapShop(const std::string& path) { return Tap("ShopDialog", "_shopPanel/" + path); }
  /// Frames until done holds (at most `frames`); whether it holds.
  template <class Done>
  static bool RunUntil(Done done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) engine::Driver::Frames(1);
    return done();
  }
};

}  // namespace shoptest
