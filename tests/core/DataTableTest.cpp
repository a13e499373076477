// Key-value tables: typed reads by key, the fixed answers for missing keys and unparseable texts,
// Data and Path entries, and which of two entries with one key each read takes.
#include <gtest/gtest.h>

#include "core/DataTable.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"

namespace {

using Vexlo::DataTable;
using Vexlo::TableEntry;
using Type = TableEntry::ValueType;

// Base set-up runs before the table is filled, because Data and Path rows are read through engine
// resources.
class DataTableTest : public testsupport::EngineTest {
 protected:
  DataTable table;
  void SetUp() override {
    EngineTest::SetUp();
    // Columns are key, type, valueDouble, text and CustomData. Order matters: the round-trip test
    // finds "Reward" at index 8, and "town" must stand before "city".
    table.entries = {
        {"Count", Type::Int, 0.0, " 42 ", ""},
        {"Letters", Type::Int, 2.5, "abc", ""},
        {"Huge", Type::Int, 0.0, "4294967296", ""},
        {"Flag", Type::Bool, 0.0, "TRUE", ""},
        {"NotFlag", Type::Bool, 0.0, "yes", ""},
        {"Ratio", Type::Double, 0.25, "", ""},
        {"Name", Type::String, 0.0, "town", ""},
        {"Empty", Type::Data, 0.0, "", ""},
        {"Reward", Type::Data, 0.0, "", "CoinRewardSO"},
        {"Unknown", Type::Data, 0.0, "", "NoSuchAsset"},
        {"Text", Type::Path, 0.0, "Localization/English.json", ""},
        {"Gone", Type::Path, 0.0, "Localization/Klingon.json", ""},
        {"Name", Type::String, 0.0, "city", ""},
    };
  }
};

TEST_F(DataTableTest, TypedReadsAndFixedAnswers) {
  EXPECT_EQ(table.GetInt("Count"), 42);
  EXPECT_EQ(table.GetInt("Letters"), 0);
  // 4294967296 is 2^32, too big for a 32-bit int. It answers 0 like unparseable text, while -1 is
  // kept for a missing key.
  EXPECT_EQ(table.GetInt("Huge"), 0);
  EXPECT_EQ(table.GetInt("Missing"), -1);
  EXPECT_EQ(table.GetDouble("Letters"), 2.5);  // valueDouble whatever the type
  EXPECT_EQ(table.GetDouble("Count"), 0.0);
  EXPECT_EQ(table.GetDouble("Missing"), -1.0);
  EXPECT_TRUE(table.GetBool("Flag"));
  EXPECT_FALSE(table.GetBool("NotFlag"));
  EXPECT_FALSE(table.GetBool("Missing"));
  EXPECT_EQ(table.GetString("Missing"), "");
  // The raw text comes back with its spaces, though GetInt reads 42 from the same entry.
  EXPECT_EQ(table.GetString("Count"), " 42 ");
}

TEST_F(DataTableTest, DataAndPathEntriesGiveTheirText) {
  EXPECT_EQ(table.GetString("Empty"), "");
  // The row's own text is empty; this JSON comes from the asset named in CustomData.
  EXPECT_EQ(table.GetString("Reward"), R"({"From":10,"To":20})");
  EXPECT_EQ(table.GetString("Unknown"), "");
  EXPECT_EQ(table.GetString("Text"), engine::Resources::LoadText("Localization/English.json").value());
  EXPECT_EQ(table.GetString("Gone"), "");
}

TEST_F(DataTableTest, FirstEntryForReadsLastForTheMap) {
  EXPECT_EQ(table.GetString("Name"), "town");
  auto all = table.GetAllValue();
  EXPECT_EQ(all.at("Name"), "city");
  // The map holds typed values: " 42 " arrives as the number 42 and "TRUE" as a bool.
  EXPECT_EQ(all.at("Count"), 42);
  EXPECT_EQ(all.at("Letters"), 0);
  EXPECT_EQ(all.at("Flag"), true);
  EXPECT_EQ(all.at("Ratio"), 0.25);
  EXPECT_EQ(all.at("Reward"), R"({"From":10,"To":20})");
  // GetString answers "" for this same key, so only the map tells an unreadable path from an empty
  // text.
  EXPECT_EQ(all.count("Gone"), 0u);  // an unreadable resource is left out
}

TEST_F(DataTableTest, FileShapeRoundTripsAndRefusesUnknownTypes) {
  auto parsed = engine::FromJsonText<DataTable>(engine::ToJsonText(table));
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  // Must stop the test on a mismatch, since entries[8] is indexed next.
  ASSERT_EQ(parsed.value.entries.size(), table.entries.size());
  EXPECT_EQ(parsed.value.entries[8].type, Type::Data);
  EXPECT_EQ(parsed.value.entries[8].CustomData, "CoinRewardSO");
  // One unknown type name fails the whole parse instead of falling back to a default type.
  EXPECT_FALSE(engine::FromJsonText<DataTable>(R"({"entries":[{"key":"a","type":"Float"}]})").ok());
}

}  // namespace
