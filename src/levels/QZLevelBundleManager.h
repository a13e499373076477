#pragma once
// The downloaded level packages: QZLevelBundleManager replaces the main road-grid set by a
// downloaded one; LevelBundleManager would hold a downloaded hand-made swipe-board database.
// (The download, load and hand-over join these classes with the level package; until then a
// request is only logged and nothing is ever loaded.)
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class QZLevelBundleManager : public SingletonPersistentAutoCreate<QZLevelBundleManager> {
 public:
  /// Requests the package at url with this version (logged; the address is never written).
  void CheckDownloadBundle(const std::string& url, int32_t version);
};

class LevelBundleManager : public SingletonPersistentAutoCreate<LevelBundleManager> {
 public:
  /// The downloaded hand-made database; nullptr: no part of the game requests one.
  const Dravolin::LevelManualDatabase* GetLevelManual() const { return nullptr; }
};

}  // namespace Vexlo
