/*
 * Checks that a save survives failed writes, killed processes and damaged files. A write goes to a
 * temporary file that is renamed over the current one, whose former content stays as the previous
 * copy. A read reports a status, and a file that cannot be used is renamed aside instead of being
 * deleted, after which a record load turns to the previous copy. The tests work in the fixture's
 * data folder and look at the files directly, past the code under test. The clock stands still,
 * which makes the names of set-aside files predictable.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FileIO.h"
#include "engine/SaveFile.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveFile;
using engine::SaveStatus;

// Reads the bytes without going through SaveFile. A missing file gives an empty string, so a match
// with non-empty text also proves that the file exists.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes in place, with no temporary file and no previous copy, to imitate a change made from
// outside.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Keys absent from the JSON take these defaults, so a damaged record has to fail as JSON or by its
// shape, not by a missing field. The equality lets whole records be compared.
struct Progress {
  int32_t coins = 0;
  int32_t level = 1;
  bool operator==(const Progress&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Progress, coins, level)
};

class SaveFileTest : public testsupport::EngineTest {
 protected:
  std::string File(const std::string& name) const { return DataDir() + "/" + name; }
  // The name the manual clock's start (2026-01-05 10:00:00 UTC) gives a set-aside file.
  std::string Corrupt(const std::string& id) const { return File(id + ".corrupt-20260105T100000"); }
};

TEST_F(SaveFileTest, WriteReplacesTheFileAndKeepsThePreviousCopy) {
  EXPECT_EQ(SaveFile::Read("UserProfileData").status, SaveStatus::Missing);
  EXPECT_EQ(SaveFile::ReadPrevious("UserProfileData").status, SaveStatus::Missing);
  EXPECT_FALSE(SaveFile::Exists("UserProfileData"));

  ASSERT_TRUE(SaveFile::Write("UserProfileData", "one"));
  EXPECT_TRUE(SaveFile::Exists("UserProfileData"));
  EXPECT_EQ(Slurp(File("UserProfileData")), "one");
  // The first write had no older file to keep.
  EXPECT_EQ(SaveFile::ReadPrevious("UserProfileData").status, SaveStatus::Missing);

  ASSERT_TRUE(SaveFile::Write("UserProfileData", "two"));
  ASSERT_TRUE(SaveFile::Write("UserProfileData", "three"));
  auto current = SaveFile::Read("UserProfileData");
  ASSERT_TRUE(current.ok());
  EXPECT_EQ(current.text, "three");
  // One older generation is kept: after "one", "two" and "three" the previous copy is "two" and
  // "one" is gone.
  EXPECT_EQ(SaveFile::ReadPrevious("UserProfileData").text, "two");
  // Nothing but the file and its previous copy is left behind.
  int files = 0;
  for (auto& e : fs::directory_iterator(DataDir())) (void)e, ++files;
  EXPECT_EQ(files, 2);
}

// A process killed after the new text is flushed to the temporary file, before the rename,
// leaves the old file whole; the next run saves over the leftover temporary file.
TEST_F(SaveFileTest, KilledBetweenTemporaryWriteAndRenameLeavesTheOldFile) {
  ASSERT_TRUE(SaveFile::Write("ShopSave", "old"));
  ASSERT_TRUE(SaveFile::Write("ShopSave", "current"));
  // A real process has to die here, since an exception or an early return would still run cleanup
  // code. The hook is set in the child's own memory, so the parent's later writes are not
  // affected.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::FileIO::SetBeforeCommit([] { ::raise(SIGKILL); });
    SaveFile::Write("ShopSave", "new");
    // _exit skips the exit handlers and the buffered test output copied from the parent. Ending
    // with a code instead of a signal makes the WIFSIGNALED check fail.
    _exit(3);  // reached only if the kill did not happen
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(Slurp(engine::FileIO::TempPath(File("ShopSave"))), "new");  // the child got that far
  EXPECT_EQ(SaveFile::Read("ShopSave").text, "current");
  ASSERT_TRUE(SaveFile::Write("ShopSave", "newer"));
  EXPECT_EQ(SaveFile::Read("ShopSave").text, "newer");
  // The interrupted save left no trace in the history: the previous copy is the text that was
  // current before "newer".
  EXPECT_EQ(SaveFile::ReadPrevious("ShopSave").text, "current");
  EXPECT_FALSE(fs::exists(engine::FileIO::TempPath(File("ShopSave"))));
}

TEST_F(SaveFileTest, FailedWriteLeavesTheOldFileAndIsLogged) {
  ASSERT_TRUE(SaveFile::Write("CitySaveData", "good"));
  fs::create_directory(engine::FileIO::TempPath(File("CitySaveData")));  // the temporary file cannot be made
  testsupport::LogCapture log;
  EXPECT_FALSE(SaveFile::Write("CitySaveData", "lost"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Cannot save CitySaveData"));
  EXPECT_EQ(SaveFile::Read("CitySaveData").text, "good");
  // The failed write did not touch the previous copy either; none existed after the single good
  // write.
  EXPECT_EQ(SaveFile::ReadPrevious("CitySaveData").status, SaveStatus::Missing);
}

TEST_F(SaveFileTest, UnreadableFileIsReportedAndSetAsideNotOverwritten) {
  fs::create_directory(File("ChallengeSave"));  // open succeeds, reading does not
  // The inner file shows later that the whole entry was renamed, not removed and recreated.
  Put(File("ChallengeSave") + "/inside", "keep");
  testsupport::LogCapture log;
  auto r = SaveFile::Read("ChallengeSave");
  EXPECT_EQ(r.status, SaveStatus::Unreadable);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Cannot read save file ChallengeSave"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "set aside as ChallengeSave.corrupt-20260105T100000"));
  EXPECT_EQ(Slurp(Corrupt("ChallengeSave") + "/inside"), "keep");
  EXPECT_FALSE(SaveFile::Exists("ChallengeSave"));
  // Setting the unreadable entry aside freed its name, so saving works again.
  ASSERT_TRUE(SaveFile::Write("ChallengeSave", "fresh"));
  EXPECT_EQ(SaveFile::Read("ChallengeSave").text, "fresh");
}

// The clock does not advance between the rounds, so all three ask for the same timestamped name
// and the later ones get -1 and -2 added.
TEST_F(SaveFileTest, SetAsideNeverOverwritesAnEarlierSetAside) {
  // With no file to set aside the result is empty.
  EXPECT_FALSE(SaveFile::SetAside("DailyRewardSave").has_value());
  for (const char* text : {"bad 1", "bad 2", "bad 3"}) {
    ASSERT_TRUE(SaveFile::Write("DailyRewardSave", text));
    ASSERT_TRUE(SaveFile::SetAside("DailyRewardSave").has_value());
  }
  EXPECT_EQ(Slurp(Corrupt("DailyRewardSave")), "bad 1");
  EXPECT_EQ(Slurp(Corrupt("DailyRewardSave") + "-1"), "bad 2");
  EXPECT_EQ(Slurp(Corrupt("DailyRewardSave") + "-2"), "bad 3");
  EXPECT_FALSE(SaveFile::Exists("DailyRewardSave"));
}

// An identifier becomes part of a path, so separators, leading dots and spaces are refused before
// the disk is touched. Reading such a name counts as Missing, not as Unreadable.
TEST_F(SaveFileTest, IdentifiersThatAreNotPlainFileNamesAreRefused) {
  for (const char* id : {"", ".", "..", "../Escape", "a/b", ".hidden", "sp ace"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(SaveFile::IsValidId(id));
    EXPECT_FALSE(SaveFile::Write(id, "x"));
    EXPECT_EQ(SaveFile::Read(id).status, SaveStatus::Missing);
  }
  // With "../Escape" a write would have landed next to the data folder.
  EXPECT_FALSE(fs::exists(fs::path(DataDir()).parent_path() / "Escape"));
  EXPECT_TRUE(SaveFile::IsValidId("PlayerPrefs.json"));
  EXPECT_TRUE(SaveFile::IsValidId("Race_Progress-2"));
}

TEST_F(SaveFileTest, LoadRecordRecoversFromTheDamagedFileThroughThePreviousCopy) {
  ASSERT_TRUE(SaveFile::WriteRecord("Progress", Progress{10, 2}));
  // The second write moves {10, 2} into the previous copy, which is what the recovery below
  // returns.
  ASSERT_TRUE(SaveFile::WriteRecord("Progress", Progress{20, 3}));
  EXPECT_EQ(SaveFile::LoadRecord<Progress>("Progress"), (Progress{20, 3}));

  Put(File("Progress"), "{\"coins\": 2");  // torn by something outside the game
  testsupport::LogCapture log;
  EXPECT_EQ(SaveFile::LoadRecord<Progress>("Progress"), (Progress{10, 2}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Save file Progress is damaged"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "restored from its previous copy"));
  // The damaged text is kept byte for byte under the set-aside name.
  EXPECT_EQ(Slurp(Corrupt("Progress")), "{\"coins\": 2");

  // The next save has no current file to keep, so the good previous copy stays.
  ASSERT_TRUE(SaveFile::WriteRecord("Progress", Progress{11, 2}));
  EXPECT_EQ(SaveFile::ReadPrevious("Progress").text, engine::ToJsonText(Progress{10, 2}));
}

TEST_F(SaveFileTest, LoadRecordGivesNothingWhenNoCopyServes) {
  EXPECT_FALSE(SaveFile::LoadRecord<Progress>("Progress").has_value());
  // Valid JSON, but an array where an object is needed, so it is treated as damage. No previous
  // copy exists because Put bypassed SaveFile.
  Put(File("Progress"), "[1]");
  EXPECT_FALSE(SaveFile::LoadRecord<Progress>("Progress").has_value());
  EXPECT_EQ(Slurp(Corrupt("Progress")), "[1]");
  EXPECT_FALSE(SaveFile::Exists("Progress"));
}

// A tool's output: whole or not at all, and never in place of a folder or a device.
TEST_F(SaveFileTest, WriteWholeReplacesOnlyARegularFileAndOnlyWhenComplete) {
  const std::string out = File("out.json");
  std::string error;
  ASSERT_TRUE(engine::FileIO::WriteWhole(out, "old", error)) << error;
  ASSERT_TRUE(engine::FileIO::WriteWhole(out, "new", error)) << error;
  EXPECT_EQ(Slurp(out), "new");
  fs::create_directory(engine::FileIO::TempPath(out));  // the temporary file cannot be made
  EXPECT_FALSE(engine::FileIO::WriteWhole(out, "lost", error));
  EXPECT_EQ(Slurp(out), "new");
  // The target is checked before writing, since a rename onto a device node could replace the node
  // itself.
  EXPECT_FALSE(engine::FileIO::WriteWhole(DataDir(), "x", error));
  EXPECT_EQ(error, DataDir() + " is not a regular file");
  EXPECT_FALSE(engine::FileIO::WriteWhole("/dev/null", "x", error));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // A missing parent folder is an error and is not created along the way.
  EXPECT_FALSE(engine::FileIO::WriteWhole(DataDir() + "/none/out.json", "x", error));
  EXPECT_FALSE(fs::exists(DataDir() + "/none"));
}

}  // namespace
