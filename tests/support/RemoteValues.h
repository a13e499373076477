#pragma once
// Starts the real remote-configuration client on the shipped defaults table with the given
// remote values (written to a file in dir) and runs frames until they are active.
#include <string>

#include "engine/Json.h"

#include "app/FirebaseManager.h"

namespace testsupport {

/// The client of a new platform object (an earlier one is destroyed first); fails the test
/// when the values were not activated within a few seconds of frames.
Vexlo::FirebaseRemoteConfigManager* StartRemoteConfig(const nlohmann::json& values, const std::string& dir);

}  // namespace testsupport
