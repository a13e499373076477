#pragma once
// The fixture of the services tests: a fresh engine (headless, so frames wait for requests in
// flight), an empty data folder of its own and no launch options.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "support/EngineTest.h"

namespace servicestest {

class ServicesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dataDir = (std::filesystem::temp_directory_path() /
               ("vexlo-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                  .string();
    std::filesystem::remove_all(dataDir);
    engine::Paths::SetDataDir(dataDir);
    engine::Paths::DataDir();  // creates it
    engine::LaunchOptions::Clear();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::LaunchOptions::Clear();
    engine::Paths::Reset();
    std::filesystem::remove_all(dataDir);
  }
  /// Runs 1/60 s frames until done() holds or maxFrames ran; true when it held.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::Frame(1.0f / 60.0f);
    return done();
  }
  static void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0f / 60.0f);
  }
  std::string dataDir;
  static inline int counter = 0;
};

}  // namespace servicestest
