#pragma once
// A fresh engine with the shipped house definitions and income table, the game clock at a fixed
// time, the global generator seeded, and readers of what the city wrote and sent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/FirebaseAnalyticsController.h"
#include "city/CitySaveData.h"
#include "core/TimeUtils.h"
#include "core/UserProfileData.h"
#include "engine/Random.h"
#include "support/EngineTest.h"

namespace citytest {

class CityFixture : public testsupport::EngineTest {
 protected:
  static constexpr double kStart = 1767607200.0;  // 2026-01-05 10:00:00

  void SetUp() override {
    EngineTest::SetUp();
    Vexlo::FirebaseAnalyticsController::ListTrackingEventInQueue.clear();
    Dravolin::TimeUtils::TotalSecondsUnixTime = kStart;
    engine::Random::InitState(7);
  }
  static Vexlo::CitySaveData& City() { return *Vexlo::CitySaveData::Ins(); }
  static Vexlo::UserProfileData& Profile() { return *Vexlo::UserProfileData::Ins(); }
  static const Vexlo::CityDefinesData& Defines() { return *Vexlo::CityDefinesData::Ins(); }
  static void MoveClock(double seconds) { Dravolin::TimeUtils::TotalSecondsUnixTime += seconds; }
  /// A new run of the game over the same data folder.
  static void Restart() {
    engine::Engine::Reset();
    engine::Transcript::Clear();
    Dravolin::TimeUtils::TotalSecondsUnixTime = kStart;
  }
  /// Transcript lines of a kind, without time stamps.
  static std::vector<std::string> Lines(const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : TranscriptKinds())
      if (line.rfind(kind + " ", 0) == 0) out.push_back(line);
    return out;
  }
  /// The value of every queued "coin_sources" event as (placement, value).
  static std::vector<std::pair<std::string, int64_t>> CoinSources() { return CoinFlow("coin_sources"); }
  /// The same for "coin_sinks".
  static std::vector<std::pair<std::string, int64_t>> CoinSinks() { return CoinFlow("coin_sinks"); }
  static std::vector<std::pair<std::string, int64_t>> CoinFlow(const std::string& event) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& e : Vexlo::FirebaseAnalyticsController::ListTrackingEventInQueue) {
      if (e.EventName != event || !e.FireBaseParameters) continue;
      std::string placement;
      int64_t value = -1;
      for (const auto& p : *e.FireBaseParameters) {
        if (p.name == "placement") placement = std::get<std::string>(p.value);
        else if (p.name == "value") value = std::get<int64_t>(p.value);
      }
      out.emplace_back(placement, value);
    }
    return out;
  }
  /// Buys house id with its first income taken, so that it counts down from now.
  static Vexlo::HouseData& BoughtAndCollected(const std::string& id) {
    City().UnlockHouse(id);
    Vexlo::HouseData& house = *City().FindHouse(id);
    house.CollectCoin();
    return house;
  }
};

}  // namespace citytest
