// The ads facade over the simulated mediation network: interstitial pacing, the rewarded flow for
// every outcome (each answer once, on the main thread, never inside the call), refusals and the
// offline case, load retries with their back-off, the first ads, the banner, the counters, the
// notification-permission step and the thread-safe main-thread queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "AppTest.h"
#include "app/AdsManager.h"
#include "app/ApplovinHandler.h"
#include "app/DummyHandler.h"
#include "app/InternetConnectionWatcher.h"
#include "core/TimeUtils.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "services/Prompts.h"
#include "services/Reachability.h"
#include "app/GameScenes.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace apptest {
namespace {

using Dravolin::AdsData;
using Dravolin::AdsManager;
using Dravolin::AdvertisingModules;
using Dravolin::ApplovinHandler;
using services::AdShowOutcome;

// Answers of one caller: the values, and whether each came on the main thread outside the call.
struct Answers {
  // Holds one entry per call of the callback, so comparing with a one-element vector checks both
  // the answer and that it came exactly once.
  std::vector<bool> values;
  bool offMain = false;
  bool inCall = false;
  // Raised by ShowInterstitial and ShowRewarded around the facade call. An answer that arrives
  // while it is set came synchronously, before the call returned.
  bool calling = false;
  // The returned function keeps a pointer to this object, so an Answers must stay in place until
  // its ad has answered. The thread taken as the main one is whichever thread calls Callback().
  std::function<void(bool)> Callback() {
    auto main = std::this_thread::get_id();
    return [this, main](bool v) {
      values.push_back(v);
      offMain |= std::this_thread::get_id() != main;
      inCall |= calling;
    };
  }
};

class AdsManagerTest : public AppTest {
 protected:
  // Start() hands these settings to the init module, so a test changes them before calling it.
  AdsData data;

  void SetUp() override {
    AppTest::SetUp();
    // The pacing tests move this wall clock by hand from 1000, separately from the frame time that
    // RunFor and RunUntil advance.
    Dravolin::TimeUtils::TotalSecondsUnixTime = 1000.0;
    data.insterstitialFirstDelay = 10.0f;
    data.interstitialShowingDelay = 20.0f;
    data.applovinContainer.androidInterstitialID = "inter";
    data.applovinContainer.androidRewardedVideoID = "rewarded";
    data.applovinContainer.androidBannerID = "banner";
    data.mediation.initDelaySeconds = 0.0f;
    // Zero load delays keep waits for an ad to a few frames, and both showing times end well
    // inside the 3 s that the show tests run. The 0.25 revenue is what the lifetime total is
    // checked against.
    for (auto* kind : {&data.mediation.banner, &data.mediation.interstitial, &data.mediation.rewarded}) {
      kind->loadDelaySeconds = 0.0f;
      kind->watchSeconds = 1.0f;
      kind->closeAfterSeconds = 0.5f;
      kind->revenue = 0.25;
    }
  }
  void TearDown() override {
    // The probe hook is static, so a stub left here would answer the probes of the next test too.
    Vexlo::InternetConnectionWatcher::SendRequest = nullptr;
    AppTest::TearDown();
  }

  /// The manager set up on a bootstrap object with `data`, its networks started and ready.
  void Start(bool waitReady = true) {
    Vexlo::Initialiser::InitialiserSceneObject = engine::GameObject::Create("Bootstrap");
    Dravolin::AdsManagerInitModule module;
    module.settings = data;
    AdsManager::Init(module, true);
    AdsManager::InitModules();
    if (waitReady) {
      // Thirty frames are half a second, enough because initDelaySeconds is 0. A failed ASSERT
      // leaves only Start(), and the calling test runs on.
      ASSERT_TRUE(RunUntil([&] { return AdsManager::IsModuleInititalized(data.interstitialType); }, 30));
    }
  }
  // Makes the connection probe succeed: the stub calls done with status 200 before it returns, so
  // no real request goes out. It stays installed until another stub replaces it or TearDown clears
  // it.
  static void Online() {
    auto* watcher = Vexlo::InternetConnectionWatcher::Instance();
    watcher->URL_TO_PING = "http://probe.test/";
    Vexlo::InternetConnectionWatcher::SendRequest = [](const services::HttpRequest&,
                                                       services::HttpClient::Callback done) {
      services::HttpResponse response;
      response.result = services::HttpResult::Success;
      response.status = 200;
      done(response);
    };
  }
  // The cast is unchecked, so this is for tests that reach into the mediation handler's own
  // counters and its simulated SDK.
  static ApplovinHandler* Network() {
    return static_cast<ApplovinHandler*>(AdsManager::Handler(AdvertisingModules::Applovin));
  }
  // Advances whole frames until the unscaled clock has moved by the given seconds, so it can
  // overshoot by up to one frame. Long waits pass 0.05 to save work: 60 s then take about 1200
  // frames instead of 3600.
  static void RunFor(double seconds, float dt = 1.0f / 60.0f) {
    double end = engine::Time::unscaledTime + seconds;
    while (engine::Time::unscaledTime < end) engine::Engine::Frame(dt);
  }
  // Compares whole transcript entries at any position, so it tells that a line was written, not
  // when or how often.
  static bool Wrote(const std::string& line) {
    auto kinds = TranscriptKinds();
    return std::find(kinds.begin(), kinds.end(), line) != kinds.end();
  }
  // Placement and mode are fixed, so the transcript lines of these requests all name
  // iv_nextlevel_classic.
  static void ShowInterstitial(Answers& a) {
    a.calling = true;
    AdsManager::ShowInterstitial(a.Callback(), "iv_nextlevel_classic", "Classic");
    a.calling = false;
  }
  // The placement is a parameter because it becomes part of the transcript line, which lets a test
  // tell several rewarded requests apart.
  static void ShowRewarded(Answers& a, const std::string& placement = "rv_hint") {
    a.calling = true;
    AdsManager::ShowRewardBasedVideo(a.Callback(), placement, true, "Classic");
    a.calling = false;
  }
};

TEST_F(AdsManagerTest, InterstitialsWaitForTheFirstDelayThenTheSpacing) {
  Start();
  AdsManager::RequestInterstitial();
  ASSERT_TRUE(RunUntil(AdsManager::IsInterstitialLoaded, 10));

  Answers early;
  ShowInterstitial(early);  // 10 s first delay not over: refused though an ad is loaded
  EXPECT_FALSE(AdsManager::IsFullScreenAdShowing());
  RunFrames(1);
  EXPECT_EQ(early.values, std::vector<bool>{false});
  // A refusal must not use up the loaded ad, since the next request below shows it without a new
  // load.
  EXPECT_TRUE(AdsManager::IsInterstitialLoaded());
  EXPECT_TRUE(Wrote("ad interstitial iv_nextlevel_classic refused"));

  // 11 s is just past the 10 s first delay, so the request that was refused a moment ago is now
  // allowed.
  Dravolin::TimeUtils::TotalSecondsUnixTime += 11.0;
  Answers first;
  ShowInterstitial(first);
  // The flag goes up inside the call, before any frame has run.
  EXPECT_TRUE(AdsManager::IsInterruptToShowAds);
  EXPECT_TRUE(AdsManager::IsFullScreenAdShowing());  // the screen is the ad's until it answers
  // 120 frames are 2 s, above the 1 s that the simulated ad stays up.
  ASSERT_TRUE(RunUntil([&] { return !first.values.empty(); }, 120));
  EXPECT_FALSE(AdsManager::IsFullScreenAdShowing());
  EXPECT_EQ(first.values, std::vector<bool>{true});
  EXPECT_TRUE(Wrote("ad interstitial iv_nextlevel_classic shown"));
  EXPECT_TRUE(Wrote("ad interstitial iv_nextlevel_classic closed"));
  // One impression earns 0.25. The looser bound of 0.2 shows that it was counted without depending
  // on exact float equality.
  EXPECT_GT(Vexlo::FirebaseAnalyticsController::GetLifeTimeRevenue(), 0.2f);
  ASSERT_TRUE(RunUntil(AdsManager::IsInterstitialLoaded, 10));  // reloaded after closing

  Answers soon;
  Dravolin::TimeUtils::TotalSecondsUnixTime += 19.0;  // within the 20 s spacing
  ShowInterstitial(soon);
  RunFrames(1);
  EXPECT_EQ(soon.values, std::vector<bool>{false});

  Answers later;
  // 19 + 2 = 21 s since the shown ad, just over the 20 s spacing. The refused attempt in between
  // must not have restarted the wait.
  Dravolin::TimeUtils::TotalSecondsUnixTime += 2.0;
  ShowInterstitial(later);
  ASSERT_TRUE(RunUntil([&] { return !later.values.empty(); }, 120));
  EXPECT_EQ(later.values, std::vector<bool>{true});
  // Refusals are held to the same delivery rule as shown ads: even a request turned down at once
  // answers from a later frame.
  for (Answers* a : {&early, &first, &soon, &later}) {
    EXPECT_FALSE(a->offMain);
    EXPECT_FALSE(a->inCall);
  }
}

// Two requests overlap here, and the answer of the one on screen must not reach the caller of the
// other or overwrite it.
TEST_F(AdsManagerTest, EachInterstitialRequestHearsItsOwnAnswerOnce) {
  data.insterstitialFirstDelay = 0.0f;
  Start();
  AdsManager::RequestInterstitial();
  ASSERT_TRUE(RunUntil(AdsManager::IsInterstitialLoaded, 10));
  Dravolin::TimeUtils::TotalSecondsUnixTime += 1.0;
  Answers shown, second;
  ShowInterstitial(shown);
  // Called directly instead of through the helper, so second.calling stays false and only the
  // values of this answer are checked.
  AdsManager::ForceShowInterstitial(second.Callback(), "iv_replayfail", "Classic");  // one is already up
  // 3 s go well past the 1 s ad, which leaves time for a wrong second answer to turn up in either
  // vector.
  RunFor(3.0);
  EXPECT_EQ(shown.values, std::vector<bool>{true});
  EXPECT_EQ(second.values, std::vector<bool>{false});
  // Both the shown and the rejected request have to leave the pending list, or a later ad could
  // answer a caller that is already done.
  EXPECT_EQ(AdsManager::PendingInterstitialCount(), 0u);
}

TEST_F(AdsManagerTest, AnInterstitialThatFailsToShowAnswersFalseOnceAndLoadsTheNext) {
  data.insterstitialFirstDelay = 0.0f;
  // The load still succeeds and only the show fails, so the request passes the loaded and pacing
  // checks first.
  data.mediation.interstitial.showOutcome = AdShowOutcome::FailedToShow;
  Start();
  AdsManager::RequestInterstitial();
  ASSERT_TRUE(RunUntil(AdsManager::IsInterstitialLoaded, 10));
  Dravolin::TimeUtils::TotalSecondsUnixTime += 1.0;
  Answers a;
  ShowInterstitial(a);
  // The flag is raised on the attempt to show, before the network reports its failure. The failure
  // path must therefore lower it again, as checked after the wait.
  EXPECT_TRUE(AdsManager::IsInterruptToShowAds);
  RunFor(1.0);
  EXPECT_EQ(a.values, std::vector<bool>{false});
  EXPECT_FALSE(AdsManager::IsInterruptToShowAds);
  EXPECT_TRUE(Wrote("ad interstitial iv_nextlevel_classic failed"));
  // 1001 is the starting 1000 plus the 1 s added above, and 20 is interstitialShowingDelay, so the
  // next interstitial is not due before 1021.
  EXPECT_GE(AdsManager::lastInterstitialTime, 1001.0 + 20.0);  // the failure moves the pacing too
  // No new request is made here: the failure itself starts the next load.
  EXPECT_TRUE(RunUntil(AdsManager::IsInterstitialLoaded, 10));
}

// One way a rewarded ad can end, with the answer its caller must get and the transcript line it
// must leave. The line also labels the case in failure messages.
struct RewardCase {
  AdShowOutcome outcome;
  bool reward;
  const char* line;
};

TEST_F(AdsManagerTest, RewardedOutcomesAnswerOnceOnTheMainThreadInALaterFrame) {
  const RewardCase cases[] = {{AdShowOutcome::WatchedToEnd, true, "ad rewarded rv_hint watched"},
                              {AdShowOutcome::ClosedEarly, false, "ad rewarded rv_hint closed"},
                              {AdShowOutcome::FailedToShow, false, "ad rewarded rv_hint failed"}};
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case needs a fresh engine and manager. SetUp is run again by hand and restores the
    // clock and the durations, but not showOutcome, so that is set after it and before Start().
    engine::Engine::Reset();
    SetUp();
    data.mediation.rewarded.showOutcome = c.outcome;
    Start();
    Online();
    AdsManager::RequestRewardBasedVideo();
    ASSERT_TRUE(RunUntil(AdsManager::IsRewardBasedVideoLoaded, 10));
    // Kept from before the show, because the pacing time may only move forward: the check below
    // takes the later of this value and 1000 + 20.
    double pacingBefore = AdsManager::lastInterstitialTime;
    Answers a;
    ShowRewarded(a);
    EXPECT_TRUE(AdsManager::IsRewardedBusy());
    // Long enough for the 1 s watch and the 0.5 s early close, with time left in which a second
    // answer would show.
    RunFor(3.0);
    EXPECT_EQ(a.values, std::vector<bool>{c.reward});
    EXPECT_FALSE(a.offMain);
    EXPECT_FALSE(a.inCall);
    EXPECT_TRUE(Wrote(c.line));
    EXPECT_FALSE(AdsManager::IsRewardedBusy());  // free for the next request
    EXPECT_FALSE(AdsManager::IsFullScreenAdShowing());
    // An ad that took the screen leaves the flag to the focus handler; one that never did clears it.
    EXPECT_EQ(AdsManager::IsInterruptToShowAds, c.outcome != AdShowOutcome::FailedToShow);
    // Every outcome moves the interstitial pacing to at least the spacing from now.
    EXPECT_GE(AdsManager::lastInterstitialTime, std::max(pacingBefore, 1000.0 + 20.0));
    EXPECT_TRUE(RunUntil(AdsManager::IsRewardBasedVideoLoaded, 10));  // the next one is loading
  }
}

TEST_F(AdsManagerTest, RefusedNoAdAndOfflineRequestsAnswerFalseOnceWithTheirNotice) {
  Vexlo::RegisterDialogsOfEverySubsystem();
  auto* dialogs = Vexlo::UIDialogController::CreateManagerObject();
  // Looks the dialog up at each call and so reads the latest notice. Two of the steps expect the
  // same text, but the different "No internet" notice between them keeps the later check from
  // passing on an old one.
  auto noticeText = [&] { return dialogs->GetDialog<Vexlo::MessageDialog>()->msgText->text(); };
  // No rewarded ad can load, so even the request made while online has to end without one.
  data.mediation.rewarded.fillRate = 0.0f;
  Start();

  Answers offline;  // a reachable device whose probe fails answers offline
  Vexlo::InternetConnectionWatcher::Instance()->URL_TO_PING = "http://probe.test/";
  Vexlo::InternetConnectionWatcher::SendRequest = [](const services::HttpRequest&, services::HttpClient::Callback done) {
    services::HttpResponse response;
    response.result = services::HttpResult::ConnectionError;
    done(response);
  };
  ShowRewarded(offline, "AddCoins");
  // The call returns before any answer, even though the stub reports its failure immediately when
  // asked.
  EXPECT_TRUE(offline.values.empty());
  RunFrames(2);
  EXPECT_EQ(offline.values, std::vector<bool>{false});
  EXPECT_EQ(noticeText(), "Ad is not available");
  EXPECT_TRUE(Wrote("ad rewarded AddCoins offline"));

  // With no network reported by the device the notice reads "No internet", whereas a failed probe
  // on a connected device gives "Ad is not available".
  services::Reachability::Set(services::NetworkReachability::NotReachable);
  Answers noNetwork;
  ShowRewarded(noNetwork);
  RunFrames(2);
  EXPECT_EQ(noNetwork.values, std::vector<bool>{false});
  EXPECT_EQ(noticeText(), "No internet");

  // Both conditions have to be restored, the device state and the probe stub, before a request can
  // get as far as looking for an ad.
  services::Reachability::Set(services::NetworkReachability::ViaLocalAreaNetwork);
  Online();
  Answers noAd, refused;
  ShowRewarded(noAd, "AddBooster");
  // Both callers get false, so only the transcript separates them: noad for the request that ran
  // its check, refused for the one that found the flow busy.
  ShowRewarded(refused, "rv_skip");  // the first one is still checking
  RunFrames(3);
  EXPECT_EQ(noAd.values, std::vector<bool>{false});
  EXPECT_EQ(refused.values, std::vector<bool>{false});
  EXPECT_EQ(noticeText(), "Ad is not available");
  EXPECT_TRUE(Wrote("ad rewarded AddBooster noad"));
  EXPECT_TRUE(Wrote("ad rewarded rv_skip refused"));
  for (Answers* a : {&offline, &noNetwork, &noAd, &refused}) EXPECT_FALSE(a->inCall || a->offMain);
  // Extra frames for a late duplicate: the two requests together must still have exactly two
  // answers.
  RunFrames(5);
  EXPECT_EQ(noAd.values.size() + refused.values.size(), 2u);
}

TEST_F(AdsManagerTest, FocusBackFromAnAdThatNeverAnswersFreesTheRewardedFlow) {
  data.mediation.rewarded.watchSeconds = 1000.0f;  // the network never hides it in this test
  Start();
  Online();
  AdsManager::RequestRewardBasedVideo();
  ASSERT_TRUE(RunUntil(AdsManager::IsRewardBasedVideoLoaded, 10));
  Answers a;
  ShowRewarded(a);
  // Lets the connection check finish and the video come up, so that the focus change happens
  // during the ad.
  RunFor(0.5);
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  // After focus returns, the flow waits RewardAnswerGuardSeconds for the network's answer and then
  // answers false itself. The 0.2 s is a margin for frame steps.
  RunFor(AdsManager::RewardAnswerGuardSeconds + 0.2);
  EXPECT_EQ(a.values, std::vector<bool>{false});
  EXPECT_FALSE(AdsManager::IsRewardedBusy());
  Answers next;
  // A flow still marked busy would refuse this request and write the line excluded below. Its own
  // answer is not checked.
  ShowRewarded(next);
  RunFrames(3);
  EXPECT_TRUE(Wrote("ad rewarded rv_hint refused") == false);
}

TEST_F(AdsManagerTest, FocusBackWhileTheVideoStillPlaysKeepsItsReward) {
  // Must be longer than the 2 + 2 s run below, so that the video is still playing at the check for
  // no answer.
  data.mediation.rewarded.watchSeconds = 6.0f;
  Start();
  Online();
  AdsManager::RequestRewardBasedVideo();
  ASSERT_TRUE(RunUntil(AdsManager::IsRewardBasedVideoLoaded, 10));
  Answers a;
  ShowRewarded(a, "rv_revive");
  RunFor(2.0);
  engine::Engine::SetFocus(false);  // a notification shade, then back to the video
  engine::Engine::SetFocus(true);
  RunFor(2.0);
  // Focus came back 2 s ago and about 2 s of video remain. A false answer at this point would cost
  // the player the reward earned at the end.
  EXPECT_TRUE(a.values.empty());
  // 600 frames are 10 s, ample for the rest of the video.
  ASSERT_TRUE(RunUntil([&] { return !a.values.empty(); }, 600));
  EXPECT_EQ(a.values, std::vector<bool>{true});
  EXPECT_TRUE(Wrote("ad rewarded rv_revive watched"));
}

TEST_F(AdsManagerTest, FailedLoadsRetryAfter4And8And16SecondsThenWaitForAReset) {
  data.mediation.interstitial.fillRate = 0.0f;
  Start();
  std::vector<double> failures;
  // Records the time of each failed load. The handler refers to the local vector, so no load may
  // fail after the test has left its scope.
  AdsManager::OnInterstitialLoadFailedEvent.Add([&] { failures.push_back(engine::Time::unscaledTime); });
  // With the first failure near 5 s, the retries fall near 9, 17 and 33 s. The remaining time up
  // to 60 s shows that no fifth attempt follows.
  RunFor(60.0, 0.05f);  // the first ads ask at 5 s
  ASSERT_EQ(failures.size(), 4u);
  // The tolerance of 0.15 s is three frames of 0.05 s, since a retry can only start on a frame
  // boundary.
  EXPECT_NEAR(failures[1] - failures[0], 4.0, 0.15);
  EXPECT_NEAR(failures[2] - failures[1], 8.0, 0.15);
  EXPECT_NEAR(failures[3] - failures[2], 16.0, 0.15);

  AdsManager::RequestAdsInGame();  // a level ended: counters reset, one more round
  // The new request fails at once as failures[4] and its retry 4 s later as failures[5]. The run
  // stops at 6 s, before the next wait of 8 s is over.
  RunFor(6.0, 0.05f);
  ASSERT_EQ(failures.size(), 6u);
  EXPECT_NEAR(failures[5] - failures[4], 4.0, 0.15);
}

TEST_F(AdsManagerTest, ALoadBetweenFailuresRestartsTheWaitButNotTheRetryCount) {
  Start();
  auto* network = Network();
  // Sets the handler's two counters directly instead of waiting through real failures. They differ
  // on purpose: one sets the length of the wait, the other limits the number of retries.
  network->interstitialRetryAttempt = 3;  // two failures in a row so far
  network->_numLoadFailedInter = 2;
  AdsManager::RequestInterstitial();
  ASSERT_TRUE(RunUntil(AdsManager::IsInterstitialLoaded, 10));
  RunFrames(2);  // the loaded notification crosses from the SDK's thread
  EXPECT_EQ(network->interstitialRetryAttempt, 1);
  // The failure count survives a successful load, so alternating loads and failures cannot bring
  // unlimited retries. RequestAdsInGame is the reset used in the retry test.
  EXPECT_EQ(network->_numLoadFailedInter, 2);
}

TEST_F(AdsManagerTest, FirstAdsAreRequestedOnceTheNetworkIsReady) {
  Start();
  // Start() takes at most 30 frames, 0.5 s, so at this point the 5 s wait is still running.
  RunFor(4.0, 0.05f);
  EXPECT_FALSE(AdsManager::IsInterstitialLoaded());  // the routine waits 5 s first
  RunFor(2.0, 0.05f);
  EXPECT_TRUE(AdsManager::IsInterstitialLoaded());
  EXPECT_TRUE(AdsManager::IsRewardBasedVideoLoaded());
  // One pass of the routine requests all three kinds, although this test asked for none of them.
  EXPECT_TRUE(Network()->isBannerLoaded);
}

TEST_F(AdsManagerTest, WithConsentHandlingTheFirstAdsWaitForTheAnswer) {
  data.isGDPREnabled = true;
  Start();
  // Four times the usual 5 s wait, so it is the missing consent answer that holds the ads back.
  RunFor(20.0, 0.05f);
  EXPECT_FALSE(AdsManager::IsInterstitialLoaded());
  AdsManager::SetGDPR(true);
  EXPECT_TRUE(AdsManager::GetGDPRState());
  RunFor(8.0, 0.05f);  // the next attempt comes within the growing wait
  EXPECT_TRUE(AdsManager::IsInterstitialLoaded());
}

TEST_F(AdsManagerTest, TheFirstBannerShowOnlyCreatesItTheSecondShowsIt) {
  Start();
  AdsManager::ShowBanner();
  ASSERT_NE(Network()->Sdk()->Banner("banner"), nullptr);
  EXPECT_FALSE(Network()->Sdk()->Banner("banner")->showing);
  EXPECT_FALSE(Wrote("ad banner banner shown"));  // only created
  AdsManager::ShowBanner();
  EXPECT_TRUE(Network()->Sdk()->Banner("banner")->showing);
  EXPECT_TRUE(Wrote("ad banner banner shown"));
  EXPECT_TRUE(AdsManager::IsShowingBanner);
  EXPECT_EQ(Network()->Sdk()->Banner("banner")->extraParameters.at("adaptive_banner"), "false");
  AdsManager::DestroyBanner();  // ignored by the mediation network
  AdsManager::HideBanner();
  // The lookup still finds the banner: hiding keeps the object, and the DestroyBanner above did
  // not remove it.
  EXPECT_FALSE(Network()->Sdk()->Banner("banner")->showing);
  EXPECT_FALSE(AdsManager::IsShowingBanner);
  EXPECT_TRUE(Wrote("ad banner banner closed"));
}

TEST_F(AdsManagerTest, TheDummyNetworkServesAllKindsWithoutAScreen) {
  // All three kinds change together. Start() waits for the network in interstitialType, so it now
  // waits for the dummy one.
  data.bannerType = data.interstitialType = data.rewardedVideoType = AdvertisingModules::Dummy;
  Start();
  Online();
  // 6 s go past the 5 s wait of the first-ads routine, so the rewarded ad is there without an
  // explicit request.
  RunFor(6.0, 0.05f);  // first ads
  ASSERT_TRUE(AdsManager::IsRewardBasedVideoLoaded());
  Answers a;
  ShowRewarded(a);
  RunFor(1.0);
  EXPECT_EQ(a.values, std::vector<bool>{true});
}

TEST_F(AdsManagerTest, ViewAndClickCountersSendEventsAtTheirMilestones) {
  // Counts events by name in the queue used before the platform is ready. That works here because
  // this test does not start the platform, so nothing is sent out of the queue.
  auto named = [](const std::string& name) {
    auto& queue = Vexlo::FirebaseAnalyticsController::ListTrackingEventInQueue;
    return std::count_if(queue.begin(), queue.end(), [&](auto& e) { return e.EventName == name; });
  };
  // The count goes from 39 to 40, which is no milestone, and ten more views bring it to 50, which
  // is. The total is kept in PlayerPrefs, so it can be preset here.
  engine::PlayerPrefs::SetInt(AdsManager::AD_VIEW, 39);
  AdsManager::TrackAdViewN();
  EXPECT_EQ(named("ad_view_40"), 0);
  for (int i = 0; i < 10; ++i) AdsManager::TrackAdViewN();
  EXPECT_EQ(named("ad_view_50"), 1);
  for (int i = 0; i < 3; ++i) AdsManager::TrackAdClickN();
  EXPECT_EQ(named("ad_click_3"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsManager::AD_CLICK, 0), 3);
}

TEST_F(AdsManagerTest, NotificationPermissionIsAskedAboveApiLevel32) {
  struct Case {
    const char* os;
    std::optional<int> level;
  };
  // In the first text only the number after "API-" counts, not the 14 before it or the 1 in UP1A.
  // A leading number is accepted as well, and a text with no number gives no level instead of 0.
  const Case cases[] = {{"Android OS 14 / API-34 (UP1A)", 34}, {"Android OS 12 / API-31", 31},
                        {"33 Android", 33},                    {"Android OS / API- x", std::nullopt},
                        {"Linux", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ApplovinHandler::ApiLevel(c.os), c.level) << c.os;

  // Has to be set before Start(), because the permission step runs during start-up. Level 34 is
  // above 32, so exactly one prompt is expected.
  ApplovinHandler::OperatingSystem = "Android OS 14 / API-34 (UP1A)";
  Start();
  RunFrames(2);
  const auto& asked = services::Prompts::Records();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, services::PromptKind::NotificationPermission);
}

TEST_F(AdsManagerTest, QueuedWorkFromEightThreadsRunsOnceEach) {
  constexpr int kThreads = 8, kEach = 12500;
  // One slot per work item: item i of thread t uses t * kEach + i, so item 5 of thread 2 is slot
  // 25005. A lost item leaves 0 and a repeated one gives 2, and neither is counted at the end.
  std::vector<int> runs(kThreads * kEach, 0);
  // The main thread waits for all eight threads to be running, so that its drains really overlap
  // with their posts.
  std::atomic<int> started{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ++started;
      for (int i = 0; i < kEach; ++i) AdsManager::CallEventInMainThread([&runs, n = t * kEach + i] { ++runs[n]; });
    });
  while (started < kThreads) std::this_thread::yield();
  for (int f = 0; f < 50; ++f) RunFrames(1);  // drains while the threads post
  // Joining first means that all the posts are in the queue, and the one frame after it drains
  // what is left.
  for (auto& thread : threads) thread.join();
  RunFrames(1);
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), kThreads * kEach);
}

TEST_F(AdsManagerTest, WorkQueuedByQueuedWorkRunsInTheSameFrame) {
  std::vector<int64_t> frames;
  // The inner item is added while the queue is being drained. A drain that took only the items
  // present at its start would leave it for the next frame, and the two frame numbers would
  // differ.
  AdsManager::CallEventInMainThread([&] {
    frames.push_back(engine::Time::frameCount);
    AdsManager::CallEventInMainThread([&] { frames.push_back(engine::Time::frameCount); });
  });
  RunFrames(1);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], frames[1]);
}

}  // namespace
}  // namespace apptest
