#pragma once
// A fresh engine with the shipped catalogue, or a test catalogue of `cars` cars with every list a
// rule needs; the analytics queue emptied; a count of the record files written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/FirebaseAnalyticsController.h"
#include "engine/FaultInjection.h"
#include "core/UserProfileData.h"
#include "shop/ShopDatabase.h"
#include "shop/ShopSave.h"
#include "support/EngineTest.h"

namespace shoptest {

class ShopFixture : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Vexlo::FirebaseAnalyticsController::ListTrackingEventInQueue.clear();
  }
  void TearDown() override {
    engine::FaultInjection::Disarm();
    EngineTest::TearDown();
  }

  /// Replaces the catalogue with the shipped one cut or grown to `cars` cars on offer.
  static Vexlo::ShopDatabase& UseCatalogue(int32_t cars) {
    Vexlo::ShopDatabase& db = *Vexlo::ShopDatabase::Ins();
    const Vexlo::CarItemData car = db.DataCar.front();
    db.DataCar.assign(static_cast<size_t>(cars), car);
    db.NumOfCarSkinAvailable = cars;
    db.Init();
    return db;
  }

  /// Starts counting record writes, each made of the file calls of one save of the shop record
  /// (the records a grant reads are loaded first); false without the file seam.
  bool CountWrites() {
    if (!engine::FaultInjection::kAvailable) return false;
    Vexlo::UserProfileData::Ins();
    Vexlo::ShopSave* shop = Vexlo::ShopSave::Ins();
    // A save of unchanged text writes nothing, so the measured save follows a changed one and
    // puts the record back as it was.
    ++shop->GachaTickets;
    shop->Save();
    --shop->GachaTickets;
    engine::FaultInjection::Arm({});
    shop->Save();
    callsPerWrite_ = engine::FaultInjection::Calls();
    engine::FaultInjection::Arm({});
    return callsPerWrite_ > 0;
  }
  /// Record writes since CountWrites.
  int Writes() const { return engine::FaultInjection::Calls() / callsPerWrite_; }

  /// The queued analytics events' names, in order.
  static std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& e : Vexlo::FirebaseAnalyticsController::ListTrackingEventInQueue) names.push_back(e.EventName);
    return names;
  }
  static bool Logged(const std::string& name) {
    const auto names = Events();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  /// Transcript lines of a kind, without time stamps ("skin own Car 2 Shop").
  static std::vector<std::string> Lines(const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : TranscriptKinds())
      if (line.rfind(kind + " ", 0) == 0) out.push_back(line);
    return out;
  }

 private:
  int callsPerWrite_ = 1;
};

}  // namespace shoptest
