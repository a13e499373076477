/*
 * Tests text lookup by key and switching of languages, first with the shipped table and then with
 * small ones written to a temporary asset folder. A lookup reads the current table and gives back
 * the key when there is no text. A successful switch replaces the table and then tells the
 * listeners; a failed one changes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Localization.h"
#include "engine/Paths.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using engine::Localization;

TEST(LocalizationShippedTest, EnglishTableComesWithTheAssets) {
  // Starts from the default state, since the language is global and this test has no fixture to
  // reset it.
  Localization::Reset();
  EXPECT_EQ(Localization::Language(), "English");
  EXPECT_TRUE(Localization::IsKnownLanguage("English"));
  EXPECT_EQ(Localization::Get("TXT_NOT_ENOUGH_COINS"), "Not enough coins");
}

class LocalizationTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directory(assets_.File("Localization"));
    Put("English", R"({"TXT_HELLO": "Hello", "TXT_BYE": "Bye", "TXT_NUM": 3})");
    Put("French", R"({"TXT_HELLO": "Bonjour"})");
    // The text breaks off after the colon, so this table exists but cannot be parsed.
    Put("Broken", R"({"TXT_HELLO": )");
    engine::Paths::SetAssetRoot(assets_.path());
  }
  void TearDown() override {
    // The folder belongs to the fixture; clearing the root keeps later tests from looking for
    // their assets there.
    engine::Paths::SetAssetRoot({});
    EngineTest::TearDown();
  }
  void Put(const std::string& language, const std::string& text) {
    std::ofstream(assets_.File("Localization/" + language + ".json")) << text;
  }
  testsupport::TempDir assets_;
};

TEST_F(LocalizationTest, LookupFallsBackToTheKey) {
  EXPECT_EQ(Localization::Get("TXT_HELLO"), "Hello");
  EXPECT_EQ(Localization::Get("TXT_MISSING"), "TXT_MISSING");
  EXPECT_EQ(Localization::Get("TXT_NUM"), "TXT_NUM");  // not a text: skipped
  ASSERT_TRUE(Localization::SetLanguage("French"));
  EXPECT_EQ(Localization::Get("TXT_HELLO"), "Bonjour");
  EXPECT_EQ(Localization::Get("TXT_BYE"), "TXT_BYE");  // the key, not the English text
}

TEST_F(LocalizationTest, KnownLanguagesArePlainNamesWithATable) {
  EXPECT_TRUE(Localization::IsKnownLanguage("French"));
  // Some of these would lead to the real French table if pasted into a path, so a mere check for
  // an existing file is not enough.
  for (const char* name : {"Klingon", "", "../Localization/French", "French.json", "fr/../French"})
    EXPECT_FALSE(Localization::IsKnownLanguage(name)) << name;
}

TEST_F(LocalizationTest, ListenersHearEveryChangeOfLanguageOnly) {
  int heard = 0;
  std::string seen;
  int token = Localization::AddListener([&] {
    ++heard;
    seen = Localization::Get("TXT_HELLO");
  });
  EXPECT_TRUE(Localization::SetLanguage("English"));  // already current
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(Localization::SetLanguage("French"));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(seen, "Bonjour");  // the new table is in place when listeners run
  EXPECT_FALSE(Localization::SetLanguage("Klingon"));
  EXPECT_FALSE(Localization::SetLanguage("Broken"));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Localization::Language(), "French");
  EXPECT_EQ(Localization::Get("TXT_HELLO"), "Bonjour");
  Localization::RemoveListener(token);
  EXPECT_TRUE(Localization::SetLanguage("English"));
  EXPECT_EQ(heard, 1);
}

// The first listener captures the token by reference, as the second is registered after it. By the
// time of the switch it removes the second, which is still waiting for its turn in the same
// notification.
TEST_F(LocalizationTest, ListenerRemovedDuringANotificationIsNotCalled) {
  int second = 0;
  int secondToken = 0;
  Localization::AddListener([&] { Localization::RemoveListener(secondToken); });
  secondToken = Localization::AddListener([&] { ++second; });
  ASSERT_TRUE(Localization::SetLanguage("French"));
  EXPECT_EQ(second, 0);
}

TEST_F(LocalizationTest, EngineResetRestoresEnglishWithoutListeners) {
  int heard = 0;
  Localization::AddListener([&] { ++heard; });
  ASSERT_TRUE(Localization::SetLanguage("French"));
  engine::Engine::Reset();
  EXPECT_EQ(Localization::Language(), "English");
  EXPECT_EQ(Localization::Get("TXT_HELLO"), "Hello");
  ASSERT_TRUE(Localization::SetLanguage("French"));
  // Still 1 from before the reset: the second switch to French no longer reaches the listener.
  EXPECT_EQ(heard, 1);
}

}  // namespace
