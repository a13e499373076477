#include <gtest/gtest.h>

#include <iostream>

#include "engine/FaultInjection.h"
#include "engine/PlayerPrefs.h"
#include "support/CrashSweep.h"
#include "support/EngineTest.h"

namespace {

using engine::PlayerPrefs;
using testsupport::Readback;
using testsupport::SaveJob;

struct SweepRecord {
  int32_t coins = 0;
  int32_t level = 1;
  std::string skin = "default";
  std::vector<int32_t> stars;
  bool operator==(const SweepRecord&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SweepRecord, coins, level, skin, stars)
};

// One preference changed over two saved ones: each Set rewrites the whole file.
SaveJob PrefsJob() {
  SaveJob job;
  job.name = "PlayerPrefs";
  job.ids = {std::string(PlayerPrefs::kFileId)};
  job.saveOld = [] {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("skin", "red");
  };
  job.saveNew = [] { PlayerPrefs::SetString("skin", "blue"); };
  job.load = [] {
    bool levelKept = PlayerPrefs::GetInt("level", -1) == 7;
    std::string skin = PlayerPrefs::GetString("skin", "<none>");
    if (levelKept && skin == "red") return std::vector<Readback>{Readback::Old};
    if (levelKept && skin == "blue") return std::vector<Readback>{Readback::New};
    return std::vector<Readback>{Readback::Lost};
  };
  return job;
}

// Every way the game saves belongs in this list.
std::vector<SaveJob> SweptSaves() {
  return {
      testsupport::RecordJob<SweepRecord>("Progress", {5, 1, "default", {}}, {120, 4, "red", {3, 2, 3}},
                                          {180, 5, "blue", {3, 2, 3, 1}}),
      PrefsJob(),
  };
}

class CrashSweepTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    if (!engine::FaultInjection::kAvailable) GTEST_SKIP() << "built without VEXLO_FAULT_INJECTION";
    EngineTest::SetUp();
  }
};

// A crash after any file call of a save, with its temporary files damaged or not, leaves every
// record readable as exactly its old or its new content.
TEST_F(CrashSweepTest, EveryRecordReadsOldOrNewAfterACrashAtAnyCall) {
  testsupport::SweepResult result = testsupport::RunCrashSweep(SweptSaves());
  std::cout << result.Summary() << std::endl;
  for (const auto& e : result.errors) ADD_FAILURE() << e;
  for (const auto& f : result.failures) ADD_FAILURE() << f;
  EXPECT_EQ(result.lost, 0);
  EXPECT_EQ(result.unreadable, 0);
  // The sweep crossed each save's commit point: some crashes kept the old content, later ones the new.
  EXPECT_GT(result.old, 0);
  EXPECT_GT(result.fresh, 0);
  EXPECT_GE(result.points, 10);
  EXPECT_EQ(result.variants, result.points * 101);
}

}  // namespace
