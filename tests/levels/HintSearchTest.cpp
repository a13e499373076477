// The hint search: its answers on drawn boards, the model builder, the developer entry point, and
// the game's search against the plain one (tests/support/HintOracle) on generated boards.
#include <gtest/gtest.h>

#include <string>

#include "HintBoards.h"
#include "PuzzleDrawn.h"
#include "engine/Random.h"
#include "game/GameControllerSettings.h"
#include "levels/LevelGenerator.h"
#include "support/HintOracle.h"

namespace {

using namespace Vexlo;
using puzzletest::DrawnMap;

/// A step as text: "<CarIdForHint> <direction> <x>,<y>".
std::string StepText(const PHintInfo& s) {
  static const char* kDir[] = {"Left", "Right", "Up", "Down"};
  return std::to_string(s.Car->CarIdForHint) + " " + kDir[static_cast<int>(s.MoveDirection)] + " " +
         std::to_string(s.Car->Position().x) + "," + std::to_string(s.Car->Position().y);
}

std::vector<std::string> Steps(const PHintResult& r) {
  std::vector<std::string> out;
  for (const PHintInfo& s : r.carHints) out.push_back(StepText(s));
  return out;
}

struct Searched {
  PHintResult result;
  int32_t passes = 0;
};

Searched Search(const HintModel& model, bool isIgnoreHint = false) {
  PHintLogic search(model.board, model.cars);
  search.RunToEnd();
  return {search.Result(isIgnoreHint), search.Passes()};
}

/// Same found, slides, taps and steps (car, place, direction) as the plain search; the text of the difference.
std::string Difference(const HintModel& model) {
  const Searched game = Search(model);
  const testsupport::OracleAnswer plain = testsupport::RunHintOracle(model.board, model.cars, false);
  const auto a = Steps(game.result), b = Steps(plain.result);
  if (game.result.success == plain.result.success && game.result.slides == plain.result.slides &&
      game.result.ctaCount == plain.result.ctaCount && a == b && game.passes == plain.passes)
    return "";
  std::string text = "game found " + std::to_string(game.result.success) + " slides " +
                     std::to_string(game.result.slides) + " passes " + std::to_string(game.passes) + ", plain found " +
                     std::to_string(plain.result.success) + " slides " + std::to_string(plain.result.slides) +
                     " passes " + std::to_string(plain.passes) + "; steps";
  for (auto& s : a) text += " [" + s + "]";
  text += " vs";
  for (auto& s : b) text += " [" + s + "]";
  return text;
}

HintCarPlacement Car(ECarSize size, EMoveDirection dir, PPoint cell, int32_t id) { return {size, dir, cell, id}; }

constexpr auto L = EMoveDirection::Left, R = EMoveDirection::Right, U = EMoveDirection::Up, D = EMoveDirection::Down;
constexpr auto S = ECarSize::Short;

// ---- answers on drawn boards

TEST(HintSearch, ChainOfDriveOutsSucceedsAtTheRootInListOrder) {
  // Car 7 (vertical) is blocked upward by car 3 and downward by the wall; car 3 leaves first.
  const PMap map = DrawnMap({"........",
                             "........",
                             "........",
                             "........",
                             "........",
                             "........",
                             "........",
                             "..#....."});
  const HintModel model = BuildHintModel(map, {Car(S, U, {2, 4}, 7), Car(S, R, {1, 2}, 3)});
  const Searched s = Search(model);
  EXPECT_TRUE(s.result.success);
  EXPECT_EQ(s.passes, 0);
  EXPECT_EQ(s.result.slides, 0);
  EXPECT_EQ(s.result.ctaCount, 2);
  EXPECT_EQ(Steps(s.result), (std::vector<std::string>{"3 Left 1,2", "7 Up 2,4"}));
}

TEST(HintSearch, EmptyBoardSucceedsAtOnceWithoutSteps) {
  const HintModel model = BuildHintModel(PMap(6, 6), {});
  const Searched s = Search(model);
  EXPECT_TRUE(s.result.success);
  EXPECT_EQ(s.passes, 0);
  EXPECT_TRUE(s.result.carHints.empty());
}

TEST(HintSearch, FreeCarsLeaveByTheirNegativeDirectionFirst) {
  const HintModel model = BuildHintModel(PMap(9, 9), {Car(S, R, {3, 0}, 0), Car(S, D, {0, 4}, 1)});
  EXPECT_EQ(Steps(Search(model).result), (std::vector<std::string>{"0 Left 3,0", "1 Up 0,4"}));
}

TEST(HintSearch, CarCellsOfNoListedCarBlockLikeWalls) {
  HintModel model = BuildHintModel(PMap(9, 9), {Car(S, R, {3, 0}, 0), Car(S, D, {0, 4}, 1)});
  ASSERT_TRUE(model.board.TakeIndex(2, 1, PMapItem(77, EObjectId::Car, {0, 0})));  // left of car 0
  ASSERT_TRUE(model.board.TakeIndex(0, 8, PMapItem(78, EObjectId::Car, {0, 0})));  // below car 1
  EXPECT_EQ(Steps(Search(model).result), (std::vector<std::string>{"0 Right 3,0", "1 Up 0,4"}));
  EXPECT_EQ(Difference(model), "");
}

// One pinwheel: the top car T (facing right) is blocked by the right car, which is blocked by the
// bottom car, then the left car, then T again; a wall closes each lane's outer end. T has three
// free cells on its left, enough to slide out of the left car's way. Car 4 stands free.
const std::vector<std::string> kWheel = {".......#....",
                                         "#...........",
                                         "............",
                                         "............",
                                         "...........#",
                                         "............",
                                         "............",
                                         "....#......."};
const std::vector<HintCarPlacement> kWheelCars = {Car(S, R, {4, 1}, 0), Car(S, D, {7, 1}, 1), Car(S, L, {6, 4}, 2),
                                                  Car(S, U, {4, 3}, 3)};

std::vector<HintCarPlacement> WithFreeCar(std::vector<HintCarPlacement> cars) {
  cars.push_back(Car(S, U, {1, 4}, 4));
  return cars;
}

TEST(HintSearch, OneSlideIsFoundAfterOneWaitWithTheDriveOutsItAllows) {
  const HintModel model = BuildHintModel(DrawnMap(kWheel), WithFreeCar(kWheelCars));
  const Searched s = Search(model);
  ASSERT_TRUE(s.result.success) << Difference(model);
  EXPECT_EQ(s.passes, 1);
  EXPECT_EQ(s.result.slides, 1);
  EXPECT_EQ(s.result.ctaCount, 6);
  // Car 4 leaves at once; T slides left (its forward way is shut), then the wheel unwinds in list order.
  EXPECT_EQ(Steps(s.result), (std::vector<std::string>{"4 Up 1,4", "0 Left 1,1", "3 Up 4,3", "2 Left 6,4",
                                                       "1 Down 7,1", "0 Right 1,1"}));
  EXPECT_EQ(Difference(model), "");
}

TEST(HintSearch, NothingWithinFourSlidesGivesTheFreeCarsAfterFourWaits) {
  // The same wheel with walls right at the cars: nothing can ever move; car 4 can leave.
  const HintModel model = BuildHintModel(DrawnMap({"....#......",
                                                   "#..........",
                                                   "...........",
                                                   "...........",
                                                   "......#....",
                                                   "...........",
                                                   ".#.........",
                                                   "..........."}),
                                         {Car(S, R, {1, 1}, 0), Car(S, D, {4, 1}, 1), Car(S, L, {3, 4}, 2),
                                          Car(S, U, {1, 3}, 3), Car(S, U, {8, 1}, 4)});
  const Searched s = Search(model);
  EXPECT_FALSE(s.result.success);
  EXPECT_EQ(s.passes, 4);
  EXPECT_EQ(s.result.slides, 0);
  EXPECT_EQ(s.result.ctaCount, 1);
  EXPECT_EQ(Steps(s.result), (std::vector<std::string>{"4 Up 8,1"}));
  EXPECT_EQ(Difference(model), "");
}

TEST(HintSearch, IgnoringTheHintKeepsTheOutcomeWithoutSteps) {
  const HintModel model = BuildHintModel(DrawnMap(kWheel), kWheelCars);
  const Searched s = Search(model, true);
  EXPECT_TRUE(s.result.success);
  EXPECT_EQ(s.result.slides, 1);
  EXPECT_EQ(s.result.ctaCount, 5);
  EXPECT_TRUE(s.result.carHints.empty());
}

TEST(HintSearch, PassesRunOnlyAsFarAsTheAnswerNeeds) {
  const HintModel model = BuildHintModel(DrawnMap(kWheel), kWheelCars);
  PHintLogic search(model.board, model.cars);
  search.Start();
  EXPECT_FALSE(search.IsDone());
  search.Pass();
  EXPECT_TRUE(search.IsDone());
  EXPECT_TRUE(search.Found());
  search.Pass();  // nothing once done
  EXPECT_EQ(search.Passes(), 1);
  EXPECT_GT(search.Nodes(), 1);
}

TEST(HintSearch, BoardsBeyondSixtyFourCellsAreNotSearched) {
  const HintModel model = BuildHintModel(PMap(65, 8), {Car(S, U, {2, 2}, 0)});
  PHintLogic search(model.board, model.cars);
  search.RunToEnd();
  EXPECT_TRUE(search.IsDone());
  EXPECT_FALSE(search.Found());
  EXPECT_TRUE(search.Result(false).carHints.empty());
}


TEST(HintSearch, MoreThanSixtyFourCarsDriveOutInThePlainOrder) {
  // Six lanes of thirteen stacked cars, a wall under each stack, shuffled: only each stack's top
  // car can leave at a time, so the order depends on the list.
  PMap map(12, 40);
  std::vector<HintCarPlacement> cars;
  for (int32_t x = 0; x < 12; x += 2) {
    map.TakeIndex(x, 39, PMap::WallItem);
    for (int32_t y = 0; y + 3 < 40; y += 3) cars.push_back(Car(S, U, {x, y}, static_cast<int32_t>(cars.size())));
  }
  engine::Rng rng(7);
  for (size_t i = cars.size(); i > 1; --i) std::swap(cars[i - 1], cars[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(i)))]);
  const HintModel model = BuildHintModel(map, cars);
  ASSERT_EQ(model.cars.size(), 78u);
  const Searched s = Search(model);
  EXPECT_TRUE(s.result.success);
  EXPECT_EQ(s.result.ctaCount, 78);
  EXPECT_EQ(Difference(model), "");
}
// ---- the model

TEST(HintModel, CarsGetRunningIdsAndKeepTheLiveIdsAndACarThatDoesNotFitLeavesFirst) {
  const PMap map = DrawnMap({"......", "......", "......", "......", "......", "...#.."});
  // The second car overlaps the wall: it stays in the list without cells, at (0, 0).
  const HintModel model = BuildHintModel(map, {Car(S, U, {0, 1}, 40), Car(S, U, {3, 3}, 41),
                                               Car(static_cast<ECarSize>(9), U, {4, 0}, 42), Car(S, L, {2, 0}, 43)});
  ASSERT_EQ(model.cars.size(), 3u);  // the unknown size is skipped
  EXPECT_EQ(model.cars[0]->Id, 0);
  EXPECT_EQ(model.cars[1]->Id, 1);
  EXPECT_EQ(model.cars[2]->Id, 2);
  EXPECT_EQ(model.cars[1]->CarIdForHint, 41);
  EXPECT_EQ(model.cars[1]->Position(), PPoint(0, 0));
  EXPECT_EQ(puzzletest::Picture(model.board)[0], "..ccc.");
  const Searched s = Search(model);
  ASSERT_TRUE(s.result.success);
  EXPECT_EQ(Steps(s.result)[0], "40 Up 0,1");
  EXPECT_EQ(Steps(s.result)[1], "41 Up 0,0");
  EXPECT_EQ(Difference(model), "");
}

TEST(HintModel, LevelPlacementsUseTheTopLeftCellTheElementSizeAndTheListPosition) {
  Dravolin::Level level;
  level.size = {8, 8};
  Dravolin::MovableObjectData car;
  car.element.fieldElement.size = {2, 4};
  car.element._carSize = ECarSize::Medium;
  car.position = {5, 3};  // the anchor of angle 90 is the top-right cell
  car.angle = 90;
  car.MoveDirection = R;
  level.movableObjects = std::vector<Dravolin::MovableObjectData>{car};
  const auto placements = HintPlacementsOf(level);
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0].cell, PPoint(2, 3));
  EXPECT_EQ(placements[0].size, ECarSize::Medium);
  EXPECT_EQ(placements[0].direction, R);
  EXPECT_EQ(placements[0].carId, 0);
}

// ---- the developer entry point (it used to report success without searching)

class GeneratedHint : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = LoadSwipeGeneratorContent(GameControllerSettings::Load());
    ASSERT_TRUE(content_);
  }
  PGameLogic Generate(int32_t index, EGameMode mode) {
    PGameLogic logic(content_->catalogue, content_->tuning);
    engine::Rng rng;
    logic.InitGame(PMap(), index, mode, {}, content_->ColorCount(mode), rng);
    return logic;
  }
  std::optional<SwipeGeneratorContent> content_;
};

TEST_F(GeneratedHint, GetCtaCountAndHintReportsTheSearch) {
  const PGameLogic classic = Generate(12, EGameMode::Classic);
  bool success = false;
  int32_t taps = -1;
  const auto cleared = classic.GetCtaCountAndHint(success, taps, false);
  EXPECT_TRUE(success);
  EXPECT_EQ(taps, static_cast<int32_t>(classic.GetCars().size()));
  EXPECT_EQ(cleared.carHints.size(), classic.GetCars().size());
  // The walled escape board cannot be cleared: no success, and no steps when ignored.
  const PGameLogic escape = Generate(12, EGameMode::Escapse);
  const auto stuck = escape.GetCtaCountAndHint(success, taps, true);
  EXPECT_FALSE(success);
  EXPECT_FALSE(stuck.success);
  EXPECT_TRUE(stuck.carHints.empty());
}

// ---- against the plain search

/// Levels first..last of a build: identical answers.
void ExpectSameOnBuild(const SwipeGeneratorContent& content, EGameMode mode, int32_t first, int32_t last) {
  PGameLogic logic(content.catalogue, content.tuning);
  engine::Rng rng;
  for (int32_t index = first; index <= last; ++index) {
    logic.InitGame(PMap(), index, mode, {}, content.ColorCount(mode), rng);
    EXPECT_EQ(Difference(logic.GetHintModel()), "") << "level " << index;
  }
}

class HintOracleShard : public GeneratedHint, public ::testing::WithParamInterface<int32_t> {};

// The escape build: walled boards that are never cleared, so every search runs all four depths.
TEST_P(HintOracleShard, SameAnswerOnTheEscapeBuild) {
  const int32_t first = 1 + GetParam() * 250;
  ExpectSameOnBuild(*content_, EGameMode::Escapse, first, first + 249);
}

// The classic build clears at the root: the drive-out order is what is compared.
TEST_P(HintOracleShard, SameAnswerOnTheClassicBuild) {
  const int32_t first = 1 + GetParam() * 250;
  ExpectSameOnBuild(*content_, EGameMode::Classic, first, first + 249);
}

// Pinwheel boards need up to four slides, or more: successes at every depth and duplicate states.
TEST_P(HintOracleShard, SameAnswerOnPinwheelBoards) {
  for (uint32_t seed = 1 + static_cast<uint32_t>(GetParam()) * 150; seed <= static_cast<uint32_t>(GetParam() + 1) * 150; ++seed)
    EXPECT_EQ(Difference(hinttest::PinwheelBoard(seed, 3)), "") << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Levels1To1000, HintOracleShard, ::testing::Values(0, 1, 2, 3));

TEST(HintOracle, PinwheelBoardsReachEveryDepthAndTheDeepestAgree) {
  std::vector<int32_t> bySlides(6, 0);
  int32_t compared = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    const HintModel model = hinttest::PinwheelBoard(seed, 4);
    const Searched s = Search(model);
    ++bySlides[s.result.success ? static_cast<size_t>(s.result.slides) : 5];
    // The plain search is slow here; it checks the answers that take four slides.
    if (s.result.success && s.result.slides == 4 && compared < 6) {
      ++compared;
      EXPECT_EQ(Difference(model), "") << "seed " << seed;
    }
  }
  for (size_t d = 0; d < bySlides.size(); ++d) EXPECT_GT(bySlides[d], 0) << "no board with " << d << " slides";
  EXPECT_GT(compared, 0);
}

}  // namespace
