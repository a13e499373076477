/*
 * Exercises JSON reading and writing through three kinds of entry: whole records, single loose
 * lookups, and raw parsing with a depth limit. Records either read completely or come back with an
 * error, while a loose lookup answers with the caller's fallback. The small structs here supply
 * the fields, and their default values are what the tests compare against.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/JsonFields.h"

namespace {

struct Engine {
  int32_t power = 7;
  std::vector<int32_t> gears;
  bool operator==(const Engine&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Engine, power, gears)
};

// The defaults are all distinct from zero or empty except where Engine's gears start out empty, so
// a member that was wrongly reset instead of kept shows up in the comparison.
struct CarRecord {
  int32_t coins = 100;
  float speed = 1.5f;
  std::string name = "car";
  bool unlocked = true;
  Engine engine;
  std::vector<std::string> tags{"a"};
  bool operator==(const CarRecord&) const = default;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CarRecord, coins, speed, name, unlocked, engine, tags)
};

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonTest, AbsentUnknownAndNullMembersKeepDefaults) {
  // "Name" differs from name in case, so it counts as unknown and the default "car" stays. The
  // nested engine is partly filled: gears change while power keeps 7.
  auto r = engine::FromJsonText<CarRecord>(
      R"({"coins": 5, "engine": {"gears": [1, 2]}, "speed": null, "extra": {"deep": [1]}, "Name": "x"})");
  ASSERT_TRUE(r.ok()) << r.error;
  CarRecord expected;
  expected.coins = 5;
  expected.engine.gears = {1, 2};
  EXPECT_EQ(r.value, expected);
}

TEST(JsonTest, RecordRoundTripsThroughItsText) {
  CarRecord record;
  record.coins = -3;
  record.speed = 0.1f;
  record.name = "Zoë \"quoted\"";
  record.unlocked = false;
  record.engine = {12, {3, 4, 5}};
  record.tags = {};
  // In the JSON library an indent of -1 writes one compact line and 2 writes a pretty-printed
  // text; both must read back to the same record.
  for (int indent : {-1, 2}) {
    auto r = engine::FromJsonText<CarRecord>(engine::ToJsonText(record, indent));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value, record);
  }
}

TEST(JsonTest, RefusedTextGivesAnErrorAndTheDefaults) {
  // The last case has an unknown key, so its type cannot be the reason for refusal: its depth is,
  // at 1 + 70 = 71 levels. The two long ones make sure that extreme nesting ends in an error and
  // not in an exhausted stack.
  const std::string cases[] = {
      "",
      "{",
      R"({"coins": 1,})",
      R"({"coins": "many"})",
      R"({"engine": 3})",
      R"([1, 2])",
      "42",
      Nested(100000),
      std::string(100000, '{'),
      "{\"a\":" + Nested(70) + "}",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    auto r = engine::FromJsonText<CarRecord>(text);
    EXPECT_FALSE(r.ok());
    // A refused text must not leave a half-filled record behind, so the value is compared with a
    // fresh one.
    EXPECT_EQ(r.value, CarRecord{});
  }
}

TEST(JsonTest, DepthCapCountsOnlyBracketsOutsideStrings) {
  EXPECT_TRUE(engine::ParseJson(Nested(engine::kMaxJsonDepth)).ok());
  auto deep = engine::ParseJson(Nested(engine::kMaxJsonDepth + 1));
  EXPECT_FALSE(deep.ok());
  EXPECT_NE(deep.error.find("nested deeper"), std::string::npos);
  // The real depth is 1. The 200 brackets sit inside a string, and the escaped quote after them
  // must not be taken for its end, or the four braces that follow would be counted too.
  std::string inString = R"({"s": ")" + std::string(200, '[') + R"(\"{{{{", "t": 1})";
  EXPECT_TRUE(engine::JsonDepthWithin(inString));
  EXPECT_TRUE(engine::ParseJson(inString).ok());
}

TEST(JsonTest, LooseReadersTakeOnlyTheirKindInRange) {
  engine::Json j = engine::Json::parse(
      R"({"i": 5, "neg": -2, "big": 3000000000, "f": 2.5, "huge": 1e300, "s": "5", "b": true})");
  EXPECT_EQ(engine::JsonGet<int32_t>(j, "i", -1), 5);
  EXPECT_EQ(engine::JsonGet<int32_t>(j, "neg", -1), -2);
  // Converted blindly, -2 would wrap to 4294967294; the fallback 9 comes back instead.
  EXPECT_EQ(engine::JsonGet<uint32_t>(j, "neg", 9u), 9u);
  EXPECT_EQ(engine::JsonGet<int32_t>(j, "big", -1), -1);
  EXPECT_EQ(engine::JsonGet<int64_t>(j, "big", -1), 3000000000);
  // An integer is not cut out of 2.5, whereas a float lookup does accept the integer 5 further
  // down.
  EXPECT_EQ(engine::JsonGet<int32_t>(j, "f", -1), -1);
  EXPECT_EQ(engine::JsonGet<int32_t>(j, "s", -1), -1);
  EXPECT_EQ(engine::JsonGet<float>(j, "f", 0.0f), 2.5f);
  EXPECT_EQ(engine::JsonGet<float>(j, "i", 0.0f), 5.0f);
  // 1e300 is beyond the float range of about 3.4e38 but well inside that of a double.
  EXPECT_EQ(engine::JsonGet<float>(j, "huge", -1.0f), -1.0f);
  EXPECT_EQ(engine::JsonGet<double>(j, "huge", -1.0), 1e300);
  EXPECT_EQ(engine::JsonGet<std::string>(j, "s", "-"), "5");
  EXPECT_EQ(engine::JsonGet<std::string>(j, "i", "-"), "-");
  EXPECT_TRUE(engine::JsonGet<bool>(j, "b", false));
  EXPECT_FALSE(engine::JsonGet<bool>(j, "i", false));
  EXPECT_EQ(engine::JsonGet<int32_t>(j, "absent", 8), 8);
  // Looking up a key in something that is not an object gives the fallback too.
  EXPECT_EQ(engine::JsonGet<int32_t>(engine::Json::array({1}), "i", 8), 8);
}

struct Widths {
  int32_t i32 = 1;
  uint32_t u32 = 1;
  int64_t i64 = 1;
  uint8_t u8 = 1;
  float f = 1.0f;
  double d = 1.0;
  VEXLO_JSON_READ_FIELDS(Widths, i32, u32, i64, u8, f, d)
};

// A number too wide for its field refuses the record, as a member of the wrong type does: never
// a wrapped value, nor an undefined float-to-integer conversion.
TEST(JsonTest, RecordNumbersMustFitTheirFields) {
  // Most of these sit one step past a limit, such as 256 for eight bits. The fraction -1.5 is
  // refused for an unsigned field because it truncates to -1, which is still below zero.
  const char* refused[] = {
      R"({"i32": 2147483648})",  R"({"i32": -2147483649})", R"({"i32": 1e10})",
      R"({"u32": -1})",          R"({"u32": -1.5})",        R"({"u32": 4294967296})",
      R"({"i64": -9223772036854775808})",  // past int64, so the parser holds it as a float
      R"({"i64": 9.3e18})",      R"({"u8": 256})",          R"({"f": 3.5e38})",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    auto r = engine::FromJsonText<Widths>(text);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("does not fit"), std::string::npos) << r.error;
  }
  // The range applies to the truncated number: 255.9 exceeds 255 but becomes 255, which fits.
  // 3.4e38 lies just under the largest float, where 3.5e38 above lies over it.
  auto r = engine::FromJsonText<Widths>(
      R"({"i32": -2147483648, "u32": 4294967295, "i64": -9223372036854775808, "u8": 255.9, "f": 3.4e38, "d": 1e308})");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.i32, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(r.value.u32, std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(r.value.i64, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(r.value.u8, 255);  // a fraction is truncated, as before
  EXPECT_EQ(r.value.f, 3.4e38f);
  EXPECT_EQ(r.value.d, 1e308);
}

// The gap at 2 matters: a check of the range 0 to 3 alone would let 2 through. Wide lists no
// enumerators for the reader, so whatever fits its 64-bit type is accepted.
enum class Gear { Park = 0, Drive = 1, Reverse = 3 };
enum class Wide : int64_t { Zero = 0 };

struct Kinds {
  int32_t count = 5;
  float speed = 2.0f;
  bool on = true;
  Gear gear = Gear::Drive;
  Wide wide = Wide::Zero;
  VEXLO_JSON_READ_FIELDS(Kinds, count, speed, on, gear, wide)
};

}  // namespace

// A specialization has to stand in a namespace enclosing its template, hence the break in the
// unnamed one. It must also precede the first use that instantiates the template for Gear.
template <>
struct engine::JsonEnumerators<Gear> {
  static constexpr std::array values{Gear::Park, Gear::Drive, Gear::Reverse};
};

namespace {

// A boolean is not a number nor a number a boolean; an enum number must fit and, when the enum
// lists its enumerators, name one: otherwise the record is refused, never read as 1 or wrapped.
TEST(JsonTest, RecordMembersOfTheWrongKindAreRefused) {
  const char* refused[] = {
      R"({"count": true})", R"({"speed": false})", R"({"on": 1})",       R"({"on": 0.0})",
      R"({"gear": true})",  R"({"gear": 1e308})",  R"({"gear": 2147483648})", R"({"gear": -1})",
      R"({"gear": 2})",     R"({"wide": 1e19})",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(engine::FromJsonText<Kinds>(text).ok());
  }
  auto r = engine::FromJsonText<Kinds>(R"({"count": 3, "speed": 1, "on": false, "gear": 3, "wide": -70000000000})");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.count, 3);
  EXPECT_FALSE(r.value.on);
  EXPECT_EQ(r.value.gear, Gear::Reverse);
  EXPECT_EQ(static_cast<int64_t>(r.value.wide), -70000000000);
}

TEST(JsonTest, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  // The bytes ff and fe cannot occur in UTF-8, and the JSON library's default dump throws on them.
  engine::Json j = {{"name", std::string("ab\xff\xfe")}};
  std::string text;
  EXPECT_NO_THROW(text = engine::DumpJson(j));
  EXPECT_TRUE(engine::ParseJson(text).ok());
}

}  // namespace
