// Every shipped road-grid level of the main and boss sets, played in the scene and in a model of
// its own side by side: the checker's winning order wins in the game, and random tap orders get
// the same answer from both at every tap, down to the win.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "engine/Paths.h"
#include "levels/GridSystem.h"
#include "levels/LevelCheck.h"
#include "roadgrid/RoadGridFixture.h"
#include "roadgrid/TouchController.h"

namespace shippedlevelsagreetest {

using namespace roadgridtest;
using Quazzle::GridSystem;
using Quazzle::LevelConfig;

const char* Name(GridSystem::PathResult r) {
  constexpr const char* kNames[] = {"Success", "HitCar", "HitWall", "HitBoulder"};
  return kNames[static_cast<int>(r)];
}

class ShippedLevelsAgreeTest : public RoadGridFixture {
 protected:
  /// Enters the record without its pedestrians and lights, whose timing is the scene's and no rule
  /// of the board, with moves to spare; the model starts from the same record.
  void Enter(const LevelConfig& record) {
    level = Quazzle::WithCarIndices(record);
    level._listHumanConfig.clear();
    level._listTrafficLight.clear();
    manager->currentLevel = &level;
    builder->GetLevel(level);
    manager->SetupGame();
    Settle();
    game->StopCheckingLose();
    manager->RuleGame().SetMove(100000);
    model = std::make_unique<GridSystem>(Quazzle::GridFrame{}, level);
  }
  /// Taps car id in the model and in the game and lets the board settle: the first difference, or
  /// empty when both answered the same.
  std::string Tap(int32_t id) {
    const GridSystem::Tap want = model->TapCar(level._listCars[static_cast<size_t>(id)]);
    CarObject* car = Car(id);
    if (car == nullptr) return "car " + std::to_string(id) + " is not in the scene";
    car->StartMove();
    const std::string who = "car " + std::to_string(id) + ": ";
    if (car->PathResult != want.Result)
      return who + "the game's " + Name(car->PathResult) + ", the model's " + Name(want.Result);
    // The model's route, placed by the scene's own grid, is the one the car drives.
    if (car->CarIdHit != want.CarHitId || car->pathMove != builder->Grid()->ToWorld(want.Points))
      return who + "the game hits " + std::to_string(car->CarIdHit) + " in " + std::to_string(car->pathMove.size()) +
             " points, the model " + std::to_string(want.CarHitId) + " in " + std::to_string(want.Points.size());
    if (!RunUntil([this] { return Settled(); }, 3000)) return who + "the board never settled";
    ++taps[static_cast<size_t>(want.Result)];
    return {};
  }
  /// No car drives, shakes or holds the bump lock, and taps are on.
  bool Settled() const {
    for (const auto& ref : Spawner()->ListCars) {
      const CarObject* car = ref.Get();
      if (car != nullptr && (car->TweenMove().IsPlaying() || car->isHited)) return false;
    }
    return !GameController::IsMultiHitCar() && !Spawner()->CarTilting && Quazzle::TouchController::IsEnableTouch;
  }
  bool Won() const { return manager->GetGameState() == GameQZManager::GameState::Win; }
  /// Random taps among the cars the model still has until it has none or a bound is reached.
  std::string PlayRandom(uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<int32_t> left;
    for (int32_t i = 0; i < static_cast<int32_t>(level._listCars.size()); ++i) left.push_back(i);
    for (size_t taps = 0; !left.empty() && taps < 4 * level._listCars.size(); ++taps) {
      const size_t pick = std::uniform_int_distribution<size_t>(0, left.size() - 1)(random);
      const int32_t id = left[pick];
      if (std::string differs = Tap(id); !differs.empty()) return differs;
      if (Car(id)->IsRemoved) left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (left.empty() && !Won()) return "the model's last car left, the game did not win";
    return {};
  }

  std::unique_ptr<GridSystem> model;
  /// Agreeing taps by result.
  std::array<int, 4> taps{};
};

TEST_F(ShippedLevelsAgreeTest, TheCheckersOrderWinsAndRandomOrdersGetTheModelsAnswers) {
  constexpr uint32_t kSeeds[] = {1, 2, 3};
  int levels = 0, wins = 0;
  for (const char* set : {"main", "boss"}) {
    std::string error;
    const auto levelSet =
        Quazzle::LoadLevelEscapeDatabase(engine::Paths::AssetRoot() + "/Levels/RoadGrid/" + set + ".json", error);
    ASSERT_TRUE(levelSet.has_value()) << error;
    for (int32_t i = 0; i < levelSet->GetLength(); ++i) {
      const LevelConfig& record = *levelSet->GetLevel(i);
      const std::string where = std::string(set) + " " + std::to_string(i);
      const Quazzle::SolveResult solved = Quazzle::SolveLevel(record);
      ASSERT_TRUE(solved.Winnable) << where;
      Enter(record);
      for (int32_t id : solved.Order) ASSERT_EQ(Tap(id), "") << where << " in the checker's order";
      ASSERT_TRUE(RunUntil([this] { return Won(); }, 600)) << where << ": the checker's order did not win";
      ++levels;
      for (uint32_t seed : kSeeds) {
        Enter(record);
        ASSERT_EQ(PlayRandom(seed), "") << where << " seed " << seed;
        wins += Won() ? 1 : 0;
      }
    }
  }
  EXPECT_GT(levels, 0);
  std::printf("agree on %d levels, taps %d Success %d HitCar %d HitWall %d HitBoulder; %d of %d random orders won\n",
              levels, taps[0], taps[1], taps[2], taps[3], wins, levels * 3);
}

}  // namespace shippedlevelsagreetest
