// The bootstrap modules and the service holders: the launch scene's bootstrap with its duplicate
// rule and guarded module creation, "first_open" once per installation, the deep-link parameter
// and its equality with "dailytask", customer support, the analytics instance id as the user id,
// and the crash-log sampling switch.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AppTest.h"
#include "app/AdQualityManager.h"
#include "app/AdsManager.h"
#include "app/BootLoader.h"
#include "app/DeepLinkManager.h"
#include "app/EmbraceManager.h"
#include "app/GameScenes.h"
#include "app/HelpShiftController.h"
#include "app/Initialiser.h"
#include "core/GameLog.h"
#include "core/UserProfileData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "services/CustomerSupport.h"
#include "services/DeepLinks.h"

namespace apptest {
namespace {

using namespace Vexlo;

// Covers the start-up modules and the holders around outside services, from the launch scene down
// to single components. Some tests load the launch scene and wait for the state the bootstrap
// leaves behind; others add one holder to a bare object and feed it a link, a preference or a
// platform start. Results are read from static flags, PlayerPrefs and transcript lines. Anything a
// holder reads on creation, such as the launch link or the sampling preference, must be set before
// AddComponent.
class ServiceHoldersTest : public AppTest {};

TEST_F(ServiceHoldersTest, TheLaunchSceneStartsTheModulesOnceAndHandsOverToTheBoot) {
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName(kBootScene) != nullptr; }, 30));
  EXPECT_TRUE(Initialiser::IsInititalized);
  EXPECT_TRUE(Initialiser::IsStartInitialized);
  engine::GameObject* bootstrap = Initialiser::InitialiserSceneObject.Get();
  ASSERT_NE(bootstrap, nullptr);
  EXPECT_NE(bootstrap->GetComponent<FirebaseManager>(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetSceneByName(kLaunchScene), nullptr);
  // The launch scene is gone before the platform has to be ready, so this is awaited separately;
  // the bootstrap object outlives its scene.
  ASSERT_TRUE(RunUntil(FirebaseAnalyticsController::IsPlatformReady, 200));

  // A second bootstrap (the launch scene again) goes away without touching the modules.
  engine::SceneManager::LoadSceneAsync(kLaunchScene, true);
  RunFrames(5);
  EXPECT_EQ(engine::FindObjectsOfType<FirebaseManager>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Initialiser>().size(), 1u);
  EXPECT_TRUE(Initialiser::IsInititalized);  // the copy's end does not reopen the door
}

/// A module whose creation fails.
class BrokenModule : public InitModule {
 public:
  // The name is what the error line quotes; the exception's own text does not appear in the line
  // the test expects.
  BrokenModule() { moduleName = "Broken"; }
  void CreateComponent(Initialiser&) override { throw std::runtime_error("cannot"); }
};
/// A module that counts its creations.
class CountingModule : public InitModule {
 public:
  // Borrowed, not owned: the counter must outlive the module, so the test declares it before the
  // settings that hold the module.
  int* created;
  explicit CountingModule(int* count) : created(count) { moduleName = "Counting"; }
  void CreateComponent(Initialiser&) override { ++*created; }
};

TEST_F(ServiceHoldersTest, AFailingModuleIsNamedAndTheNextOneStillStarts) {
  int created = 0;
  ProjectInitSettings settings;
  // The failing module comes first, so a count of 1 proves that the sequence went on past the
  // exception.
  settings.initModules = {std::make_shared<BrokenModule>(), std::make_shared<CountingModule>(&created)};
  auto* bootstrap = engine::GameObject::Create("Initialiser")->AddComponent<Initialiser>();
  // The routine advances with the frames below, so settings has to stay in scope until they have
  // run.
  bootstrap->StartRoutine(settings.InitIE(bootstrap));
  RunFrames(3);
  EXPECT_EQ(created, 1);
  bool named = false;
  for (auto& line : TranscriptKinds()) named |= line == "log error bootloader init module: Broken Error!";
  EXPECT_TRUE(named);
}

TEST_F(ServiceHoldersTest, FirstOpenIsSentOncePerInstallation) {
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
  // The boot sends it once the loading bar's first stretch (1 s) has filled.
  ASSERT_TRUE(RunUntil([] { return engine::PlayerPrefs::GetInt(BootLoader::kFirstOpenKey) == 1; }, 200));
  EXPECT_EQ(EventNames("analytics2"), std::vector<std::string>{"first_open"});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(BootLoader::kFirstOpenKey), 1);
  EXPECT_TRUE(EventNames("analytics").empty());  // the first service gets no such event

  // The next launch on the same data folder.
  engine::Engine::Reset();
  // The reset stands for the end of the process, so data folder, headless mode and scenes are set
  // up again. Using the same folder keeps the stored first-open key, which is what marks this as a
  // later launch.
  engine::Paths::SetDataDir(DataDir());
  engine::Engine::SetHeadless(true);
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
  RunFrames(150);
  // The event of the first launch is still in the transcript, so a count of 1 means the second
  // launch added none.
  EXPECT_EQ(EventNames("analytics2").size(), 1u);
}

TEST_F(ServiceHoldersTest, OnlyAParameterEqualToDailyTaskActs) {
  auto* links = engine::GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>();
  // The value before any link has arrived.
  EXPECT_EQ(links->deeplinkURL, "[none]");
  EXPECT_FALSE(links->IsDailyTask());
  struct Case {
    const char* url;
    bool dailyTask;
    const char* parameter;
  };
  // The parameter is the text between the first and the second "?", compared whole and with case:
  // "dailytask?from=push" gives "dailytask" and matches, "dailytask&x=1?y" gives "dailytask&x=1"
  // and does not. The order of the cases matters, since the link without "?" passes on the
  // parameter left by the case before it.
  for (const Case& c : {Case{"vexlo://open?dailytask", true, "dailytask"},
                        Case{"vexlo://open", true, "dailytask"},  // no "?": the parameter stays
                        Case{"vexlo://open?dailytask?from=push", true, "dailytask"},
                        Case{"vexlo://open?dailytasks", false, "dailytasks"},
                        Case{"vexlo://open?dailytask&x=1?y", false, "dailytask&x=1"},
                        Case{"vexlo://open?DailyTask", false, "DailyTask"},
                        Case{"vexlo://open?", false, ""}}) {
    SCOPED_TRACE(c.url);
    services::DeepLinks::Deliver(c.url);
    RunFrames(1);
    EXPECT_EQ(links->deeplinkURL, c.url);
    EXPECT_EQ(links->parameterName, c.parameter);
    EXPECT_EQ(links->IsDailyTask(), c.dailyTask);
  }
  services::DeepLinks::Deliver("vexlo://open?dailytask");
  // Both links arrive before a single frame is run, so the second has to replace the first.
  services::DeepLinks::Deliver("vexlo://open?shop");
  RunFrames(1);
  EXPECT_EQ(links->deeplinkURL, "vexlo://open?shop");  // the latest wins
  EXPECT_FALSE(links->IsDailyTask());
}

TEST_F(ServiceHoldersTest, TheLaunchLinkIsHandledWhenTheManagerIsCreated) {
  // Set before the manager exists, and no frame runs before the checks: the link is handled within
  // AddComponent.
  engine::LaunchOptions::Set("deeplink", "vexlo://open?dailytask");
  auto* links = engine::GameObject::Create("DeepLinkManager")->AddComponent<DeepLinkManager>();
  EXPECT_EQ(links->deeplinkURL, "vexlo://open?dailytask");
  EXPECT_TRUE(links->IsDailyTask());
  engine::GameObject::Create("Copy")->AddComponent<DeepLinkManager>();
  RunFrames(1);
  EXPECT_EQ(engine::FindObjectsOfType<DeepLinkManager>().size(), 1u);
}

TEST_F(ServiceHoldersTest, SupportScreensMarkTheComingFocusLossAsAFullScreenService) {
  HelpShiftController* support = HelpShiftController::Ins();
  support->Init();
  EXPECT_TRUE(support->_isInited);
  // The shipped settings hold no support identifiers: nothing is installed.
  EXPECT_FALSE(services::CustomerSupport::IsInstalled());
  // A repeated Init has to be harmless.
  support->Init();
  support->ShowHelp();
  // The flag is raised even though no support service is installed.
  EXPECT_TRUE(Dravolin::AdsManager::IsInterruptToShowAds);
  // Lowered again so that ShowContact has to raise it by itself.
  Dravolin::AdsManager::IsInterruptToShowAds = false;
  support->ShowContact();
  EXPECT_TRUE(Dravolin::AdsManager::IsInterruptToShowAds);
}

TEST_F(ServiceHoldersTest, TheAnalyticsInstanceIdBecomesTheUserIdOnceThePlatformIsReady) {
  // Created before the platform starts, so the id cannot be there yet and has to be picked up once
  // the platform is ready.
  auto* quality = engine::GameObject::Create("AdQualityManager")->AddComponent<AdQualityManager>();
  EXPECT_EQ(AdQualityManager::I.Get(), quality);
  StartPlatform();
  RunFrames(2);
  EXPECT_EQ(quality->UserPseudoID().size(), 32u);
  // The same 32-character id is also written to the profile.
  EXPECT_EQ(UserProfileData::Ins()->userId, quality->UserPseudoID());
}

TEST_F(ServiceHoldersTest, TheStoredSamplingPreferenceSwitchesTheCrashLogFlagOn) {
  // The flag is static and shared, so the test starts from a known off state and switches it off
  // again at the end.
  GameLog::SetEnableEmbraceLog(false);
  // With no stored preference, creating the component leaves the flag off.
  engine::GameObject::Create("Off")->AddComponent<EmbraceManager>();
  EXPECT_FALSE(GameLog::IsEnableEmbraceLog());
  engine::PlayerPrefs::SetInt(EmbraceManager::kPreferenceKey, 1);
  // A second component is needed because the preference is read on creation; the first one is not
  // asked again.
  engine::GameObject::Create("On")->AddComponent<EmbraceManager>();
  EXPECT_TRUE(GameLog::IsEnableEmbraceLog());
  GameLog::SetEnableEmbraceLog(false);
}

}  // namespace
}  // namespace apptest
