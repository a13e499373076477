#pragma once
// The "TXT_" term table of the current language. Each language is one asset,
// Localization/<language>.json: a flat JSON object from term key to its text (members that are not
// strings are skipped). English is current until SetLanguage picks another; the table is read on
// first use. Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Localization {
 public:
  /// Called after the language changed; reads the new one through Language() and Get().
  using Listener = std::function<void()>;
  /// The language current at start and after Reset.
  static constexpr std::string_view kDefaultLanguage = "English";
  /// The key's text in the current language; the key itself when the table has no such term.
  static std::string Get(std::string_view key);
  /// The current language's name.
  static const std::string& Language();
  /// True when language is a plain name (letters, digits, '_', '-') with a table among the assets.
  static bool IsKnownLanguage(std::string_view language);
  /// Loads language's table and makes it current, then notifies the listeners if the language changed;
  /// false (logged, nothing changes) for an unknown language or an unusable table.
  static bool SetLanguage(std::string_view language);
  /// Adds a listener called after every change of language; returns its token.
  static int AddListener(Listener listener);
  /// Removes the listener of token; it is not called again, not even by a notification under way.
  static void RemoveListener(int token);
  /// Back to the default language with no listeners (also on Engine::Reset).
  static void Reset();
};

}  // namespace engine
