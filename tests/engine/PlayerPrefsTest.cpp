/*
 * Checks stored preferences from two sides: through the PlayerPrefs calls and through the JSON
 * file behind them. Some tests set values, drop the memory with a relaunch and read them back.
 * Others write the file's text by hand first. The file is read on first use, so text must be in
 * place before the first call, or be followed by a relaunch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/PlayerPrefs.h"
#include "engine/SaveFile.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerPrefsTest : public testsupport::EngineTest {
 protected:
  std::string PrefsFile() const { return DataDir() + "/PlayerPrefs.json"; }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next line runs. Binary mode keeps the bytes exactly as given.
  void PutFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // What a new run sees: the values in memory are gone, the file stays.
  static void Relaunch() { engine::Engine::Reset(); }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARelaunchWithTheirTypes) {
  PlayerPrefs::SetInt("FirstOpen", 1);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  PlayerPrefs::SetInt("AD_VIEW", -2147483647 - 1);
  PlayerPrefs::SetFloat("lifetime_revenue", 0.1f);
  PlayerPrefs::SetFloat("whole", 3.0f);
  PlayerPrefs::SetString("current_ip", "10.0.0.1 \"q\" é");
  PlayerPrefs::SetString("empty", "");
  EXPECT_TRUE(fs::exists(PrefsFile()));  // written at once, no Save needed
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("FirstOpen"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("AD_VIEW"), -2147483647 - 1);
  // The comparison is exact, so a float must lose nothing on its way through the text.
  EXPECT_EQ(PlayerPrefs::GetFloat("lifetime_revenue"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
  EXPECT_EQ(PlayerPrefs::GetString("current_ip"), "10.0.0.1 \"q\" é");
  // An empty string is a stored value, not a missing key.
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("GDPR_STATE", 7), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("GDPR_STATE"));
  PlayerPrefs::SetString("ShowATT", "1");
  // Text is not converted: "1" read as an int gives the default.
  EXPECT_EQ(PlayerPrefs::GetInt("ShowATT", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("ShowATT", 2.5f), 2.5f);
  PlayerPrefs::SetInt("ShowATT", 1);  // a new type replaces the old value
  EXPECT_EQ(PlayerPrefs::GetInt("ShowATT"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("ShowATT", "none"), "none");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  // Deleting an unknown key has no effect on the others.
  PlayerPrefs::DeleteKey("never-set");
  Relaunch();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  PlayerPrefs::DeleteAll();
  Relaunch();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsSetAsideAndPlayStartsEmpty) {
  PutFile(PrefsFile(), "{\"FirstOpen\": 1,");
  testsupport::LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("FirstOpen", 0), 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "PlayerPrefs.json is damaged"));
  // The damaged text is kept byte for byte under a new name.
  EXPECT_EQ(Slurp(PrefsFile() + ".corrupt-20260105T100000"), "{\"FirstOpen\": 1,");
  PlayerPrefs::SetInt("FirstOpen", 1);
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("FirstOpen"), 1);
}

TEST_F(PlayerPrefsTest, DamagedFileFallsBackToThePreviousCopy) {
  PlayerPrefs::SetInt("AD_CLICK", 3);
  PlayerPrefs::SetInt("AD_CLICK", 4);
  PutFile(PrefsFile(), "\x01\x02 not json");
  Relaunch();
  // The second write left the first as the previous copy, so the value comes back as 3 and the
  // newer 4 is lost.
  EXPECT_EQ(PlayerPrefs::GetInt("AD_CLICK"), 3);
}

TEST_F(PlayerPrefsTest, MembersOfNoKnownTypeAreSkipped) {
  PutFile(PrefsFile(), R"({"i": 4, "f": 1.5, "s": "t", "b": true, "o": {"x": 1}, "n": null, "big": 9999999999})");
  EXPECT_EQ(PlayerPrefs::GetInt("i"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "t");
  // The number in "big" is above 2147483647, the largest int, so it is skipped like the
  // unsupported types.
  for (const char* key : {"b", "o", "n", "big"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_TRUE(fs::exists(PrefsFile()));  // a readable file is kept, not set aside
}

// A value of the wrong type reads as absent, as documented, but says which key so a damaged
// preference (and a second "first_open") can be traced.
TEST_F(PlayerPrefsTest, AValueOfTheWrongTypeIsAbsentWithAWarningNamingTheKey) {
  PutFile(PrefsFile(), R"({"FirstOpen": "not a number", "flag": true})");
  // The capture must exist before the first read, because loading the file is what logs.
  testsupport::LogCapture log(engine::LogLevel::Warning);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstOpen", 0), 0);
  // Only one key is asked for, yet both members are reported, since the whole file is loaded at
  // once.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "\"FirstOpen\" holds a string, not an int"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "\"flag\""));
}

}  // namespace
