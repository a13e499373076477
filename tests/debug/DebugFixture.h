#pragma once
// The developer commands on the real game, booted headless with the shipped assets to the home
// screen as a returning player at classic level 20; console lines are answered as a script's are.
#include <gtest/gtest.h>

#ifdef VEXLO_DEV_TOOLS
#include <fstream>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "debug/CheatGame.h"
#include "engine/Driver.h"
#include "engine/FaultInjection.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"
#include "ui/DialogMainMenu.h"
#include "ui/UIDialogController.h"

namespace debugtest {

class BootedGame : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::ofstream(DataDir() + "/UserProfileData")
        << R"({"CurrentBusOutLevel": 5, "CurrentlevelClassic": 20, "IsTutorialBusOutLevel1": true})";
    Vexlo::RegisterGameScenes();
    engine::SceneManager::LoadSceneAsync(Vexlo::kLaunchScene, false);
    ASSERT_TRUE(RunUntil([] {
      auto* dialogs = Vexlo::UIDialogController::Instance();
      return dialogs != nullptr && dialogs->IsShowed<Vexlo::DialogMainMenu>();
    }));
  }
  void TearDown() override {
    engine::FaultInjection::Disarm();
    EngineTest::TearDown();
  }
  template <class Done>
  static bool RunUntil(Done done, int frames = 60 * 30) {
    for (int i = 0; i < frames && !done(); ++i) engine::Driver::Frames(1);
    return done();
  }
  /// The console's answer to a line.
  static std::string Say(const std::string& line) { return Vexlo::CheatGame::Answer(line); }
  /// Transcript lines starting with prefix, without time stamps.
  static std::vector<std::string> Lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : TranscriptKinds())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
  /// The text of a record's file in the data folder ("" when absent).
  std::string FileText(const std::string& record) const {
    std::ifstream in(DataDir() + "/" + record);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace debugtest
#endif
