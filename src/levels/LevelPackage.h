#pragma once
// The level sets inside a downloaded package: the first asset of the package (by name; the level
// package has one, "levels") read as a level set, rejected whole when it is empty or when any level
// fails its validity check. Nothing in a package is executed: it is data read field by field.
#include <optional>
#include <string>

#include "core/AssetBundle.h"
#include "levels/LevelConfig.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// The package's first asset as a set of Db (a road-grid or a hand-made swipe-board set) whose
/// every level is valid; nothing, with the reason in error, for no asset, an empty set or a bad level.
template <class Db>
std::optional<Db> LoadPackageSet(const AssetBundle& bundle, std::string& error);

template <>
std::optional<Quazzle::LevelEscapeDatabase> LoadPackageSet(const AssetBundle& bundle, std::string& error);
template <>
std::optional<Dravolin::LevelManualDatabase> LoadPackageSet(const AssetBundle& bundle, std::string& error);

/// A level package's file bytes checked whole (size, format, hash) and read as a road-grid set.
std::optional<Quazzle::LevelEscapeDatabase> ParseLevelPackage(const std::string& bytes, std::string& error);

}  // namespace Vexlo
