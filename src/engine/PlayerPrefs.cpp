/*
 * Holds typed preferences in one in-memory table, loaded on first use and written back as a whole
 * whenever a stored value changes. Getters pass through Fetch and setters through Store, and both
 * reach the table by way of Loaded, which reads the file if nothing is cached. A failed write
 * leaves the table as it is and raises a flag that Save checks. Reset empties the cache, so the
 * next access loads again.
 */
#include "engine/PlayerPrefs.h"

#include <map>
#include <optional>
#include <variant>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;
using Table = std::map<std::string, Value, std::less<>>;

struct PrefsState {
  std::optional<Table> table;  // empty until first use
  bool unsaved = false;        // the last write failed
};

PrefsState& Raw() {
  static PrefsState s;
  return s;
}

// First use registers the reset; Reset itself uses Raw() so it never registers from inside a hook.
PrefsState& S() {
  // The static initialiser runs once, so the hook is added a single time however often S() is
  // called.
  static bool hooked = [] {
    Engine::AddHook(Engine::Hook::Reset, [] { PlayerPrefs::Reset(); });
    return true;
  }();
  (void)hooked;
  return Raw();
}

// A number that JsonAs refuses is not retried as another type; it ends in nullopt, and ParseTable
// skips that member.
std::optional<Value> ToValue(const Json& v) {
  if (v.is_number_integer()) {
    if (auto i = JsonAs<int32_t>(v)) return Value(*i);
  } else if (v.is_number_float()) {
    if (auto f = JsonAs<float>(v)) return Value(*f);
  } else if (v.is_string()) {
    return Value(v.get<std::string>());
  }
  return std::nullopt;
}

// Refuses only a file that is not a JSON object; bad members are skipped.
std::string ParseTable(std::string_view text, Table& table) {
  JsonResult<Json> parsed = ParseJson(text);
  if (!parsed.ok()) return parsed.error;
  if (!parsed.value.is_object()) return "expected an object";
  for (auto it = parsed.value.begin(); it != parsed.value.end(); ++it) {
    if (auto v = ToValue(*it)) table[it.key()] = std::move(*v);
    else Log::Warn("PlayerPrefs: skipped \"" + it.key() + "\", a value of no known type");
  }
  return {};
}

Table& Loaded() {
  PrefsState& s = S();
  if (!s.table) {
    Table table;
    // The table is cleared on entry so that a repeated call with other text cannot mix members of
    // two files.
    auto text = SaveFile::Load(PlayerPrefs::kFileId, [&table](std::string_view t) {
      table.clear();
      return ParseTable(t, table);
    });
    // An empty table still counts as loaded, so a failed load is not repeated on every access.
    if (!text) table.clear();
    s.table = std::move(table);
  }
  return *s.table;
}

void WriteFile() {
  Json j = Json::object();
  // No structured binding here: clang 14 (the fuzz preset) cannot capture one in a lambda.
  for (const auto& entry : Loaded()) std::visit([&j, &entry](const auto& v) { j[entry.first] = v; }, entry.second);
  // The flag reflects the latest write only; as each write carries the whole table, one success
  // also covers earlier failures.
  S().unsaved = !SaveFile::Write(PlayerPrefs::kFileId, DumpJson(j, 1));
}

void Store(std::string_view key, Value value) {
  Table& table = Loaded();
  auto it = table.find(key);
  // Variant equality compares the type as well: int 1 over float 1.0 is a change and gets written,
  // while int 1 over int 1 leaves the file alone.
  if (it != table.end() && it->second == value) return;
  table.insert_or_assign(std::string(key), std::move(value));
  WriteFile();
}

// The names must stay in the order of Value's alternatives, because index() picks them.
const char* KindName(const Value& v) {
  static constexpr const char* kNames[] = {"an int", "a float", "a string"};
  return kNames[v.index()];
}

template <class T>
T Fetch(std::string_view key, T fallback) {
  Table& table = Loaded();
  auto it = table.find(key);
  if (it == table.end()) return fallback;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  // Read as absent, but said: a silent fallback hides a damaged file.
  Log::Warn("PlayerPrefs: \"" + std::string(key) + "\" holds " + KindName(it->second) + ", not " +
            KindName(Value(std::in_place_type<T>)) + "; read as absent");
  return fallback;
}

}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) { return Fetch(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return Fetch(key, fallback); }
std::string PlayerPrefs::GetString(std::string_view key, std::string fallback) {
  return Fetch(key, std::move(fallback));
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Store(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

// True even where a getter of another type would return its fallback.
bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  Table& table = Loaded();
  auto it = table.find(key);
  if (it == table.end()) return;
  table.erase(it);
  WriteFile();
}

void PlayerPrefs::DeleteAll() {
  // Writes even when the table was already empty, unlike DeleteKey with an absent key.
  Loaded().clear();
  WriteFile();
}

bool PlayerPrefs::Save() {
  Loaded();
  if (S().unsaved) WriteFile();
  return !S().unsaved;
}

void PlayerPrefs::Reset() {
  // Goes through Raw() and writes nothing, so values whose last write failed are dropped too.
  Raw().table.reset();
  Raw().unsaved = false;
}

}  // namespace engine
