// The fail dialog: what it says and what its revive does for each set of reasons, the replay with
// and without its interstitial, the revive's video answers (refused, not watched, watched, too
// late), the revive button in bus-out play, and a timed-out challenge that is lost only once.
#include <gtest/gtest.h>

#include "app/AdsManager.h"
#include "engine/Localization.h"
#include "roadgrid/GameQZManager.h"
#include "roadgrid/TouchController.h"
#include "shop/ShopSave.h"
#include "ui/FailDialog.h"
#include "ui/ResultFixture.h"
#include "ui/UITouchHandler.h"

namespace resulttest {
namespace {

using namespace Vexlo;
using Reason = FailDialog::LoseReason;
using Dravolin::DummyHandler;

// Expected texts are looked up by key, so the checks follow the localization data instead of fixed
// wording.
std::string Term(const char* key) { return engine::Localization::Get(key); }

class FailDialogTest : public ResultFixture {
 protected:
  FailDialog* Fail() { return dialogs->GetDialog<FailDialog>(); }
  // Sets the mode before the show, since the dialog is filled in for the mode in force, and then
  // drives 2.5 s so that callers find a finished showing with usable buttons.
  FailDialog* Lose(EGameMode mode, const std::vector<Reason>& reasons) {
    GameController::SetGameMode(mode, EGameType::Normal);
    Fail()->ShowWithParams(reasons);
    Seconds(2.5);
    return Fail();
  }
  /// The title text of the showing: the one shown, with its lines.
  std::string Title() {
    // Joins the object name and the text of the first active title, as in "_txtTitleReviveMove: +5
    // Moves", so one comparison checks both which title was chosen and what it says. Empty slots
    // are skipped, and no active title gives an empty string.
    for (auto& t : Fail()->_txtTitleReplay)
      if (t && t->gameObject()->activeSelf()) return t->gameObject()->name() + ": " + t->text();
    return "";
  }
  bool TitleImage(FailDialog::TitleFail which) {
    // The enum value is the index into _imgTitles, so the two have to stay in the same order.
    return Fail()->_imgTitles[static_cast<size_t>(which)]->activeSelf();
  }
  // The dialog is a cached instance used again by the next showing, and a show during the hide
  // would be ignored, so the hide gets 2 s to end.
  void CloseAndWait() {
    Fail()->Hide();
    Seconds(2);
  }
};

TEST_F(FailDialogTest, TheReasonsChooseTheTextsAndTheRevive) {
  const std::string moves = "+5 Moves";
  struct Case {
    const char* name;
    EGameMode mode;
    std::vector<Reason> reasons;
    std::string title, warning;
    // True expects the OutOfMoves image and false the LevelFail one; the loop checks that the
    // other image is off.
    bool outOfMovesImage;
  };
  // The first case lists TimeOut twice and still gets a single "+60 Secs" line. In the second, the
  // out-of-moves texts win over the pedestrian hit.
  const Case cases[] = {
      {"both limits in boss", EGameMode::Boss, {Reason::TimeOut, Reason::OutOfMove, Reason::TimeOut},
       "_txtTitleReviveSecsMove: +60 Secs\n" + moves, Term("TXT_FAIL_EVERYTHING"), false},
      {"pedestrian and moves", EGameMode::Classic, {Reason::HitHuman, Reason::OutOfMove},
       "_txtTitleReviveMove: " + moves, Term("TXT_FAIL_ALMOST"), true},
      {"moves in classic", EGameMode::Classic, {Reason::OutOfMove}, "_txtTitleReviveMove: " + moves, Term("TXT_FAIL_ALMOST"), true},
      {"parking full", EGameMode::BusOut, {Reason::ParkingSpaceFull}, "_txtTitleRevive: " + Term("TXT_FAIL_REVIVE"),
       "Out Of Space", false},
      {"car crash", EGameMode::Boss, {Reason::HitCar}, "_txtTitleRevive: " + Term("TXT_FAIL_REVIVE"), Term("TXT_FAIL_HIT_CAR"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailDialog* fail = Lose(c.mode, c.reasons);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(fail->warningText->text(), c.warning);
    EXPECT_EQ(TitleImage(FailDialog::TitleFail::OutOfMoves), c.outOfMovesImage);
    EXPECT_EQ(TitleImage(FailDialog::TitleFail::LevelFail), !c.outOfMovesImage);
    EXPECT_TRUE(fail->reviveButton->gameObject()->activeSelf());
    EXPECT_TRUE(fail->replayButton->interactable());
    CloseAndWait();
  }
  // Three of the five cases contain OutOfMove. TimeOut appears in one case, twice, and is recorded
  // once, so repeated reasons do not repeat the record.
  EXPECT_EQ(Named("OutOfMove").size(), 3u);
  EXPECT_EQ(Named("TimeUp").size(), 1u);
}

TEST_F(FailDialogTest, APedestrianHitNamesTheRobotOrThePedestrian) {
  // Finds the first robot skin by its type, so the test does not depend on the order of the shop
  // data. Without one the result is -1 and the ASSERT below stops the test.
  const int robot = [] {
    for (size_t i = 0; i < ShopDatabase::Ins()->DataGranny.size(); ++i)
      if (ShopDatabase::Ins()->DataGranny[i].Type == HumanType::Robot) return static_cast<int>(i);
    return -1;
  }();
  ASSERT_GE(robot, 0);
  for (auto [skin, key] : {std::pair{robot, "TXT_FAIL_BOT"}, std::pair{0, "TXT_FAIL_HITGRANDMA"}}) {
    // Selected before the dialog shows, because the warning text is chosen during the show.
    ShopSave::Ins()->GrannySkinIdSelected = skin;
    FailDialog* fail = Lose(EGameMode::Classic, {Reason::HitHuman});
    EXPECT_EQ(fail->warningText->text(), Term(key)) << key;
    EXPECT_EQ(Title(), "_txtTitleRevive: " + Term("TXT_FAIL_REVIVE"));
    CloseAndWait();
  }
}

TEST_F(FailDialogTest, WatchedRevivesOfBothLimitsAndOfAPedestrianHit) {
  // True makes the test videos end as watched, the answer that grants a revive.
  testsupport::StartTestAds(true);
  game->isUseMovesLevel = true;
  // Both limits start at 0, so the 60 seconds and 5 moves checked after the revive are exactly
  // what it gave.
  game->moveLeft = 0;
  game->TimeLeft = 0;
  FailDialog* fail = Lose(EGameMode::Boss, {Reason::TimeOut, Reason::OutOfMove});
  fail->OnClick_BtnRevive();
  Seconds(3);
  EXPECT_FALSE(fail->IsShowed());
  EXPECT_FLOAT_EQ(game->TimeLeft, 60);
  EXPECT_EQ(game->moveLeft, 5);
  EXPECT_EQ(Named("Continue").size(), 1u);

  game->moveLeft = 0;
  // The first revive used up the loaded video. Another is requested and given a second to arrive
  // before the next revive.
  Dravolin::AdsManager::RequestRewardBasedVideo();
  Seconds(1);
  game->humanColliders.emplace_back(engine::GameObject::Create("HitPedestrian"));
  game->movableColliders.emplace_back(engine::GameObject::Create("HitCar"));
  game->humanColliders[0]->SetActive(false);
  fail = Lose(EGameMode::Classic, {Reason::HitHuman, Reason::OutOfMove});
  EXPECT_EQ(fail->coinRevive, 30);
  fail->OnClick_BtnRevive();
  Seconds(3);
  EXPECT_TRUE(game->humanColliders.empty());  // the pedestrian-hit revive ran before the moves
  EXPECT_EQ(game->moveLeft, 5);
  // The revive has to hand touch back, or the player would return to a board that ignores input.
  EXPECT_TRUE(UITouchHandler::Enabled);
}

TEST_F(FailDialogTest, AClassicOutOfMovesReviveGivesExactlyFiveMovesOnTheRoadGrid) {
  testsupport::StartTestAds(true);
  auto* roadGrid = engine::GameObject::Create("GamePlayQZ")->AddComponent<GameQZManager>();
  // Confirms that the new component is the one Ins returns, since the dialog can only revive the
  // road grid it finds that way.
  ASSERT_EQ(GameQZManager::Ins(), roadGrid);
  // The revive sets the budget instead of adding to it: with -1 left, adding 5 would give 4, but 5
  // is expected.
  for (int left : {0, -1}) {  // a red light can take the budget below 0
    roadGrid->RuleGame().SetMove(7);
    roadGrid->RuleGame().MoveLeft = left;
    // Puts the grid into its lost state first, so the later IsPlaying check shows that the revive
    // brought it back.
    roadGrid->ChangeStateIsLose();
    FailDialog* fail = Lose(EGameMode::Classic, {Reason::OutOfMove});
    fail->OnClick_BtnRevive();
    Seconds(3);
    EXPECT_FALSE(fail->IsShowed()) << left;
    EXPECT_EQ(roadGrid->RuleGame().MoveLeft, 5) << left;
    EXPECT_EQ(roadGrid->RuleGame().RuleGame, GameQZRule::Rule::Moves) << left;
    EXPECT_TRUE(roadGrid->IsPlaying()) << left;
    Dravolin::AdsManager::RequestRewardBasedVideo();
    Seconds(1);
  }
}

// Runs three reasons against three video answers, nine passes in all. Only the watched passes may
// change the grid, the level's state or the collision records; the others must leave the loss as
// it was.
TEST_F(FailDialogTest, TheRoadGridRevivesRunOnlyForAWatchedVideo) {
  auto* roadGrid = engine::GameObject::Create("GamePlayQZ")->AddComponent<GameQZManager>();
  enum class Answer { Watched, NotWatched, Offline };
  struct Case {
    const char* name;
    Reason reason;
  };
  for (const Case& c : {Case{"pedestrian hit", Reason::HitHuman}, Case{"boss crash", Reason::HitCar},
                        Case{"out of moves", Reason::OutOfMove}}) {
    for (Answer answer : {Answer::Watched, Answer::NotWatched, Answer::Offline}) {
      SCOPED_TRACE(std::string(c.name) + (answer == Answer::Watched ? " watched" : answer == Answer::NotWatched ? " not watched" : " offline"));
      // The ads are started or stopped anew in each pass, because the previous reason ended with
      // an offline pass.
      if (answer == Answer::Offline) testsupport::StopTestAds();
      else testsupport::StartTestAds(answer == Answer::Watched);
      roadGrid->RuleGame().SetMove(7);
      roadGrid->RuleGame().MoveLeft = 0;
      // Only the flag that fits the reason is raised, so the checks below can tell that a watched
      // revive lowers it and another answer leaves it up.
      roadGrid->detectCarHitHuman = c.reason == Reason::HitHuman;
      roadGrid->detectCarHitCarForOneHit = c.reason == Reason::HitCar;
      // Touch starts off, so finding it on after the revive can only be the revive's work.
      Quazzle::TouchController::IsEnableTouch = false;
      game->humanColliders.emplace_back(engine::GameObject::Create("HitPedestrian"));
      game->movableColliders.emplace_back(engine::GameObject::Create("HitCar"));
      roadGrid->ChangeStateIsLose();
      LevelController::MarkLevelStart(3);
      // The level is marked as started and then lost, so IsLevelInPlay can only be true below if
      // the revive took the loss back.
      LevelController::MarkLevelEnd(false);
      FailDialog* fail = Lose(c.reason == Reason::HitCar ? EGameMode::Boss : EGameMode::Classic, {c.reason});
      fail->OnClick_BtnRevive();
      Seconds(3);
      const bool revived = answer == Answer::Watched;
      EXPECT_EQ(fail->IsShowed(), !revived);
      EXPECT_EQ(roadGrid->IsPlaying(), revived);
      EXPECT_EQ(LevelController::IsLevelInPlay(), revived);  // so the level's win is told after all
      EXPECT_EQ(roadGrid->detectCarHitHuman, !revived && c.reason == Reason::HitHuman);
      EXPECT_EQ(roadGrid->detectCarHitCarForOneHit, !revived && c.reason == Reason::HitCar);
      // The pedestrian hit also clears the swipe board's collision records.
      EXPECT_EQ(game->humanColliders.empty(), revived && c.reason == Reason::HitHuman);
      // Only a watched out-of-moves revive gives moves. After a watched pedestrian or car revive
      // the budget is still the 0 set above.
      EXPECT_EQ(roadGrid->RuleGame().MoveLeft, revived && c.reason == Reason::OutOfMove ? 5 : 0);
      if (c.reason != Reason::OutOfMove) {
        EXPECT_EQ(Quazzle::TouchController::IsEnableTouch, revived);
      }
      // Only the watched pedestrian revive empties a list itself. Without this, entries from one
      // pass would be counted in the next.
      game->humanColliders.clear();
      game->movableColliders.clear();
      // A watched revive has already closed the dialog; after the other answers it is still up and
      // has to be closed before the next pass.
      if (!revived) CloseAndWait();
      Dravolin::AdsManager::RequestRewardBasedVideo();
      Seconds(1);
    }
  }
}

TEST_F(FailDialogTest, ARefusedOrUnwatchedReviveLeavesTheDialogUsable) {
  for (bool online : {false, true}) {
    SCOPED_TRACE(online ? "not watched" : "offline");
    // The offline pass comes first, while this test has not started the ads.
    if (online) testsupport::StartTestAds(false);
    game->TimeLeft = 0;
    FailDialog* fail = Lose(EGameMode::Escapse, {Reason::TimeOut});
    fail->OnClick_BtnRevive();
    // Offline there is no video to wait for, so the locked buttons are checked only in the online
    // pass.
    if (online) {
      EXPECT_FALSE(fail->reviveButton->interactable());  // locked until the video answers
      EXPECT_FALSE(fail->replayButton->interactable());
    }
    Seconds(3);
    EXPECT_TRUE(fail->IsShowed());
    EXPECT_FLOAT_EQ(game->TimeLeft, 0);
    EXPECT_TRUE(fail->reviveButton->interactable());
    EXPECT_TRUE(fail->replayButton->interactable());
    // Either pass may also end with no ad or a failed one; what matters is that the answer was not
    // a watched video.
    EXPECT_TRUE(Has(online ? "ad rewarded rv_revive closed" : "ad rewarded rv_revive offline") ||
                Has("ad rewarded rv_revive noad") || Has("ad rewarded rv_revive failed"));
    CloseAndWait();
  }
}

TEST_F(FailDialogTest, AWatchedAnswerAfterItsShowingEndedRevivesNothing) {
  testsupport::StartTestAds(true);
  // The video lasts 3 s, so its answer arrives after the first showing has ended and during the
  // second, which begins 1.5 s in and is watched until 4.5 s.
  DummyHandler::ShowSeconds = 3.0f;
  game->TimeLeft = 0;
  FailDialog* fail = Lose(EGameMode::Escapse, {Reason::TimeOut});
  fail->OnClick_BtnRevive();
  fail->OnReplayCallBack();  // the level was replayed while the video played
  Seconds(1.5);
  EXPECT_FALSE(fail->IsShowed());
  game->StopCountDown();
  // The replay gave the level its time back, so it is stopped and set to 0 again. A late revive
  // would then show as a value above 0.
  game->TimeLeft = 0;
  // The second showing has the same reason as the first, so nothing but the showing itself tells
  // the late answer that it is out of date.
  fail->ShowWithParams({Reason::TimeOut});
  Seconds(3);
  EXPECT_TRUE(Has("ad rewarded rv_revive watched"));
  EXPECT_TRUE(fail->IsShowed());
  EXPECT_FLOAT_EQ(game->TimeLeft, 0);
  EXPECT_EQ(Named("Continue").size(), 0u);
}

TEST_F(FailDialogTest, ReplayAsksForAnInterstitialOnlyPastTheFirstLevels) {
  for (int busOut : {0, 5}) {
    // Cleared in each pass, so the replay and ad lines counted below belong to that pass alone.
    engine::Transcript::Clear();
    profile->CurrentlevelClassic = 0;
    // The classic level stays 0 in both passes, so the bus-out level alone decides: 0 asks for no
    // interstitial, 5 asks for one. The replay happens once either way.
    profile->CurrentBusOutLevel = busOut;
    FailDialog* fail = Lose(EGameMode::Classic, {Reason::OutOfMove});
    fail->OnClick_BtnReplay();
    Seconds(2);
    EXPECT_FALSE(fail->IsShowed()) << busOut;
    int replays = 0;
    bool askedForAd = false;
    for (const std::string& line : TranscriptKinds()) {
      replays += line.rfind("level replay Classic", 0) == 0;
      askedForAd |= line.rfind("ad interstitial iv_replayfail", 0) == 0;
    }
    EXPECT_EQ(replays, 1) << busOut;
    EXPECT_EQ(askedForAd, busOut > 0) << busOut;
  }
}

TEST_F(FailDialogTest, TheReviveButtonShowsInBusOutToo) {
  // A classic showing goes first because the same instance is used again; the button must be
  // active and at full scale after the change of mode.
  Lose(EGameMode::Classic, {Reason::OutOfMove});
  CloseAndWait();
  FailDialog* fail = Lose(EGameMode::BusOut, {Reason::ParkingSpaceFull});
  EXPECT_TRUE(fail->reviveButton->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(fail->reviveButton->transform()->localScale().x, 1.0f);
}

TEST_F(FailDialogTest, ASecondShowWhileShownKeepsTheFirstReasons) {
  FailDialog* fail = Lose(EGameMode::Boss, {Reason::HitCar});
  const std::string warning = fail->warningText->text();
  // Ignored as a whole: neither the stored reasons nor the texts may change, or a revive would
  // answer for a loss other than the one on screen.
  fail->ShowWithParams({Reason::TimeOut, Reason::OutOfMove});
  Seconds(1);
  EXPECT_EQ(fail->reasons, std::vector<Reason>{Reason::HitCar});
  EXPECT_EQ(fail->warningText->text(), warning);
  EXPECT_EQ(Count("dialog show FailDialog"), 1);
}

TEST_F(FailDialogTest, ATimedOutChallengeIsLostOnceWhetherReplayedOrLeft) {
  for (bool replay : {true, false}) {
    SCOPED_TRACE(replay ? "replayed" : "left");
    engine::Transcript::Clear();
    GameController::SetGameMode(EGameMode::Escapse, EGameType::Normal);
    GameController::SetChallenge(ChallengeDifficulty::Hard);
    game->StopCountDown();
    game->TimeLeft = 0.5f;
    game->StartCountDown();
    // The loss needs 0.5 s of countdown and 2 s of gathering, 2.5 s in all, so the dialog is up
    // well within 3.5 s.
    Seconds(3.5);  // the time runs out, then the reasons gather for 2 s
    ASSERT_TRUE(Fail()->IsShowed());
    if (replay) Fail()->OnClick_BtnReplay();
    else Fail()->Hide();
    // Five seconds are enough for the same timeout to be gathered and shown again, if closing the
    // dialog had left it pending.
    Seconds(5);
    EXPECT_EQ(Count("dialog show FailDialog"), 1);
    game->StopCountDown();
    // Stops the countdown and the pending loss check, so the first pass cannot open the dialog
    // during the second.
    game->StopCheckingLose();
    if (Fail()->IsShowed()) CloseAndWait();
  }
}

}  // namespace
}  // namespace resulttest
