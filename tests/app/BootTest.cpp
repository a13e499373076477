// The boot from the launch scene to the first playable screen, the scene switcher's transitions
// and the focus round trip of a booted game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <locale>
#include <cstdio>
#include <map>

#include "app/AdsManager.h"
#include "app/AdsReloadInterrupt.h"
#include "app/BootLoader.h"
#include "app/FirebaseManager.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "city/UIBuildCityManager.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/AudioSettings.h"
#include "game/CameraController.h"
#include "game/DualPanoramicSkyboxTimeCycle.h"
#include "game/EnvironmentController.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "live/DailyWeeklyTaskSave.h"
#include "ui/GameUIController.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/RemoteValues.h"
#include "AppTest.h"

namespace apptest {
namespace {

using namespace Vexlo;

class BootTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    RegisterGameScenes();
  }
  void Launch() { engine::SceneManager::LoadSceneAsync(kLaunchScene, false); }
  /// Runs frames for `seconds`, noting when each probe first holds (unscaled seconds).
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine::Engine::Frame(1.0f / 60.0f);
      for (auto& [name, probe] : probes)
        if (!firstTime.count(name) && probe()) firstTime[name] = engine::Time::unscaledTime;
    }
  }
  /// The time stamp of the first transcript line reading `text` (without its stamp); -1 when none.
  static double LineTime(const std::string& text) {
    for (const std::string& line : engine::Transcript::Lines()) {
      const size_t close = line.find("] ");
      if (close != std::string::npos && line.substr(close + 2) == text) return std::stod(line.substr(1, close - 1));
    }
    return -1;
  }
  static int Count(const std::string& text) {
    int n = 0;
    for (const std::string& line : TranscriptKinds()) n += line == text;
    return n;
  }
  double When(const std::string& probe) const { return firstTime.count(probe) ? firstTime.at(probe) : -1; }
  static SceneGameManager& Scenes() { return *SceneGameManager::Instance(); }
  /// The remote fetch of the launch hangs on a loopback address for the whole test.
  void SilenceRemote() {
    server.Hang("/remote.json");
    engine::LaunchOptions::Set("remote-config", server.Url("/remote.json"));
  }

  std::map<std::string, std::function<bool()>> probes;
  std::map<std::string, double> firstTime;
  testsupport::LoopbackServer server;
};

TEST_F(BootTest, AFreshPlayerBootsIntoBusOutPlayStepByStep) {
  probes = {{"bar filled", [] { return BootLoader::_isFinishEffect; }},
            {"first open", [] { return engine::PlayerPrefs::GetInt(BootLoader::kFirstOpenKey) == 1; }},
            {"bus-out mode", [] { return GameController::Session().GameMode == EGameMode::BusOut; }},
            {"ad modules", [] { return Dravolin::AdsManager::IsInitAds; }},
            {"multi-touch off", [] { return !engine::Input::multiTouchEnabled; }},
            {"camera", [] { return CameraController::IsInitialized; }},
            {"music", [] { return GameAudioController::LastBackgroundMusicId == MusicDefines::GameMusic; }}};
  Launch();
  Run(8.0);
  const double boot = LineTime("scene load 1.BootLoader");
  const double game = LineTime("scene load Game");
  const double remote = LineTime("remote fetch failure no-source");  // no remote source: the fetch fails
  ASSERT_GT(boot, 0);
  ASSERT_GT(game, 0);
  ASSERT_GT(remote, boot);
  EXPECT_EQ(engine::Engine::targetFrameRate, 61);
  EXPECT_EQ(engine::Engine::vSyncCount, 0);
  EXPECT_EQ(std::locale().name(), "C");
  EXPECT_EQ(UserProfileData::Ins()->Language, "English");

  EXPECT_NEAR(When("bar filled"), boot + 1.0, 0.05);
  EXPECT_GT(When("first open"), When("bar filled"));
  EXPECT_EQ(EventNames("analytics2"), std::vector<std::string>{"first_open"});
  EXPECT_GT(game, When("first open"));
  EXPECT_GT(When("ad modules"), When("first open"));
  EXPECT_LE(When("ad modules"), game);
  // The failure came before the main scene had loaded: no wait, the bar's last stretch takes 1 s.
  EXPECT_NEAR(When("bus-out mode"), std::max(game, remote) + 1.0, 0.05);
  EXPECT_GE(When("multi-touch off"), When("bus-out mode"));
  EXPECT_GE(When("camera"), When("multi-touch off"));
  EXPECT_LT(When("camera"), LineTime("scene load GamePlayBO"));
  EXPECT_GT(LineTime("scene load GamePlayBO"), When("bus-out mode"));
  EXPECT_GT(LineTime("event SwitchScene"), LineTime("scene load GamePlayBO"));
  EXPECT_GT(LineTime("scene unload 1.BootLoader"), LineTime("event SwitchScene"));
  EXPECT_GT(When("music"), When("bus-out mode"));

  // The first level was asked for twice, a frame apart; the bus-out scene was entered once and
  // marks its level once.
  EXPECT_EQ(Count("level start BusOut 0"), 1);
  EXPECT_GE(LineTime("level start BusOut 0"), LineTime("scene load GamePlayBO"));
  EXPECT_EQ(Count("scene load GamePlayBO"), 1);
  EXPECT_EQ(Count("event SwitchScene"), 1);
  EXPECT_EQ(Scenes().CurrentSceneEnum, SceneEnum::GamePlayBO);
  EXPECT_FALSE(SceneGameManager::IsInSceneTransition);
  EXPECT_TRUE(engine::Input::multiTouchEnabled);  // the bus-out entry switches it back on
  EXPECT_EQ(UserProfileData::Ins()->currentCity, "GamePlayBO");
  EXPECT_EQ(engine::SceneManager::GetSceneByName(kBootScene), nullptr);
  EXPECT_EQ(Count("dialog show DialogMainMenu"), 0);
}

TEST_F(BootTest, APlayerPastTheFirstBusOutLevelLandsOnTheHomeScreen) {
  std::ofstream(DataDir() + "/UserProfileData") << R"({"CurrentBusOutLevel": 2, "CurrentLevelNormal": 3})";
  // A daily box list cut short is rebuilt; a whole weekly one of a week not yet over is kept.
  std::ofstream(DataDir() + "/DailyWeeklyTaskSave")
      << R"({"EndWeekendTime": "9999-12-31 00:00:00", "ListDailyTaskItem": [{"_taskID": "D_ReleaseCar"}],)"
      << R"("ListTaskBoxDailyStatus": [true, false], "ListTaskBoxWeeklyStatus": [true, true, false]})";
  Launch();
  Run(6.0);
  EXPECT_EQ(DailyWeeklyTaskSave::Ins()->ListTaskBoxDailyStatus, std::vector<bool>(3, false));
  EXPECT_EQ(DailyWeeklyTaskSave::Ins()->ListTaskBoxWeeklyStatus, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Count("dialog show DialogMainMenu"), 1);
  EXPECT_EQ(Count("scene load GamePlayBO"), 0);
  EXPECT_EQ(Scenes().CurrentSceneEnum, SceneEnum::Gameplay);
  EXPECT_TRUE(Scenes().IsInGameplay());
  EXPECT_GT(LineTime("scene unload 1.BootLoader"), LineTime("dialog show DialogMainMenu"));
}

TEST_F(BootTest, AReturningPlayersChosenLanguageLastsOverTheBoot) {
  // A fresh player gets the device's language (the first test); a returning one keeps the choice.
  std::ofstream(DataDir() + "/UserProfileData") << R"({"CurrentBusOutLevel": 2, "Language": "Japanese"})";
  engine::PlayerPrefs::SetInt(BootLoader::kFirstOpenKey, 1);
  Launch();
  Run(3.0);
  EXPECT_EQ(UserProfileData::Ins()->Language, "Japanese");
  EXPECT_EQ(engine::Localization::Language(), "Japanese");
}

TEST_F(BootTest, TheMainSceneHoldsTheLevelFlowTheSkyAndTheSurroundingsWithTheCameraAtTheirMarker) {
  std::ofstream(DataDir() + "/UserProfileData") << R"({"CurrentBusOutLevel": 2})";
  Launch();
  Run(6.0);
  ASSERT_EQ(Count("dialog show DialogMainMenu"), 1);
  EXPECT_NE(LevelController::instance(), nullptr);
  EXPECT_NE(DualPanoramicSkyboxTimeCycle::Instance(), nullptr);
  EnvironmentController* env = EnvironmentController::Instance();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->transform()->parent(), nullptr);
  const auto& owned = Scenes().GetSceneGame(SceneEnum::Gameplay)->_objects;
  EXPECT_EQ(std::count_if(owned.begin(), owned.end(), [env](const auto& o) { return o.Get() == env->gameObject(); }), 1);
  // The home screen sent the camera home: the surroundings' marker, not the camera's own fallback.
  const engine::Vector3 at = CameraController::Ins()->transform()->position();
  const engine::Vector3 marker = env->markerCameraStart->transform()->position();
  EXPECT_NEAR(engine::Vector3::Distance(at, marker), 0.0f, 1e-3f);
}

TEST_F(BootTest, TheLoadingBackgroundFollowsTheScreenAspect) {
  struct Case {
    int width, height;
    bool tall;
  };
  for (const Case& c : {Case{1080, 1920, true}, Case{1200, 1920, false}, Case{1080, 2400, true}}) {
    engine::Engine::Reset();
    engine::Paths::SetDataDir(DataDir());
    RegisterGameScenes();
    engine::Screen::SetResolution(c.width, c.height);
    Launch();
    Run(0.5);
    BootLoader* boot = BootLoader::Ins();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->HexagonGrid_21_9->gameObject()->activeSelf(), c.tall) << c.width << "x" << c.height;
    EXPECT_EQ(boot->HexagonGrid->gameObject()->activeSelf(), !c.tall) << c.width << "x" << c.height;
  }
}

TEST_F(BootTest, TheRemoteWaitEndsWithTheFirstNotificationOrFourSecondsAfterTheMainScene) {
  enum class Raise { None, Success, Failure };
  struct Case {
    const char* name;
    Raise raise;
    double afterGameLoad;  // seconds after the main scene loaded (negative: before it)
    double wait;           // expected wait after the main scene loaded
  };
  const Case cases[] = {{"silence", Raise::None, 0, 4.0},
                        {"success", Raise::Success, 1.0, 1.0},
                        {"failure", Raise::Failure, 2.0, 2.0},
                        {"success before the main scene", Raise::Success, -0.3, 0.0}};
  for (const Case& c : cases) {
    engine::Engine::Reset();
    engine::Paths::SetDataDir(DataDir());
    engine::Transcript::Clear();
    engine::Engine::SetHeadless(false);  // the hanging fetch must not hold the frames
    RegisterGameScenes();
    SilenceRemote();
    Launch();
    engine::Driver::Frames(3);
    for (auto* client : engine::FindObjectsOfType<FirebaseRemoteConfigManager>()) client->SetFetchTimeout(60);
    bool raised = false;
    double game = -1, busOut = -1;
    for (int i = 0; i < 60 * 10 && busOut < 0; ++i) {
      engine::Engine::Frame(1.0f / 60.0f);
      const double now = engine::Time::unscaledTime;
      if (game < 0) game = LineTime("scene load Game");
      const bool due = c.afterGameLoad < 0 ? BootLoader::_isFinishEffect : game > 0 && now >= game + c.afterGameLoad;
      if (!raised && c.raise != Raise::None && due) {
        raised = true;
        (c.raise == Raise::Success ? FirebaseRemoteConfigManager::OnRemoteFetchSuccess
                                   : FirebaseRemoteConfigManager::OnRemoteFetchFail)
            .Invoke();
      }
      if (GameController::Session().GameMode == EGameMode::BusOut) busOut = now;
    }
    ASSERT_GT(game, 0) << c.name;
    // The wait, then the bar's last stretch of 1 s.
    EXPECT_NEAR(busOut - game, c.wait + 1.0, 0.05) << c.name;
    for (const std::string& line : TranscriptKinds()) EXPECT_NE(line.rfind("remote fetch ", 0), 0u) << c.name << ": " << line;
  }
}

TEST_F(BootTest, ASceneChangeRunsCloudsThenTheEntryThenSwitchScene) {
  Launch();
  Run(6.0);
  ASSERT_EQ(Scenes().CurrentSceneEnum, SceneEnum::GamePlayBO);
  engine::Transcript::Clear();
  const double start = engine::Time::unscaledTime;
  GameUIController::Ins()->changingScene = true;  // the interface asked for the change
  Scenes().BackFromGameBO();
  EXPECT_TRUE(SceneGameManager::IsInSceneTransition);
  EXPECT_EQ(Scenes().CurrentSceneEnum, SceneEnum::MainMenu);
  Scenes().BackFromGameBO();  // the same target again while it is being entered: ignored
  engine::GameObject* blocker = Scenes()._blocker.Get();
  Run(0.3);
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_EQ(LineTime("scene unload GamePlayBO"), -1);  // the entry waits for the clouds
  Run(0.6);
  EXPECT_FLOAT_EQ(Scenes()._leftClouds[0]->anchoredPosition().x, 0.0f);  // the first cloud is in
  Run(0.6);
  EXPECT_NEAR(LineTime("scene unload GamePlayBO") - start, 0.2 + 1.05, 0.05);
  EXPECT_GE(LineTime("event SwitchScene"), LineTime("dialog show DialogMainMenu"));
  EXPECT_EQ(Count("event SwitchScene"), 1);
  EXPECT_FALSE(SceneGameManager::IsInSceneTransition);
  EXPECT_EQ(Scenes().CurrentSceneEnum, SceneEnum::Gameplay);  // the home screen shows over the main scene
  EXPECT_FALSE(GameUIController::Ins()->changingScene);
  Run(1.1);
  EXPECT_FALSE(blocker->activeSelf());  // the clouds have moved out
  EXPECT_FALSE(Scenes()._leftClouds[0]->gameObject()->activeSelf());

  // Into the road-grid scene and back: each loads and unloads its scene once.
  engine::Transcript::Clear();
  Scenes().GoToGameplay(EGameMode::Classic, true);
  Scenes().GoToGameplay(EGameMode::Classic, true);
  Run(2.0);
  EXPECT_EQ(Count("scene load GamePlayQZ"), 1);
  EXPECT_EQ(Scenes().CurrentSceneEnum, SceneEnum::GamePlayQZ);
  Scenes().GoToGameplay(EGameMode::Classic, true);  // already shown: ignored
  Scenes().GoToMainMenu();
  Run(2.0);
  EXPECT_EQ(Count("scene unload GamePlayQZ"), 1);
  EXPECT_EQ(Count("event SwitchScene"), 2);
}

TEST_F(BootTest, TheLevelPackageIsRetriedOnEverySceneChangeExceptIntoBusOut) {
  SilenceRemote();
  Launch();
  Run(6.0);
  server.Hang("/levels.json");  // the first request stays in flight; a later retry is logged as refused
  testsupport::StartRemoteConfig({{"LevelCollection", {{"AndroidData", server.Url("/levels.json")},
                                                        {"AndroidVersion", 1},
                                                        {"IsUsingRemoteAndroid", true}}}},
                                 DataDir());
  testsupport::LogCapture log;
  // A retry either requests the package again or, while a request is in flight, is refused in the log.
  auto attempts = [&log, this] {
    int n = server.Hits("/levels.json");
    for (auto& [level, line] : log.lines()) n += line.find("Package download already in flight") != std::string::npos;
    return n;
  };
  // The values arrive after the boot looked for them: their arrival sends the request.
  ASSERT_TRUE(RunUntil([&attempts] { return attempts() == 1; }, 300));
  Scenes().BackFromGameBO();
  ASSERT_TRUE(RunUntil([&attempts] { return attempts() == 2; }, 300));
  Run(3.0);
  engine::Driver::LoseFocus(10);  // past the 5 s between two retries
  Scenes().GoToGamePlayBO(true);
  Run(3.0);
  ASSERT_EQ(Scenes().CurrentSceneEnum, SceneEnum::GamePlayBO);
  EXPECT_EQ(attempts(), 2);
}

TEST_F(BootTest, EnteringASecondCityMakesItsOwnRootCurrent) {
  for (const char* name : {"CityA", "CityB"}) {
    engine::SceneManager::RegisterScene(name, [](engine::Scene&) {
      engine::GameObject* managers = engine::GameObject::Create("Managers");
      engine::GameObject* root = engine::GameObject::Create("Root");
      root->transform()->SetParent(managers->transform());
      root->AddComponent<SceneGame>();
      auto* ui = engine::GameObject::Create("UIBuildCity")->AddComponent<UIBuildCityManager>();
      ui->buildHouseUI = engine::GameObject::Create("BuildHouse")->AddComponent<UIView>();
    });
  }
  Launch();
  Run(6.0);
  auto cityRoot = [](const char* name) {
    return engine::SceneManager::GetSceneByName(name)->FindRoot("Managers")->GetComponentInChildren<SceneGame>();
  };
  Scenes().GoToCity("CityA");
  Run(2.0);
  ASSERT_EQ(Scenes().CurrentSceneEnum, SceneEnum::City);
  EXPECT_EQ(Scenes().SceneCurrentCity.Get(), cityRoot("CityA"));
  Scenes().GoToCity("CityA");  // already shown
  Scenes().GoToCity("CityB");
  Run(2.0);
  EXPECT_EQ(Scenes().SceneCurrentCity.Get(), cityRoot("CityB"));
  EXPECT_EQ(Scenes().ListSceneCity.size(), 2u);
  EXPECT_EQ(Count("event SwitchScene"), 3);

  // Back home: a build panel left open in the city is closed.
  engine::GameObject* panel = UIBuildCityManager::Ins()->buildHouseUI->gameObject();
  ASSERT_TRUE(panel->activeSelf());
  Scenes().BackFromCity();
  Run(2.0);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Scenes().CurrentSceneEnum, SceneEnum::Gameplay);

  // A city scene nobody registered: the change still ends, so the scene buttons work again.
  Scenes().GoToCity("NoSuchCity");
  Run(2.0);
  EXPECT_FALSE(SceneGameManager::IsInSceneTransition);
  EXPECT_EQ(Count("event SwitchScene"), 5);
}

TEST_F(BootTest, SevenHundredSecondsAwayReachTheClockTheRecordsAndTheInternetCheck) {
  for (bool adTookTheScreen : {false, true}) {
    engine::Engine::Reset();
    engine::Paths::SetDataDir(DataDir());
    engine::Transcript::Clear();
    RegisterGameScenes();
    Launch();
    Run(6.0);
    Dravolin::AdsManager::IsInitAds = true;  // the ad modules have started
    Dravolin::AdsManager::IsInterruptToShowAds = adTookTheScreen;
    UserProfileData::Ins()->Coin = 4321;  // changed in memory, not saved
    const double clock = Dravolin::TimeUtils::GetCurrentUnixTimestamp();
    engine::Driver::LoseFocus(700);
    engine::Driver::Frames(1);
    EXPECT_NEAR(Dravolin::TimeUtils::GetCurrentUnixTimestamp() - clock, 700, 1.0);
    EXPECT_EQ(Count("event InterruptTime"), 1);
    std::ifstream saved(DataDir() + "/UserProfileData");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Coin\":4321"), std::string::npos);
    auto* interrupt = engine::FindObjectOfType<AdsReloadInterrupt>();
    ASSERT_NE(interrupt, nullptr);
    // Without an ad the internet is checked again (the shipped probe answers offline); after one
    // the check is skipped and the mark cleared, so the next return checks again.
    EXPECT_EQ(interrupt->_countCheck > 0 || interrupt->_isCheckingInternet, !adTookTheScreen) << adTookTheScreen;
    EXPECT_FALSE(Dravolin::AdsManager::IsInterruptToShowAds);
  }
}

}  // namespace

namespace {
// Every UI object's placement, bit for bit: path, activity, rectangle and anchored position.
void PlaceLines(const engine::GameObject* g, std::vector<std::string>& out) {
  if (const engine::RectTransform* rt = engine::RectOf(g)) {
    const engine::Rect r = rt->rect();
    const engine::Vector2 p = rt->anchoredPosition();
    char buf[160];
    std::snprintf(buf, sizeof buf, " %d %a %a %a %a %a %a", g->activeInHierarchy() ? 1 : 0, r.x, r.y, r.width, r.height, p.x, p.y);
    out.push_back(g->Path() + buf);
  }
  for (const auto& child : g->children())
    if (!child->IsDestroyed()) PlaceLines(child.get(), out);
}

std::vector<std::string> Placements() {
  std::vector<std::string> out;
  std::vector<engine::Scene*> scenes = engine::SceneManager::LoadedScenes();
  scenes.push_back(engine::SceneManager::PersistentScene());
  for (engine::Scene* s : scenes)
    for (engine::GameObject* root : s->GetRootGameObjects()) PlaceLines(root, out);
  return out;
}

// After each frame's layout pass (skipped or not) a full pass is run as well: it must move nothing.
struct LayoutCheck {
  static inline bool on = false;
  static inline int frames = 0;
  static inline std::vector<std::string> differences;
  static void Install() {
    static const bool installed = [] {
      engine::Engine::AddHook(engine::Engine::Hook::LateFrame, [] {
        if (on) Check();
      });
      return true;
    }();
    (void)installed;
    on = true;
    frames = 0;
    differences.clear();
  }
  static void Check() {
    std::vector<std::string> before = Placements();
    engine::LayoutRebuilder::everyFrame = true;
    engine::LayoutRebuilder::EndOfFramePass();
    engine::LayoutRebuilder::everyFrame = false;
    ++frames;
    std::vector<std::string> after = Placements();
    if (before != after && differences.size() < 5) {
      for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) differences.push_back("frame " + std::to_string(engine::Time::frameCount) + ": " + before[i] + " -> " + after[i]);
      if (before.size() != after.size()) differences.push_back("the object count changed");
    }
  }
};
}  // namespace

// The layout pass that runs only after a change leaves every rectangle where a pass at every frame
// puts it: on the home screen, in the bus-out HUD and through the win dialog, frame by frame.
TEST_F(BootTest, LayingOutOnlyAfterChangesPlacesEveryRectangleAsAPassEveryFrame) {
  Launch();
  Run(0.5);  // the launch scene's canvas installs the UI's frame hooks: the check goes after them
  LayoutCheck::Install();
  Run(7.5);
  ASSERT_EQ(Scenes().CurrentSceneEnum, SceneEnum::GamePlayBO);
  Run(2.0);
  Vexlo::LevelController::OnWin_CurrentMode();
  Run(4.0);
  LayoutCheck::on = false;
  for (const std::string& d : LayoutCheck::differences) ADD_FAILURE() << d;
  EXPECT_GT(LayoutCheck::frames, 600);
}

TEST_F(BootTest, TheHomeScreenLaysOutOnlyAfterChangesAsAPassEveryFrame) {
  std::ofstream(DataDir() + "/UserProfileData") << R"({"CurrentBusOutLevel": 2, "CurrentLevelNormal": 3})";
  Launch();
  Run(0.5);
  LayoutCheck::Install();
  Run(7.5);
  LayoutCheck::on = false;
  EXPECT_EQ(Count("dialog show DialogMainMenu"), 1);
  for (const std::string& d : LayoutCheck::differences) ADD_FAILURE() << d;
}

}  // namespace apptest
