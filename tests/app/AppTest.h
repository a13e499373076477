#pragma once
// The fixture of the platform-service tests: a fresh engine with its data folder, no launch
// options, and helpers to bring the service platform up and to read what the local analytics
// services wrote.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/FirebaseAnalyticsController.h"
#include "app/FirebaseManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "support/EngineTest.h"

namespace apptest {

class AppTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LaunchOptions::Clear();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::LaunchOptions::Clear();
  }
  /// Runs 1/60 s frames until done() holds or maxFrames ran; true when it held.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::Frame(1.0f / 60.0f);
    return done();
  }
  static void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0f / 60.0f);
  }
  /// A service platform on the shipped defaults, run until it is ready.
  static void StartPlatform() {
    engine::GameObject::Create("FirebaseManager")->AddComponent<Vexlo::FirebaseManager>()->Init(
        Vexlo::DataTable::LoadRemoteDefaults());
    ASSERT_TRUE(RunUntil(Vexlo::FirebaseAnalyticsController::IsPlatformReady, 200));
  }
  /// The lines of a file in the data folder.
  std::vector<std::string> FileLines(const std::string& name) const {
    std::vector<std::string> lines;
    std::ifstream in(DataDir() + "/" + name);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  /// The events of analytics.jsonl written by one service, parsed, in order.
  std::vector<nlohmann::ordered_json> Events(const std::string& service) const {
    std::vector<nlohmann::ordered_json> out;
    for (const std::string& line : FileLines("analytics.jsonl")) {
      auto event = nlohmann::ordered_json::parse(line);
      if (event["service"] == service) out.push_back(event);
    }
    return out;
  }
  /// The names of one service's events, in order.
  std::vector<std::string> EventNames(const std::string& service) const {
    std::vector<std::string> names;
    for (auto& event : Events(service)) names.push_back(event["event"]);
    return names;
  }
};

}  // namespace apptest
