// The find-car mode on the swipe board: colours from the placements, requests capped at the board,
// the count of cars driven out, the win on the car that meets the goal (or the first car out when
// nothing is asked), the hit that spoils it and the revive that counts or returns the hit cars.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Audio.h"
#include "game/AudioManager.h"
#include "game/ModeRules.h"
#include "swipeboard/GameControllerFindCar.h"
#include "swipeboard/HumanController.h"

namespace findcarrulestest {

using namespace Vexlo;

// The tests place coloured cars and then call the find-car rules by hand, in place of cars that
// really drive out. Cars adds the placements, Ask turns the level into one with requests, and Play
// spawns the board and lets the mode set up its colour counts. From there OnRoadEntry counts a
// car's colour down and notes the last car, and ScannerFinishes tells whether a given car ends the
// level. Counts, last car, hit flag and collision pairs are static, so they are reset both before
// and after each test.
constexpr int32_t kShort = 0;
// Colour indexes of the placements: 0 red, 1 yellow, 6 blue.
constexpr int32_t kRed = 0, kYellow = 1, kBlue = 6;

// Counts over the whole audio log, each match adding 1, so a test that wants only its own sounds
// clears the log first.
int GoalSounds() {
  int n = 0;
  for (const engine::AudioRecord& r : engine::AudioLog::Records()) n += r.clip == "sfx_goal_car_find_mode";
  return n;
}

class FindCarTest : public boardfixture::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    findCar = engine::GameObject::Create("FindCar")->AddComponent<GameControllerFindCar>();
    GameController::SetGameMode(EGameMode::FindCar);
    GameControllerFindCar::ResetVariables();
    GameControllerFindCar::CollisionPairs.Clear();
  }
  // The collision pairs refer to cars and pedestrians of the board, so they are dropped before the
  // base fixture takes the board down.
  void TearDown() override {
    GameControllerFindCar::ResetVariables();
    GameControllerFindCar::CollisionPairs.Clear();
    GameControllerFindCar::ColorsRemain.Clear();
    BoardFixture::TearDown();
  }
  /// The board's level as a find-car level asking for those cars.
  void Ask(std::vector<Dravolin::CarColorCount> cars) {
    // Assigning through the base reference copies just the Level part, so board and placements
    // added earlier carry over; that is why the tests can call Cars before Ask. Both level and
    // CurrentLevel must then point to the new object, or Play would set the moves on one level
    // while the game reads another.
    auto find = std::make_shared<Dravolin::FindCarLevel>();
    static_cast<Dravolin::Level&>(*find) = *level;
    find->Cars = std::move(cars);
    level = find;
    LevelController::CurrentLevel = level;
  }
  /// Short upright cars of those colour indexes side by side along the bottom rows (ids in order).
  void Cars(std::vector<int32_t> colours) {
    // Cars stand two columns apart: three colours land on x = 1, 3 and 5, all at y = 9.
    int32_t x = 1;
    for (int32_t colour : colours) {
      AddCar(kShort, 180, {x, 9}).ColorIndex = colour;
      x += 2;
    }
  }
  // The order counts: moves are set before the spawn, and the mode is set up after it, because
  // requests are capped by the cars on the board.
  void Play(int32_t moves = 10) {
    level->moves = moves;
    Spawn();
    game->SetupBeforePlayGameMode();
  }
  static int32_t Remain(ECarColor c) { return GameControllerFindCar::ColorsRemain.Get(c); }
  GameControllerFindCar* findCar = nullptr;
};

TEST(FindCarColorTest, IndexToColorCoversTheNineIndexesAndNothingElse) {
  // The table is shifted by one so that it can start at index -1: index 6 reads entry 7, Blue, and
  // the outer indexes -1 and 9 read UNKNOWN.
  const ECarColor expected[] = {ECarColor::UNKNOWN, ECarColor::Red,    ECarColor::Yellow,     ECarColor::Pink,
                                ECarColor::Orange,  ECarColor::Green,  ECarColor::Teal,       ECarColor::Blue,
                                ECarColor::DarkPurple, ECarColor::LightPurple, ECarColor::UNKNOWN};
  for (int32_t index = -1; index <= 9; ++index)
    EXPECT_EQ(GameControllerFindCar::IndexToColor(index), expected[index + 1]) << index;
}

TEST_F(FindCarTest, RequestsAreCappedAtTheBoardAndAReturnAtItsCars) {
  Cars({kBlue, kBlue, kRed});
  Ask({{ECarColor::Blue, 3}, {ECarColor::Red, 1}, {ECarColor::Green, 2}});
  Play();
  EXPECT_EQ(Remain(ECarColor::Blue), 2) << "3 blue asked, 2 on the board";
  EXPECT_EQ(Remain(ECarColor::Green), 0);
  EXPECT_EQ(GameControllerFindCar::ColorsAll.Get(ECarColor::Blue), 2);
  EXPECT_EQ(GameControllerFindCar::ColorsRemain.Entries().front().color, ECarColor::Blue) << "the level's order";
  // Blue goes from 2 to 1 and back to 2; one more return would make 3, above the 2 held in
  // ColorsAll.
  EXPECT_TRUE(GameControllerFindCar::RemoveCarColorAndUpdateUI(ECarColor::Blue));
  EXPECT_TRUE(GameControllerFindCar::AddCarColorAndUpdateUI(ECarColor::Blue));
  EXPECT_FALSE(GameControllerFindCar::AddCarColorAndUpdateUI(ECarColor::Blue)) << "never past the board's blue cars";
  EXPECT_EQ(Remain(ECarColor::Blue), 2);
  EXPECT_FALSE(GameControllerFindCar::AddCarColorAndUpdateUI(ECarColor::Yellow)) << "not requested";
  // Green was requested, but its count was capped to 0, so there is nothing left to take off and
  // the call reports no change.
  EXPECT_FALSE(GameControllerFindCar::RemoveCarColorAndUpdateUI(ECarColor::Green)) << "already met";
}

TEST_F(FindCarTest, OnlyARequestedColourCountsAndPlaysTheGoalSound) {
  Cars({kYellow, kRed, kRed});
  Ask({{ECarColor::Red, 2}});
  Play();
  // Cleared after Play, so that the sounds counted below come from the road entries alone.
  engine::AudioLog::Clear();
  EXPECT_FALSE(GameControllerFindCar::OnRoadEntry(*Car(0)));
  EXPECT_EQ(GoalSounds(), 0) << "an unrequested colour";
  EXPECT_EQ(Remain(ECarColor::Red), 2);
  // Red drops from 2 to 1: the car counts and the sound plays, but the goal is still open, so play
  // goes on and no last car is noted.
  EXPECT_FALSE(GameControllerFindCar::OnRoadEntry(*Car(1)));
  EXPECT_EQ(GoalSounds(), 1);
  EXPECT_EQ(GameControllerFindCar::LastCar.Get(), nullptr);
  EXPECT_TRUE(GameControllerFindCar::OnRoadEntry(*Car(2))) << "the goal is met: play ends";
  EXPECT_EQ(GameControllerFindCar::LastCar.Get(), Car(2));
  // Even with the goal met, a car that is not the last one does not finish the level at the
  // scanner.
  EXPECT_FALSE(GameControllerFindCar::ScannerFinishes(*Car(1)));
  EXPECT_TRUE(GameControllerFindCar::ScannerFinishes(*Car(2)));
}

TEST_F(FindCarTest, ALevelAskingForNothingEndsAtTheScannerWithItsFirstCar) {
  Cars({kRed, kYellow});
  Play();  // a plain level: no requests
  // With no requests nothing remains open, so the win condition holds before any car has moved; it
  // takes a road entry to name the car that ends the level.
  ASSERT_TRUE(GameControllerFindCar::IsWin());
  EXPECT_TRUE(GameControllerFindCar::OnRoadEntry(*Car(0)));
  EXPECT_EQ(GameControllerFindCar::LastCar.Get(), Car(0));
  GameControllerFindCar::OnRoadEntry(*Car(1));
  EXPECT_EQ(GameControllerFindCar::LastCar.Get(), Car(0)) << "the first car out stays the last one";
  EXPECT_TRUE(GameControllerFindCar::ScannerFinishes(*Car(0)));
}

TEST_F(FindCarTest, SpentMovesDoNotLoseOnceTheGoalIsMetAndAHitSpoilsIt) {
  Cars({kRed, kYellow});
  Ask({{ECarColor::Red, 1}});
  Play(1);
  // A mode's rule is a plain function pointer that may be null, hence the check. It reads the
  // static state at each call, so the same pointer gives new answers as the test goes on.
  bool (*loses)() = ModeRules::Current().outOfMovesLoses;
  ASSERT_NE(loses, nullptr);
  EXPECT_TRUE(loses());
  GameControllerFindCar::OnRoadEntry(*Car(0));
  EXPECT_FALSE(loses());
  // The hit flag outranks a met goal in both places: the out-of-moves rule loses again, and the
  // scanner refuses the very car that met the goal.
  GameControllerFindCar::WillHitGranny = true;
  EXPECT_TRUE(loses()) << "a hit: no win";
  EXPECT_FALSE(GameControllerFindCar::ScannerFinishes(*Car(0)));
}

TEST_F(FindCarTest, TheReviveBringsTheCompletingCarBackWithItsColourOpen) {
  AddHuman({{7, 2}, {7, 3}});
  Cars({kRed, kYellow});
  Ask({{ECarColor::Red, 1}});
  Play();
  MovableController* red = Car(0);
  MovableController* yellow = Car(1);
  // Taken as a copy before the revive, because the car that comes back is looked up afresh and
  // compared by its placement, not by its pointer.
  const Dravolin::MovableObjectData redPlacement = red->Data;
  // The yellow car hit the pedestrian; the red one then met the goal.
  GameControllerFindCar::WillHitGranny = true;
  GameControllerFindCar::CollisionPairs.AddPair(yellow, LevelObjectsSpawner::humans.front().Get());
  // The entry still takes Red from 1 to 0 and notes the car as the last one, although it does not
  // end play. The revive has to undo exactly this.
  EXPECT_FALSE(GameControllerFindCar::OnRoadEntry(*red)) << "a hit spoils the win";
  ASSERT_EQ(GameControllerFindCar::LastCar.Get(), red);

  findCar->OnRevive_HitGranny();
  RunFrames(2);
  EXPECT_FALSE(GameControllerFindCar::WillHitGranny);
  EXPECT_EQ(GameControllerFindCar::CollisionPairs.Count(), 0u);
  EXPECT_EQ(Remain(ECarColor::Red), 1) << "its colour is open again";
  // Yellow was not requested, so its car has no open colour to return for; the one car left on the
  // board is the red one.
  ASSERT_EQ(LevelObjectsSpawner::movables.size(), 1u) << "the hit car of no open colour stays off";
  MovableController* back = LevelObjectsSpawner::movables.front().Get();
  EXPECT_EQ(back->Data, redPlacement);
  EXPECT_EQ(back->ColorFindCar, ECarColor::Red);
}

TEST_F(FindCarTest, OfTwoHitCarsOfTheLastColourTheFirstComesBackAndTheSecondStaysOffUncounted) {
  AddHuman({{7, 2}, {7, 3}});
  Cars({kBlue, kBlue});
  Ask({{ECarColor::Blue, 1}});
  Play();
  MovableController* first = Car(0);
  MovableController* second = Car(1);
  HumanController* human = LevelObjectsSpawner::humans.front().Get();
  const Dravolin::MovableObjectData firstPlacement = first->Data;
  // Neither car has entered a road, so the single blue request is still open when the revive works
  // through the two pairs.
  GameControllerFindCar::WillHitGranny = true;
  GameControllerFindCar::CollisionPairs.AddPair(first, human);
  GameControllerFindCar::CollisionPairs.AddPair(second, human);

  findCar->OnRevive_HitGranny();
  RunFrames(2);
  // Bringing the first car back is enough for the one request. Counting the second would drop it
  // to 0 and meet the goal without a blue car driven out.
  EXPECT_EQ(Remain(ECarColor::Blue), 1) << "the second car is not counted";
  ASSERT_EQ(LevelObjectsSpawner::movables.size(), 1u);
  EXPECT_EQ(LevelObjectsSpawner::movables.front()->Data, firstPlacement);
  // Both pairs name the same pedestrian, who must be back on the board once and not twice.
  EXPECT_EQ(LevelObjectsSpawner::humans.size(), 1u) << "the returning car's pedestrian walks again";
}

}  // namespace findcarrulestest
