#pragma once
// The project's layer table: which object layer each kind of board object lives on, with its name.
#include <array>
#include <string_view>

namespace Vexlo {

struct Layers {
  /// The city's ambient cars and walkers ("CityMovers"), out of the way of taps on houses.
  static constexpr int kCityMovers = 6;
  /// Swipe-board cars ("Car").
  static constexpr int kCar = 8;
  /// Where cars meet obstacles ("Obstacle"): pedestrians, boulders, traffic lights, exit checkpoints
  /// and the crossings pedestrians stand on.
  static constexpr int kObstacle = 9;
  /// Bus-out parking slots ("BusSlot").
  static constexpr int kBusSlot = 10;
  /// The car a bus-out tutorial points at ("BusOutCarTutorial").
  static constexpr int kBusOutCarTutorial = 11;
  /// The passengers a bus-out tutorial points at ("BusOutPassengerTutorial").
  static constexpr int kBusOutPassengerTutorial = 12;
  /// Props ("Prop"): the surroundings' tappable scenery, and a pedestrian falling through a black
  /// hole, out of reach of cars and obstacles alike.
  static constexpr int kProp = 13;
  /// The gacha machine's result ball ("Gacha").
  static constexpr int kGacha = 14;
  /// The city's houses, which taps over the city are cast against ("CityHouse").
  static constexpr int kCityHouse = 15;

  /// The layer's name; empty for a layer the table does not name.
  static constexpr std::string_view LayerToName(int layer) {
    for (const auto& [n, name] : kTable)
      if (n == layer) return name;
    return {};
  }
  /// The named layer; -1 for an unknown name.
  static constexpr int NameToLayer(std::string_view name) {
    for (const auto& [n, text] : kTable)
      if (text == name) return n;
    return -1;
  }
  /// The bit of a layer in a layer mask.
  static constexpr int MaskOf(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }
  /// Names the table's layers in the engine and sets the collision matrix: every pair meets except a
  /// prop, which is out of the reach of cars (8) and obstacles (9).
  static void Register();

 private:
  struct Entry {
    int layer;
    std::string_view name;
  };
  static constexpr std::array<Entry, 9> kTable = {{{kCityMovers, "CityMovers"},
                                                   {kCar, "Car"},
                                                   {kObstacle, "Obstacle"},
                                                   {kBusSlot, "BusSlot"},
                                                   {kBusOutCarTutorial, "BusOutCarTutorial"},
                                                   {kBusOutPassengerTutorial, "BusOutPassengerTutorial"},
                                                   {kProp, "Prop"},
                                                   {kGacha, "Gacha"},
                                                   {kCityHouse, "CityHouse"}}};
};

}  // namespace Vexlo
