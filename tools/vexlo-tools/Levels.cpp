// vexlo-tools levels: authoring, checking and generating road-grid level sets.
//
// The drawing format (levels draw turns it into a level set's JSON and back):
//
//   ; a comment line; blank lines are skipped
//   level <width> <height> [colors <n>]
//   <roads> <objects>             one line per level row, y = 0 (the top) first
//   car <label> <up|right|down|left> <straight|left|right|uleft|uright> [bulldozer]
//   walk <x>,<y> <x>,<y> ... [start <x>,<y>]
//   light <x>,<y> <red x>,<y> ...
//
// Each row line holds two words of <width> characters. Roads: '#' block tile, '.' road without
// lane, '-' horizontal lane, '|' vertical lane, '_' neither tile nor road record. Objects: '.'
// nothing, '*' boulder, '!' traffic light, a letter (a-z, A-Z) a cell of the car of that label.
// "car" lines list the cars in spawn order (car 0 first); a car's cells run from its rear cell in
// its heading, so the heading tells which end is the rear. "walk" lists a pedestrian's walk.
// "light" names a light's cell, then its red cells; each goes to the side of the light it lies on.
// Example, a crossing with a car waiting for another:
//
//   level 5 5
//   ##|## .....
//   ##|## .....
//   --.-- ..bb.
//   ##|## ..a..
//   ##|## ..a..
//   car a up straight
//   car b left straight
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "BusOutLevels.h"
#include "Commands.h"
#include "RoadGridGen.h"
#include "engine/Random.h"
#include "game/LevelGeneration.h"
#include "levels/LevelCheck.h"
#include "levels/LevelConfig.h"
#include "levels/LevelDrawing.h"
#include "levels/LevelSources.h"
#include "levels/HintSearch.h"
#include "levels/LevelDatabaseMSL.h"
#include "levels/SwipeLevel.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/RoadMapLayout.h"
#include "swipeboard/GameControllerFindCar.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using Quazzle::LevelConfig;
using Quazzle::LevelEscapeDatabase;

constexpr const char* kHelp =
    "usage: vexlo-tools levels <draw|check|gen|export> ...\n"
    "  levels draw IN [-o OUT]     a drawing (text) becomes a level set's JSON; a JSON set becomes a drawing\n"
    "  levels check [--busout] DIR|FILE\n"
    "                              one line per set: <set> levels <n> valid <n> winnable <n> moves <min>-<max>;\n"
    "                              swipe-board sets (folder SwipeBoard): <set> levels <n> valid <n> winnable <n>\n"
    "                              (winnable: the hint search clears it within four slides; the others are\n"
    "                              unknown, listed for a single file, and do not fail the check; escape\n"
    "                              levels are proven by a search of positions in which the main car leaves\n"
    "                              through its door, and a level it cannot prove fails the check);\n"
    "                              find-car sets refuse a record without requests, an unknown colour, a\n"
    "                              negative count, or more cars of a colour than its board gives in car\n"
    "                              skin 0's colours, and count a level winnable when the hint's taps fit\n"
    "                              its moves; multi-stage sets need stages and a time and are winnable when\n"
    "                              every stage clears;\n"
    "                              road-grid sets also: <set> features two-lane <i|-> pedestrians <i|->\n"
    "                              lights <i|-> bulldozers <i|->, the first level index (classic levels\n"
    "                              counted after the tutorial set) showing each feature;\n"
    "                              for a single file also the reason each bad level is rejected;\n"
    "                              exits 1 when anything is unreadable, invalid or unwinnable\n"
    "                              bus-out sets (folder BusOut, or any file with --busout):\n"
    "                              <set> levels <n> valid <n> winnable <n> cars <min>-<max>; for a single\n"
    "                              file also <set> <i> cars <n> seats <n> colours <n> variants <p>/<t>\n"
    "                              nodes <n> taps <i,j,...> (winnable: a winning tap order is found under\n"
    "                              every run mode and starting previous colour, and the script's rules\n"
    "                              for hard 0; a level not proven fails the check)\n"
    "  levels gen --set main|boss --count N --seed S [-o OUT]\n"
    "                              proposes levels from the seed and keeps only valid, solved ones\n"
    "  levels export --count N [-o OUT] [--data-dir DIR] ...\n"
    "                              boots the headless game and writes the classic level table of levels 0\n"
    "                              to N - 1 (a find-car or boss row after each level whose next number is\n"
    "                              one) as the developer console's ExportLevel does; then 'levels export\n"
    "                              rows <n>'\n"
    "\n"
    "Drawing format:\n"
    "  ; comment\n"
    "  level <width> <height> [colors <n>]\n"
    "  <roads> <objects>      one line per row, y = 0 (top) first, two words of <width> characters\n"
    "  car <label> <up|right|down|left> <straight|left|right|uleft|uright> [bulldozer]\n"
    "  walk <x>,<y> <x>,<y> ... [start <x>,<y>]\n"
    "  light <x>,<y> <red x>,<y> ...\n"
    "Roads: '#' block, '.' road without lane, '-' horizontal lane, '|' vertical lane, '_' no record.\n"
    "Objects: '.' nothing, '*' boulder, '!' traffic light, a letter: a cell of that car.\n"
    "Car lines give the spawn order; a car's cells run from its rear cell in its heading.\n"
    "Walks list a pedestrian's cells; a light's red cells go to the side of the light they lie on.\n";

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

/// A set's JSON with one level per line, so a change to a level is a change to one line.
std::string SetJson(const LevelEscapeDatabase& set) {
  std::string text = "{\"levelData\": [\n";
  for (int32_t i = 0; i < set.GetLength(); ++i)
    text += nlohmann::json(*set.GetLevel(i)).dump() + (i + 1 < set.GetLength() ? ",\n" : "\n");
  return text + "]}\n";
}

/// A whole non-negative decimal number below 10^9.
bool ParseCount(const std::string& s, int32_t& out) {
  if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  out = std::stoi(s);
  return true;
}

bool LooksLikeJson(const std::string& text) {
  auto first = std::find_if(text.begin(), text.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
  return first != text.end() && (*first == '{' || *first == '[');
}

int Draw(const Args& args) {
  if (std::string e = UsageError(args, 1, {"-o"}, 1); !e.empty()) return UsageFailure("levels draw", e);
  bool ok = true;
  const std::string out = OptionValue(args, "-o", ok);
  const auto in = std::find_if(args.begin() + 1, args.end(), [&](const std::string& a) { return a != "-o" && a != out; });
  if (in == args.end()) return UsageFailure("levels draw", "missing the input file");
  const std::string input = *in;
  std::string text, error;
  if (!ReadText(input, text)) {
    std::fprintf(stderr, "levels draw: cannot read %s\n", input.c_str());
    return 1;
  }
  if (LooksLikeJson(text)) {
    auto set = Quazzle::ParseLevelEscapeDatabase(text, error);
    auto drawn = set ? Quazzle::DrawLevelSet(*set, error) : std::nullopt;
    if (!drawn) {
      std::fprintf(stderr, "levels draw: %s\n", error.c_str());
      return 1;
    }
    return WriteOutput("levels draw", out, *drawn) ? 0 : 1;
  }
  auto set = Quazzle::ParseLevelDrawing(text, error);
  if (!set) {
    std::fprintf(stderr, "levels draw: %s\n", error.c_str());
    return 1;
  }
  if (set->GetLength() == 0) {
    std::fprintf(stderr, "levels draw: %s holds no level\n", input.c_str());
    return 1;
  }
  for (int32_t i = 0; i < set->GetLength(); ++i) {
    if (auto reason = Quazzle::ValidateLevelConfig(*set->GetLevel(i))) {
      std::fprintf(stderr, "levels draw: level %d: %s\n", i, reason->c_str());
      return 1;
    }
  }
  return WriteOutput("levels draw", out, SetJson(*set)) ? 0 : 1;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/// The least move budget a level of the set can get: classic levels that count moves get at
/// least 6 spare moves, boss levels at least 1 (a boss rule with From 0 or below is refused).
int32_t LeastBudget(const std::string& stem, int32_t cars) {
  return cars + (stem == "boss" ? 1 : Vexlo::kClassicSpareMovesFrom);
}

/// Why a level of the set cannot ship, or nothing; moves gets its fewest moves.
std::optional<std::string> LevelProblem(const LevelConfig& level, const std::string& stem, int32_t index,
                                        int32_t& moves, bool& valid) {
  valid = false;
  if (auto reason = Quazzle::ValidateLevelConfig(level)) return reason;
  valid = true;
  const Quazzle::SolveResult solved = Quazzle::SolveLevel(level);
  if (!solved.Winnable)
    return "unwinnable: " + std::to_string(level._listCars.size() - solved.Order.size()) + " cars can never leave";
  moves = solved.Moves;
  if (moves > LeastBudget(stem, static_cast<int32_t>(level._listCars.size())))
    return "needs more moves than its budget";
  if (stem == "tutorial")
    if (auto reason = Quazzle::CheckTapOrder(level, Quazzle::TutorialTapOrder(index))) return reason;
  return std::nullopt;
}

/// Classic levels count on from the tutorial set: the main set's indexes start after it.
int32_t ClassicOffset(const fs::path& path, const std::string& stem) {
  if (stem != "main") return 0;
  std::string text, error;
  if (!ReadText((path.parent_path() / "tutorial.json").string(), text)) return 0;
  auto tutorial = Quazzle::ParseLevelEscapeDatabase(text, error);
  return tutorial ? tutorial->GetLength() : 0;
}

/// The four features a first-time dialog explains, as the level shows them.
std::array<bool, 4> Features(const LevelConfig& level) {
  Quazzle::RoadMapLayout layout = Quazzle::LayOutRoadMap(level, Quazzle::LevelController::kExtraMapIndex);
  Quazzle::ApplyRoadRules(layout, {});
  const bool bulldozer = std::any_of(level._listCars.begin(), level._listCars.end(), [](const auto& car) {
    return car.CarType == static_cast<int32_t>(LevelConfig::eCarType::Bulldozer);
  });
  return {Quazzle::IsMultiTrack(layout), !level._listHumanConfig.empty(), !level._listTrafficLight.empty(), bulldozer};
}

/// "<set> features two-lane <i|-> pedestrians <i|-> lights <i|-> bulldozers <i|->": the first level
/// index (as the player counts it) showing each feature. Only valid levels are laid out: a refused
/// one may be of any size.
void PrintFeatures(const std::string& name, const LevelEscapeDatabase& set, const std::vector<bool>& valid, int32_t offset) {
  std::array<int32_t, 4> first{-1, -1, -1, -1};
  for (int32_t i = 0; i < set.GetLength(); ++i) {
    if (!valid[static_cast<size_t>(i)]) continue;
    const std::array<bool, 4> shown = Features(*set.GetLevel(i));
    for (size_t f = 0; f < first.size(); ++f)
      if (first[f] < 0 && shown[f]) first[f] = offset + i;
  }
  auto index = [](int32_t i) { return i < 0 ? std::string("-") : std::to_string(i); };
  std::printf("%s features two-lane %s pedestrians %s lights %s bulldozers %s\n", name.c_str(), index(first[0]).c_str(),
              index(first[1]).c_str(), index(first[2]).c_str(), index(first[3]).c_str());
}

/// Checks one set file and prints its line; true when every level can ship.
bool CheckSet(const fs::path& path, bool reasons) {
  const std::string stem = Lower(path.stem().string());
  const std::string name = Lower(path.parent_path().filename().string()) + "-" + stem;
  std::string text, error;
  if (!ReadText(path.string(), text)) {
    std::printf("%s error cannot read %s\n", name.c_str(), path.string().c_str());
    return false;
  }
  auto set = Quazzle::ParseLevelEscapeDatabase(text, error);
  if (!set) {
    std::printf("%s error %s\n", name.c_str(), error.c_str());
    return false;
  }
  int32_t valid = 0, winnable = 0, minMoves = 0, maxMoves = 0;
  std::vector<std::string> problems;
  std::vector<bool> validLevels(static_cast<size_t>(set->GetLength()));
  for (int32_t i = 0; i < set->GetLength(); ++i) {
    int32_t moves = 0;
    bool isValid = false;
    auto problem = LevelProblem(*set->GetLevel(i), stem, i, moves, isValid);
    valid += isValid;
    validLevels[static_cast<size_t>(i)] = isValid;
    if (problem) {
      problems.push_back("level " + std::to_string(i) + ": " + *problem);
      continue;
    }
    minMoves = winnable ? std::min(minMoves, moves) : moves;
    maxMoves = winnable ? std::max(maxMoves, moves) : moves;
    ++winnable;
  }
  const std::string range = winnable ? std::to_string(minMoves) + "-" + std::to_string(maxMoves) : "-";
  std::printf("%s levels %d valid %d winnable %d moves %s\n", name.c_str(), set->GetLength(), valid, winnable,
              range.c_str());
  PrintFeatures(name, *set, validLevels, ClassicOffset(path, stem));
  if (set->GetLength() == 0) problems.push_back("the set has no levels");
  if (reasons)
    for (auto& p : problems) std::printf("%s %s\n", name.c_str(), p.c_str());
  return problems.empty();
}

bool IsSwipeBoardSet(const fs::path& path) { return Lower(path.parent_path().filename().string()) == "swipeboard"; }

/// The first piece of the level whose type the database's catalogue does not list: the game has no
/// pool for it and would leave it out of the board.
std::optional<std::string> OutsideCatalogue(const Dravolin::Level& level, const Dravolin::LevelDatabase& db) {
  std::set<std::string> known{db.mainMovableObject.NameType()};
  for (const Dravolin::Obstacle& o : db.obstacles) known.insert(o.NameType());
  for (const Dravolin::MovableObject& m : db.movableObjects) known.insert(m.NameType());
  auto unknown = [&known](const auto& pieces, const char* what) -> std::optional<std::string> {
    int32_t index = 0;
    for (const auto& piece : pieces.value_or(std::decay_t<decltype(*pieces)>{})) {
      if (!known.contains(piece.element.NameType()))
        return std::string(what) + " " + std::to_string(index) + " has the type '" + piece.element.NameType() +
               "', which the database's catalogue does not list";
      ++index;
    }
    return std::nullopt;
  };
  if (auto reason = unknown(level.obstacles, "obstacle")) return reason;
  if (auto reason = unknown(level.movableObjects, "car")) return reason;
  return unknown(level.humans, "pedestrian");
}

/// Why a free-the-emergency level cannot be played: its long cars are the main cars that must
/// leave, and every swipe spends one of its moves.
std::optional<std::string> RefusedEmergencyLevel(const Dravolin::Level& level) {
  const auto& cars = level.movableObjects.value_or(std::vector<Dravolin::MovableObjectData>{});
  if (std::none_of(cars.begin(), cars.end(), [](const auto& c) { return c.element.CarSize() == Vexlo::ECarSize::Long; }))
    return std::string("no long car: the level has no main car to free");
  if (level.moves <= 0) return "moves " + std::to_string(level.moves) + ": a free-the-emergency level needs moves above 0";
  return std::nullopt;
}

/// The cars of each find colour the board gives: the game colours a find level with car skin 0's
/// colours, cycled in bottom-right order, before its requests are read.
std::map<Vexlo::ECarColor, int32_t> BoardColors(const Dravolin::Level& level) {
  Dravolin::Level coloured = level;
  Vexlo::FillCarColorFor(coloured, Vexlo::EGameMode::FindCar);
  std::map<Vexlo::ECarColor, int32_t> onBoard;
  for (const auto& car : coloured.movableObjects.value_or(std::vector<Dravolin::MovableObjectData>{}))
    ++onBoard[Vexlo::GameControllerFindCar::IndexToColor(car.ColorIndex)];
  return onBoard;
}

/// Why a find-car record cannot ship: the game refuses it, or it asks for more cars of a colour
/// than its board gives (play would quietly ask for fewer).
std::optional<std::string> FindRecordProblem(const Dravolin::Level& level) {
  if (auto reason = Dravolin::FindCarRecordProblem(&level)) return reason;
  const std::map<Vexlo::ECarColor, int32_t> onBoard = BoardColors(level);
  for (const Dravolin::CarColorCount& want : static_cast<const Dravolin::FindCarLevel&>(level).Cars) {
    const auto found = onBoard.find(want.color);
    const int32_t gives = found != onBoard.end() ? found->second : 0;
    if (want.count > gives)
      return "asks for " + std::to_string(want.count) + " cars of colour " + std::to_string(static_cast<int32_t>(want.color)) +
             ", its board gives " + std::to_string(gives);
  }
  return std::nullopt;
}

/// A board is proven winnable when the hint search clears it.
bool HintClears(const Dravolin::Level& level) {
  const Vexlo::HintModel model = Vexlo::HintModelOf(level);
  Vexlo::PHintLogic search(model.board, model.cars);
  search.RunToEnd();
  return search.Found();
}

/// A multi-stage set: every level needs stages and a time; it is winnable when every stage clears.
bool CheckMultiStageSet(const std::string& name, const Dravolin::LevelDatabaseMSL& db, bool reasons) {
  int32_t valid = 0, winnable = 0;
  std::vector<std::string> problems;
  for (int32_t i = 0; i < db.LevelsCount(); ++i) {
    const Dravolin::MslLevel& level = db.MslLevels[static_cast<size_t>(i)];
    const std::string where = "level " + std::to_string(i) + ": ";
    std::optional<std::string> reason = Dravolin::MslLevelProblem(&level);
    for (size_t k = 0; !reason && k < level.Stages.size(); ++k) {
      const std::string stage = "stage " + std::to_string(k + 1) + " ";
      if (auto bad = Dravolin::ValidateLevel(*level.Stages[k])) reason = stage + *bad;
      else if (auto outside = OutsideCatalogue(*level.Stages[k], db)) reason = stage + *outside;
    }
    if (reason) {
      problems.push_back(where + *reason);
      continue;
    }
    ++valid;
    const bool clears = std::all_of(level.Stages.begin(), level.Stages.end(), [](const auto& s) { return HintClears(*s); });
    if (clears) ++winnable;
  }
  std::printf("%s levels %d valid %d winnable %d\n", name.c_str(), db.LevelsCount(), valid, winnable);
  if (db.LevelsCount() == 0) problems.push_back("the set has no levels");
  if (reasons)
    for (auto& p : problems) std::printf("%s %s\n", name.c_str(), p.c_str());
  return problems.empty();
}

/// Checks one swipe-board database file (a database, or an array of them) and prints its line.
bool CheckSwipeSet(const fs::path& path, bool reasons) {
  const std::string name = "swipeboard-" + path.stem().string();
  const bool escape = Lower(path.stem().string()) == "escapseleveldatabase";
  const bool emergency = Lower(path.stem().string()) == "freethebusdatabase";
  const bool findCar = Lower(path.stem().string()) == "findcardatabase";
  std::string text;
  if (!ReadText(path.string(), text)) {
    std::printf("%s error cannot read %s\n", name.c_str(), path.string().c_str());
    return false;
  }
  std::vector<Dravolin::LevelDatabase> databases;
  std::optional<Dravolin::LevelDatabaseMSL> multiStage;
  const engine::JsonResult<engine::Json> parsed = engine::ParseJson(text);
  if (!parsed.ok()) {
    std::printf("%s error %s\n", name.c_str(), parsed.error.c_str());
    return false;
  }
  try {
    const nlohmann::json& j = parsed.value;
    if (j.is_object() && j.contains("MslLevels")) multiStage = j.get<Dravolin::LevelDatabaseMSL>();
    else if (j.is_array()) databases = j.get<std::vector<Dravolin::LevelDatabase>>();
    else databases.push_back(j.get<Dravolin::LevelDatabase>());
  } catch (const nlohmann::json::exception& e) {
    std::printf("%s error %s\n", name.c_str(), e.what());
    return false;
  }
  if (multiStage) return CheckMultiStageSet(name, *multiStage, reasons);
  int32_t levels = 0, valid = 0, winnable = 0;
  std::vector<std::string> problems, unknown;
  for (size_t d = 0; d < databases.size(); ++d)
    for (int32_t i = 0; i < databases[d].LevelsCount(); ++i, ++levels) {
      const Dravolin::Level& level = *databases[d].GetLevel(i, false);
      const std::string where = "database " + std::to_string(d) + " level " + std::to_string(i) + ": ";
      std::optional<std::string> reason = Dravolin::ValidateLevel(level);
      if (!reason) reason = OutsideCatalogue(level, databases[d]);
      if (!reason && emergency) reason = RefusedEmergencyLevel(level);
      if (!reason && findCar) reason = FindRecordProblem(level);
      if (reason) {
        problems.push_back(where + *reason);
        continue;
      }
      ++valid;
      // An escape level is won when its main car leaves through its door, which only the position
      // search models: a level it does not prove cannot ship.
      if (escape) {
        if (Dravolin::FewestSwipes(level, true) > 0) ++winnable;
        else problems.push_back(where + "the main car cannot be proven to leave through its door");
        continue;
      }
      // Proven when the hint search clears it; otherwise unknown, never called unwinnable.
      const Vexlo::HintModel model = Vexlo::HintModelOf(level);
      Vexlo::PHintLogic search(model.board, model.cars);
      search.RunToEnd();
      // Every swipe spends a move in these variants: the level is winnable only when the hint's taps
      // fit its moves.
      if (emergency || findCar) {
        const int32_t taps = search.Found() ? search.Result(false).ctaCount : -1;
        if (reasons) std::printf("%s %d taps %d moves %d\n", name.c_str(), levels, taps, level.moves);
        if (taps >= 0 && taps <= level.moves) ++winnable;
        else problems.push_back(where + (taps < 0 ? std::string("not cleared within four slides")
                                                  : "the hint needs " + std::to_string(taps) + " taps, more than its " +
                                                        std::to_string(level.moves) + " moves"));
        continue;
      }
      if (search.Found()) ++winnable;
      else unknown.push_back(where + "not cleared within four slides (unknown)");
    }
  std::printf("%s levels %d valid %d winnable %d\n", name.c_str(), levels, valid, winnable);
  if (levels == 0) problems.push_back("the set has no levels");
  if (reasons) {
    for (auto& p : problems) std::printf("%s %s\n", name.c_str(), p.c_str());
    for (auto& u : unknown) std::printf("%s %s\n", name.c_str(), u.c_str());
  }
  return problems.empty();
}

int Check(const Args& args) {
  Args rest(args.begin(), args.end());
  const auto flag = std::find(rest.begin() + 1, rest.end(), "--busout");
  const bool busout = flag != rest.end();
  if (busout) rest.erase(flag);
  if (std::string e = UsageError(rest, 1, {}, 1); !e.empty()) return UsageFailure("levels check", e);
  if (rest.size() < 2) return UsageFailure("levels check", "missing the folder or file to check");
  const fs::path root = rest[1];
  std::error_code ec;
  if (busout && !fs::is_regular_file(root, ec)) {
    std::fprintf(stderr, "levels check: no such file %s\n", root.string().c_str());
    return 1;
  }
  if (fs::is_regular_file(root, ec)) {
    if (busout || IsBusOutSet(root)) return CheckBusOutSet(root, true) ? 0 : 1;
    return (IsSwipeBoardSet(root) ? CheckSwipeSet(root, true) : CheckSet(root, true)) ? 0 : 1;
  }
  if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "levels check: no such file or folder %s\n", root.string().c_str());
    return 1;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  bool good = true;
  int32_t checked = 0;
  for (const fs::path& file : files) {
    if (IsBusOutSet(file)) {
      good = CheckBusOutSet(file, false) && good;
      ++checked;
      continue;
    }
    if (IsSwipeBoardSet(file)) {
      good = CheckSwipeSet(file, false) && good;
      ++checked;
      continue;
    }
    if (Lower(file.parent_path().filename().string()) != "roadgrid") {
      std::fprintf(stderr, "levels check: skipping %s (no checker for this folder)\n", file.string().c_str());
      continue;
    }
    good = CheckSet(file, false) && good;
    ++checked;
  }
  if (checked == 0) {
    std::fprintf(stderr, "levels check: no level sets under %s\n", root.string().c_str());
    return 1;
  }
  return good ? 0 : 1;
}

/// How close a candidate comes to what its parameters ask; higher is better.
int32_t Fitness(const LevelConfig& level, const Quazzle::SolveResult& solved, const RoadGridParams& p) {
  const int32_t cars = static_cast<int32_t>(level._listCars.size());
  return -std::abs(cars - p.Cars) * 2 - std::abs(solved.Rounds - p.Depth) * 3 -
         std::abs(static_cast<int32_t>(level._listHumanConfig.size()) - p.Pedestrians) * 4 -
         std::abs(static_cast<int32_t>(level._listTrafficLight.size()) - p.Lights) * 4 -
         (static_cast<int32_t>(level._listBoulder.empty()) * p.Bulldozers) * 8;
}

int Gen(const Args& args) {
  if (std::string e = UsageError(args, 1, {"--set", "--count", "--seed", "-o"}, 0); !e.empty())
    return UsageFailure("levels gen", e);
  bool ok = true;
  const std::string set = OptionValue(args, "--set", ok), count = OptionValue(args, "--count", ok),
                    seed = OptionValue(args, "--seed", ok), out = OptionValue(args, "-o", ok);
  int32_t n = 0, seedValue = 0;
  if (set != "main" && set != "boss") return UsageFailure("levels gen", "--set wants main or boss, got '" + set + "'");
  if (!ParseCount(count, n)) return UsageFailure("levels gen", "--count wants a whole number, got '" + count + "'");
  if (!ParseCount(seed, seedValue)) return UsageFailure("levels gen", "--seed wants a whole number, got '" + seed + "'");
  constexpr int32_t kAttempts = 40;
  LevelEscapeDatabase result;
  result.levelData.emplace();
  for (int32_t index = 0; index < n; ++index) {
    // Each level draws from its own stream, so one level can be remade without the others.
    engine::Rng rng(static_cast<uint32_t>(seedValue) * 7919u + static_cast<uint32_t>(index));
    const RoadGridParams params = RoadGridParamsFor(set, index, n);
    std::optional<LevelConfig> best;
    int32_t bestFitness = 0;
    Quazzle::SolveResult bestSolved;
    for (int32_t attempt = 0; attempt < kAttempts; ++attempt) {
      auto level = GenerateRoadGridLevel(params, rng);
      if (!level || Quazzle::ValidateLevelConfig(*level)) continue;
      const Quazzle::SolveResult solved = Quazzle::SolveLevel(*level);
      if (!solved.Winnable) continue;
      const int32_t fitness = Fitness(*level, solved, params);
      if (!best || fitness > bestFitness) {
        best = std::move(level);
        bestFitness = fitness;
        bestSolved = solved;
      }
      if (fitness == 0) break;
    }
    if (!best) {
      std::fprintf(stderr, "levels gen: level %d: no valid, winnable candidate\n", index);
      return 1;
    }
    std::fprintf(stderr, "level %d: %zux%d cars %zu/%d depth %d/%d walks %zu lights %zu boulders %zu\n", index,
                 static_cast<size_t>(best->_width), best->_height, best->_listCars.size(), params.Cars,
                 bestSolved.Rounds, params.Depth, best->_listHumanConfig.size(), best->_listTrafficLight.size(),
                 best->_listBoulder.size());
    result.levelData->push_back(std::move(*best));
  }
  return WriteOutput("levels gen", out, SetJson(result)) ? 0 : 1;
}

}  // namespace

/// The lines of kHelp on one sub-command, as its own usage (draw's with the drawing format); empty
/// for an unknown one.
std::string SubCommandHelp(const std::string& sub) {
  const std::string text = kHelp;
  const size_t begin = text.find("\n  levels " + sub + " ");
  if (begin == std::string::npos) return {};
  const size_t end = std::min(text.find("\n  levels ", begin + 1), text.find("\n\n", begin));
  std::string help = "usage: vexlo-tools " + text.substr(begin + 3, end - begin - 2);
  if (sub == "draw") help += text.substr(text.find("\nDrawing format:") + 1);
  return help;
}

int RunLevels(const Args& args) {
  if (const std::string help = args.empty() ? "" : SubCommandHelp(args[0]); !help.empty() && WantsHelp(args)) {
    std::fputs(help.c_str(), stdout);
    return 0;
  }
  if (args.empty() || WantsHelp(args)) {
    std::fputs(kHelp, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "draw") return Draw(args);
  if (args[0] == "check") return Check(args);
  if (args[0] == "gen") return Gen(args);
  if (args[0] == "export") return RunLevelsExport(args);
  std::fprintf(stderr, "levels: unknown sub-command '%s'\n", args[0].c_str());
  std::fputs(kHelp, stderr);
  return 2;
}

}  // namespace tools
