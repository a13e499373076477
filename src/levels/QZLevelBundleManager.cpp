/*
 * Turns a package request into one log line showing the version and only whether a location was
 * given.
 */
#include "levels/QZLevelBundleManager.h"

#include "engine/Log.h"

namespace Vexlo {

void QZLevelBundleManager::CheckDownloadBundle(const std::string& url, int32_t version) {
  engine::Log::Info("[LevelBundle] Download requested: version " + std::to_string(version) +
                    (url.empty() ? ", no location" : ""));
}

}  // namespace Vexlo
