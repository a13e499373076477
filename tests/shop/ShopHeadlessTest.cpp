// The shop played on the real game loop with the shipped assets and settings, as a player at
// classic level 20: the Skin tab, the environment tab and environment 1 taken for a video; the
// gacha button and a ticket spin paid with a car about 3.9 s after the press. The start-up pop-ups
// are closed by their close controls first, as a player would.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/GameScenes.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SaveFile.h"
#include "engine/Transcript.h"
#include "shop/ShopSave.h"
#include "ShopFixture.h"
#include "ui/DialogMainMenu.h"
#include "ui/UIDialogController.h"

namespace shoptest {

using namespace Vexlo;

class ShopHeadlessTest : public ShopFixture {
 protected:
  static constexpr const char* kHome = "UIDialogController/Dialogs/DialogMainMenu/";
  static constexpr const char* kShop = "UIDialogController/Dialogs/ShopDialog/_shopPanel/";

  void SetUp() override {
    ShopFixture::SetUp();
    std::ofstream(DataDir() + "/UserProfileData")
        << R"({"CurrentBusOutLevel": 5, "CurrentlevelClassic": 20, "IsTutorialBusOutLevel1": true})";
    RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
  }
  template <class Done>
  static bool RunUntil(Done done, int frames = 60 * 30) {
    for (int i = 0; i < frames && !done(); ++i) engine::Driver::Frames(1);
    return done();
  }
  static UIDialogBase* OpenPopUp() {
    for (UIDialogBase* d : UIDialogController::Instance()->gameObject()->GetComponentsInChildren<UIDialogBase>())
      if (d->IsShowed() && dynamic_cast<DialogMainMenu*>(d) == nullptr) return d;
    return nullptr;
  }
  // The boot, `wait 8`, then each start-up pop-up closed by its close control.
  static void BootHome() {
    ASSERT_TRUE(RunUntil([] { return UIDialogController::Instance() && UIDialogController::Instance()->IsShowed<DialogMainMenu>(); }));
    engine::Driver::Seconds(8.0);
    for (int closed = 0; closed < 12; ++closed) {
      engine::Driver::Seconds(0.5);
      UIDialogBase* open = OpenPopUp();
      if (open == nullptr) return;
      engine::Button* close = open->DismissControl();
      ASSERT_NE(close, nullptr) << open->DialogType();
      close->onClick.Invoke();
      ASSERT_TRUE(RunUntil([open] { return !open->IsShowed(); })) << open->DialogType();
    }
    FAIL() << "pop-ups kept coming";
  }
  static void Tap(const std::string& path, double wait) {
    ASSERT_TRUE(engine::Driver::Tap(path)) << path;
    engine::Driver::Seconds(wait);
  }
  // The lines in that order among the transcript's, each after the one before.
  static void ExpectInOrder(const std::vector<std::string>& expected) {
    const auto lines = TranscriptKinds();
    auto at = lines.begin();
    for (const std::string& line : expected) {
      at = std::find(at, lines.end(), line);
      if (at == lines.end()) {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        FAIL() << "missing, in order: " << line << "\n" << all;
      }
      ++at;
    }
  }
};

TEST_F(ShopHeadlessTest, APlayerTakesAnEnvironmentForAVideo) {
  BootHome();
  Tap(std::string(kHome) + "BottomBar/_tabSystem/Skin", 1);
  Tap(std::string(kShop) + "tabGroupShop/Environment", 1);
  Tap(std::string(kShop) + "PageEnvironment/_holderContentEnvi/_contentItemsEnviGiftbox/1", 8);
  // The shipped rewarded video plays 15 s: the answer comes after the script's 8 s.
  ASSERT_TRUE(RunUntil([] { return ShopSave::Ins()->EnvironmentSkinIdSelected == 1; }));
  engine::Driver::Seconds(1.0);
  engine::Driver::Quit();
  ExpectInOrder({"dialog show ShopDialog", "ad rewarded rv_shop_envi watched", "skin own Environment 1 Shop",
                 "skin select Environment 1", "event EnvironmentChange", "dialog show ComplimentGetNewSkinDialog"});
  std::ifstream file(DataDir() + "/ShopSave");
  const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find(R"("unlockedEnvironmentIds":[0,1])"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("EnvironmentSkinIdSelected":1)"), std::string::npos) << saved;
}

TEST_F(ShopHeadlessTest, APlayerSpinsTheGachaForATicket) {
  BootHome();
  Tap(std::string(kHome) + "_btnGacha", 1);
  engine::Transcript::Clear();
  Tap("UIDialogController/Dialogs/GachaDialog/_pnlContent/_btnGacha", 6);
  engine::Driver::Quit();
  const std::vector<std::string> lines = engine::Transcript::Lines();
  const std::regex stamped(R"(\[([0-9.]+)\] (.*))");
  double spun = -1, paid = -1;
  std::string car;
  for (const std::string& line : lines) {
    std::smatch m;
    if (!std::regex_match(line, m, stamped)) continue;
    if (m[2] == "gacha spin ticket") spun = std::stod(m[1]);
    if (m[2].str().rfind("gacha prize car ", 0) == 0 && paid < 0) {
      paid = std::stod(m[1]);
      car = m[2].str().substr(std::string("gacha prize car ").size());
    }
  }
  ASSERT_GE(spun, 0);
  ASSERT_GE(paid, 0) << "no car prize";
  EXPECT_NEAR(paid - spun, 3.9, 0.2);
  ExpectInOrder({"gacha spin ticket", "gacha prize car " + car, "skin own Car " + car + " car_gacha", "tickets 0"});
  EXPECT_EQ(engine::SaveFile::LoadRecord<ShopSave>("ShopSave")->GachaTickets, 0);
}

}  // namespace shoptest
