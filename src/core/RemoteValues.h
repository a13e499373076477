#pragma once
// The remote-configurable values as the rules read them: the value delivered for a key (the remote
// one once fetched and activated, else the defaults table's) and the table's own. The app's
// remote-config client hands itself to the rules (GameConfig::SetRemoteValues) when the program
// starts, so the rules never reach up for it; until then they read nothing and fall back to the
// records' own defaults.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/Json.h"

namespace Vexlo {

class RemoteValues {
 public:
  /// Parses a record's text; null when the text is empty or not a record of its type.
  using Parser = std::shared_ptr<const void> (*)(const std::string& text);
  virtual ~RemoteValues() = default;

  virtual int32_t GetInt(const std::string& key) = 0;
  virtual int32_t GetIntDefault(const std::string& key) = 0;
  virtual double GetDouble(const std::string& key) = 0;
  virtual double GetDoubleDefault(const std::string& key) = 0;
  virtual bool GetBool(const std::string& key) = 0;
  /// The key's record of type: as delivered, or (tableOnly) the defaults table's; parsed once.
  virtual std::shared_ptr<const void> Record(const std::string& key, std::type_index type, Parser parse,
                                             bool tableOnly) = 0;

  template <class T>
  std::shared_ptr<const T> GetValue(const std::string& key) {
    return std::static_pointer_cast<const T>(Record(key, typeid(T), &Parse<T>, false));
  }
  template <class T>
  std::shared_ptr<const T> GetValueDefault(const std::string& key) {
    return std::static_pointer_cast<const T>(Record(key, typeid(T), &Parse<T>, true));
  }
  template <class T>
  static std::shared_ptr<const void> Parse(const std::string& text) {
    if (text.empty()) return nullptr;
    engine::JsonResult<T> result = engine::FromJsonText<T>(text);
    if (!result.ok()) return nullptr;
    return std::make_shared<const T>(std::move(result.value));
  }
};

}  // namespace Vexlo
