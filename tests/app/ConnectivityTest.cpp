// Connectivity: the internet probe against a loopback server that answers, answers with an error,
// refuses and hangs past the time-out; reachability alone; the focus re-check cycle of up to three
// probes with its skips; a probe that fails to start; the watch-ad buttons' grey-out; and the
// public-address lookup with its stored address.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <stdexcept>

#include "AppTest.h"
#include "app/AdsManager.h"
#include "app/AdsReloadInterrupt.h"
#include "app/FirebaseManager.h"
#include "app/IPDetector.h"
#include "app/InternetConnectionWatcher.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transcript.h"
#include "engine/Time.h"
#include "services/Reachability.h"
#include "support/LoopbackServer.h"
#include "support/UiFixture.h"
#include "ui/ButtonInternetStatus.h"

namespace apptest {
namespace {

using namespace Vexlo;
using services::HttpResult;
using services::NetworkReachability;
using services::Reachability;

// Keeps what a watcher callback delivered. The result stays empty when reachability alone decided,
// so a test can tell an answer without a request from one that a request produced.
struct Answer {
  bool online = true;
  std::optional<HttpResult> result;
};

class ConnectivityTest : public AppTest {
 protected:
  testsupport::LoopbackServer server;
  InternetConnectionWatcher* watcher = nullptr;

  void SetUp() override {
    AppTest::SetUp();
    // Shortened so that the hanging server case ends well inside the two seconds of real time that
    // each probe is allowed below.
    InternetConnectionWatcher::ProbeTimeoutSeconds = 0.3;
    watcher = InternetConnectionWatcher::Instance();
  }
  // Nothing listens on this port, so a request to it is refused at once instead of running into
  // the time-out.
  std::string ClosedUrl() const {
    return "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/";
  }
  /// One probe of url, run until it answered.
  std::optional<Answer> Probe(const std::string& url) {
    watcher->URL_TO_PING = url;
    std::optional<Answer> got;
    watcher->CheckInternet([&](bool online, std::optional<HttpResult> result) { got = Answer{online, result}; });
    // If no answer comes within the limit, the optional stays empty, which is why callers assert
    // on it before reading its fields.
    RunUntil([&] { return got.has_value(); }, 120);
    return got;
  }
};

TEST_F(ConnectivityTest, TheProbeIsOnlineOnlyWhenTheServerAnswersSuccessfully) {
  server.Serve("/ok", "fine");
  server.Serve("/error", "broken", 500);
  server.Hang("/hang");
  int offline = 0, online = 0;
  watcher->onNoConnection.AddListener([&] {
    EXPECT_FALSE(watcher->HasInternet);  // the state is set before the event
    ++offline;
  });
  watcher->onHaveConnection.AddListener([&] { ++online; });

  struct Case {
    std::string url;
    bool online;
    HttpResult result;
  };
  // The order matters: a success, three different kinds of failure in a row, then a success again.
  // This makes the state change to offline and back, while the second and third failures must
  // raise no further event.
  for (const Case& c : {Case{server.Url("/ok"), true, HttpResult::Success},
                        Case{server.Url("/error"), false, HttpResult::ProtocolError},
                        Case{ClosedUrl(), false, HttpResult::ConnectionError},
                        Case{server.Url("/hang"), false, HttpResult::ConnectionError},
                        Case{server.Url("/ok"), true, HttpResult::Success}}) {
    SCOPED_TRACE(c.url);
    auto start = std::chrono::steady_clock::now();
    std::optional<Answer> got = Probe(c.url);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->online, c.online);
    // Comparing the optional with a plain value also fails when it is empty, so each case proves
    // that a request was made and classified.
    EXPECT_EQ(got->result, c.result);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  }
  // Three offline answers in a row turned the state offline once.
  EXPECT_EQ(offline, 1);
  // The closing success is the change back from offline. A total of one therefore leaves no event
  // for the opening success, which must have found the watcher already online.
  EXPECT_EQ(online, 1);
  // A time-out counts as the answer; the probe does not send the request a second time.
  EXPECT_EQ(server.Hits("/hang"), 1);
}

TEST_F(ConnectivityTest, WithoutNetworkTheAnswerIsOfflineAndWithoutProbeAddressReachabilityAnswers) {
  server.Serve("/ok", "fine");
  Reachability::Set(NetworkReachability::NotReachable);
  EXPECT_TRUE(InternetConnectionWatcher::IsTurnOffWifi());
  // The server would answer this address successfully, so an offline answer shows that missing
  // reachability overrules the probe address.
  std::optional<Answer> got = Probe(server.Url("/ok"));
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->online);
  EXPECT_FALSE(got->result);

  got = Probe("");  // no probe address: the reachability alone answers
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->online);

  Reachability::Set(NetworkReachability::ViaCarrierDataNetwork);
  got = Probe("");
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->online);
  EXPECT_FALSE(got->result);
  // Covers the whole test so far: neither the unreachable device nor the empty address led to a
  // request.
  EXPECT_EQ(server.Hits("/ok"), 0);

  watcher->CheckInternetNoPing([&](bool online, std::optional<HttpResult> result) { got = Answer{online, result}; });
  EXPECT_TRUE(got->online);
  EXPECT_FALSE(got->result);
  EXPECT_TRUE(watcher->HasInternet);

  // The shipped settings name no probe host.
  EXPECT_EQ(watcher->URL_TO_PING, "");
  // A bare host with its port gets the https scheme in front and a slash behind, while an address
  // that already has its scheme comes back unchanged.
  EXPECT_EQ(InternetConnectionWatcher::ProbeUrl("probe.example:8443"), "https://probe.example:8443/");
  EXPECT_EQ(InternetConnectionWatcher::ProbeUrl("https://probe.example/x"), "https://probe.example/x");
}

class FocusCheckTest : public ConnectivityTest {
 protected:
  AdsReloadInterrupt* interrupt = nullptr;
  std::vector<std::pair<bool, double>> completions;  // result, unscaled time

  void SetUp() override {
    ConnectivityTest::SetUp();
    // A focus regain starts no check while this flag is false, so the cycles below depend on it.
    Dravolin::AdsManager::IsInitAds = true;
    interrupt = engine::GameObject::Create("AdsReloadInterrupt")->AddComponent<AdsReloadInterrupt>();
    // The time is taken inside the event, so the length of a cycle can be measured exactly,
    // however many frames the test runs afterwards.
    AdsReloadInterrupt::OnCompleteCheckInternet.AddListener(
        [this](bool result) { completions.emplace_back(result, engine::Time::unscaledTime); });
    RunFrames(1);
  }
  /// Focus lost and regained; returns the unscaled time of the regain.
  static double RegainFocus() {
    engine::Engine::SetFocus(false);
    engine::Engine::SetFocus(true);
    return engine::Time::unscaledTime;
  }
  // The count is the total since the list was last empty, not the number of further completions; a
  // test waiting for its second cycle passes 2.
  bool RunUntilCompleted(size_t count) {
    return RunUntil([&] { return completions.size() >= count; }, 600);
  }
};

TEST_F(FocusCheckTest, ThreeFailedProbesTwoSecondsApartEndTheCycleOfflineAndOneSuccessEndsItAtOnce) {
  server.Serve("/down", "", 503);
  watcher->URL_TO_PING = server.Url("/down");
  double regained = RegainFocus();
  // Checked before any frame has run: the regain itself marks the cycle as running.
  EXPECT_TRUE(interrupt->_isCheckingInternet);
  ASSERT_TRUE(RunUntilCompleted(1));
  EXPECT_FALSE(completions[0].first);
  // Probes go out at about 0, 2 and 4 seconds. The third failure ends the cycle without another
  // wait, which gives 4.0 and not 6.0; the tolerance leaves room for the requests themselves.
  EXPECT_NEAR(completions[0].second - regained, 4.0, 0.2);
  EXPECT_EQ(server.Hits("/down"), AdsReloadInterrupt::kMaxProbes);
  EXPECT_FALSE(AdsReloadInterrupt::IsInternetAvail);
  EXPECT_FALSE(interrupt->_isCheckingInternet);
  // A failed cycle takes the banner removal branch and leaves the request branch alone; the
  // successful cycle below sets the request flag.
  EXPECT_TRUE(interrupt->_isCheckedDestroyBanner);
  EXPECT_FALSE(interrupt->_isCheckedRequestBanner);

  server.Serve("/ok", "fine");
  watcher->URL_TO_PING = server.Url("/ok");
  regained = RegainFocus();
  ASSERT_TRUE(RunUntilCompleted(2));
  EXPECT_TRUE(completions[1].first);
  // The first success ends the cycle without any two-second wait, so it completes almost at the
  // time of the regain.
  EXPECT_LT(completions[1].second - regained, 0.2);
  EXPECT_EQ(server.Hits("/ok"), 1);
  EXPECT_TRUE(AdsReloadInterrupt::IsInternetAvail);
  EXPECT_TRUE(interrupt->_isCheckedRequestBanner);
}

TEST_F(FocusCheckTest, RegainsThatMustNotProbeDoNot) {
  server.Serve("/down", "", 503);
  watcher->URL_TO_PING = server.Url("/down");

  Dravolin::AdsManager::IsInitAds = false;  // ads not started: nothing at all
  RegainFocus();
  // Gives a wrongly started probe a few frames to reach the server before the hits are read.
  RunFrames(5);
  EXPECT_EQ(server.Hits("/down"), 0);
  Dravolin::AdsManager::IsInitAds = true;

  Dravolin::AdsManager::IsInterruptToShowAds = true;  // the focus loss came from an ad
  RegainFocus();
  RunFrames(5);
  EXPECT_EQ(server.Hits("/down"), 0);
  // The regain uses the flag up, so one ad excuses one regain and the next one probes again.
  EXPECT_FALSE(Dravolin::AdsManager::IsInterruptToShowAds);

  RegainFocus();
  RunFrames(5);
  RegainFocus();  // during the running cycle: no second cycle, but the probe count starts again
  ASSERT_TRUE(RunUntilCompleted(1));
  RunFrames(300);
  // The first probe has already gone out when the second regain resets the count, and three more
  // follow: 1 + 3 = 4 hits, yet a single completion.
  EXPECT_EQ(server.Hits("/down"), AdsReloadInterrupt::kMaxProbes + 1);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(FocusCheckTest, AProbeThatFailsToStartEndsTheCycleAndKeepsTheLastResult) {
  StartPlatform();  // the crash-report log records from here on
  // Drops completions recorded so far, so that the counts below start with the failing cycle.
  completions.clear();
  // Replaces the sender with one that throws before any request exists, so the callback is never
  // called and the cycle has to end by another way.
  InternetConnectionWatcher::SendRequest = [](const services::HttpRequest&, services::HttpClient::Callback) {
    throw std::runtime_error("no worker thread");
  };
  watcher->URL_TO_PING = server.Url("/ok");
  RegainFocus();
  // No frame has run since the regain, so the failed start ends the cycle within the focus call
  // itself.
  ASSERT_EQ(completions.size(), 1u);
  // The event reports the last known result, still true here, because a probe that never started
  // says nothing about the connection.
  EXPECT_TRUE(completions[0].first);
  EXPECT_TRUE(AdsReloadInterrupt::IsInternetAvail);
  EXPECT_FALSE(interrupt->_isCheckingInternet);
  std::vector<std::string> crash = FileLines("crash.log");
  ASSERT_EQ(crash.size(), 1u);
  // Compares only what follows the first closing bracket and space, leaving the line's prefix out.
  // The message appears twice: once after the component's name and once behind the exception type.
  EXPECT_EQ(crash[0].substr(crash[0].find("] ") + 2),
            "AdsReloadInterrupt: no worker thread std::runtime_error: no worker thread");

  // The next regain probes again.
  InternetConnectionWatcher::SendRequest = nullptr;
  server.Serve("/ok", "fine");
  RegainFocus();
  // The failed start was the first completion, so the new cycle is the second.
  ASSERT_TRUE(RunUntilCompleted(2));
  EXPECT_EQ(server.Hits("/ok"), 1);
}

class WatchAdButtonTest : public testsupport::UiFixture {
 protected:
  engine::Image* face = nullptr;
  engine::Image* icon = nullptr;
  /// A watch-ad button with a grey-out and the component C, all awake together.
  template <class C>
  C* MakeWatchAdButton() {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    engine::Button* button = MakeButton("WatchAd", canvas, {0, 0}, {200, 80}, &clicks);
    face = button->GetComponent<engine::Image>();
    face->SetSprite("btn_green");
    icon = MakeImage("Icon", face, {0, 0}, {40, 40});
    C* status = nullptr;
    // Both components wake only when this block ends, so the grey sprite is already set by then
    // and the order of adding them does not matter.
    engine::BuildTogether([&] {
      button->gameObject()->AddComponent<MultiImageTargetGraphicsGrayscale>()->_graySprite = "btn_gray";
      status = button->gameObject()->AddComponent<C>();
    });
    return status;
  }
  // An icon without a material counts as fully coloured.
  float IconGrey() const { return icon->material() ? icon->material()->GetFloat("_GrayscaleAmount") : 0.0f; }
};

TEST_F(WatchAdButtonTest, TheButtonFollowsTheLastFocusCheckAndTheDevicesNetwork) {
  AdsReloadInterrupt::IsInternetAvail = false;  // the last focus check failed; the device is online
  MakeWatchAdButton<ButtonInternetStatus>();
  EXPECT_EQ(face->sprite(), "btn_gray");
  // The stored flag is still false here, so the button turns green because of the value the event
  // carries.
  AdsReloadInterrupt::OnCompleteCheckInternet.Invoke(true);
  EXPECT_EQ(face->sprite(), "btn_green");
  Reachability::Set(NetworkReachability::NotReachable);
  AdsReloadInterrupt::OnCompleteCheckInternet.Invoke(true);
  // A passed check is not enough: the event says true, but the unreachable device keeps the button
  // grey.
  EXPECT_EQ(face->sprite(), "btn_gray");
}

TEST_F(WatchAdButtonTest, TheGreyRatioFollowsTheTestAndIsAppliedAgainOnFocus) {
  auto* grey = MakeWatchAdButton<GreyscaleIfNoInternet>();
  EXPECT_FLOAT_EQ(IconGrey(), 0.0f);
  AdsReloadInterrupt::OnCompleteCheckInternet.Invoke(false);
  EXPECT_FLOAT_EQ(IconGrey(), 1.0f);
  // Only the stored result changes and no event is raised, so the ratio can return to 0 only
  // through the focus regain reading it.
  AdsReloadInterrupt::IsInternetAvail = true;
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  EXPECT_FLOAT_EQ(IconGrey(), 0.0f);
  EXPECT_TRUE(grey->_btnWatchAds->enabled());
  grey->SetEnabled(false);  // no longer listening
  AdsReloadInterrupt::OnCompleteCheckInternet.Invoke(false);
  EXPECT_FLOAT_EQ(IconGrey(), 0.0f);
}

class PublicAddressTest : public ConnectivityTest {
 protected:
  engine::Component* host = nullptr;
  void SetUp() override {
    ConnectivityTest::SetUp();
    host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
  }
};

TEST_F(PublicAddressTest, TheShippedSettingsSkipTheLookupAndKeepTheStoredAddress) {
  IPDetector::SetIPAddressToPlayerData("198.51.100.4");
  IPDetector::RequestIP(host);
  RunFrames(3);
  EXPECT_EQ(IPDetector::GetIPAddress(), "198.51.100.4");
  EXPECT_TRUE(IPDetector::IsIPAddress("2001:db8::1"));
  EXPECT_FALSE(IPDetector::IsIPAddress("203.0.113"));
  EXPECT_FALSE(IPDetector::IsIPAddress(""));
}

TEST_F(PublicAddressTest, AnAnswerIsStoredOnlyWhenItIsANewAddress) {
  server.Serve("/json", R"({"query": "203.0.113.9", "status": "success"})");
  IPDetector::SetIPAddressToPlayerData("198.51.100.4");
  IPDetector::RequestIP(host, {server.Url(""), "KEY123456789012", 1.0});
  // The address stays empty until the lookup has finished, which makes it the signal to wait for.
  ASSERT_TRUE(RunUntil([] { return !IPDetector::GetIPAddress().empty(); }, 120));
  EXPECT_EQ(IPDetector::GetIPAddress(), "203.0.113.9");
  EXPECT_EQ(IPDetector::GetIPAddressFromPlayerData(), "203.0.113.9");
  EXPECT_EQ(server.LastParam("/json", "key"), "KEY123456789012");
  IPDetector::RequestIP(host, {server.Url(""), "KEY123456789012", 1.0});  // once per run
  RunFrames(3);
  EXPECT_EQ(server.Hits("/json"), 1);
  // The key travels as a request parameter, as checked above, but must not show up in any
  // transcript line.
  for (auto& line : engine::Transcript::Lines()) EXPECT_EQ(line.find("KEY123456789012"), std::string::npos) << line;
}

TEST_F(PublicAddressTest, UnusableAnswersAndFailuresFallBackToTheStoredAddress) {
  const std::string closed = ClosedUrl().substr(0, ClosedUrl().size() - 1);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool refused;
  };
  // The error status case carries a valid new address on purpose: status 500 alone must make it
  // unusable. Only the refused case never reaches the server.
  for (const Case& c : {Case{"equal", [&] { server.Serve("/json", R"({"query": "198.51.100.4"})"); }, false},
                        Case{"not an address", [&] { server.Serve("/json", R"({"query": "not-an-address"})"); }, false},
                        Case{"no query", [&] { server.Serve("/json", R"({"status": "fail"})"); }, false},
                        Case{"error status", [&] { server.Serve("/json", R"({"query": "203.0.113.9"})", 500); }, false},
                        Case{"hangs", [&] { server.Hang("/json"); }, false}, Case{"refused", [] {}, true}}) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset();  // one lookup per run
    // Set again after the reset, and before the stored address is written, so that the preferences
    // go to this test's directory.
    engine::Paths::SetDataDir(DataDir());
    engine::Engine::SetHeadless(true);
    IPDetector::LookupTimeoutSeconds = 0.3;
    IPDetector::SetIPAddressToPlayerData("198.51.100.4");
    // An equal answer must not write the preferences again: the file stays gone until a write.
    std::filesystem::remove(DataDir() + "/" + std::string(engine::PlayerPrefs::kFileId));
    c.arrange();
    host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
    // The server outlives the engine reset and its hits add up over the cases, so each case checks
    // the difference.
    const int hitsBefore = server.Hits("/json");
    auto start = std::chrono::steady_clock::now();
    IPDetector::RequestIP(host, {c.refused ? closed : server.Url(""), "KEY123456789012", 1.0});
    ASSERT_TRUE(RunUntil([] { return !IPDetector::GetIPAddress().empty(); }, 120));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
    EXPECT_EQ(server.Hits("/json") - hitsBefore, c.refused ? 0 : 1);
    EXPECT_EQ(IPDetector::GetIPAddress(), "198.51.100.4");
    EXPECT_EQ(IPDetector::GetIPAddressFromPlayerData(), "198.51.100.4");
    EXPECT_FALSE(std::filesystem::exists(DataDir() + "/" + std::string(engine::PlayerPrefs::kFileId)));
  }
}

}  // namespace
}  // namespace apptest
