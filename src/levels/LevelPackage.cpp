/*
 * Turns a package's bytes or an already parsed bundle into a level set, or into a reason for
 * refusing it. The bytes become a bundle first, then one shared template loads the first asset and
 * runs the check that belongs to its set type. The specializations choose only that type and
 * check. A refusal at any step returns nothing and leaves the cause in error.
 */
#include "levels/LevelPackage.h"

#include "levels/LevelCheck.h"

namespace Vexlo {

namespace {
template <class Db, class Validate>
std::optional<Db> FirstAssetSet(const AssetBundle& bundle, std::string& error, Validate validate) {
  const auto names = bundle.GetAllAssetNames();
  if (names.empty()) {
    error = "the package holds no asset";
    return std::nullopt;
  }
  auto set = bundle.LoadAsset<Db>(names.front(), error);
  if (!set) {
    // The loader's own message is kept behind the asset's name.
    error = names.front() + ": " + error;
    return std::nullopt;
  }
  if (set->GetLength() == 0) {
    error = "the level set is empty";
    return std::nullopt;
  }
  for (int32_t i = 0; i < set->GetLength(); ++i) {
    // The check stops at the first bad level; numbering starts at 0, so the third level is
    // reported as "level 2".
    if (auto reason = validate(*set->GetLevel(i))) {
      error = "level " + std::to_string(i) + ": " + *reason;
      return std::nullopt;
    }
  }
  return set;
}
}  // namespace

template <>
std::optional<Quazzle::LevelEscapeDatabase> LoadPackageSet(const AssetBundle& bundle, std::string& error) {
  return FirstAssetSet<Quazzle::LevelEscapeDatabase>(bundle, error, Quazzle::ValidateLevelConfig);
}

template <>
std::optional<Dravolin::LevelManualDatabase> LoadPackageSet(const AssetBundle& bundle, std::string& error) {
  return FirstAssetSet<Dravolin::LevelManualDatabase>(bundle, error, Dravolin::ValidateLevel);
}

std::optional<Quazzle::LevelEscapeDatabase> ParseLevelPackage(const std::string& bytes, std::string& error) {
  BundlePtr bundle = AssetBundle::Parse("levels", bytes, error);
  if (!bundle) return std::nullopt;
  return LoadPackageSet<Quazzle::LevelEscapeDatabase>(*bundle, error);
}

}  // namespace Vexlo
