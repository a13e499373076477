#pragma once
// Key-value tables: an ordered list of keyed entries, each a bool, int, text, double, the path of a
// text resource, or a structured record held by a settings asset. The game uses one: the defaults
// table of the remote configuration (assets/RemoteDefaults.json). A Data entry names its settings
// asset, "assets/GameAssets/<name>.json" holding {"Data": {...}} (or "data"); the table turns the
// record into the same JSON text the remote service delivers for that key.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace Vexlo {

/// The settings assets that hold a structured remote default: asset name to its record's JSON text.
class DataCustom {
 public:
  /// The compact JSON text of the record held by the named asset, read through its record type;
  /// nothing for an unknown name or an asset that is missing or does not hold a valid record.
  static std::optional<std::string> GetData(const std::string& assetName);
  /// True when assetName is one of the game's custom-data settings assets.
  static bool IsKnown(const std::string& assetName);
  /// Every custom-data asset name, in a stable order.
  static std::vector<std::string> AllNames();
};

/// One keyed entry of a table.
struct TableEntry {
  enum class ValueType : int32_t { Bool = 0, Int = 1, String = 2, Path = 3, Data = 4, Double = 5 };

  std::string key;
  ValueType type = ValueType::Bool;
  double valueDouble = 0.0;
  /// The text of Bool, Int and String entries, and the resource path of a Path entry.
  std::string value;
  /// The settings asset of a Data entry ("" when none is set).
  std::string CustomData;

  /// value as a decimal int; 0 when it is not one (or is outside the 32-bit range).
  int32_t GetIntValue() const;
  double GetDoubleValue() const { return valueDouble; }
  /// value as "true"/"false" in any letter case; false otherwise.
  bool GetBoolValue() const;
  /// Data: the record's JSON ("" without an asset); Path: the resource's text ("" when unreadable); else value.
  std::string GetStringValue() const;
  /// The settings asset name of a Data entry.
  const std::string& GetData() const { return CustomData; }
  /// Has no effect (an editor aid).
  void ShowLog() const {}
};

void to_json(engine::Json& j, const TableEntry& e);
void from_json(const engine::Json& j, TableEntry& e);

class DataTable {
 public:
  /// The entries in table order.
  std::vector<TableEntry> entries;

  /// The defaults table of the remote configuration (assets/RemoteDefaults.json); empty when unusable.
  static DataTable LoadRemoteDefaults();

  /// The first entry with this key parsed as an int (0 when not a number); -1 when the key is missing.
  int32_t GetInt(const std::string& key) const;
  /// The first entry's valueDouble whatever its type; -1.0 when missing.
  double GetDouble(const std::string& key) const;
  /// The first entry's string value; "" when missing.
  std::string GetString(const std::string& key) const;
  /// The first entry's value as a bool; false when missing or not "true"/"false".
  bool GetBool(const std::string& key) const;
  /// Every key to its typed value in entry order (a later key replaces an earlier one); a Path entry
  /// whose resource cannot be read is left out.
  std::map<std::string, engine::Json> GetAllValue() const;
  /// The first entry with this key, or nullptr.
  const TableEntry* Find(const std::string& key) const;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DataTable, entries)
};

}  // namespace Vexlo
