/*
 * Checks and prints the package record, and converts the swipe-board record to and from JSON so
 * that an absent levelSequence stays distinct from an empty one.
 */
#include "levels/LevelRemoteConfig.h"

#include "services/HttpClient.h"

namespace Vexlo {

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

bool LevelRemoteConfig::HasSafeAddress() const {
  // An empty refusal text means the client accepts the address.
  return !AndroidData.empty() && services::HttpClient::Refusal(AndroidData).empty();
}

std::string LevelRemoteConfig::ToString() const {
  return std::string("Android Data: ") + BoolText(IsUsingRemoteAndroid) + " || " + std::to_string(AndroidVersion) +
         " || " + AndroidData + "\nIOSData: " + BoolText(IsUsingRemoteIOS) + " || " + std::to_string(IOSVersion) +
         " || " + IOSData;
}

void to_json(engine::Json& j, const LevelSystemConfig& c) {
  j = engine::Json{{"IsUsingRandom", c.IsUsingRandom}};
  if (c.levelSequence) j["levelSequence"] = *c.levelSequence;
}

void from_json(const engine::Json& j, LevelSystemConfig& c) {
  // Resetting first keeps values of an earlier read from surviving when a key is absent.
  c = LevelSystemConfig{};
  c.IsUsingRandom = j.value("IsUsingRandom", false);
  if (auto it = j.find("levelSequence"); it != j.end()) c.levelSequence = it->get<std::vector<int32_t>>();
}

}  // namespace Vexlo
