/*
 * Looks up display texts by key in a table held in one function-local state, together with the
 * language name and the listeners. The table is parsed from a JSON asset either on the first
 * lookup or when the language is set, and lookups then read only memory. Entry points reach the
 * state through S(), which ties it to the engine reset, while the reset itself goes through Raw().
 */
#include "engine/Localization.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/FileIO.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

using Terms = std::map<std::string, std::string, std::less<>>;

struct LocState {
  std::string language{Localization::kDefaultLanguage};
  std::optional<Terms> terms;  // empty until first use
  int nextToken = 1;
  std::vector<std::pair<int, Localization::Listener>> listeners;
};

LocState& Raw() {
  static LocState s;
  return s;
}

// First use registers the reset; Reset itself uses Raw() so it never registers from inside a hook.
LocState& S() {
  static bool hooked = [] {
    Engine::AddHook(Engine::Hook::Reset, [] { Localization::Reset(); });
    return true;
  }();
  (void)hooked;
  return Raw();
}

// The name becomes part of an asset path, so separators and dots are refused: "pt-BR" passes,
// "../x" and an empty name do not.
bool IsPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::string AssetOf(std::string_view language) { return "Localization/" + std::string(language) + ".json"; }

std::optional<Terms> LoadTerms(std::string_view language) {
  std::optional<std::string> text = Resources::LoadText(AssetOf(language));
  if (!text) return std::nullopt;
  JsonResult<Json> parsed = ParseJson(*text);
  if (!parsed.ok() || !parsed.value.is_object()) {
    Log::Error("Localization " + std::string(language) + " is unusable: " +
               (parsed.ok() ? std::string("expected an object") : parsed.error));
    return std::nullopt;
  }
  Terms terms;
  for (auto it = parsed.value.begin(); it != parsed.value.end(); ++it)
    if (auto t = JsonAs<std::string>(*it)) terms[it.key()] = std::move(*t);
  return terms;
}

const Terms& Current() {
  LocState& s = S();
  // A failed load is stored as an empty table, so the asset is not read again on every lookup;
  // keys come back as their own text until SetLanguage succeeds or Reset clears the table.
  if (!s.terms) s.terms = LoadTerms(s.language).value_or(Terms{});
  return *s.terms;
}

}  // namespace

std::string Localization::Get(std::string_view key) {
  const Terms& terms = Current();
  // The map's transparent comparator lets find take the string_view without building a string.
  auto it = terms.find(key);
  return it == terms.end() ? std::string(key) : it->second;
}

const std::string& Localization::Language() { return S().language; }

bool Localization::IsKnownLanguage(std::string_view language) {
  return IsPlainName(language) && FileIO::Exists(Resources::FullPath(AssetOf(language)));
}

bool Localization::SetLanguage(std::string_view language) {
  if (!IsKnownLanguage(language)) {
    Log::Warn("Unknown language \"" + std::string(language) + "\"");
    return false;
  }
  // Loaded before any state is touched, so an unusable table leaves the current language and its
  // terms in place. Setting the current language again still rereads its table but notifies
  // nobody.
  std::optional<Terms> terms = LoadTerms(language);
  if (!terms) return false;
  LocState& s = S();
  bool changed = s.language != language;
  s.language = std::string(language);
  s.terms = std::move(terms);
  if (!changed) return true;
  // A listener may add or remove listeners: call over a snapshot, skipping those removed meanwhile.
  std::vector<std::pair<int, Listener>> listeners = s.listeners;
  for (auto& [token, fn] : listeners) {
    int t = token;
    if (std::any_of(s.listeners.begin(), s.listeners.end(), [t](const auto& p) { return p.first == t; })) fn();
  }
  return true;
}

int Localization::AddListener(Listener listener) {
  LocState& s = S();
  s.listeners.emplace_back(s.nextToken, std::move(listener));
  return s.nextToken++;
}

void Localization::RemoveListener(int token) {
  std::erase_if(S().listeners, [token](const auto& p) { return p.first == token; });
}

void Localization::Reset() {
  LocState& s = Raw();
  s.language = std::string(kDefaultLanguage);
  s.terms.reset();
  // nextToken is not rewound, so a token kept from before the reset cannot remove a listener added
  // after it.
  s.listeners.clear();
}

}  // namespace engine
