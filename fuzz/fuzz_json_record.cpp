// The JSON record reader on any text: it never throws or crashes, and a record it accepts writes
// and reads back unchanged.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Item {
  std::string id;
  int32_t count = 0;
  bool operator==(const Item&) const = default;
  // A key missing from the object takes the default member value: {"id":"x"} reads as count 0.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Item, id, count)
};

// Every kind of field the game's records hold.
struct Sample {
  bool flag = false;
  int32_t small = 0;
  int64_t big = 0;
  uint32_t count = 0;
  // Not zero, so a refused record that was merely zeroed fails the comparison with Sample{}.
  float ratio = 1.0f;
  double amount = 0.0;
  std::string name = "none";
  std::vector<int32_t> values;
  std::vector<std::string> names;
  std::map<std::string, int32_t> table;
  Item item;
  std::vector<Item> items;
  bool operator==(const Sample&) const = default;
  // A field left out here would keep its default in both records, and the round trip would pass
  // without testing it.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Sample, flag, small, big, count, ratio, amount, name, values, names,
                                              table, item, items)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::JsonResult<engine::Json> parsed = engine::ParseJson(text);
  if (!parsed.ok()) return 0;
  fuzzsupport::Require(engine::JsonDepthWithin(text), "parsed text is within the depth cap");
  // Compares values, not text, since the dump may space the input differently.
  fuzzsupport::Require(engine::ParseJson(engine::DumpJson(parsed.value)).value == parsed.value,
                       "a parsed value dumps and parses back equal");
  // The results are dropped: these reads only have to survive a missing key, a value of another
  // type, or a root that is no object.
  engine::JsonGet<int32_t>(parsed.value, "small", 0);
  engine::JsonGet<float>(parsed.value, "ratio", 0.0f);
  engine::JsonGet<std::string>(parsed.value, "name", {});

  engine::JsonResult<Sample> record = engine::FromJson<Sample>(parsed.value);
  if (!record.ok()) {
    // Catches a record left half filled by fields read before the refusal.
    fuzzsupport::Require(record.value == Sample{}, "a refused record holds its defaults");
    return 0;
  }
  engine::JsonResult<Sample> back = engine::FromJsonText<Sample>(engine::ToJsonText(record.value));
  fuzzsupport::Require(back.ok() && back.value == record.value, "an accepted record writes and reads back equal");
  return 0;
}
