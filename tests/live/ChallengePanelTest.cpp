// The challenge dialog's panel: the tiles of both tabs in their states, the lock panels, the price
// and its grey look, buying and playing by a tap, and taps ignored during a scene change.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "game/GameController.h"
#include "live/ChallengeController.h"
#include "live/ChallengeDialog.h"
#include "live/ChallengeLevels.h"
#include "live/ChallengeSave.h"
#include "support/LogCapture.h"
#include "support/UiFixture.h"
#include "ui/UIDialogController.h"

namespace {

using namespace Vexlo;
using Game::Challenge::State;
// Drives the challenge dialog as a player would and reads the result from its widgets, the profile
// and the challenge record. A test first sets the profile and the record, then calls Show, because
// the tiles take their state when the dialog opens. After that it reads tiles through Tile and
// Shows or presses buttons through Tap. Callbacks, the selected tab, the transition flag and the
// database in play are shared beyond a single test, so whoever changes them puts them back.
constexpr auto N = ChallengeDifficulty::Normal;

class ChallengePanelTest : public testsupport::UiFixture {
 protected:
  // Dialogs are registered before the controller that shows them is created. The selected tab is
  // static and would otherwise carry over from an earlier test.
  void SetUp() override {
    UiFixture::SetUp();
    RegisterDialogsOfEverySubsystem();
    dialogs = UIDialogController::CreateManagerObject();
    engine::GameObject::Create("Game")->AddComponent<GameController>();
    profile = UserProfileData::Ins();
    save = ChallengeSave::Ins();
    ChallengeController::selectedTab = N;
  }
  // Lets 0.6 seconds of engine time pass before returning, so callers look at a dialog that has
  // finished opening.
  ChallengeDialog* Show() {
    auto* dialog = dialogs->ShowDialog<ChallengeDialog>();
    engine::Driver::Seconds(0.6);
    return dialog;
  }
  // The path is relative to the challenge panel. The result tells whether something was hit, not
  // whether the tap had an effect, so tests assert it and then check the outcome. Three frames
  // give the handlers time to run.
  static bool Tap(const std::string& path) {
    const bool hit = engine::Driver::Tap("UIDialogController/Dialogs/ChallengeDialog/_pnlContent/_challengePanel/" + path);
    engine::Driver::Frames(3);
    return hit;
  }
  static ChallengeItem* Tile(ChallengeDifficulty d, int level) { return ChallengePanel::GetChallengeItem(d, level); }
  // Requires both the recorded state and the visible layout to agree; the state's number is the
  // index into _layouts. A missing tile gives false.
  static bool Shows(ChallengeItem* tile, State state) {
    return tile != nullptr && tile->State == state && tile->_layouts[static_cast<size_t>(state)]->activeSelf();
  }
  UIDialogController* dialogs = nullptr;
  UserProfileData* profile = nullptr;
  ChallengeSave* save = nullptr;
};

// Challenges open at classic levels 10, 15 and 20, so at level 15 tiles 0 and 1 wait for coins and
// tile 2 still waits for level 20. The one win saved here is what the progress texts count: 1/10
// towards the hard tab, and 1/9 with 8 to go on this page.
TEST_F(ChallengePanelTest, TilesShowTheirStatesPricesAndLocks) {
  profile->CurrentlevelClassic = 15;
  profile->Coin = 500;
  save->Save(State::Win, N, 3);
  save->Save(State::Lose, N, 4);
  Show();
  EXPECT_TRUE(Shows(Tile(N, 0), State::LockedByCoin));
  // Challenge 0 costs nothing, so it shows the free holder in place of a price.
  EXPECT_TRUE(Tile(N, 0)->_holderPriceUnlockFree->activeSelf());
  EXPECT_FALSE(Tile(N, 1)->_holderPriceUnlockFree->activeSelf());
  EXPECT_EQ(Tile(N, 1)->_txtPriceToUnlock->text(), "100");
  EXPECT_EQ(Tile(N, 1)->_txtCoinToWin->text(), "75");
  EXPECT_TRUE(Shows(Tile(N, 2), State::LockedByLevel));
  EXPECT_EQ(Tile(N, 2)->_txtLevelNeedToUnlock->text(), "Complete Level 20");
  EXPECT_TRUE(Shows(Tile(N, 3), State::Win));
  EXPECT_TRUE(Shows(Tile(N, 4), State::Lose));
  // Levels are counted from 0 but shown from 1.
  EXPECT_EQ(Tile(N, 4)->_txtChallengeLevel->text(), "5");
  // Hard opens only at ten normal wins; its lock counts them.
  auto& panel = *ChallengePanel::Ins;
  EXPECT_TRUE(panel._ChallengePanelLock->_panelHardLocked->activeSelf());
  EXPECT_EQ(panel._ChallengePanelLock->_txtUnlockHardProgress->text(), "1/10");
  EXPECT_EQ(panel._txtProgressNormal->text(), "1/9");
  EXPECT_EQ(panel._txtNeedToCompleteMoreXLevel->text(), "Complete 8 more");
  // Showing the normal tab counts its waiting tiles as seen.
  EXPECT_TRUE(save->GetChallengeSaveData(N, 1)->HasSeen);
}

// The normal tab opens at classic level 10, so at level 4 the lock shows 4/10 and hides the
// unlocked panel.
TEST_F(ChallengePanelTest, TheNormalTabIsLockedBelowItsLevel) {
  profile->CurrentlevelClassic = 4;
  Show();
  auto& lock = *ChallengePanel::Ins->_ChallengePanelLock;
  EXPECT_TRUE(lock._panelNormalLocked->activeSelf());
  EXPECT_FALSE(lock._panelNormalUnLocked->activeSelf());
  EXPECT_EQ(lock._txtUnlockNormalProgress->text(), "4/10");
  EXPECT_NE(lock._txtLevelNormalX->text().find("10"), std::string::npos);
}

// The tile costs 100. With 60 coins the button still takes the tap, but neither the balance nor
// the state may change; with 500 the same tap leaves 400.
TEST_F(ChallengePanelTest, ATapBuysWithEnoughCoinsAndTheGreyLookFollowsTheBalance) {
  profile->CurrentlevelClassic = 15;
  profile->Coin = 60;
  Show();
  ChallengeItem* tile = Tile(N, 1);
  EXPECT_TRUE(tile->IsGrey());
  ASSERT_TRUE(Tap("_tabNormal/_contentItemsNormal/Tile1/LockedByCoin/_btnUnlock"));
  EXPECT_EQ(profile->Coin, 60);
  EXPECT_TRUE(Shows(tile, State::LockedByCoin));
  // The dialog stays open, so the tile has to drop its grey look in answer to the change of
  // balance and not because it is shown again.
  profile->AddCoins(440, false);
  EXPECT_FALSE(tile->IsGrey());
  ASSERT_TRUE(Tap("_tabNormal/_contentItemsNormal/Tile1/LockedByCoin/_btnUnlock"));
  EXPECT_EQ(profile->Coin, 400);
  EXPECT_TRUE(Shows(tile, State::UnlockedNotPlay));
  EXPECT_EQ(save->GetChallengeSaveData(N, 1)->state, State::UnlockedNotPlay);
}

TEST_F(ChallengePanelTest, PlayStartsTheChallengeButNotDuringASceneChange) {
  profile->CurrentlevelClassic = 15;
  save->Save(State::UnlockedNotPlay, N, 1);
  Show();
  int played = 0;
  // The callback list is static and this lambda holds a reference to a local variable. It has to
  // be cleared before the test ends, or a later play would write to a variable that is gone.
  ChallengeController::ActionPlayChallengeLevel.push_back([&](int32_t level, ChallengeDifficulty d) {
    played += level == 1 && d == N;
  });
  SceneGameManager::IsInSceneTransition = true;
  // Calls the handler directly, so it is the handler itself that has to turn the click down while
  // the flag is set.
  Tile(N, 1)->OnClick_ChallengeItem();
  EXPECT_EQ(played, 0);
  SceneGameManager::IsInSceneTransition = false;
  ASSERT_TRUE(Tap("_tabNormal/_contentItemsNormal/Tile1/UnlockedNotPlay/_btnPlay"));
  ChallengeController::ActionPlayChallengeLevel.clear();
  EXPECT_EQ(played, 1);
  EXPECT_EQ(profile->CurrentLevelChallenge, 1);
  EXPECT_EQ(GameController::Session().ChallengeDifficulty, N);
}

// Wins on 0 to 8 fill the first page. The next showing must start at 9 with the progress counted
// afresh for the new page.
TEST_F(ChallengePanelTest, TheNextShowingTurnsThePageAfterNineWins) {
  profile->CurrentlevelClassic = 100;
  for (int i = 0; i < 9; ++i) save->Save(State::Win, N, i);
  Show();
  EXPECT_EQ(ChallengePanel::Ins->ChallengeItemNormalObject[0]->Level, 9);
  EXPECT_EQ(ChallengePanel::Ins->_txtProgressNormal->text(), "0/9");
}

TEST_F(ChallengePanelTest, ANumberWithoutALevelStaysLockedPlaysNothingAndSaysSoOnce) {
  // A reference to the database the game is using, so shortening it affects the panel directly.
  std::optional<ChallengeDatabase>& database = ChallengeDatabaseInPlay();
  ASSERT_TRUE(database.has_value());
  // Keeps a full copy made before the list is cut and moves it back on destruction. That also
  // happens when a failed ASSERT leaves the test early, so later tests get the whole database.
  struct PutBack {
    std::optional<ChallengeDatabase>& in;
    ChallengeDatabase shipped;
    ~PutBack() { in = std::move(shipped); }
  } putBack{database, *database};
  // A normal list of three: numbers 3 and on find no entry and no fallback.
  database->challengeGroupData[0].challengeData.resize(3);
  profile->CurrentlevelClassic = 100;
  // The record claims that number 3 is bought and ready to play. The missing level has to win over
  // it, and the tile shows as locked.
  save->Save(State::UnlockedNotPlay, N, 3);
  // Starts before the first showing, so an error logged while the tiles are built is counted too.
  testsupport::LogCapture log(engine::LogLevel::Error);
  int played = 0;
  ChallengeController::ActionPlayChallengeLevel.push_back([&](int32_t, ChallengeDifficulty) { ++played; });
  ChallengeDialog* dialog = Show();
  // Number 2 is the last one with an entry and still behaves normally.
  EXPECT_TRUE(Shows(Tile(N, 2), State::LockedByCoin));
  EXPECT_TRUE(Shows(Tile(N, 3), State::LockedByLevel));
  Tile(N, 3)->OnClick_ChallengeItem();
  // Closing and showing again gives the panel a second chance to log the error, which must still
  // be counted once.
  dialog->Hide();
  engine::Driver::Seconds(0.6);
  Show();
  ChallengeController::ActionPlayChallengeLevel.clear();
  EXPECT_EQ(played, 0);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const auto& l) { return l.second.find("no level for Normal 3") != std::string::npos; }),
            1);
}

}  // namespace
