// The remote-configuration client: the platform start, the hand-over of the defaults, one fetch per
// run from a loopback server with success, failure and time-out, their transcript lines and
// notifications, activation, typed reads with their defaults-only twins, and the record caches.
#include <gtest/gtest.h>

#include "app/AdsManager.h"
#include "app/FirebaseManager.h"
#include "core/GameConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/RemoteValues.h"

namespace {

using namespace Vexlo;

// Runs the remote-configuration client against a loopback HTTP server and checks what the game
// sees through RemoteConfig. Start builds the platform, hands it the defaults, sets source and
// time-out, then steps frames until the success or failure event has raised a counter. Those two
// counters are the state shared by the event handlers, Run and the expectations. Tests then read
// values, transcript lines and server hits. Routes must be served before Start, because the fetch
// is answered inside it.
class RemoteConfigClientTest : public testsupport::EngineTest {
 protected:
  testsupport::LoopbackServer server;
  int successes = 0, failures = 0;
  FirebaseRemoteConfigManager* client = nullptr;

  // Both handlers are added before any platform exists, so an answer in the very first frame is
  // counted too.
  void SetUp() override {
    EngineTest::SetUp();
    FirebaseRemoteConfigManager::OnRemoteFetchSuccess.Add([this] { ++successes; });
    FirebaseRemoteConfigManager::OnRemoteFetchFail.Add([this] { ++failures; });
  }
  /// A platform on the shipped defaults fetching from source; runs frames until the fetch answered.
  void Start(const std::string& source, double timeout = 3.0) {
    // Source and time-out are set after Init but before the first frame is stepped, so the run's
    // one automatic fetch already uses them.
    auto* platform = engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    platform->Init(DataTable::LoadRemoteDefaults());
    client = platform->GetFirebaseRemoteConfigManager();
    client->SetSource(source);
    client->SetFetchTimeout(timeout);
    Run();
  }
  // Returns as soon as either counter moves, or silently after maxFrames; the caller's
  // expectations tell the two apart. The default 200 steps of 1/60 s make about 3.3 s, a little
  // more than Start's default time-out of 3.0.
  void Run(int maxFrames = 200) {
    const int before = successes + failures;
    for (int i = 0; i < maxFrames && successes + failures == before; ++i) engine::Engine::Frame(1.0f / 60.0f);
  }
  static std::vector<std::string> RemoteLines() {
    std::vector<std::string> out;
    for (auto& line : TranscriptKinds())
      if (line.rfind("remote ", 0) == 0) out.push_back(line);
    return out;
  }
};

TEST_F(RemoteConfigClientTest, LoopbackFetchActivatesOnceAndNotifies) {
  server.Serve("/values.json", R"({"CityUnlock": 30, "ShowHint": false, "CoinReward": {"From": 3, "To": 4}})");
  Start(server.Url("/values.json"));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(RemoteLines(), std::vector<std::string>{"remote fetch success"});
  EXPECT_TRUE(FirebaseManager::IsInitialised());
  EXPECT_TRUE(client->IsCheckFireBaseCompleted);
  EXPECT_EQ(RemoteConfig::GetInt("CityUnlock"), 30);
  EXPECT_FALSE(RemoteConfig::GetBool("ShowHint"));
  // The twin ignores the fetched 30 and still answers the shipped 15.
  EXPECT_EQ(RemoteConfig::GetIntDefault("CityUnlock"), 15);
  EXPECT_EQ(RemoteConfig::GetValue<Range>("CoinReward")->From, 3);
  EXPECT_EQ(RemoteConfig::GetValueDefault<Range>("CoinReward")->From, 10);
  // Values not sent keep their defaults through the service.
  EXPECT_EQ(RemoteConfig::GetInt("DailyTask"), RemoteConfig::GetIntDefault("DailyTask"));
  // Compared exactly as a double: a detour through float would turn 0.35 into a slightly different
  // number and fail here.
  EXPECT_EQ(RemoteConfig::GetDouble("HumanTimeMovePerBlock"), 0.35);

  RemoteConfig::FetchData();  // at most one successful fetch per run
  // No counter is expected to move, so this steps all 30 frames and gives a wrongly started second
  // request time to reach the server.
  Run(30);
  EXPECT_EQ(server.Hits("/values.json"), 1);
  EXPECT_EQ(successes, 1);
}

TEST_F(RemoteConfigClientTest, FailureAndTimeoutRaiseTheFailureAndKeepTheDefaults) {
  // Nothing listens on the closed port, so the connection itself fails, unlike the later route
  // that accepts and does not answer.
  Start("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/values.json");
  EXPECT_EQ(failures, 1);
  server.Hang("/slow");
  client->SetSource(server.Url("/slow"));
  client->SetFetchTimeout(0.3);
  RemoteConfig::FetchData();  // a failed fetch may be tried again
  Run();
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(successes, 0);
  // A time-out has its own line without the word "failure", yet it raises the same failure event,
  // hence two failures above.
  EXPECT_EQ(RemoteLines(), (std::vector<std::string>{"remote fetch failure unreachable", "remote fetch timeout"}));
  EXPECT_EQ(RemoteConfig::GetInt("CityUnlock"), 15);
}

// Values nested past the engine's limit never reach the parser on the worker: one warning with
// the reason, a failure line naming it, and the defaults stay.
TEST_F(RemoteConfigClientTest, DeeplyNestedValuesAreRefusedWithTheReason) {
  // The brackets balance, so this is well-formed JSON and its depth of 58,000 arrays is the reason
  // for the refusal.
  server.Serve("/deep.json", "{\"CityUnlock\": " + std::string(58000, '[') + std::string(58000, ']') + "}");
  // Must exist before Start, since the warning is logged during the fetch.
  testsupport::LogCapture log(engine::LogLevel::Warning);
  Start(server.Url("/deep.json"));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(RemoteLines(), std::vector<std::string>{"remote fetch failure bad-data"});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "nested deeper than"));
  EXPECT_EQ(RemoteConfig::GetInt("CityUnlock"), 15);
}

TEST_F(RemoteConfigClientTest, NoSourceIsAFailure) {
  Start("");
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(RemoteLines(), std::vector<std::string>{"remote fetch failure no-source"});
}

TEST_F(RemoteConfigClientTest, ForcedDefaultsAndUnreadableRecords) {
  auto* remote = testsupport::StartRemoteConfig({{"CityUnlock", 40}, {"CoinReward", "not json"}}, DataDir());
  // "not json" cannot be read as a Range, so the typed read falls back. The comparisons below are
  // of identity: repeated reads and the defaults-only read share one object.
  auto first = RemoteConfig::GetValue<Range>("CoinReward");
  EXPECT_EQ(first, RemoteConfig::GetValue<Range>("CoinReward"));  // the same default object
  EXPECT_EQ(first, RemoteConfig::GetValueDefault<Range>("CoinReward"));
  // Set after the value 40 was activated, so the switch takes effect at read time: the next reads
  // give 15, not 40.
  remote->IsForceUsingRemoteDefault = true;
  EXPECT_TRUE(RemoteConfig::IsForceUsingDefault());
  EXPECT_EQ(RemoteConfig::GetInt("CityUnlock"), 15);
  EXPECT_EQ(RemoteConfig::GetString("CityUnlock"), "15");
}

TEST_F(RemoteConfigClientTest, RecordReadBeforeActivationKeepsItsValue) {
  server.Serve("/values.json", R"({"CoinReward": {"From": 3, "To": 4}})");
  auto* platform = engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
  platform->Init(DataTable::LoadRemoteDefaults());
  client = platform->GetFirebaseRemoteConfigManager();
  client->SetSource(server.Url("/values.json"));
  // Start is not used here because it runs on until the fetch has answered. This loop stops
  // earlier, when the platform is ready, to leave room for a read before activation.
  for (int i = 0; i < 200 && !client->IsCheckFireBaseCompleted; ++i) engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(RemoteConfig::GetValue<Range>("CoinReward")->From, 10);  // ready, not yet activated
  Run();
  EXPECT_EQ(successes, 1);
  // The earlier read put the default record in the cache, and activation does not replace it: From
  // stays 10 although the server sent 3.
  EXPECT_EQ(RemoteConfig::GetValue<Range>("CoinReward")->From, 10);
  EXPECT_EQ(RemoteConfig::GetInt("CityUnlock"), 15);
}

TEST_F(RemoteConfigClientTest, FirstSuccessSetsTheInterstitialSpacingOnce) {
  Dravolin::AdsManager::ListenForRemoteSpacing();
  // Zero differs from each expected spacing, so the 45 below must come from the fetched value.
  Dravolin::AdsManager::InterstitialShowingDelay = 0.0f;
  testsupport::StartRemoteConfig({{"Interstitial_WaitingTimeForBetween", 45}}, DataDir());
  EXPECT_EQ(Dravolin::AdsManager::InterstitialShowingDelay, 45.0f);
  testsupport::StartRemoteConfig({{"Interstitial_WaitingTimeForBetween", 10}}, DataDir());
  EXPECT_EQ(Dravolin::AdsManager::InterstitialShowingDelay, 45.0f);  // once per run
  // A direct call is not bound by the once-per-run rule and takes the current 10; with -1 below it
  // falls back to 60.
  Dravolin::AdsManager::ApplyRemoteSpacing();
  EXPECT_EQ(Dravolin::AdsManager::InterstitialShowingDelay, 10.0f);
  testsupport::StartRemoteConfig({{"Interstitial_WaitingTimeForBetween", -1}}, DataDir());
  Dravolin::AdsManager::ApplyRemoteSpacing();
  EXPECT_EQ(Dravolin::AdsManager::InterstitialShowingDelay, 60.0f);  // the default
}

}  // namespace
