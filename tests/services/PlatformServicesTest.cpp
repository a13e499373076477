// The small platform services: reachability, the public-address lookup, prompts, push, deep
// links and customer support.
#include <gtest/gtest.h>

#include <thread>

#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "services/CustomerSupport.h"
#include "services/DeepLinks.h"
#include "services/Prompts.h"
#include "services/PublicAddressLookup.h"
#include "services/Push.h"
#include "services/Reachability.h"
#include "services/ServicesTest.h"
#include "support/LoopbackServer.h"

using namespace services;

namespace {

using PlatformTest = servicestest::ServicesTest;

// Checks small services that keep their state in static functions: a setting or a delivery goes
// in, and the tests read it back directly or through listeners. Prompt answers, push messages and
// deep links reach their callbacks when a frame drains the queue, so tests look once before the
// frame and once after it. Deliveries from other threads are joined first, which fixes their
// order. Engine::Reset returns the reachability and prompt state to its defaults, and the support
// and lookup tests also make sure that ids and keys stay out of the transcript.
TEST_F(PlatformTest, ReachabilityIsASettingThatResets) {
  EXPECT_EQ(Reachability::Get(), NetworkReachability::ViaLocalAreaNetwork);
  Reachability::Set(NetworkReachability::NotReachable);
  EXPECT_FALSE(Reachability::IsReachable());
  std::thread([] { Reachability::Set(NetworkReachability::ViaCarrierDataNetwork); }).join();
  EXPECT_TRUE(Reachability::IsReachable());
  engine::Engine::Reset();
  EXPECT_EQ(Reachability::Get(), NetworkReachability::ViaLocalAreaNetwork);
  EXPECT_EQ(Reachability::Parse("none"), NetworkReachability::NotReachable);
  EXPECT_EQ(Reachability::Parse("carrier"), NetworkReachability::ViaCarrierDataNetwork);
  EXPECT_EQ(Reachability::Parse("Wifi"), std::nullopt);
}

class LookupTest : public servicestest::ServicesTest {
 protected:
  testsupport::LoopbackServer server;
  // Turns the asynchronous lookup into a plain call by running frames until it answers. The first
  // check makes sure that the callback does not run inside Lookup itself.
  LookupResult Lookup(const PublicAddressSettings& s) {
    std::optional<LookupResult> got;
    PublicAddressLookup::Lookup(s, [&](const LookupResult& r) { got = r; });
    EXPECT_FALSE(got);
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, 5));
    // Without an answer the caller gets a Skipped result marked "unanswered", which matches none
    // of the results the tests expect.
    return got.value_or(LookupResult{LookupStatus::Skipped, "unanswered"});
  }
};

TEST_F(LookupTest, AsksTheHostWithTheKeyAndNeverLogsIt) {
  server.Serve("/json", R"({"query": "203.0.113.7", "country": "X"})");
  // The key contains "&" and "=", so it must be escaped as "k3y%26x%3D1". Unescaped, the server
  // would read the key as "k3y" and see a second parameter x.
  PublicAddressSettings s{"http://127.0.0.1:" + std::to_string(server.port()), "k3y&x=1", 1.0};
  EXPECT_EQ(PublicAddressLookup::RequestUrl(s), "http://127.0.0.1:" + std::to_string(server.port()) + "/json?key=k3y%26x%3D1");
  LookupResult r = Lookup(s);
  EXPECT_EQ(r.status, LookupStatus::Answered);
  EXPECT_EQ(r.query, "203.0.113.7");
  EXPECT_EQ(server.LastParam("/json", "key"), "k3y&x=1");
  // A host given without a scheme is asked over https.
  EXPECT_EQ(PublicAddressLookup::RequestUrl({"ip.example", "K", 1.0}), "https://ip.example/json?key=K");

  // Valid JSON without a "query" field still counts as answered, with an empty address. Text that
  // is not JSON is a failure.
  server.Serve("/json", R"({"status": "fail"})");
  EXPECT_EQ(Lookup(s).status, LookupStatus::Answered);
  EXPECT_EQ(Lookup(s).query, "");
  server.Serve("/json", "not json");
  EXPECT_EQ(Lookup(s).status, LookupStatus::Failed);
  // The body is well formed here, so it is the status 500 alone that makes the lookup fail.
  server.Serve("/json", R"({"query": "1.2.3.4"})", 500);
  EXPECT_EQ(Lookup(s).status, LookupStatus::Failed);
  for (auto& line : engine::Transcript::Lines()) EXPECT_EQ(line.find("k3y"), std::string::npos) << line;
}

TEST_F(LookupTest, EmptyOrMalformedHostSkipsWithoutARequest) {
  // The host setting may hold only a host, with an optional scheme. A path, a query or user info
  // in it makes the lookup skip.
  for (const char* host : {"", "ip.example/path", "ip.example?x=1", "user@ip.example", "http://example.invalid"}) {
    std::optional<LookupResult> got;
    PublicAddressLookup::Lookup({host, "KEY", 1.0}, [&](const LookupResult& r) { got = r; });
    EXPECT_EQ(engine::InFlight::Count(), 0) << host;  // no request started
    RunFrames(1);
    ASSERT_TRUE(got) << host;
    // Plain http off loopback is refused by the client: a failed lookup.
    EXPECT_EQ(got->status, std::string(host).rfind("http://", 0) == 0 ? LookupStatus::Failed : LookupStatus::Skipped) << host;
  }
  EXPECT_EQ(server.Hits("/json"), 0);
}

TEST_F(PlatformTest, PromptsAnswerFromSettingsOnceAndAreRecorded) {
  // The second flag answers the tracking prompt and the third the notification prompt, as the
  // results below show.
  Prompts::Configure({true, false, true});
  std::vector<bool> answers;
  Prompts::Ask(PromptKind::TrackingPermission, [&](bool g) { answers.push_back(g); });
  EXPECT_TRUE(answers.empty());
  // Asking does not settle the status at once; it stays undetermined until a frame delivers the
  // answer.
  EXPECT_EQ(Prompts::Status(PromptKind::TrackingPermission), PromptStatus::NotDetermined);
  RunFrames(1);
  Prompts::Configure({true, true, true});  // the platform remembers the first answer
  Prompts::Ask(PromptKind::TrackingPermission, [&](bool g) { answers.push_back(g); });
  // The callback is optional: the answer is recorded without one.
  Prompts::Ask(PromptKind::NotificationPermission);
  RunFrames(1);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(Prompts::Status(PromptKind::TrackingPermission), PromptStatus::Denied);
  EXPECT_EQ(Prompts::Status(PromptKind::NotificationPermission), PromptStatus::Granted);
  // Three questions were asked but only two are recorded, since the repeated tracking question
  // reuses its first answer.
  ASSERT_EQ(Prompts::Records().size(), 2u);
  EXPECT_EQ(Prompts::Records()[0].kind, PromptKind::TrackingPermission);
  EXPECT_FALSE(Prompts::Records()[0].granted);
  engine::Engine::Reset();
  EXPECT_TRUE(Prompts::Records().empty());
  EXPECT_EQ(Prompts::Status(PromptKind::TrackingPermission), PromptStatus::NotDetermined);
}

TEST_F(PlatformTest, PushTokenIsStoredWithoutListenersAndMessagesReachListeners) {
  std::thread([] { Push::DeliverToken("tok-1"); }).join();
  // The delivering thread has finished, yet the token is not visible until a frame applies it.
  EXPECT_EQ(Push::Token(), "");
  RunFrames(1);
  EXPECT_EQ(Push::Token(), "tok-1");

  std::vector<std::string> heard;
  int tokenListener = Push::AddTokenListener([&](const std::string& t) { heard.push_back("token " + t); });
  Push::AddMessageListener([&](const PushMessage& m) { heard.push_back("message " + m.title); });
  Push::DeliverToken("tok-2");
  Push::DeliverMessage({"sender", "Daily gift", "Come back", {{"link", "dailytask"}}});
  RunFrames(1);
  // Removing the listener stops only the notification: "tok-3" is stored as the current token but
  // does not appear in heard.
  Push::RemoveListener(tokenListener);
  Push::DeliverToken("tok-3");
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"token tok-2", "message Daily gift"}));
  EXPECT_EQ(Push::Token(), "tok-3");
}

TEST_F(PlatformTest, DeepLinksFromLaunchThenLatestDeliveredWins) {
  EXPECT_EQ(DeepLinks::Latest(), "");
  engine::LaunchOptions::Set("deeplink", "vexlo://open?dailytask");
  EXPECT_EQ(DeepLinks::LaunchUrl(), "vexlo://open?dailytask");
  // Nothing has been delivered yet, so the latest link falls back to the one from launch.
  EXPECT_EQ(DeepLinks::Latest(), "vexlo://open?dailytask");
  std::vector<std::string> heard;
  DeepLinks::AddListener([&](const std::string& url) { heard.push_back(url); });
  // Joining at once puts "shop" into the queue before "league", so the order checked below is
  // fixed.
  std::thread([] { DeepLinks::Deliver("vexlo://open?shop"); }).join();
  DeepLinks::Deliver("vexlo://open?league");
  EXPECT_TRUE(heard.empty());
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"vexlo://open?shop", "vexlo://open?league"}));
  EXPECT_EQ(DeepLinks::Latest(), "vexlo://open?league");
  // Later deliveries change only the latest link, never the one the app was launched with.
  EXPECT_EQ(DeepLinks::LaunchUrl(), "vexlo://open?dailytask");
}

TEST_F(PlatformTest, CustomerSupportInstallsOnceAndRecordsScreens) {
  EXPECT_FALSE(CustomerSupport::Show(SupportScreen::Faq));
  // An empty id is refused and does not count as the one installation, so the next call can still
  // succeed.
  EXPECT_FALSE(CustomerSupport::Install("", "domain"));
  EXPECT_TRUE(CustomerSupport::Install("platform-id", "support.example"));
  EXPECT_FALSE(CustomerSupport::Install("platform-id", "support.example"));
  EXPECT_TRUE(CustomerSupport::Show(SupportScreen::Faq));
  EXPECT_TRUE(CustomerSupport::Show(SupportScreen::Conversation));
  // The Show before the installation returned false and left no entry; only the two later screens
  // are listed, in order.
  EXPECT_EQ(CustomerSupport::Shown(), (std::vector<SupportScreen>{SupportScreen::Faq, SupportScreen::Conversation}));
  for (auto& line : engine::Transcript::Lines()) EXPECT_EQ(line.find("platform-id"), std::string::npos) << line;
}


}  // namespace
