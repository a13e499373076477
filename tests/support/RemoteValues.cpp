/*
 * Writes the wanted values to a JSON file, points a newly built client at it and drives engine
 * frames until the client reports fetched data.
 */
#include "support/RemoteValues.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace testsupport {

Vexlo::FirebaseRemoteConfigManager* StartRemoteConfig(const nlohmann::json& values, const std::string& dir) {
  if (Vexlo::FirebaseManager* old = Vexlo::FirebaseManager::Ins()) engine::DestroyImmediate(old->gameObject());
  // Gives each call its own file, so a second call with the same dir does not overwrite the first
  // one's values.
  static int serial = 0;
  const std::string path = dir + "/remote-" + std::to_string(++serial) + ".json";
  std::ofstream(path) << (values.is_null() ? nlohmann::json::object() : values).dump();  // {} arrives as null
  auto* platform = engine::GameObject::Create("FirebaseManager")->AddComponent<Vexlo::FirebaseManager>();
  platform->Init(Vexlo::DataTable::LoadRemoteDefaults());
  Vexlo::FirebaseRemoteConfigManager* client = platform->GetFirebaseRemoteConfigManager();
  client->SetSource(path);
  // At most 300 frames of 1/60 s, five seconds of engine time.
  for (int i = 0; i < 300 && !client->IsFetchedNewData(); ++i) engine::Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(client->IsFetchedNewData()) << "remote values not fetched";
  return client;
}

}  // namespace testsupport
