// The free-the-emergency variant on the swipe board: its long cars are the main cars, every swipe
// costs a move, only the last main car's pass with no pedestrian hit wins, spent moves lose while
// main cars remain, and the hit revive brings back the main cars but not a hit ordinary car.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <vector>

#include "BoardFixture.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/UserProfileData.h"
#include "engine/Random.h"
#include "game/ModeRules.h"
#include "shop/ShopDatabase.h"
#include "swipeboard/CollisionPair.h"
#include "swipeboard/DriverFreeBus.h"
#include "swipeboard/GameControllerFTEC.h"
#include "swipeboard/MovableController.h"
#include "swipeboard/HumanController.h"
#include "swipeboard/VariantPanels.h"
#include "ui/GameUIController.h"

namespace ftecrulestest {

using namespace Vexlo;

// Builds small boards from hand-placed cars and calls the variant's rule hooks directly, so a win
// or a loss can be asserted without playing the drive-out. Placing cars and spawning them fills
// the main-car list; setting up the mode afterwards loads the move budget. From there a road entry
// takes a main car off the list and the scanner check settles whether the level is won. Both share
// static state with the hit revive: the last car, the hit flag and the collision pairs. That state
// outlives a single test, so the fixture clears it on both sides of each one.
constexpr int32_t kShort = 0, kLong = 2;

// Puts the board in the free-the-emergency mode before any car is placed. Tests then add cars,
// spawn, and set up the mode, in that order.
class FtecTest : public boardfixture::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    ftec = engine::GameObject::Create("Ftec")->AddComponent<GameControllerFTEC>();
    ASSERT_EQ(GameControllerFTEC::Ins(), ftec);
    GameController::SetGameMode(EGameMode::Classic, EGameType::FTEC);
    // The main pool shows the shipped bus, its driver, move bar and hint included.
    ASSERT_FALSE(ShopDatabase::Ins()->_carFreeTheBusData.empty());
    // Must be set before Spawn: the tests fetch the hint and driver components from the spawned
    // main cars, and those come with this template.
    ObjectPool& main = LevelPoolHandler::movablePools[TextDefines::MAIN_CAR_FTEC];
    main.templateName = ShopDatabase::Ins()->_carFreeTheBusData.front().GetMovableObject(GameController::kFtecBusKind);
    GameControllerFTEC::ResetVariables();
    GameControllerFTEC::CollisionPairs.Clear();
  }
  void TearDown() override {
    // Cleared while the board still stands, since the pairs and the last car refer to pieces of
    // this test's level.
    GameControllerFTEC::ResetVariables();
    GameControllerFTEC::CollisionPairs.Clear();
    BoardFixture::TearDown();
  }
  /// Two main cars (ids 0 and 1, upright) and a short car (id 2) beside them, then any extra cars.
  void TwoMainCarsAndAShortOne(const std::vector<Vector2Int>& extraShortCars = {}) {
    // At angle 180 the position names the car's high corner, so the second long car at (4, 6)
    // covers x 3..4 and rows 2..6.
    AddCar(kLong, 180, {1, 6});  // x 0..1, rows 2..6
    AddCar(kLong, 180, {4, 6});
    AddCar(kShort, 180, {7, 9});
    for (Vector2Int at : extraShortCars) AddCar(kShort, 180, at);
    // Set before the mode is set up, because that step copies the level's moves into the running
    // count.
    level->moves = 10;
    Spawn();
    game->SetupBeforePlayGameMode();
  }
  GameControllerFTEC* ftec = nullptr;
};

using FtecSetupTest = FtecTest;

TEST_F(FtecSetupTest, TheLongCarsAreTheMainCarsAndTheSharedGeneratorIsLeftAlone) {
  engine::Random::InitState(1234);
  // A copy of the generator's state, not a reference: it stays at the point before the board is
  // built while the global one could move on.
  const engine::Rng before = engine::Random::Global();
  TwoMainCarsAndAShortOne();
  ASSERT_EQ(ftec->MainCars.size(), 2u);
  EXPECT_EQ(ftec->MainCars[0].Get(), Car(0));
  EXPECT_EQ(ftec->MainCars[1].Get(), Car(1));
  EXPECT_EQ(ftec->MainCarAmount, 2);
  EXPECT_TRUE(Car(0)->IsMainCarFtec);
  EXPECT_FALSE(Car(2)->IsMainCarFtec);
  // The hint car is drawn at random, so only its range can be checked here.
  EXPECT_GE(ftec->HintCarIndex, 0);
  EXPECT_LT(ftec->HintCarIndex, 2);
  // Drawing advances a generator, so the const snapshot is copied once more. If the set-up had
  // drawn even one number from the global generator, the two next values would differ.
  engine::Rng expected = before;
  EXPECT_EQ(engine::Random::Global().NextUInt(), expected.NextUInt()) << "the level generator's draws are untouched";
}

// Spawning alone is enough to choose the main cars and the hint car; the mode set-up is not called
// here. With one car the only index in range is 0.
TEST_F(FtecSetupTest, OneMainCarIsTheHintCar) {
  AddCar(kLong, 180, {1, 6});
  Spawn();
  EXPECT_EQ(ftec->MainCarAmount, 1);
  EXPECT_EQ(ftec->HintCarIndex, 0);
}

TEST_F(FtecSetupTest, OnlyTheHintCarCarriesTheHintAndEveryDriverWearsItsSkin) {
  // Set before the board is built, so that the cars come up for a player who is new to the
  // variant.
  UserProfileData::Ins()->HasPlayedFtecBefore = false;
  TwoMainCarsAndAShortOne();
  const std::vector<int32_t>& skins = UserProfileData::Ins()->listDriverSkinIndex;
  ASSERT_EQ(skins.size(), 2u);
  const auto& looks = ShopDatabase::Ins()->_freeTheBusLooks.driverSkins;
  for (int32_t k = 0; k < 2; ++k) {
    MovableController* car = ftec->MainCars[static_cast<size_t>(k)].Get();
    auto* hint = car->gameObject()->GetComponent<TutorialMainCarFETC>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->CanShowHint(), k == ftec->HintCarIndex) << "car " << k;
    EXPECT_EQ(hint->_hintContain->activeSelf(), k == ftec->HintCarIndex) << "car " << k;
    auto* driver = car->gameObject()->GetComponent<DriverFreeBusBehavior>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->DriverStauts(), eFreebusBehaviorStauts::driverAppear);
    // Two lookups: the profile holds one skin index per main car, and that index picks the
    // material name from the shop's list.
    EXPECT_EQ(driver->_driverSkin->sharedMaterial()->name, looks[static_cast<size_t>(skins[static_cast<size_t>(k)])]);
    // Car 0 starts at 0 and car 1 at 0.25, so the drivers do not move in step.
    EXPECT_FLOAT_EQ(driver->DriverAnimDifference(), k * 0.25f);
  }
}

TEST_F(FtecSetupTest, TheEmergencyCarsColourComesFromThePassedGenerator) {
  engine::Random::InitState(99);
  const engine::Rng before = engine::Random::Global();
  // Two generators with one seed, because a second call on the first would continue from whatever
  // state the first call left.
  engine::Rng a(5), b(5);
  const GameController::CarTemplate first = GameController::FreeTheBusTemplate(GameController::kFtecBusKind, a);
  EXPECT_FALSE(first.name.empty());
  EXPECT_FALSE(first.colour.empty());
  EXPECT_EQ(GameController::FreeTheBusTemplate(GameController::kFtecBusKind, b).colour, first.colour)
      << "the same seed, the same colour";
  engine::Rng expected = before;
  EXPECT_EQ(engine::Random::Global().NextUInt(), expected.NextUInt()) << "the level generator's draws are untouched";
}

// The drawn skins live in the profile together with the level they were drawn for. They are reused
// while that level is current and there are enough of them, and drawn again otherwise.
TEST_F(FtecSetupTest, DriverSkinsAreKeptForAReplayAndDrawnAfreshForAnotherLevel) {
  UserProfileData profile;
  profile.CurrentlevelClassic = 4;
  engine::Rng rng(7);
  const std::vector<int32_t> first = GameControllerFTEC::DriverSkins(profile, 3, 6, rng);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(profile.lastLevelFTEC, 4);
  for (int32_t skin : first) {
    EXPECT_GE(skin, 0);
    EXPECT_LT(skin, 6);
  }
  // A different seed, so equal skins can only come from the profile and not from repeating the
  // same draws.
  engine::Rng other(99);
  EXPECT_EQ(GameControllerFTEC::DriverSkins(profile, 3, 6, other), first) << "a replay keeps the skins";

  // The remembered level is 4, so 5 no longer matches and the list is rebuilt for two cars instead
  // of keeping the old three.
  profile.CurrentlevelClassic = 5;
  EXPECT_EQ(GameControllerFTEC::DriverSkins(profile, 2, 6, other).size(), 2u) << "a new level: one skin per main car";
  EXPECT_EQ(profile.listDriverSkinIndex.size(), 2u);
  // The level still matches, but two stored skins cannot cover four cars, so the count has to be
  // checked as well as the level.
  EXPECT_EQ(GameControllerFTEC::DriverSkins(profile, 4, 6, other).size(), 4u) << "the same level with more main cars";
}

// The step after 1.0 goes back to 0.25 and not to 0, so in a row of six the sixth car shares its
// offset with the second, and only the first has 0.
TEST_F(FtecSetupTest, DriverOffsetsStepAQuarterAndWrapAfterOne) {
  EXPECT_EQ(GameControllerFTEC::DriverOffsets(6), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.25f}));
  EXPECT_TRUE(GameControllerFTEC::DriverOffsets(0).empty());
}

TEST_F(FtecSetupTest, TheBudgetIsTheLevelsMovesAndItsClockNeverRuns) {
  struct Case {
    int32_t moves, timeLeft;
    bool counts;
  };
  // The pairs vary moves and time separately: 90 seconds beside 7 moves leaves no clock, and 60
  // seconds beside 0 moves does not turn into a timed level.
  for (const Case c : {Case{7, 0, true}, Case{7, 90, true}, Case{0, 0, false}, Case{0, 60, false}}) {
    level->moves = c.moves;
    level->TimeLeft = c.timeLeft;
    game->SetupBeforePlayGameMode();
    EXPECT_EQ(game->moveLeft, c.moves) << c.moves << " moves, " << c.timeLeft << " s";
    EXPECT_EQ(game->isUseMovesLevel, c.counts);
    EXPECT_EQ(game->TimeLeft, 0.0f);
  }
  // Runs on the last case, a level with 0 moves. Taking one away gives 0 rather than -1, and the
  // out-of-moves check is not started, so such a level cannot be lost by swiping.
  EXPECT_EQ(game->AddMove(-1, true), 0) << "a level without moves counts none";
  EXPECT_FALSE(game->IsCheckingLoseOutOfMove);
}

TEST_F(FtecSetupTest, AFirstTimePlayerIsShownTheTitleAndTheFirstSwipeClearsTheWay) {
  GameUIController::RegisterTemplate();
  // The panel has to exist and be active before the board is set up, because the set-up is what
  // starts the title.
  engine::GameObject* hudObject = engine::Instantiate(GameUIController::kTemplateName);
  ASSERT_NE(hudObject, nullptr);
  FreeTheBusUI* panel = hudObject->GetComponent<GameUIController>()->GetFreeTheBusUI();
  ASSERT_NE(panel, nullptr);
  panel->gameObject()->SetActive(true);
  TutorialUiFETC* title = panel->_tutorialUiFETC.Get();
  ASSERT_NE(title, nullptr);
  UserProfileData::Ins()->HasPlayedFtecBefore = false;
  // A static flag, so it may still be true from an earlier title; the wait below would then end at
  // once.
  TutorialUiFETC::HasTextShowedCompletely = false;
  TwoMainCarsAndAShortOne();
  game->SetupBeforePlayGameMode();  // a second set-up of the panel: still one begin-move listener
  ASSERT_TRUE(RunUntil([] { return TutorialUiFETC::HasTextShowedCompletely; }));
  EXPECT_EQ(title->_titleTutorial->text(), TutorialUiFETC::kTitle);
  EXPECT_TRUE(UserProfileData::Ins()->HasPlayedFtecBefore);
  EXPECT_FLOAT_EQ(title->_tileCanvasGroup->alpha(), 1.0f);

  int heard = 0;
  EventDispatch::Listen<GameController::EventBeginMoveCarInLevel>(game, [&heard](const auto&) { ++heard; });
  EventDispatch::Raise(GameController::EventBeginMoveCarInLevel{});
  EXPECT_EQ(heard, 1);
  // Long enough for the fades to finish; the alphas are compared with a small tolerance, not
  // exactly.
  RunFrames(60);
  EXPECT_NEAR(title->_tileCanvasGroup->alpha(), 0.0f, 1e-4f) << "the title made way";
  // One begin-move event has to reach each main car as well as the title: the driver goes and the
  // hint fades, whether or not this car was the hint car.
  for (const auto& ref : ftec->MainCars) {
    auto* driver = ref->gameObject()->GetComponent<DriverFreeBusBehavior>();
    EXPECT_EQ(driver->DriverStauts(), eFreebusBehaviorStauts::driverDisappear);
    auto* hint = ref->gameObject()->GetComponent<TutorialMainCarFETC>();
    EXPECT_NEAR(hint->_hintCanvasGroup->alpha(), 0.0f, 1e-4f);
  }
  TutorialUiFETC::HasTextShowedCompletely = false;
}

// Adds a record of the release events. A test that needs it calls Listen before its first swipe,
// as earlier events are not caught.
class FtecRulesTest : public FtecTest {
 protected:
  /// Payloads of "ReleaseCarInDETC" in order: true for a blocked car, nullopt for none.
  std::vector<std::optional<bool>> releases;
  void Listen() {
    EventDispatch::AddEvent(game, [this](const std::any& p) {
      // The payload is optional, so it is tested before the cast; a payload of any type but bool
      // would make any_cast throw.
      releases.push_back(p.has_value() ? std::optional<bool>(std::any_cast<bool>(p)) : std::nullopt);
    }, "ReleaseCarInDETC");
  }
};

TEST_F(FtecRulesTest, FreeAndBlockedSwipesEachCostAMove) {
  TwoMainCarsAndAShortOne({{1, 9}});  // id 3 stands below main car 0
  Listen();
  ASSERT_EQ(game->moveLeft, 10);
  // Nothing stands above x 3..4, so the car leaves and the event carries no payload.
  ASSERT_TRUE(Car(1)->TryMove(kUp));
  EXPECT_EQ(game->moveLeft, 9);
  // Car 3 fills the cells right below row 6 at x 0..1. The swipe fails, yet the count still drops
  // from 9 to 8.
  EXPECT_FALSE(Car(0)->TryMove(kDown));
  EXPECT_EQ(game->moveLeft, 8);
  EXPECT_EQ(releases, (std::vector<std::optional<bool>>{std::nullopt, true}));
}

// Winning takes two steps: road entry of the last main car ends play and records it as the last
// car, then the scanner check wins only for that recorded car. The short car stays on the board
// throughout.
TEST_F(FtecRulesTest, OnlyTheLastMainCarsPassWinsWithNoHit) {
  TwoMainCarsAndAShortOne();
  MovableController* a = Car(0);
  MovableController* b = Car(1);
  MovableController* s = Car(2);
  EXPECT_FALSE(ftec->OnRoadEntry(*s)) << "an ordinary car is no main car";
  EXPECT_FALSE(ftec->OnRoadEntry(*a));
  EXPECT_EQ(GameControllerFTEC::LastCar.Get(), nullptr);
  EXPECT_FALSE(ftec->ScannerFinishes(*a));
  EXPECT_TRUE(ftec->OnRoadEntry(*b)) << "the last main car out ends play";
  EXPECT_EQ(GameControllerFTEC::LastCar.Get(), b);
  EXPECT_FALSE(ftec->ScannerFinishes(*s)) << "another car's pass changes nothing";
  EXPECT_TRUE(ftec->ScannerFinishes(*b));
  EXPECT_EQ(GameControllerFTEC::LastCar.Get(), nullptr) << "the finish resets the attempt";
}

TEST_F(FtecRulesTest, SpentMovesLoseOnlyWithMainCarsLeft) {
  TwoMainCarsAndAShortOne();
  // The rule is looked up through the current mode, so this also checks that the mode chosen in
  // SetUp supplies one.
  bool (*loses)() = ModeRules::Current().outOfMovesLoses;
  ASSERT_NE(loses, nullptr);
  EXPECT_TRUE(loses());
  // Road entry alone takes a car off the count, so a main car that has not yet reached the scanner
  // no longer causes a loss.
  ftec->OnRoadEntry(*Car(0));
  EXPECT_TRUE(loses());
  ftec->OnRoadEntry(*Car(1));
  EXPECT_FALSE(loses()) << "every main car left: the ordinary cars need not";
}

TEST_F(FtecRulesTest, AfterAHitTheLastReleaseDoesNotWinAndTheReviveBringsTheMainCarsBack) {
  AddHuman({{5, 1}, {5, 2}});
  TwoMainCarsAndAShortOne();
  MovableController* a = Car(0);
  MovableController* b = Car(1);
  MovableController* s = Car(2);
  HumanController* hit = LevelObjectsSpawner::humans.front().Get();
  ASSERT_NE(hit, nullptr);
  // Copied before the revive, which may put a different object on the board; the returned car is
  // recognised by its placement, not its pointer.
  const Dravolin::MovableObjectData lastPlacement = a->Data;
  // The ordinary car ran into the pedestrian; both main cars then left.
  GameControllerFTEC::WillHitGranny = true;
  GameControllerFTEC::CollisionPairs.AddPair(s, hit);
  EXPECT_FALSE(ftec->OnRoadEntry(*b));
  EXPECT_FALSE(ftec->OnRoadEntry(*a)) << "a hit spoils the last release";
  // The last car is recorded even though the hit denies the win, which tells the revive which main
  // car to bring back.
  EXPECT_EQ(GameControllerFTEC::LastCar.Get(), a);
  EXPECT_FALSE(ftec->ScannerFinishes(*a));

  ftec->OnRevive_HitGranny();
  RunFrames(2);
  EXPECT_FALSE(GameControllerFTEC::WillHitGranny);
  EXPECT_EQ(GameControllerFTEC::LastCar.Get(), nullptr);
  EXPECT_EQ(GameControllerFTEC::CollisionPairs.Count(), 0u);
  EXPECT_EQ(LevelObjectsSpawner::GetCarById(2), nullptr) << "the hit ordinary car stays gone";
  EXPECT_TRUE(LevelObjectsSpawner::humans.empty()) << "and so does the pedestrian it hit";
  // Car b left earlier and stays released, so only a returns and the list holds one car, not two.
  ASSERT_EQ(ftec->MainCars.size(), 1u) << "the winning main car is back";
  MovableController* back = ftec->MainCars.front().Get();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Data, lastPlacement);
  EXPECT_TRUE(back->IsMainCarFtec);
  EXPECT_TRUE(ftec->OnRoadEntry(*back)) << "driving it out again wins";
  EXPECT_TRUE(ftec->ScannerFinishes(*back));
}

// The hit main car never made its road entry, so it is still listed when the revive runs.
// Restoring it must not add a second entry, and two recorded hits on one pedestrian must bring
// back one.
TEST_F(FtecRulesTest, AHitMainCarComesBackWithItsPedestrian) {
  AddHuman({{5, 1}, {5, 2}});
  TwoMainCarsAndAShortOne();
  MovableController* a = Car(0);
  HumanController* hit = LevelObjectsSpawner::humans.front().Get();
  GameControllerFTEC::WillHitGranny = true;
  GameControllerFTEC::CollisionPairs.AddPair(a, hit);
  GameControllerFTEC::CollisionPairs.AddPair(a, hit);  // the book keeps every hit
  ftec->OnRevive_HitGranny();
  RunFrames(2);
  ASSERT_EQ(ftec->MainCars.size(), 2u) << "the same placement is not listed twice";
  EXPECT_EQ(LevelObjectsSpawner::humans.size(), 1u) << "its pedestrian walks again, once";
  EXPECT_NE(LevelObjectsSpawner::GetCarById(0), nullptr);
  // The list names the pieces on the board, so releasing them still wins.
  std::vector<MovableController*> left;
  for (const auto& ref : ftec->MainCars) {
    ASSERT_NE(HitRevive::LiveCar(ref.Get()), nullptr) << "a main car to release left the board";
    // Collected first because road entry takes cars off MainCars, which must not change while it
    // is being looped over.
    left.push_back(ref.Get());
  }
  EXPECT_FALSE(ftec->OnRoadEntry(*left[0]));
  EXPECT_TRUE(ftec->OnRoadEntry(*left[1])) << "releasing the revived main cars wins";
}

// With no main car to release there is no last car to wait for, so the win falls back to the board
// being empty: one car left is not enough, none is.
TEST_F(FtecRulesTest, ALevelWithoutALongCarFinishesOnAnEmptyBoard) {
  AddCar(kShort, 180, {1, 9});
  AddCar(kShort, 180, {4, 9});
  Spawn();
  ASSERT_EQ(ftec->MainCarAmount, 0);
  MovableController* first = Car(0);
  MovableController* second = Car(1);
  LevelObjectsSpawner::RemoveCarWithoutDisable(first, false);
  EXPECT_FALSE(ftec->ScannerFinishes(*first));
  LevelObjectsSpawner::RemoveCarWithoutDisable(second, false);
  EXPECT_TRUE(ftec->ScannerFinishes(*second));
}

TEST_F(FtecRulesTest, ThePanelCountsTheMainCarsLeftAndTheMovesOfEverySwipe) {
  // Built by hand before the board, since the count is first written during Spawn.
  engine::GameObject* root = engine::GameObject::Create("panel");
  auto* panel = root->AddComponent<FreeTheBusUI>();
  panel->_textCurrentAmountMainCar = engine::GameObject::Create("cars", root->transform())->AddComponent<engine::Text>();
  panel->txtMoveLeft = engine::GameObject::Create("moves", root->transform())->AddComponent<engine::Text>();
  AddCar(kLong, 180, {1, 6});
  AddCar(kLong, 180, {4, 6});
  AddCar(kLong, 180, {7, 6});
  level->moves = 6;
  Spawn();
  game->SetupBeforePlayGameMode();
  EXPECT_EQ(panel->_textCurrentAmountMainCar->text(), "3/3") << "written when the board is built";
  // Calls the rule directly and not through a swipe, so it lowers the car count but spends no
  // move. The single TryMove below then takes the moves from 6 to 5.
  ftec->OnRoadEntry(*Car(0));
  EXPECT_EQ(panel->_textCurrentAmountMainCar->text(), "2/3");
  ASSERT_TRUE(Car(1)->TryMove(kUp));
  EXPECT_EQ(panel->txtMoveLeft->text(), "5 Moves");
}

}  // namespace ftecrulestest
