#pragma once
// The fixture of the result dialogs' tests: the analytics platform up, the dialog manager with the
// game's templates, the game controller, the level flow and the scene switcher, a test ad network,
// and helpers that read what a player would see and what analytics received.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppTest.h"
#include "app/DummyHandler.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Screen.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/DailyTaskController.h"
#include "support/TestAds.h"
#include "app/GameScenes.h"
#include "ui/UIDialogController.h"

namespace resulttest {

class ResultFixture : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    engine::Screen::SetResolution(1000, 2000);
    StartPlatform();
    Vexlo::RegisterDialogsOfEverySubsystem();
    profile = Vexlo::UserProfileData::Ins();
    engine::GameObject::Create("Scenes")->AddComponent<Vexlo::SceneGameManager>();
    dialogs = Vexlo::UIDialogController::CreateManagerObject();
    game = engine::GameObject::Create("Game")->AddComponent<Vexlo::GameController>();
    engine::GameObject::Create("Flow")->AddComponent<Vexlo::LevelController>();
    engine::GameObject::Create("Tasks")->AddComponent<Vexlo::DailyTaskController>();
    RunFrames(1);
  }
  void TearDown() override {
    testsupport::StopTestAds();
    AppTest::TearDown();
  }
  static void Seconds(double s) { RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
  static int Count(const std::string& line) {
    auto lines = TranscriptKinds();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  static bool Has(const std::string& line) { return Count(line) > 0; }
  /// The analytics events of that name, in order.
  std::vector<nlohmann::ordered_json> Named(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : Events("analytics"))
      if (e["event"] == name) out.push_back(e);
    return out;
  }
  /// The coin sources as (placement, amount), in order.
  std::vector<std::pair<std::string, int64_t>> CoinSources() const {
    std::vector<std::pair<std::string, int64_t>> out;
    for (auto& e : Named("coin_sources"))
      out.emplace_back(std::string(e["params"]["placement"]), e["params"]["value"].get<int64_t>());
    return out;
  }
  Vexlo::UserProfileData* profile = nullptr;
  Vexlo::UIDialogController* dialogs = nullptr;
  Vexlo::GameController* game = nullptr;
};

}  // namespace resulttest
