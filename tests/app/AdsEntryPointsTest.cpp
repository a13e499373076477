// The ads facade's entry points before any ad network is active: an interstitial answers "no ad"
// and a rewarded request, whose internet check finds no probe address, answers "offline"; each
// once, at the next drain of the main-thread queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "AppTest.h"
#include "app/AdsManager.h"

namespace apptest {
namespace {

using Dravolin::AdsManager;

class AdsEntryPointsTest : public AppTest {};

TEST_F(AdsEntryPointsTest, RequestsAnswerNoAdOnceAtTheNextDrain) {
  std::vector<std::string> answers;
  AdsManager::ShowInterstitial([&](bool shown) { answers.push_back(shown ? "iv shown" : "iv none"); },
                               "iv_replayfail", "Normal");
  AdsManager::ShowRewardBasedVideo([&](bool reward) { answers.push_back(reward ? "rv reward" : "rv none"); },
                                   "rv_hint", true, "Escapse");
  EXPECT_TRUE(answers.empty());  // never inside the call
  // The shipped settings name no probe host: the reachable device is online at once.
  EXPECT_EQ(AdsManager::LastLocationShowAds, "rv_hint");
  EXPECT_EQ(AdsManager::LastModeShowAds, "Escapse");
  RunFrames(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"iv none", "rv none"}));
  RunFrames(3);
  EXPECT_EQ(answers.size(), 2u);
  auto kinds = TranscriptKinds();
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "ad interstitial iv_replayfail noad"), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "ad rewarded rv_hint noad"), kinds.end());
}

TEST_F(AdsEntryPointsTest, WorkQueuedFromAnotherThreadRunsOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread([&] { AdsManager::CallEventInMainThread([&] { ranOn = std::this_thread::get_id(); }); }).join();
  AdsManager::CallEventInMainThread(nullptr);  // ignored
  RunFrames(1);
  EXPECT_EQ(ranOn, mainThread);
}

}  // namespace
}  // namespace apptest
