/*
 * Reads table entries from JSON and turns their stored text into typed values. The getters by key
 * look up the entry with Find and let it convert itself, or return a fallback when there is none.
 * Text of Data entries comes from DataCustom and that of Path entries from the resources, loaded
 * at each request. A getter converts to the type its caller asks for, while GetAllValue follows
 * the type stored in the entry.
 */
#include "core/DataTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/Resources.h"

namespace Vexlo {

namespace {
// Indexed by ValueType in both JSON conversions, so the order must match the enum's values: "Path"
// stands at index 3 because Path is 3.
constexpr const char* kTypeNames[] = {"Bool", "Int", "String", "Path", "Data", "Double"};

// Returns a view into the caller's text, which must outlive it. The casts keep negative chars away
// from std::isspace, where they would be undefined.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Comparing the sizes first keeps std::equal from reading past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

void to_json(engine::Json& j, const TableEntry& e) {
  j = engine::Json{{"key", e.key},
                   {"type", kTypeNames[static_cast<int>(e.type)]},
                   {"value", e.value},
                   {"valueDouble", e.valueDouble},
                   {"CustomData", e.CustomData}};
}

void from_json(const engine::Json& j, TableEntry& e) {
  e = TableEntry{};
  e.key = j.value("key", std::string());
  std::string type = j.value("type", std::string("Bool"));
  auto it = std::find(std::begin(kTypeNames), std::end(kTypeNames), type);
  // An absent type counts as Bool, but an unknown one throws, which ends the reading of the whole
  // table.
  if (it == std::end(kTypeNames)) throw engine::Json::other_error::create(501, "unknown entry type \"" + type + "\"", nullptr);
  e.type = static_cast<TableEntry::ValueType>(it - std::begin(kTypeNames));
  e.value = j.value("value", std::string());
  e.valueDouble = j.value("valueDouble", 0.0);
  e.CustomData = j.value("CustomData", std::string());
}

int32_t TableEntry::GetIntValue() const {
  std::string_view text = Trim(value);
  // std::from_chars takes a minus but no plus, so "+5" loses its sign here. "+-5" keeps it and
  // therefore fails below instead of being read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  int32_t result = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
  // The number must use up the whole text: "12abc" gives 0, not 12.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
  return result;
}

bool TableEntry::GetBoolValue() const { return EqualsNoCase(Trim(value), "true"); }

std::string TableEntry::GetStringValue() const {
  switch (type) {
    case ValueType::Data:
      return CustomData.empty() ? std::string() : DataCustom::GetData(CustomData).value_or("");
    case ValueType::Path:
      return engine::Resources::LoadText(value).value_or("");
    default:
      return value;
  }
}

DataTable DataTable::LoadRemoteDefaults() {
  return engine::Resources::Load<DataTable>("RemoteDefaults").value_or(DataTable{});
}

const TableEntry* DataTable::Find(const std::string& key) const {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const TableEntry& e) { return e.key == key; });
  // The pointer is into entries and holds only until that vector changes.
  return it == entries.end() ? nullptr : &*it;
}

int32_t DataTable::GetInt(const std::string& key) const {
  const TableEntry* e = Find(key);
  return e ? e->GetIntValue() : -1;
}

double DataTable::GetDouble(const std::string& key) const {
  const TableEntry* e = Find(key);
  return e ? e->GetDoubleValue() : -1.0;
}

std::string DataTable::GetString(const std::string& key) const {
  const TableEntry* e = Find(key);
  return e ? e->GetStringValue() : std::string();
}

bool DataTable::GetBool(const std::string& key) const {
  const TableEntry* e = Find(key);
  return e ? e->GetBoolValue() : false;
}

std::map<std::string, engine::Json> DataTable::GetAllValue() const {
  std::map<std::string, engine::Json> all;
  for (const TableEntry& e : entries) {
    switch (e.type) {
      case TableEntry::ValueType::Bool: all[e.key] = e.GetBoolValue(); break;
      case TableEntry::ValueType::Int: all[e.key] = e.GetIntValue(); break;
      case TableEntry::ValueType::Double: all[e.key] = e.valueDouble; break;
      case TableEntry::ValueType::Path:
        // When the resource cannot be read, a value set by an earlier entry of the same key stays.
        if (auto text = engine::Resources::LoadText(e.value)) all[e.key] = *text;
        break;
      // String and Data entries end here. A Data entry without a readable record still gets its
      // key, with empty text, unlike an unreadable Path.
      default: all[e.key] = e.GetStringValue(); break;
    }
  }
  return all;
}

}  // namespace Vexlo
