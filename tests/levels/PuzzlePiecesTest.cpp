// Puzzle pieces: car templates, turning, resizing, sliding and probing over a map, copies,
// obstacle axes and the pedestrian path trees.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PuzzleDrawn.h"

namespace {

using namespace Vexlo;
using puzzletest::DrawnMap;
using puzzletest::Picture;
using puzzletest::PlaceCar;

TEST(PuzzlePieces, TemplatesGiveCarsOfTheirSizeAndDirection) {
  PCarPtr car = CarPrototype::GetCar(ECarSize::Long, 7, EMoveDirection::Right);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Id, 7);
  EXPECT_EQ(car->Width, 5);
  EXPECT_EQ(car->Height, 2);
  EXPECT_EQ(car->Position(), PPoint(0, 0));
  EXPECT_EQ(car->MapItem.id, 7);
  EXPECT_EQ(car->MapItem.objectId, EObjectId::Car);
  EXPECT_EQ(car->CarColorIndex, -1);
  EXPECT_EQ(car->CarSize, ECarSize::Long);
  // There is no template for the value 3, so the result is null and has to be checked before use.
  EXPECT_EQ(CarPrototype::GetCar(static_cast<ECarSize>(3), 1, EMoveDirection::Up), nullptr);
  // Templates stand upright, two cells wide, so a car's length is its template's height. Facing
  // Right swaps the sides, as with the 5 by 2 car above.
  EXPECT_EQ(CarPrototype::GetPrototype(ECarSize::Medium)->Height, 4);
}

TEST(PuzzlePieces, TurningAndResizing) {
  PCarPtr car = CarPrototype::GetCar(ECarSize::Short, 1, EMoveDirection::Up);
  car->Transform.SetPosition({3, 4});
  // Up to Down stays on one axis, so size and position are kept. Turning across to Left swaps
  // width and height and resets the position to (0, 0), so a caller has to place the car again
  // after such a turn.
  car->SetForwardDirection(EMoveDirection::Down);
  EXPECT_EQ(car->Position(), PPoint(3, 4));
  EXPECT_EQ(car->Width, 2);
  car->SetForwardDirection(EMoveDirection::Left);
  EXPECT_EQ(car->Position(), PPoint(0, 0));
  EXPECT_EQ(car->Width, 3);
  // This switches the axis instead of reversing the car: Left becomes Up, not Right.
  car->InvertForwardDirection();
  EXPECT_EQ(car->ForwardDirection, EMoveDirection::Up);

  PCarPtr big = CarPrototype::GetCar(ECarSize::Long, 2, EMoveDirection::Right);
  big->Transform.SetPosition({4, 6});
  // With true the car keeps its direction but loses its position; with false, as below, it keeps
  // its position but stands upright, facing Up.
  big->Resize(ECarSize::Short, true);
  EXPECT_EQ(big->Width, 3);
  EXPECT_EQ(big->Height, 2);
  EXPECT_EQ(big->ForwardDirection, EMoveDirection::Right);
  EXPECT_EQ(big->Position(), PPoint(0, 0));
  PCarPtr other = CarPrototype::GetCar(ECarSize::Long, 3, EMoveDirection::Right);
  other->Transform.SetPosition({4, 6});
  other->Resize(ECarSize::Short, false);
  EXPECT_EQ(other->Width, 2);
  EXPECT_EQ(other->Height, 3);
  EXPECT_EQ(other->ForwardDirection, EMoveDirection::Up);
  EXPECT_EQ(other->Position(), PPoint(4, 6));
  // The last point is the bottom-right cell: 4 + 2 - 1 and 6 + 3 - 1.
  EXPECT_EQ(other->Transform.GetPoints().back(), PPoint(5, 8));
}

TEST(PuzzlePieces, SlidesStopAtTheFirstRefusedStep) {
  PMap map = DrawnMap({"........", "........", "........"});
  PCarPtr car = PlaceCar(map, ECarSize::Short, 1, EMoveDirection::Right, {2, 0});
  engine::Rng rng(5);
  EXPECT_TRUE(car->Move(map, true, rng));  // 1 + up to 7 steps; the board allows 3
  // The three-cell car stops when its right end reaches column 7. The result is true because at
  // least one step was made; the next call cannot make any and returns false.
  EXPECT_EQ(car->Position(), PPoint(5, 0));
  EXPECT_FALSE(car->Move(map, true, rng));
  EXPECT_EQ(car->Position(), PPoint(5, 0));
  EXPECT_TRUE(car->TryMoveAny(map));  // forward refused: all the way back
  EXPECT_EQ(car->Position(), PPoint(0, 0));
  EXPECT_EQ(Picture(map)[0], "ccc.....");

  PMap tight = DrawnMap({"0...0", "....."});
  PCarPtr stuck = PlaceCar(tight, ECarSize::Short, 2, EMoveDirection::Left, {1, 0});
  // Only row 0 is closed, but the car covers both rows, so one obstacle on each side is enough to
  // hold it.
  EXPECT_FALSE(stuck->TryMoveAny(tight));
  EXPECT_FALSE(stuck->MoveOneForward(tight, EMoveDirection::Left, false));
  EXPECT_EQ(stuck->Position(), PPoint(1, 0));
  // A refused step has to write the car back into its old cells, or the map would lose it.
  EXPECT_EQ(Picture(tight)[0], "occco");
}

TEST(PuzzlePieces, ProbesLeaveMapAndCarAsTheyWere) {
  PMap map = DrawnMap({".....", ".....", "..0.."});
  PCarPtr car = CarPrototype::GetCar(ECarSize::Short, 1, EMoveDirection::Up);
  // With true as the last argument the call only answers whether the car fits. The count of 14 is
  // the 15 cells less the obstacle, so no car cell was left behind.
  EXPECT_TRUE(car->SetMapPosition(map, {0, 0}, true));
  EXPECT_EQ(car->Position(), PPoint(0, 0));
  EXPECT_EQ(map.GetEmptyPoints().size(), 14u);
  EXPECT_FALSE(car->SetMapPosition(map, {2, 0}, true));  // would cover the obstacle
  // Candidates are tried as probes too. At (2, 0) the car would cover the obstacle at (2, 2),
  // while at (3, 0) it fills the free columns 3 and 4.
  EXPECT_EQ(map.FindParkingPos(*car, {{2, 0}, {3, 0}}), PPoint(3, 0));
  EXPECT_EQ(map.GetEmptyPoints().size(), 14u);
  EXPECT_EQ(map.FindParkingPos(*car, {{2, 0}}), PPoint(-1, -1));
}

TEST(PuzzlePieces, CloneKeepsHintIdAndDropsColour) {
  PCarPtr car = CarPrototype::GetCar(ECarSize::Medium, 4, EMoveDirection::Down);
  car->Transform.SetPosition({2, 1});
  car->CarIdForHint = 11;
  car->SetColor(3);
  car->Contraints.Vert = ECarVertContraint::Up;
  PCarPtr copy = car->Clone();
  EXPECT_EQ(copy->CarIdForHint, 11);
  // The colour goes back to -1, its value on a new car, so a copy has to be coloured again;
  // constraints and position carry over.
  EXPECT_EQ(copy->CarColorIndex, -1);
  EXPECT_EQ(copy->Id, 4);
  EXPECT_EQ(copy->ForwardDirection, EMoveDirection::Down);
  EXPECT_EQ(copy->Position(), PPoint(2, 1));
  EXPECT_EQ(copy->Contraints.Vert, ECarVertContraint::Up);
  EXPECT_EQ(copy->CarSize, ECarSize::Medium);
}

TEST(PuzzlePieces, ObstacleAxisFollowsItsSize) {
  PObstacle obs;
  obs.SetSize({1, 2});
  EXPECT_EQ(obs.Axis, EAxis::Vertical);
  bool turned = false, kept = false;
  // The turn is random, so several seeds are tried until both outcomes have been seen.
  for (uint32_t seed = 0; seed < 16; ++seed) {
    engine::Rng rng(seed);
    PObstacle o;
    o.SetSize({1, 2}).SetPosition({3, 3});
    o.RandomAxis(rng);
    if (o.Size == PPoint(2, 1)) {
      turned = true;
      EXPECT_EQ(o.Axis, EAxis::Horizontal);
      // Unlike a car turned across its axis, a turned obstacle keeps its position.
      EXPECT_EQ(o.Position(), PPoint(3, 3));
    } else {
      kept = true;
    }
  }
  EXPECT_TRUE(turned && kept);
  EXPECT_THROW(obs.SetObsType(EObjectId::Car), std::runtime_error);
  EXPECT_THROW(obs.SetObsType(EObjectId::None), std::runtime_error);
  PHuman walker;
  EXPECT_EQ(walker.ObsType, EObjectId::Human);
  EXPECT_EQ(walker.Size, PPoint(1, 1));
}

TEST(PuzzlePieces, PathTreesGrowFromTheRightMostColumn) {
  PMap map = DrawnMap({"..0", "000", "000"});
  PHumanPath paths(map);
  // The root is the free cell furthest to the right, here (1, 0), and the path is listed from the
  // leaf back to it.
  ASSERT_EQ(paths.Roots().size(), 1u);
  EXPECT_EQ(paths.Roots()[0]->Point, PPoint(1, 0));
  auto all = paths.Roots()[0]->GetAllPaths();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], (std::vector<PPoint>{{0, 0}, {1, 0}}));
  // Both free cells already belong to the tree, so no starting point is left.
  EXPECT_EQ(paths.FindRootPoint(), PPoint(-1, -1));

  PMap leftOnly = DrawnMap({".00", ".00"});
  // Free cells in column 0 alone start no tree.
  EXPECT_TRUE(PHumanPath(leftOnly).Roots().empty());

  // A corridor with a branch: one leaf per dead end, each path from leaf to root.
  PMap branch = DrawnMap({"...", "0.0"});
  PHumanPath tree(branch);
  ASSERT_EQ(tree.Roots().size(), 1u);
  std::vector<PHumanPath::Node*> nodes;
  tree.Roots()[0]->GetChildrentNodes(nodes);
  // All four free cells become nodes. The root is (2, 0), and the corridor splits at (1, 0) into
  // the leaves (0, 0) and (1, 1), which gives two paths.
  EXPECT_EQ(nodes.size(), 4u);
  EXPECT_EQ(tree.Roots()[0]->GetAllPaths().size(), 2u);
  // Depth counts from 0 at the root, so the cell next to it reports 1.
  EXPECT_EQ(nodes[1]->ToString(), "Deep: 1 P: Point x:1 y:0");
}

}  // namespace
