/*
 * Builds a CSV text of level counts row by row, in short slices of work per frame, and writes it
 * to disk once the range is done. StartOverFrames puts an exporter component on its own object;
 * its routine calls Step until the table is complete, passes the text to WriteToDataFolder and
 * reports through the callback. Step feeds AddClassic, which fetches levels through the source
 * functions and turns them into lines with Row. The next index, the two counters and the text stay
 * in the table between steps, so a slice resumes where the last one stopped.
 */
#include "debug/LevelExport.h"

#ifdef VEXLO_DEV_TOOLS
#include <array>
#include <chrono>
#include <filesystem>

#include "app/LevelClassicSystem.h"
#include "core/GameConfig.h"
#include "engine/Component.h"
#include "engine/FileIO.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Routine.h"
#include "game/GameController.h"
#include "game/LevelGeneration.h"

namespace Vexlo {
namespace {

/// The colour enumeration's size: Pink 0 to DarkPurple 8.
constexpr size_t kColours = 9;

bool IsFence(const std::string& name) {
  // The catalogue spells the fence "ConcreteFrence"; the table's rule names it "ConcreteFence".
  return name == "ConcreteFence" || name == "ConcreteFrence";
}

// Wraps a level owned elsewhere in a shared_ptr that owns nothing: the aliasing constructor with
// an empty owner keeps no reference count. The result does not keep the level alive, so the real
// owner must outlive each use; AddClassic holds it for one call.
std::shared_ptr<const Dravolin::Level> Borrowed(const Dravolin::Level* level) {
  return level ? std::shared_ptr<const Dravolin::Level>(std::shared_ptr<void>(), level) : nullptr;
}

/// Walks a table over frames on its own persistent object, then writes it and answers.
class LevelTableExporter : public engine::Component {
 public:
  // The guard against two exports at once: StartOverFrames tests it before making an object.
  static inline engine::Ref<LevelTableExporter> running;
  std::unique_ptr<LevelTableExport> table;
  std::function<void(const std::string&)> done;

  void Start() override { StartRoutine(Run()); }
  engine::Routine Run() {
    while (!table->Step(LevelTableExport::kFrameBudget)) co_await engine::NextFrame();
    std::string error;
    const std::optional<std::string> path = LevelTableExport::WriteToDataFolder(table->Text(), error);
    // The callback is a member of this component, so it must run before the object is destroyed.
    done(path ? *path + " rows " + std::to_string(table->Rows()) : "cannot write the level table: " + error);
    engine::Destroy(gameObject());
  }
};

}  // namespace

LevelTableSources LevelTableSources::Game() {
  LevelTableSources s;
  s.classic = [](int32_t i) -> std::shared_ptr<const Dravolin::Level> {
    // A system that exists but has no level i falls through to the database instead of giving
    // null.
    if (LevelClassicSystem* system = LevelClassicSystem::Ins())
      if (const Dravolin::Level* level = system->GetLevel(i)) return Borrowed(level);
    const Dravolin::LevelDatabase* database = GameController::LevelDatabase();
    return database ? Borrowed(database->GetLevel(i, false)) : nullptr;
  };
  s.isFindCar = [](int32_t number) { return GameConfig::IsShowFindCarMode(number); };
  s.isBoss = [](int32_t number) { return GameConfig::IsShowBossMode(number); };
  s.findCar = [](int32_t counter) { return GameController::GetGameLevelFindCarFromDataStatic(counter); };
  s.boss = [](int32_t counter) { return GameController::GetGameLevelBossFromDataStatic(counter); };
  // AddClassic passes this to each Row call, so find-car and boss rows are coloured by the classic
  // rule too.
  s.colour = [](Dravolin::Level& level) { FillCarColorFor(level, EGameMode::Classic); };
  return s;
}

LevelTableExport::LevelTableExport(int32_t first, int32_t last, LevelTableSources sources)
    : next_(first), last_(last), sources_(std::move(sources)), text_(std::string(kHeader) + "\n") {}

std::string LevelTableExport::Row(const std::string& label, const Dravolin::Level* level, bool boss,
                                  const std::function<void(Dravolin::Level&)>& colour) {
  int32_t cars = 0, humans = 0, bollards = 0, obstacles = 0, moves = 0;
  std::array<int32_t, kColours> carColours{};
  if (level != nullptr) {
    cars = level->movableObjects ? static_cast<int32_t>(level->movableObjects->size()) : 0;
    humans = level->humans ? static_cast<int32_t>(level->humans->size()) : 0;
    for (const Dravolin::ObstacleData& o : level->obstacles.value_or(std::vector<Dravolin::ObstacleData>{})) {
      // A bollard counts in both columns and a fence in neither: two bollards, one ConcreteFrence
      // and one other obstacle give 2 and 3.
      bollards += o.element.NameType() == "Bollard";
      obstacles += !IsFence(o.element.NameType());
    }
    moves = level->moves;
    // Colouring writes the cars' colour indexes: it runs on a copy, never on the shared level.
    Dravolin::Level coloured = *level;
    if (colour) colour(coloured);
    // An index outside 0 to 8 is skipped to keep the array write in bounds, so the nine car
    // columns can add up to less than the car count.
    for (const Dravolin::MovableObjectData& car : coloured.movableObjects.value_or(std::vector<Dravolin::MovableObjectData>{}))
      if (car.ColorIndex >= 0 && car.ColorIndex < static_cast<int32_t>(kColours)) ++carColours[car.ColorIndex];
  }
  std::string row = label;
  // Timers are ten per car on a boss row, so 12 cars give 120. With the card zeros, the car
  // colours and the closing 0, the label is followed by 25 values, matching the 26 names in
  // kHeader.
  for (int32_t v : {cars, humans, bollards, obstacles, moves, boss ? cars * 10 : 0}) row += "," + std::to_string(v);
  // The card columns are a find-car level's colour goals; no level here carries goals.
  for (size_t i = 0; i < kColours; ++i) row += ",0";
  for (int32_t v : carColours) row += "," + std::to_string(v);
  return row + ",0";
}

void LevelTableExport::AddClassic(int32_t i) {
  const std::shared_ptr<const Dravolin::Level> level = sources_.classic ? sources_.classic(i) : nullptr;
  text_ += Row("Classic-" + std::to_string(i), level.get(), false, sources_.colour);
  ++rows_;
  // The rules count from 1, so index 4 is asked about as 5. Find-car is tested first and wins if
  // both hold.
  const int32_t number = i + 1;
  if (sources_.isFindCar && sources_.isFindCar(number)) {
    // The counter moves on even when the lookup gives null, and it starts at 0 whatever the first
    // level is: a table from level 100 still begins with FindCar-0.
    const int32_t k = findCarCounter_++;
    const auto extra = sources_.findCar ? sources_.findCar(k) : nullptr;
    text_ += "\n" + Row("FindCar-" + std::to_string(k), extra.get(), false, sources_.colour);
    ++rows_;
  } else if (sources_.isBoss && sources_.isBoss(number)) {
    const int32_t k = bossCounter_++;
    const auto extra = sources_.boss ? sources_.boss(k) : nullptr;
    text_ += "\n" + Row("Boss-" + std::to_string(k), extra.get(), true, sources_.colour);
    ++rows_;
  }
  if (i != last_) text_ += "\n";
}

bool LevelTableExport::Step(double budget) {
  // The budget measures this machine's work, not game time, so it reads the steady clock.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget));
  // The clock is read after a row, so a budget of 0 still adds one. Done catches an empty range
  // before any level is fetched.
  do {
    if (Done()) return true;
    AddClassic(next_++);
  } while (Clock::now() < end);
  return Done();
}

std::optional<std::string> LevelTableExport::WriteToDataFolder(const std::string& text, std::string& error) {
  // Joined as text because kRelativePath starts with a slash; the path operator / would take it as
  // rooted and drop the data folder.
  const std::string path = engine::Paths::DataDir() + kRelativePath;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  if (!engine::FileIO::WriteWhole(path, text, error)) return std::nullopt;
  return path;
}

bool LevelTableExport::StartOverFrames(int32_t first, int32_t last, std::function<void(const std::string&)> done) {
  if (LevelTableExporter::running.Get() != nullptr) return false;
  engine::GameObject* object = engine::GameObject::Create("LevelTableExport");
  engine::DontDestroyOnLoad(object);
  auto* exporter = object->AddComponent<LevelTableExporter>();
  // Both members must be set before Start runs, as Run uses table at its first step and done at
  // its end.
  exporter->table = std::make_unique<LevelTableExport>(first, last, LevelTableSources::Game());
  exporter->done = std::move(done);
  LevelTableExporter::running = exporter;
  return true;
}

}  // namespace Vexlo
#endif
