#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FaultInjection.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveFile.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::FaultInjection;
using engine::FaultMode;
using engine::FileFault;
using engine::FileOp;
using engine::LogLevel;
using engine::SaveFile;

class SaveFaultTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    if (!FaultInjection::kAvailable) GTEST_SKIP() << "built without VEXLO_FAULT_INJECTION";
    EngineTest::SetUp();
  }
  void TearDown() override {
    FaultInjection::Disarm();
    EngineTest::TearDown();
  }
  int TempFilesLeft() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(DataDir())) n += e.path().extension() == ".tmp";
    return n;
  }
};

// A save over an existing file makes, in order: write, fsync, close of the new text; rename of the
// previous copy into place; rename of the new text into place; fsync and close of the folder.
struct FaultCase {
  const char* name;
  FileFault fault;
  bool saved;            // what Write reports
  const char* current;   // the file afterwards
  const char* previous;  // its previous copy afterwards
  LogLevel level;
  const char* logged;
};

const FaultCase kCases[] = {
    {"disk full on write", {FileOp::Write, 1, FaultMode::FailOnce, ENOSPC}, false, "old", "older", LogLevel::Error,
     "Cannot save Progress: write"},
    {"device error on write", {FileOp::Write, 1, FaultMode::FailOnce, EIO}, false, "old", "older", LogLevel::Error,
     "Input/output error"},
    {"failed fsync of the new text", {FileOp::Sync, 1, FaultMode::FailOnce, EIO}, false, "old", "older",
     LogLevel::Error, "Cannot save Progress: fsync"},
    {"failed close of the new text", {FileOp::Close, 1, FaultMode::FailOnce, EIO}, false, "old", "older",
     LogLevel::Error, "Cannot save Progress: close"},
    {"failed rename of the previous copy", {FileOp::Rename, 1, FaultMode::FailOnce, EIO}, true, "new", "older",
     LogLevel::Warning, "Cannot keep the previous copy of Progress"},
    {"failed rename into place", {FileOp::Rename, 2, FaultMode::FailOnce, EIO}, false, "old", "old", LogLevel::Error,
     "Cannot save Progress: rename"},
    // The new text is in place but not known to be durable: reported failed, so the caller saves again.
    {"failed fsync of the folder", {FileOp::Sync, 2, FaultMode::FailOnce, EIO}, false, "new", "old",
     LogLevel::Error, "Cannot save Progress: fsync"},
    {"failed close of the folder", {FileOp::Close, 2, FaultMode::FailOnce, EIO}, false, "new", "old",
     LogLevel::Error, "Cannot save Progress: close"},
};

TEST_F(SaveFaultTest, EachInjectedFailureKeepsTheOldContentAndIsLogged) {
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveFile::Write("Progress", "older"));
    ASSERT_TRUE(SaveFile::Write("Progress", "old"));
    testsupport::LogCapture log;
    FaultInjection::Arm(c.fault);
    EXPECT_EQ(SaveFile::Write("Progress", "new"), c.saved);
    int renames = FaultInjection::Calls(FileOp::Rename);
    FaultInjection::Disarm();
    EXPECT_TRUE(log.Has(c.level, c.logged));
    EXPECT_EQ(SaveFile::Read("Progress").text, c.current);
    EXPECT_EQ(SaveFile::ReadPrevious("Progress").text, c.previous);
    EXPECT_EQ(TempFilesLeft(), 0);
    // A failed flush of the new text is never followed by putting it in place.
    if (c.fault.op == FileOp::Sync && c.fault.nth == 1) {
      EXPECT_EQ(renames, 0);
    }
    ASSERT_TRUE(SaveFile::Write("Progress", "after"));
    EXPECT_EQ(SaveFile::Read("Progress").text, "after");
  }
}

TEST_F(SaveFaultTest, FaultCountsCallsOfItsKindOnlyAndFailsOnceOrFromThenOn) {
  ASSERT_TRUE(SaveFile::Write("Progress", "old"));
  FaultInjection::Arm({FileOp::Sync, 3, FaultMode::FailOnce, EIO});
  EXPECT_TRUE(SaveFile::Write("Progress", "a"));   // fsyncs 1 and 2
  EXPECT_FALSE(SaveFile::Write("Progress", "b"));  // fsync 3 fails, nothing is renamed
  EXPECT_TRUE(SaveFile::Write("Progress", "c"));
  EXPECT_EQ(FaultInjection::Calls(FileOp::Sync), 5);
  EXPECT_EQ(FaultInjection::Calls(), 5 + 3 + 4 + 5);  // fsyncs, writes, renames, closes

  FaultInjection::Arm({FileOp::Write, 1, FaultMode::FailFromThen, ENOSPC});
  EXPECT_FALSE(SaveFile::Write("Progress", "d"));
  EXPECT_FALSE(SaveFile::Write("Progress", "e"));
  FaultInjection::Disarm();
  EXPECT_EQ(FaultInjection::Calls(), 0);
  EXPECT_EQ(SaveFile::Read("Progress").text, "c");
}

// A preference whose write failed stays in memory; Save writes it once the disk takes it again.
TEST_F(SaveFaultTest, PlayerPrefsKeepsAnUnsavedValueUntilTheDiskTakesIt) {
  engine::PlayerPrefs::SetInt("level", 3);
  testsupport::LogCapture log;
  FaultInjection::Arm({FileOp::Write, 1, FaultMode::FailFromThen, ENOSPC});
  engine::PlayerPrefs::SetInt("level", 4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 4);
  EXPECT_FALSE(engine::PlayerPrefs::Save());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot save PlayerPrefs.json: write"));
  FaultInjection::Disarm();
  engine::PlayerPrefs::Reset();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 3);  // the disk still holds the old value

  engine::PlayerPrefs::SetInt("level", 4);
  FaultInjection::Arm({FileOp::Sync, 1, FaultMode::FailOnce, EIO});
  engine::PlayerPrefs::SetInt("level", 5);
  FaultInjection::Disarm();
  EXPECT_TRUE(engine::PlayerPrefs::Save());
  engine::PlayerPrefs::Reset();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 5);
}

}  // namespace
