// The simulated ad mediation SDK: start-up and load delays on the unscaled clock, seeded fill,
// scripted show outcomes, banners, and listener calls from the SDK's worker thread that reach
// the main thread only through the main-thread queue.
#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <thread>

#include "engine/MainThread.h"
#include "engine/Time.h"
#include "services/AdMediation.h"
#include "services/ServicesTest.h"

using namespace services;

namespace {

// Drives the simulated ad SDK through engine frames and compares the listener calls it makes,
// written as short text records, with the expected ones. A Recorder stores each notification under
// a mutex on the thread that delivers it, then posts a copy to the main-thread queue, which a
// later frame drains. The fixture owns the current SDK and recorder, and Start installs the
// listener before it initializes the SDK. Tests that need several set-ups swap in a fresh recorder
// and call Start again, so no record carries over from one run to the next.
const char* KindName(AdKind kind) {
  return kind == AdKind::Banner ? "banner" : kind == AdKind::Interstitial ? "inter" : "rewarded";
}

// Records every notification on the worker thread and, as a game handler does, posts it to the main thread.
class Recorder : public AdMediationListener, public std::enable_shared_from_this<Recorder> {
 public:
  // Taken when the Recorder is constructed, so a Recorder must be made on the test's own thread.
  // Add compares each calling thread with it.
  std::thread::id mainThread = std::this_thread::get_id();
  // Needs no lock: only the closures that Add posts write to it, and the tests read it between
  // frames on that same thread.
  std::vector<std::string> onMain;  // main thread only

  // Returns a copy, so a test can compare or slice the list while the worker goes on adding to the
  // real one.
  std::vector<std::string> Heard() {
    std::lock_guard lock(mutex_);
    return heard_;
  }
  // Gives an empty string before the first event, because back() on an empty vector is undefined.
  std::string Last() {
    std::lock_guard lock(mutex_);
    return heard_.empty() ? std::string() : heard_.back();
  }
  // Sticky: one notification on the main thread sets it for the life of this recorder, however
  // many correct ones follow.
  bool CalledOnMainThread() {
    std::lock_guard lock(mutex_);
    return calledOnMain_;
  }

  void OnSdkInitialized() override { Add("init"); }
  void OnAdLoaded(AdKind k, const AdInfo& i) override { Add(std::string("loaded ") + KindName(k) + " " + i.adUnitId); }
  void OnAdLoadFailed(AdKind k, const std::string& unit, const AdError& e) override {
    Add(std::string("loadfailed ") + KindName(k) + " " + unit + " " + std::to_string(e.code));
  }
  // Records the placement instead of the unit, so a show of unit "u" with placement "rv_coins"
  // proves that the second argument arrives.
  void OnAdDisplayed(AdKind k, const AdInfo& i) override { Add(std::string("displayed ") + KindName(k) + " " + i.placement); }
  void OnAdDisplayFailed(AdKind k, const AdInfo&, const AdError& e) override {
    Add(std::string("displayfailed ") + KindName(k) + " " + std::to_string(e.code));
  }
  void OnAdClicked(AdKind k, const AdInfo&) override { Add(std::string("clicked ") + KindName(k)); }
  void OnAdRevenuePaid(AdKind k, const AdInfo& i) override {
    // A stream prints 0.02 as "0.02", while std::to_string would give "0.020000" and the expected
    // texts would not match.
    std::ostringstream s;
    s << "revenue " << KindName(k) << " " << i.adFormat << " " << i.revenue;
    Add(s.str());
  }
  void OnAdHidden(AdKind k, const AdInfo&) override { Add(std::string("hidden ") + KindName(k)); }
  void OnAdExpanded(AdKind k, const AdInfo&) override { Add(std::string("expanded ") + KindName(k)); }
  void OnAdCollapsed(AdKind k, const AdInfo&) override { Add(std::string("collapsed ") + KindName(k)); }
  void OnAdReceivedReward(const AdInfo&, const AdReward& r) override {
    Add("reward " + r.label + " " + std::to_string(r.amount));
  }

 private:
  // Every override ends here. The event goes first into the locked list, then into the queue, so
  // heard_ and onMain end up in the same order once the queue has been drained.
  void Add(std::string event) {
    {
      // The inner block ends the lock before Post, so the recorder's mutex is never held while the
      // queue is entered.
      std::lock_guard lock(mutex_);
      if (std::this_thread::get_id() == mainThread) calledOnMain_ = true;
      heard_.push_back(event);
    }
    // The closure holds a shared_ptr, so a recorder that a test has already replaced stays alive
    // until its queued events have run. This needs the recorder to be owned by a shared_ptr; on a
    // plain object shared_from_this would throw.
    engine::MainThread::Post([self = shared_from_this(), event] { self->onMain.push_back(event); });
  }
  std::mutex mutex_;
  std::vector<std::string> heard_;
  bool calledOnMain_ = false;
};

class AdMediationTest : public servicestest::ServicesTest {
 protected:
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::unique_ptr<AdMediation> sdk;

  // Replaces any earlier SDK and returns with the new one initialized. The listener is set before
  // Initialize, so "init" is heard as well. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void Start(AdMediationSettings settings) {
    sdk = std::make_unique<AdMediation>(settings);
    sdk->SetListener(recorder);
    sdk->Initialize();
    ASSERT_TRUE(RunUntil([&] { return sdk->IsInitialized(); }));
    // One more frame drains the posted "init", so a test starts with exactly that event in onMain.
    RunFrames(1);
  }
  void TearDown() override {
    // Left alone, the SDK would live until the fixture's destructor, which runs after the base
    // TearDown.
    sdk.reset();
    ServicesTest::TearDown();
  }
  // Settings without start-up or load delay. Even then a load is answered during a frame, not
  // inside the call, so tests still run frames after it.
  static AdMediationSettings Quick() {
    AdMediationSettings s;
    s.initDelaySeconds = 0.0f;
    // The list holds pointers because a loop over the structs themselves would change copies and
    // leave s as it was.
    for (AdKindSettings* k : {&s.banner, &s.interstitial, &s.rewarded}) k->loadDelaySeconds = 0.0f;
    return s;
  }
};

TEST_F(AdMediationTest, StartAndLoadsTakeUnscaledTimeEvenWithTimeStopped) {
  AdMediationSettings s;
  s.initDelaySeconds = 1.0f;
  s.rewarded.loadDelaySeconds = 0.5f;
  sdk = std::make_unique<AdMediation>(s);
  sdk->SetListener(recorder);
  engine::Time::timeScale = 0.0f;  // the SDK keeps its own time, as a real one does
  sdk->Initialize();
  // A repeated Initialize must have no effect of its own: the list at the end of the test holds a
  // single "init".
  sdk->Initialize();
  // Stops just short of the 1.0 second start delay, to show that the SDK is neither initialized
  // nor heard from too early.
  RunUntil([] { return engine::Time::unscaledTime >= 0.95; });
  EXPECT_FALSE(sdk->IsInitialized());
  EXPECT_TRUE(recorder->Heard().empty());
  ASSERT_TRUE(RunUntil([&] { return sdk->IsInitialized(); }, 10));
  double started = engine::Time::unscaledTime;
  sdk->LoadRewardedAd("rv");
  sdk->LoadRewardedAd("rv");  // already loading: ignored
  ASSERT_TRUE(RunUntil([&] { return sdk->IsRewardedAdReady("rv"); }, 60));
  // The load delay is 0.5 seconds; 0.49 leaves a little room for rounding in the summed frame
  // times.
  EXPECT_GE(engine::Time::unscaledTime - started, 0.49);
  RunFrames(1);
  EXPECT_EQ(recorder->Heard(), (std::vector<std::string>{"init", "loaded rewarded rv"}));
}

TEST_F(AdMediationTest, CallbacksComeFromTheWorkerAndReachTheMainThreadThroughTheQueue) {
  Start(Quick());
  sdk->LoadInterstitial("iv");
  RunFrames(1);  // the load answers in this frame's delayed calls; the frame waits for the worker
  EXPECT_EQ(recorder->Last(), "loaded inter iv");
  EXPECT_EQ(recorder->onMain.size(), 1u);  // only "init" has been drained so far
  RunFrames(1);
  EXPECT_FALSE(recorder->CalledOnMainThread());
  // The second frame drains the load event, so the main-thread list now equals the worker's list
  // in content and order.
  EXPECT_EQ(recorder->onMain, recorder->Heard());
}

// A load before Initialize is not held back for later. It is reported as a failure through the
// listener, after a frame like any other event.
TEST_F(AdMediationTest, LoadBeforeStartFailsAtOnce) {
  sdk = std::make_unique<AdMediation>(Quick());
  sdk->SetListener(recorder);
  sdk->LoadInterstitial("iv");
  RunFrames(1);
  EXPECT_EQ(recorder->Last(), "loadfailed inter iv " + std::to_string(AdError::kNotInitialized));
  // Showing on an SDK that was never started reports kNotReady, not kNotInitialized: with no ad
  // loaded, that is the error given.
  sdk->ShowInterstitial("iv");
  RunFrames(1);
  EXPECT_EQ(recorder->Last(), "displayfailed inter " + std::to_string(AdError::kNotReady));
}

// Loads one ad after the other and returns which filled.
std::vector<bool> FillSequence(AdMediation& sdk, Recorder& recorder, int n) {
  std::vector<bool> filled;
  for (int i = 0; i < n; ++i) {
    sdk.LoadInterstitial("iv");
    for (int f = 0; f < 3 && recorder.Last().rfind("load", 0) != 0; ++f) engine::Engine::Frame(1.0f / 60.0f);
    filled.push_back(recorder.Last() == "loaded inter iv");
    if (sdk.IsInterstitialReady("iv")) sdk.ShowInterstitial("iv");  // use it up so the next load runs
    engine::Engine::Frame(1.0f / 60.0f);
    engine::Engine::Frame(1.0f / 60.0f);
  }
  return filled;
}

TEST_F(AdMediationTest, FillRateIsDrawnFromTheSeed) {
  AdMediationSettings s = Quick();
  s.interstitial.fillRate = 0.5f;
  // With no watch time a shown ad is over within the frames that FillSequence runs after it, so it
  // does not block the next show.
  s.interstitial.watchSeconds = 0.0f;
  s.seed = 7;
  Start(s);
  auto first = FillSequence(*sdk, *recorder, 16);
  auto other = std::make_shared<Recorder>();
  recorder = other;
  // A new SDK with the same seed has to repeat the same draws, which makes the two sequences
  // comparable.
  Start(s);
  auto second = FillSequence(*sdk, *recorder, 16);
  EXPECT_EQ(first, second);
  // At a rate of 0.5 the 16 loads must include both results. The seed is fixed, so this check
  // cannot pass on one run and fail on the next.
  int fills = static_cast<int>(std::count(first.begin(), first.end(), true));
  EXPECT_GT(fills, 0);
  EXPECT_LT(fills, 16);

  s.interstitial.fillRate = 0.0f;
  recorder = std::make_shared<Recorder>();
  Start(s);
  EXPECT_EQ(FillSequence(*sdk, *recorder, 3), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(recorder->Last(), "loadfailed inter iv " + std::to_string(AdError::kNoFill));
}

// Runs each row on a fresh SDK and checks the events in two steps: those right after the show, and
// those after the watch or close time.
TEST_F(AdMediationTest, ScriptedShowOutcomes) {
  struct Case {
    AdKind kind;
    AdShowOutcome outcome;
    bool click;
    std::vector<std::string> atShow;   // right after Show
    std::vector<std::string> atEnd;    // after the watch or close time
  };
  // A reward comes only with WatchedToEnd, and before "hidden". An ad closed early still pays
  // revenue, and one that fails to show gives a single event and nothing afterwards.
  const Case cases[] = {
      {AdKind::Rewarded, AdShowOutcome::WatchedToEnd, false,
       {"displayed rewarded rv_coins", "revenue rewarded REWARDED 0.02"},
       {"reward coins 5", "hidden rewarded"}},
      {AdKind::Rewarded, AdShowOutcome::ClosedEarly, false,
       {"displayed rewarded rv_coins", "revenue rewarded REWARDED 0.02"},
       {"hidden rewarded"}},
      {AdKind::Rewarded, AdShowOutcome::FailedToShow, false,
       {"displayfailed rewarded " + std::to_string(AdError::kDisplayFailed)}, {}},
      {AdKind::Interstitial, AdShowOutcome::WatchedToEnd, true,
       {"displayed inter rv_coins", "revenue inter INTER 0.02", "clicked inter"},
       {"hidden inter"}},
  };
  for (const Case& c : cases) {
    AdMediationSettings s = Quick();
    s.rewardLabel = "coins";
    s.rewardAmount = 5;
    AdKindSettings& k = c.kind == AdKind::Rewarded ? s.rewarded : s.interstitial;
    k.showOutcome = c.outcome;
    k.clickOnShow = c.click;
    k.revenue = 0.02;
    // The two times differ on purpose: an early close that waited for the watch time would miss
    // its 0.5 second check.
    k.watchSeconds = 1.0f;
    k.closeAfterSeconds = 0.5f;
    recorder = std::make_shared<Recorder>();
    Start(s);
    bool rewarded = c.kind == AdKind::Rewarded;
    rewarded ? sdk->LoadRewardedAd("u") : sdk->LoadInterstitial("u");
    RunFrames(2);
    ASSERT_TRUE(rewarded ? sdk->IsRewardedAdReady("u") : sdk->IsInterstitialReady("u"));
    // Counts the events from start-up and loading, so the slices below hold only what this show
    // caused.
    size_t before = recorder->Heard().size();
    rewarded ? sdk->ShowRewardedAd("u", "rv_coins") : sdk->ShowInterstitial("u", "rv_coins");
    // Checked before any frame runs: the ad is used up inside the Show call, even in the row whose
    // show then fails.
    EXPECT_FALSE(rewarded ? sdk->IsRewardedAdReady("u") : sdk->IsInterstitialReady("u"));  // used up
    RunFrames(1);
    auto heard = recorder->Heard();
    EXPECT_EQ(std::vector<std::string>(heard.begin() + before, heard.end()), c.atShow);
    double shown = engine::Time::unscaledTime;
    float wait = c.outcome == AdShowOutcome::ClosedEarly ? 0.5f : 1.0f;
    // Stops 0.05 seconds before the end, at about 0.45 or 0.95, where no closing event may have
    // been heard yet.
    RunUntil([&] { return engine::Time::unscaledTime - shown >= wait - 0.05; });
    EXPECT_EQ(recorder->Heard().size(), heard.size()) << "ended early";
    // Six frames of a sixtieth of a second make 0.1 seconds, enough to pass the 0.05 that remain.
    RunFrames(6);
    heard = recorder->Heard();
    auto end = c.atShow;
    end.insert(end.end(), c.atEnd.begin(), c.atEnd.end());
    EXPECT_EQ(std::vector<std::string>(heard.begin() + before, heard.end()), end);
    EXPECT_FALSE(recorder->CalledOnMainThread());
  }
}

// Both ads are loaded before the first show, so the rewarded failure can only come from the
// interstitial on screen, which its 1.0 second watch time keeps up.
TEST_F(AdMediationTest, OneFullScreenAdAtATime) {
  AdMediationSettings s = Quick();
  s.interstitial.watchSeconds = 1.0f;
  Start(s);
  sdk->LoadInterstitial("iv");
  sdk->LoadRewardedAd("rv");
  RunFrames(2);
  sdk->ShowInterstitial("iv");
  sdk->ShowRewardedAd("rv");
  RunFrames(1);
  EXPECT_EQ(recorder->Last(), "displayfailed rewarded " + std::to_string(AdError::kAlreadyShowing));
  // Two reasons to refuse hold here: the ad is used up and one is on screen. The answer is
  // kNotReady, so readiness decides first.
  sdk->ShowInterstitial("iv");
  RunFrames(1);
  EXPECT_EQ(recorder->Last(), "displayfailed inter " + std::to_string(AdError::kNotReady));
}

TEST_F(AdMediationTest, BannerPaysOneImpressionWhenFirstVisible) {
  AdMediationSettings s = Quick();
  s.banner.revenue = 0.001;
  s.banner.clickOnShow = true;
  sdk = std::make_unique<AdMediation>(s);
  sdk->SetListener(recorder);
  sdk->CreateBanner("b", AdBannerPosition::TopCenter);  // before start: ignored
  EXPECT_EQ(sdk->Banner("b"), nullptr);
  sdk->Initialize();
  RunFrames(2);
  sdk->CreateBanner("b", AdBannerPosition::TopCenter);
  sdk->SetBannerExtraParameter("b", "adaptive_banner", "false");
  sdk->SetBannerBackgroundColor("b", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  RunFrames(2);
  ASSERT_NE(sdk->Banner("b"), nullptr);
  EXPECT_EQ(sdk->Banner("b")->position, AdBannerPosition::TopCenter);
  EXPECT_EQ(sdk->Banner("b")->extraParameters.at("adaptive_banner"), "false");
  EXPECT_EQ(recorder->Last(), "loaded banner b");
  sdk->ShowBanner("b");
  EXPECT_TRUE(sdk->Banner("b")->showing);
  // Hiding and showing again must not pay again: the list below holds one revenue event for two
  // ShowBanner calls.
  sdk->HideBanner("b");
  sdk->ShowBanner("b");
  RunFrames(1);
  // The whole list is compared, so a second impression or a stray event fails the test. With
  // clickOnShow set, the click is followed by an expand and a collapse.
  EXPECT_EQ(recorder->Heard(), (std::vector<std::string>{"init", "loaded banner b", "revenue banner BANNER 0.001",
                                                         "clicked banner", "expanded banner", "collapsed banner"}));
}

TEST(AdSettingsTest, ReadFromJsonAndClamped) {
  auto s = nlohmann::json::parse(R"({"seed": 9, "rewarded": {"fillRate": 3, "showOutcome": "closed", "loadDelaySeconds": -1}})")
               .get<AdMediationSettings>();
  EXPECT_EQ(s.seed, 9u);
  EXPECT_EQ(s.rewarded.showOutcome, AdShowOutcome::ClosedEarly);
  EXPECT_EQ(s.interstitial.fillRate, 1.0f);  // absent: default
  // The settings read back from the SDK are within range: a fill rate of 3 becomes 1.0 and a delay
  // of -1 becomes 0.
  AdMediation sdk(s);
  EXPECT_EQ(sdk.Settings().rewarded.fillRate, 1.0f);
  EXPECT_EQ(sdk.Settings().rewarded.loadDelaySeconds, 0.0f);
}

}  // namespace
