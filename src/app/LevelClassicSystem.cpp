/*
 * Chooses the level to play and its move budget for the road-grid and swipe-board modes. The level
 * sets are read from their files once, on the first call that needs them, and stay in memory; a
 * downloaded road-grid package later replaces the main set through AssignLevelData. Road-grid play
 * goes through GameQZData, which turns the session's mode and the profile's progress into a call
 * on LevelClassicSystem. The swipe board calls GetLevel, which tries the hand-made database, then
 * the configured sequence, and returns null when the caller has to produce the level.
 */
#include "app/LevelClassicSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FirebaseManager.h"
#include "core/RemoteDefines.h"
#include "core/GameConfig.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/GameController.h"
#include "levels/LevelCheck.h"
#include "levels/LevelRemoteConfig.h"
#include "levels/LevelSources.h"
#include "app/QZLevelBundleManager.h"

namespace Vexlo {

namespace {
std::string FileOf(const std::string& path) {
  return std::filesystem::path(path).is_absolute() ? path : engine::Resources::FullPath(path);
}

// An empty path and a failed load both give an empty set, so callers have only zero length to
// handle.
Quazzle::LevelEscapeDatabase LoadRoadGridSet(const std::string& path) {
  if (path.empty()) return {};
  std::string error;
  return Quazzle::LoadLevelEscapeDatabase(FileOf(path), error).value_or(Quazzle::LevelEscapeDatabase{});
}

/// A hand-made database whose every level is sound; empty (logged) otherwise.
Dravolin::LevelManualDatabase LoadManualDatabase(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(FileOf(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = engine::FromJsonText<Dravolin::LevelManualDatabase>(text.str());
  // The stream is tested after the read, so a missing file is reported as unreadable and not as a
  // parse error of empty text.
  std::string error = in ? parsed.error : "cannot read the file";
  // Stops at the first unsound level, and that one level rejects the whole database. A parse error
  // skips the loop, since error is already filled.
  for (int32_t i = 0; error.empty() && i < parsed.value.GetLength(); ++i)
    if (auto reason = Dravolin::ValidateLevel(*parsed.value.GetLevel(i))) error = "level " + std::to_string(i) + ": " + *reason;
  // The move is written out because returning a member of a local would otherwise copy the
  // database.
  if (error.empty()) return std::move(parsed.value);
  engine::Log::Error("[Levels] " + path + ": " + error);
  return {};
}

// A missing record and a record without levelSequence both read as an empty sequence.
std::vector<int32_t> SequenceOf(const std::shared_ptr<const LevelSystemConfig>& config) {
  return config && config->levelSequence ? *config->levelSequence : std::vector<int32_t>{};
}
}  // namespace

void LevelClassicSystem::Init() {
  // The boot gets here before the remote values usually arrive: the package manager is made now
  // so that it hears them and sends the request the late answer names.
  QZLevelBundleManager* packages = QZLevelBundleManager::Instance();
  const LevelRemoteConfig bundle = GameConfig::GetRemoteLevelBundle();
  engine::Log::Info("[LevelClassicSystem] LevelCollection: used " + std::string(bundle.IsEnabled() ? "True" : "False") +
                    ", version " + std::to_string(bundle.GetVersion()));
  // The empty address must be filtered out here: CheckDownloadBundle takes an empty url as the
  // order to drop the backup set.
  if (bundle.IsEnabled() && !bundle.GetData().empty() && bundle.HasSafeAddress())
    packages->CheckDownloadBundle(bundle.GetData(), bundle.GetVersion());
}

void LevelClassicSystem::EnsureLoaded() {
  if (loaded_) return;
  // Set before the reads, so they run once per object even when every set turns out empty; a
  // failed file is not tried again.
  loaded_ = true;
  main_ = LoadRoadGridSet(_levelEscapeDatabase);
  boss_ = LoadRoadGridSet(_levelEscapeBossDatabase);
  tutorial_ = LoadRoadGridSet(_levelClassicTutorial);
  manualFixed_ = LoadManualDatabase(_levelManualFixed);
  sequence_.clear();
  // A failed database still takes its place as an empty entry. Skipping it would shift the later
  // ones, and the sequence's numbers are indexes into this list.
  for (const std::string& path : _listLevelSequence) sequence_.push_back(LoadManualDatabase(path));
}

void LevelClassicSystem::AssignLevelData(Quazzle::LevelEscapeDatabase set) {
  // The built-in sets have to be loaded first. Otherwise the first level request afterwards would
  // run EnsureLoaded and overwrite the set handed over here. Level pointers given out earlier
  // belong to the replaced set.
  EnsureLoaded();
  engine::Log::Info("[LevelClassicSystem] Main road-grid set handed over: " + std::to_string(set.GetLength()) +
                    " levels");
  main_ = std::move(set);
}

const Quazzle::LevelConfig* LevelClassicSystem::GetLevelEscape(int32_t level) {
  EnsureLoaded();
  const ClassicLevelPick pick = ClassicLevelIndex(level, tutorial_.GetLength());
  // Tutorial levels are read by plain index, while the main set below wraps round and so never
  // runs out unless it is empty.
  if (pick.Tutorial) return tutorial_.GetLevel(pick.Index);
  engine::Log::Info("[LevelClassicSystem] level " + std::to_string(level) + ", tutorial " +
                    std::to_string(tutorial_.GetLength()) + ", main " + std::to_string(pick.Index));
  return main_.GetLevelWithLoop(pick.Index);
}

const Quazzle::LevelConfig* LevelClassicSystem::GetLevelEscapeBoss(int32_t level) {
  EnsureLoaded();
  return boss_.GetLevelWithLoop(level);
}

// The order of precedence is the test asset when _isTesting is set, then the remote record, then
// the default record. The range check is all or nothing: with 3 databases a remote sequence of 0,
// 2, 3 is dropped whole, because 3 is out of range, and the default one is used.
std::vector<int32_t> LevelClassicSystem::Sequence() const {
  const int32_t count = static_cast<int32_t>(sequence_.size());
  auto inRange = [count](const std::vector<int32_t>& s) {
    return std::all_of(s.begin(), s.end(), [count](int32_t d) { return d >= 0 && d < count; });
  };
  std::vector<int32_t> fallback = SequenceOf(RemoteConfig::GetValueDefault<LevelSystemConfig>(RemoteDefines::NEW_LEVEL_SYSTEM));
  auto remote = RemoteConfig::GetValue<LevelSystemConfig>(RemoteDefines::NEW_LEVEL_SYSTEM);
  // Only an absent levelSequence falls back; one that is present but empty is kept and passes the
  // range check.
  std::vector<int32_t> sequence = remote && remote->levelSequence ? *remote->levelSequence : fallback;
  if (!inRange(sequence)) sequence = fallback;
  if (_isTesting) {
    auto text = engine::Resources::LoadText("GameAssets/" + _levelSystemSo + ".json");
    auto holder = text ? engine::ParseJson(*text) : engine::JsonResult<engine::Json>{};
    // The record sits under the "Data" key. The object test comes first because value() throws on
    // JSON that is not an object.
    auto record = engine::FromJson<LevelSystemConfig>(holder.value.is_object() ? holder.value.value("Data", engine::Json())
                                                                               : engine::Json());
    // Replaces whatever was chosen above, even with an empty sequence when the record has none.
    sequence = record.value.levelSequence.value_or(std::vector<int32_t>{});
  }
  return sequence;
}

const Dravolin::Level* LevelClassicSystem::GetLevel(int32_t level) {
  if (level < kFirstManualLevel) return nullptr;
  EnsureLoaded();
  // This may also be the backup set. Either one replaces the built-in database entirely, so its
  // length also decides where the sequence begins.
  const Dravolin::LevelManualDatabase* downloaded = LevelBundleManager::Instance()->GetLevelManual();
  const Dravolin::LevelManualDatabase& handMade = downloaded ? *downloaded : manualFixed_;
  // With 20 hand-made levels, levels 4 to 23 map to indexes 0 to 19, and level 24 is the first to
  // go on to the sequence.
  if (int64_t{level} - kFirstManualLevel < handMade.GetLength()) return handMade.GetLevel(level - kFirstManualLevel);
  auto rule = RemoteConfig::GetValue<LevelSystemConfig>(RemoteDefines::NEW_LEVEL_SYSTEM);
  // The random rule applies only past the hand-made levels; without a remote rule the sequence is
  // followed.
  if (rule && rule->IsUsingRandom) return nullptr;
  const std::vector<int32_t> sequence = Sequence();
  // Every pick is range-checked again, whichever record the sequence came from.
  auto pick = PickFromSequence(level, handMade.GetLength(), sequence, static_cast<int32_t>(sequence_.size()));
  if (!pick) return nullptr;
  return sequence_[static_cast<size_t>(pick->Database)].GetLevelWithLoop(pick->Index);
}

int32_t GameQZData::GetCurLevel() {
  UserProfileData* profile = UserProfileData::Ins();
  return GameController::Session().GameMode == EGameMode::Boss ? profile->CurrentLevelBoss : profile->CurrentlevelClassic;
}

const Quazzle::LevelConfig* GameQZData::GetLevelConfig() {
  LevelClassicSystem* system = LevelClassicSystem::Ins();
  if (system == nullptr) return nullptr;
  return GameController::Session().GameMode == EGameMode::Boss ? system->GetLevelEscapeBoss(GetCurLevel())
                                                     : system->GetLevelEscape(GetCurLevel());
}

int32_t GameQZData::GetNumMoves(const Quazzle::LevelConfig& levelConfig) {
  return GetNumMoves(levelConfig, engine::Random::Global());
}

// The classic budget depends on the profile's current level as well as on the car count, so
// levelConfig should be the level GetLevelConfig returns. Boss mode uses the car count and the
// configured spare range instead.
int32_t GameQZData::GetNumMoves(const Quazzle::LevelConfig& levelConfig, engine::Rng& rng) {
  const int32_t cars = static_cast<int32_t>(levelConfig.ListCars().size());
  if (GameController::Session().GameMode == EGameMode::Boss) {
    const MovesDifference spare = GameConfig::GetHardLevelMoveDiff();
    return BossMoveBudget(cars, spare.From, spare.To, rng);
  }
  return ClassicMoveBudget(GetCurLevel(), GameConfig::GetClassicMoveCountCondition(), cars, rng);
}

}  // namespace Vexlo
