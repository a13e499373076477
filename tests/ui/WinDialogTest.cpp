// The win dialog's reward side: the base credited once at the win and kept by the claim, the
// multiplier's extra behind a watched video, the coin flight's icon counts (a claim below 2 coins
// still completes), an unwatched multiplier video that changes nothing, and the shipped ad settings
// paying a revive and a multiplied claim.
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/GameDefinesData.h"
#include "engine/SaveFile.h"
#include "live/ChallengeSave.h"
#include "live/ComplimentTaskSave.h"
#include "app/AdsManager.h"
#include "shop/CurrencyCloudController.h"
#include "support/RemoteValues.h"
#include "ui/ResultFixture.h"
#include "ui/FailDialog.h"
#include "ui/WinDialog.h"

namespace resulttest {
namespace {

using namespace Vexlo;

// Follows the coins of a win from the credit through the dialog's claim buttons to the saved
// profile. Some tests go through LevelController::OnWin_CurrentMode, which credits the base and
// opens the dialog. Others fix the base themselves: they set coinBase, put the credit into the
// profile, then call Init and Show in that order. Either way simulated seconds must pass before a
// button is pressed, so that the opening show has played. Results are read from the profile, the
// dialog's labels and the transcript.
class WinDialogTest : public ResultFixture {
 protected:
  WinDialog* Win() { return dialogs->GetDialog<WinDialog>(); }
  /// A won level of the mode booked by the level flow, its dialog opened and its show played.
  WinDialog* WinIn(EGameMode mode) {
    GameController::SetGameMode(mode, EGameType::Normal);
    LevelController::OnWin_CurrentMode();
    Seconds(3);
    return Win();
  }
  /// The classic win that fills the gift bar with coins (no environment gift is due at level 1000).
  void FillTheGiftBarNext() {
    profile->CurrentlevelClassic = 1000;
    profile->giftProgress = GameDefinesData::Ins()->MaxGiftProgress() - 1;
  }
};

TEST_F(WinDialogTest, TheBaseIsCreditedOnceAtTheWinAndTheClaimKeepsIt) {
  struct Case {
    EGameMode mode;
    const char* placement;
    // Says which button is pressed, not which mode is won: bus-out is claimed through
    // OnClick_BtnBossClaim, while the Boss case uses the plain claim.
    bool bossClaim;
  };
  for (const Case& c : {Case{EGameMode::Boss, "boss_claim", false}, Case{EGameMode::FindCar, "findcar_claim", false},
                        Case{EGameMode::BusOut, "busout_claim", true}, Case{EGameMode::Classic, "classic_claim", false}}) {
    SCOPED_TRACE(ModeName(c.mode));
    // Cleared for each mode, so that a coins line left by an earlier round cannot satisfy the
    // check on this one.
    engine::Transcript::Clear();
    profile->Coin = 100;
    profile->CurrentBusOutLevel = 1;
    FillTheGiftBarNext();
    const size_t sourcesBefore = CoinSources().size();
    WinDialog* win = WinIn(c.mode);
    ASSERT_NE(win, nullptr);
    const int base = win->coinBase;
    EXPECT_GT(base, 0);
    EXPECT_EQ(profile->Coin, 100 + base);
    if (c.bossClaim) win->OnClick_BtnBossClaim();
    else win->OnClick_BtnClaim();
    Seconds(3);
    EXPECT_EQ(profile->Coin, 100 + base);
    const auto sources = CoinSources();
    // Exactly one new entry for the win and the claim together. A claim that paid again would add
    // a second entry and lift the balance to 100 + 2 x base.
    ASSERT_EQ(sources.size(), sourcesBefore + 1);
    EXPECT_EQ(sources.back(), (std::pair<std::string, int64_t>{c.placement, base}));
    EXPECT_TRUE(Has("coins " + std::to_string(100 + base)));
    win->Hide();
    Seconds(2);
  }
}

TEST_F(WinDialogTest, BusOutPaysEasyOrHardByTheCounterAfterTheAdvance) {
  const FreeTheBus rule = GameConfig::GetFreeTheBusModeConfig();
  EXPECT_EQ(rule.CoinEasy, 20);
  EXPECT_EQ(rule.CoinHard, 40);
  // Counters 1 and 4 pay the easy 20, 2 and 3 the hard 40. A plain odd and even rule would pass
  // for 1 and 2 but fail for 3 and 4.
  for (auto [level, easy] : {std::pair{1, true}, std::pair{2, false}, std::pair{4, true}, std::pair{3, false}}) {
    profile->CurrentBusOutLevel = level;
    EXPECT_EQ(WinDialog::BaseCoinReward(EGameMode::BusOut), easy ? rule.CoinEasy : rule.CoinHard) << level;
  }
  EXPECT_EQ(Win()->SetAndGetCoinBase(EGameMode::Custom), -1);
}

TEST_F(WinDialogTest, RemoteRewardsOfOneCoinAreKept) {
  // From and To are both 1, so the classic range can yield nothing else. For bus-out, a result of
  // 20 at counter 1 would mean that the default had replaced a valid reward of one coin.
  testsupport::StartRemoteConfig({{"CoinReward", {{"From", 1}, {"To", 1}}},
                                  {"FreeTheBus", {{"IsEnabled", true}, {"LevelToShowTutorial", 1}, {"CoinEasy", 1}, {"CoinHard", 1}}}},
                                 DataDir());
  EXPECT_EQ(WinDialog::BaseCoinReward(EGameMode::Classic), 1);
  profile->CurrentBusOutLevel = 1;
  EXPECT_EQ(WinDialog::BaseCoinReward(EGameMode::BusOut), 1);
}

TEST_F(WinDialogTest, AWatchedVideoOnPointThreeOfBaseFortyPaysEightyMore) {
  testsupport::StartTestAds(true);
  GameController::SetGameMode(EGameMode::Classic, EGameType::Normal);
  profile->Coin = 100;
  profile->CurrentlevelClassic = 1000;
  profile->LastGiftProgress = GameDefinesData::Ins()->MaxGiftProgress() - 1;
  WinDialog* win = Win();
  win->coinBase = 40;
  // The base is in the balance before the dialog opens: 100 + 40 = 140. The counter therefore
  // starts at 140 - 40 = 100, and a x3 claim worth 120 adds just the missing 80, which ends at
  // 220.
  profile->AddCoins(40, false, true, false);  // the level flow's credit at the win
  win->Init(false, -1, 40);
  win->Show();
  Seconds(3);
  ASSERT_EQ(win->CurrentState(), WinDialog::State::EarnCoinProcess);
  EXPECT_EQ(win->coinAmountTxt->text(), "100");  // the counter starts below this win's credit
  win->coinMultiMove->Move(1);
  ASSERT_EQ(win->coinMultiMove->PointCurr().value, 3);
  EXPECT_EQ(win->_txtCoinGetMulti->text(), "120");
  EXPECT_EQ(win->_txtValueMulti->text(), "Get x3");
  win->OnClick_ClaimMulti();
  // The plain claim is locked as soon as the video is asked for, so the same win cannot be claimed
  // both ways.
  EXPECT_FALSE(win->btnClaim->interactable());
  Seconds(4);
  EXPECT_EQ(profile->Coin, 220);
  EXPECT_EQ(win->_txtCoinInFrame->text(), "+120");
  EXPECT_EQ(win->_txtHolderGold->text(), "+120");
  EXPECT_EQ(win->CurrentState(), WinDialog::State::CoinCompliment);
  EXPECT_EQ(CoinSources().back(), (std::pair<std::string, int64_t>{"classic_claim_multi", 80}));
  EXPECT_TRUE(Has("ad rewarded rv_classic_multi watched"));
  EXPECT_EQ(win->coinAmountTxt->text(), "220");
}

TEST_F(WinDialogTest, TheShippedAdSettingsPayARevivedAndAMultipliedClaim) {
  ASSERT_TRUE(testsupport::StartShippedAds());
  GameController::SetGameMode(EGameMode::Boss, EGameType::Normal);
  game->TimeLeft = 0;
  FailDialog* fail = dialogs->GetDialog<FailDialog>();
  fail->ShowWithParams({FailDialog::LoseReason::TimeOut});
  Seconds(2.5);
  fail->OnClick_BtnRevive();
  Seconds(20);  // the shipped video runs 15 s
  EXPECT_TRUE(Has("ad rewarded rv_revive watched"));
  const auto lines = TranscriptKinds();
  // Counts the lines that begin with this prefix, since a revive booked twice would still pass a
  // check for mere presence.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("level revive Boss ", 0) == 0; }), 1);
  EXPECT_FLOAT_EQ(game->TimeLeft, 60);

  // The revive has used up a video, so the claim waits until the ad manager reports one loaded
  // rather than for a fixed time.
  ASSERT_TRUE(RunUntil(Dravolin::AdsManager::IsRewardBasedVideoLoaded, 60 * 30));
  GameController::SetGameMode(EGameMode::Classic, EGameType::Normal);
  profile->Coin = 100;
  profile->CurrentlevelClassic = 1000;
  WinDialog* win = Win();
  win->coinBase = 40;
  profile->AddCoins(40, false, true, false);
  win->Init(false, -1, 40);
  win->Show();
  Seconds(3);
  win->coinMultiMove->Move(1);
  win->OnClick_ClaimMulti();
  Seconds(20);
  EXPECT_TRUE(Has("ad rewarded rv_classic_multi watched"));
  EXPECT_EQ(profile->Coin, 220);
}

TEST_F(WinDialogTest, AnUnwatchedOrRefusedMultiplierVideoChangesNothing) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "not watched" : "offline");
    if (online) testsupport::StartTestAds(false);
    else testsupport::StopTestAds();
    GameController::SetGameMode(EGameMode::Boss, EGameType::Normal);
    // Already holds the base, as 100 + 50, which is why there is no AddCoins call here and the
    // plain claim at the end must leave 150.
    profile->Coin = 150;
    WinDialog* win = Win();
    win->coinBase = 50;
    win->Init(false, -1, 50);
    win->Show();
    Seconds(3);
    const std::string frame = win->_txtCoinInFrame->text();
    win->OnClick_ClaimMulti();
    Seconds(4);
    EXPECT_EQ(profile->Coin, 150);
    EXPECT_EQ(win->coinBase, 50);
    EXPECT_EQ(win->_txtCoinInFrame->text(), frame);
    // Both buttons and the moving multiplier have to come back, or the player would be stuck in a
    // dialog that can no longer be claimed.
    EXPECT_TRUE(win->btnClaim->interactable());
    EXPECT_TRUE(win->btnClaimMulti->interactable());
    EXPECT_FALSE(win->coinMultiMove->IsPaused());
    EXPECT_TRUE(win->IsShowed());
    win->OnClick_BtnClaim();  // the x1 claim still works afterwards
    Seconds(3);
    EXPECT_EQ(profile->Coin, 150);
    EXPECT_FALSE(win->IsShowed());
  }
}

TEST_F(WinDialogTest, AFlightShowsHalfTheCoinsUpToFiftyAndNoneBelowTwoStillArrives) {
  engine::RectTransform* from = engine::RectOf(engine::CreateUi("From", dialogs->transform()));
  engine::RectTransform* to = engine::RectOf(engine::CreateUi("To", dialogs->transform()));
  auto* cloud = CurrencyCloudController::currencyCloud();
  ASSERT_NE(cloud, nullptr);
  // The icon count asked for is coins / 2 in whole numbers: 50 gives 25, 151 gives 75 and is
  // capped at 50, 1 gives 0. With no icons nothing counts as spawning, yet the arrival must still
  // be reported.
  for (auto [coins, icons] : {std::pair{50, 25}, std::pair{151, 50}, std::pair{1, 0}}) {
    int arrivals = 0;
    CurrencyCloudController::SpawnCurrencyWithUIComponent(CurrencyCloudController::Item::Coin, from, coins / 2, "", nullptr,
                                                          to, [&arrivals] { ++arrivals; });
    EXPECT_EQ(cloud->FlyingCount(), icons) << coins;
    EXPECT_EQ(CurrencyCloudController::IsSpawning(), icons > 0) << coins;
    // Long enough for the flight to end within this round, because the callback writes to the
    // round's own arrivals. It must run once per flight, not once per icon.
    Seconds(2);
    EXPECT_EQ(arrivals, 1) << coins;
    EXPECT_FALSE(CurrencyCloudController::IsSpawning()) << coins;
    EXPECT_EQ(cloud->FlyingCount(), 0) << coins;
  }
}

TEST_F(WinDialogTest, AClassicClaimOfOneCoinRollsUpAndContinueLeaves) {
  GameController::SetGameMode(EGameMode::Classic, EGameType::Normal);
  profile->Coin = 101;
  profile->CurrentlevelClassic = 1000;
  profile->LastGiftProgress = GameDefinesData::Ins()->MaxGiftProgress() - 1;
  WinDialog* win = Win();
  win->coinBase = 1;
  win->Init(false, -1, 1);
  win->Show();
  Seconds(3);
  win->OnClick_BtnClaim();
  // One coin makes no icons, so nothing flies. The dialog must still reach CoinCompliment, or
  // Continue would not appear.
  EXPECT_FALSE(CurrencyCloudController::IsSpawning());
  Seconds(2);
  EXPECT_EQ(win->CurrentState(), WinDialog::State::CoinCompliment);
  EXPECT_EQ(win->_txtHolderGold->text(), "+1");
  EXPECT_EQ(profile->Coin, 101);
  EXPECT_FLOAT_EQ(win->continueButton->transform()->localScale().x, 1.0f);
  win->OnClick_Continue();
  Seconds(2);
  EXPECT_FALSE(win->IsShowed());
  EXPECT_TRUE(Has("dialog hide WinDialog"));
}

TEST_F(WinDialogTest, ARepeatedChallengeWinPaysNothingClosesByItselfAndSavesItsRecords) {
  GameController::SetChallenge(ChallengeDifficulty::Normal);
  profile->CurrentLevelChallenge = 3;
  // Books the first win in advance, so that the level flow below meets challenge 3 as already won
  // and gives a base of 0.
  ChallengeSave::Ins()->Save(Game::Challenge::State::Win, ChallengeDifficulty::Normal, 3);
  profile->Coin = 100;
  GameController::SetGameMode(EGameMode::Escapse, EGameType::Normal);
  LevelController::OnWin_CurrentMode();  // the second win of challenge 3
  Seconds(1);
  WinDialog* win = Win();
  ASSERT_TRUE(win->IsShowed());
  EXPECT_EQ(win->coinBase, 0);
  EXPECT_EQ(profile->Coin, 100);
  EXPECT_FALSE(win->_holderCoin->activeSelf());
  profile->Coin = 123;  // changed in memory only: the close must write it
  Seconds(3);
  EXPECT_FALSE(win->IsShowed());
  // Read back from the save file, as the profile in memory would show 123 even if the close had
  // written nothing.
  auto saved = engine::SaveFile::LoadRecord<UserProfileData>("UserProfileData");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Coin, 123);
  EXPECT_TRUE(engine::SaveFile::LoadRecord<ComplimentTask::ComplimentTaskSave>("ComplimentTaskSave").has_value());
  EXPECT_FALSE(ComplimentTaskController::IsInWatchAds);
}

}  // namespace
}  // namespace resulttest
