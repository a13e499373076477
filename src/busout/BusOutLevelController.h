#pragma once
// The bus-out level builder: the road-grid builder's steps for a bus-out level, on the bus-out
// route planner, with the colour materials that a colour index selects for cars and passengers,
// the seats of each colour and the passenger generator the level keeps.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "busout/BusOutLevelRules.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "roadgrid/LevelController.h"

namespace Vexlo {

class BusOutLevelController : public Quazzle::LevelController {
 public:
  /// Border width of the extended grid around a bus-out level, in cells: far enough for the exit
  /// checkpoints beside the map.
  static constexpr int32_t kExtraMapIndex = 20;

  /// The car and passenger materials of each colour index (the same length).
  std::vector<engine::MaterialPtr> _carSkins, _passengerSkins;
  /// Run once a level is built, before the mode manager hears of it.
  std::function<void()> ActionGenLevelSuccess;
  /// The shared generator as it stood right after the level's car colours: the passenger queue
  /// draws its colour runs from this copy, so cosmetic draws during play never change them.
  engine::Rng PassengerRandom;

  int32_t GetExtraMapIndex() const override { return kExtraMapIndex; }
  /// The level's colours seeded by the bus-out level number, then the spawner's cars.
  engine::Routine GenCar(const Quazzle::LevelConfig& level) override;
  /// Builds the level in use again; unlike the road grid, taps come back with the passengers.
  void ReplayGame() override;

  /// The car material of the colour; null past the list's end or below 0.
  engine::MaterialPtr GetCarSkin(int32_t colour) const;
  /// The passenger material of the colour; null past the list's end or below 0.
  engine::MaterialPtr GetPassengerSkin(int32_t colour) const;
  /// Seats per colour of the level's cars, in first-appearance order; valid once its cars are in.
  const PassengerTypeData& GetPassengerTypeData() const { return _passengerTypeData; }
  /// Adds seats to the colour's total.
  void UpdatePassengerTypeData(int32_t colour, int32_t seats) { _passengerTypeData.Add(colour, seats); }
  /// The sum of the seats of every spawned car.
  int32_t GetTotalSeat() const;
  /// Keeps the shared generator's state as the level's passenger generator.
  void KeepPassengerRandom() { PassengerRandom = engine::Random::Global(); }
  /// The spawner's report after its last car.
  void ListenGenCarSuccess() {}

 protected:
  /// The bus-out reasons with this builder's palette.
  std::optional<std::string> RefuseLevel(const Quazzle::LevelConfig& level) const override;
  /// Taps off, the seat totals emptied, the bus-out manager not ready.
  void OnBuildStart() override;
  /// The station's slots take the level's states.
  void OnBeforeTiles() override;
  /// ActionGenLevelSuccess, then the bus-out manager; the camera stays where it frames the area.
  void OnBuildEnd() override;
  /// A bus-out planner that sees the obstacle manager live.
  std::unique_ptr<Quazzle::GridSystem> MakeGrid(const Quazzle::LevelConfig& level) const override;

 private:
  PassengerTypeData _passengerTypeData;
};

}  // namespace Vexlo
