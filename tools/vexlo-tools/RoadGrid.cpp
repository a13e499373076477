// vexlo-tools roadgrid: road-grid maps laid out through the game's own layout code.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "Commands.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "levels/LevelCheck.h"
#include "roadgrid/LevelController.h"
#include "roadgrid/MeshCombiner.h"
#include "roadgrid/ObstacleManager.h"
#include "roadgrid/RoadMapLayout.h"
#include "roadgrid/RuleTile3D.h"

namespace tools {
namespace {

using namespace Quazzle;

// Dispatches the roadgrid sub-commands and carries out the map one here, while build, run and play
// are handed on with their arguments untouched. For map, the options are read first, then the rule
// asset and the level set are loaded, and the chosen level or the whole set is laid out, matched
// against the road rules and printed. Single levels and whole sets share one layout helper, so
// both judge tiles alike. Results go to stdout and complaints to stderr, and a tile without a
// model turns the exit code to 1. The set-name and number parsers at the end serve the build and
// run commands too.
const char* kHelp =
    "usage: vexlo-tools roadgrid map SET|FILE INDEX|--all [options]   (roadgrid map --help)\n"
    "       vexlo-tools roadgrid build SET|FILE INDEX [options]       (roadgrid build --help)\n"
    "       vexlo-tools roadgrid run SET|FILE INDEX --model M [options] (roadgrid run --help)\n"
    "       vexlo-tools roadgrid play [options]                       (roadgrid play --help)\n"
    "  map lays out road-grid maps, build builds a level in the headless game, run plays it tap by\n"
    "  tap against the level checker's model, play plays the levels from a new install. SET is\n"
    "  roadgrid-tutorial, roadgrid-main or roadgrid-boss; FILE a level set file.\n";

const char* kMapHelp =
    "usage: vexlo-tools roadgrid map SET|FILE INDEX|--all [--rules FILE] [--seed N] [--combine]\n"
    "  SET is roadgrid-tutorial, roadgrid-main or roadgrid-boss; FILE a level set file.\n"
    "  Prints the map's size, one line per map road tile, each obstacle in creation order (human,\n"
    "  light, boulder, checkpoint), its strips, lanes and decor, and with\n"
    "  --combine the combined draw batches; exits 1 when an inner road tile gets no model.\n";

/// The combined batches' size limit, as the level editor's combiner has it.
constexpr int32_t kVertexLimit = 65000;

// Filled by ReadOptions. An empty rules path stands for the installed asset, index stays empty
// when all is set, and seed and combine reach only PrintOne.
struct Options {
  std::string source;
  std::string index;
  std::string rules;
  uint32_t seed = 0;
  bool all = false;
  bool combine = false;
};

int Fail(const std::string& reason) {
  std::fprintf(stderr, "roadgrid: %s\n", reason.c_str());
  return 1;
}

const char* LaneName(eRoadDirectionType lane) {
  switch (lane) {
    case eRoadDirectionType::Horizontal: return "Horizontal";
    case eRoadDirectionType::Vertical: return "Vertical";
    default: return "None";
  }
}

// The letters come in the fixed order T, B, L, R, with B for BlockDown: a tile closed at the top
// and right gives "TR". A tile open on all sides gives "-", so the printed column is never blank.
std::string Closed(const MapRoad& road) {
  std::string letters;
  if (road.BlockTop) letters += 'T';
  if (road.BlockDown) letters += 'B';
  if (road.BlockLeft) letters += 'L';
  if (road.BlockRight) letters += 'R';
  return letters.empty() ? "-" : letters;
}

/// The decor objects a build would place with this seed: never on a light or a walk.
int32_t DecorCount(const LevelConfig& level, const RoadMapLayout& layout, uint32_t seed) {
  // Pairs bring their own ordering, so the set needs none from Cell.
  std::set<std::pair<int32_t, int32_t>> forbidden;
  for (Cell c : DecorForbiddenCells(level)) forbidden.insert({c.x, c.y});
  // A fresh generator per call makes the count depend only on the level and the seed, not on what
  // ran before.
  engine::Rng rng(seed);
  int32_t placed = 0;
  // The chooser works on indices into DecorCandidates: the first callback turns an index into its
  // cell and looks it up among the forbidden ones, the second is told of a placement. Here a
  // placement is only counted, nothing is built.
  ChooseDecorCells(
      layout.DecorCandidates.size(),
      [&](size_t i) { return forbidden.count({layout.DecorCandidates[i].x, layout.DecorCandidates[i].y}) != 0; }, rng,
      [&](size_t) { ++placed; });
  return placed;
}

// The order matters: the rules are matched against the tiles that the layout step has just made.
// The map index constant is taken from LevelController, so the tool follows the game if it
// changes.
RoadMapLayout Lay(const LevelConfig& level, const RuleTileScriptableObject& rules) {
  RoadMapLayout layout = LayOutRoadMap(level, LevelController::kExtraMapIndex);
  ApplyRoadRules(layout, rules.rules);
  return layout;
}

// The tiles are indices into layout.Roads, which holds strips as well as map tiles. The where text
// is a prefix that brings its own trailing space, as in "level 3 ", or is empty for a single map.
void NameUnmodelled(const RoadMapLayout& layout, const std::vector<size_t>& tiles, const std::string& where) {
  for (size_t i : tiles) {
    const MapRoad& road = layout.Roads[i];
    std::fprintf(stderr, "roadgrid: %stile ext %d %d (%s) has no model\n", where.c_str(), road.CoordinateExtraMap.x,
                 road.CoordinateExtraMap.y, road.IsStrip ? "strip" : "map");
  }
}

// The tiles are summed over the batches so that the last line sets them beside the number of
// meshes handed in; a difference shows that the combiner left out or repeated some.
void PrintCombined(const RoadMapLayout& layout, const RuleTileScriptableObject& rules) {
  const std::vector<MeshDescription> meshes = LayoutMeshes(layout, rules);
  size_t tiles = 0;
  const auto batches = CombineMeshDescriptions(meshes, kVertexLimit, "Road");
  for (const CombinedBatch& batch : batches) {
    std::printf("batch \"%s\" tiles %zu vertices %lld\n", batch.name.c_str(), batch.tiles.size(),
                static_cast<long long>(batch.vertexCount));
    tiles += batch.tiles.size();
  }
  std::printf("combined tiles %zu batches %zu modelled %zu\n", tiles, batches.size(), meshes.size());
}

const char* SideName(eRoadRirection side) {
  switch (side) {
    case eRoadRirection::Left: return "Left";
    case eRoadRirection::Right: return "Right";
    case eRoadRirection::top: return "top";
    case eRoadRirection::Down: return "Down";
    default: return "none";
  }
}

/// Each obstacle the manager creates, in its creation order.
void PrintObstacles(const LevelConfig& level, const RoadMapLayout& layout) {
  // The planner asks through this callback whether a scene cell lies on a map tile; a negative
  // index from MapTileAt counts as no.
  const ObstaclePlan plan = PlanObstacles(level, layout.ExtraMapIndex,
                                          [&layout](Cell scene) { return layout.MapTileAt(scene) >= 0; });
  for (size_t i = 0; i < plan.Humans.size(); ++i) {
    std::printf("human %zu cells", i);
    for (Cell c : plan.Humans[i].Cells) std::printf(" %d,%d", c.x, c.y);
    std::printf(" crossing %s\n", plan.Humans[i].Vertical ? "vertical" : "horizontal");
  }
  for (size_t i = 0; i < plan.Lights.size(); ++i)
    std::printf("light %zu ext %d %d\n", i, plan.Lights[i].x, plan.Lights[i].y);
  for (size_t i = 0; i < plan.Boulders.size(); ++i)
    std::printf("boulder %zu ext %d %d\n", i, plan.Boulders[i].x, plan.Boulders[i].y);
  for (size_t i = 0; i < plan.CheckPoints.size(); ++i)
    std::printf("checkpoint %zu ext %d %d %s\n", i, plan.CheckPoints[i].Extra.x, plan.CheckPoints[i].Extra.y,
                SideName(plan.CheckPoints[i].Side));
}

int PrintOne(const LevelConfig& level, const RuleTileScriptableObject& rules, const Options& o) {
  const RoadMapLayout layout = Lay(level, rules);
  std::printf("map %d %d extended %d %d\n", layout.MapSize.x, layout.MapSize.y, layout.ExtraMapSize.x,
              layout.ExtraMapSize.y);
  // Only the first MapRoadCount entries of Roads are listed; strips are given as a count further
  // down.
  for (size_t i = 0; i < layout.MapRoadCount; ++i) {
    const MapRoad& road = layout.Roads[i];
    // Rule is an index into the rule list, negative when none matched, so the rules passed in must
    // be the very ones Lay applied. Without a rule the line shows model "-" and yaw 0.
    const Rule* rule = road.Rule >= 0 ? &rules.rules[static_cast<size_t>(road.Rule)] : nullptr;
    std::printf("road %d %d ext %d %d lane %s model %s yaw %g line %d closed %s\n", road.Coordinate.x,
                road.Coordinate.y, road.CoordinateExtraMap.x, road.CoordinateExtraMap.y, LaneName(road.Lane),
                rule ? rule->tile.c_str() : "-", rule ? static_cast<double>(rule->rotation) : 0.0,
                road.LineCenter ? 1 : 0, Closed(road).c_str());
  }
  PrintObstacles(level, layout);
  std::printf("strips %zu\nmultitrack %d\ndecor %d\n", layout.StripCount(), IsMultiTrack(layout) ? 1 : 0,
              DecorCount(level, layout, o.seed));
  if (o.combine) PrintCombined(layout, rules);
  const auto unmodelled = UnmodelledTiles(layout);
  NameUnmodelled(layout, unmodelled, "");
  std::printf("unmodelled %zu\n", unmodelled.size());
  // The status is decided after all output, so a map with missing models is still printed in full.
  return unmodelled.empty() ? 0 : 1;
}

// A level with missing models does not stop the loop, so one run reports the whole set. Three
// levels with 0, 2 and 1 unmodelled tiles end in a total of 3 and exit code 1.
int PrintAll(const LevelEscapeDatabase& set, const RuleTileScriptableObject& rules) {
  size_t total = 0;
  for (int32_t i = 0; i < set.GetLength(); ++i) {
    const RoadMapLayout layout = Lay(*set.GetLevel(i), rules);
    const auto unmodelled = UnmodelledTiles(layout);
    NameUnmodelled(layout, unmodelled, "level " + std::to_string(i) + " ");
    std::printf("level %d roads %zu strips %zu multitrack %d unmodelled %zu\n", i, layout.MapRoadCount,
                layout.StripCount(), IsMultiTrack(layout) ? 1 : 0, unmodelled.size());
    total += unmodelled.size();
  }
  std::printf("levels %d unmodelled %zu\n", set.GetLength(), total);
  return total == 0 ? 0 : 1;
}

/// Reads the options after "map"; a reason when they are unusable.
std::optional<std::string> ReadOptions(const Args& args, Options& o) {
  std::vector<std::string> plain;
  // Starts at 1 because args[0] is the word "map" itself.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--all") o.all = true;
    else if (a == "--combine") o.combine = true;
    else if (a == "--rules" || a == "--seed") {
      // The next word is taken as the value whatever it looks like, so "--rules --all" names a
      // file called "--all".
      if (i + 1 >= args.size()) return a + " needs a value";
      const std::string& v = args[++i];
      // WholeNumber lets ten digits through, more than 32 bits hold, so the range is tested before
      // the cast: 4294967295 is taken, 4294967296 is refused instead of wrapping to 0.
      if (a == "--rules") o.rules = v;
      else if (auto n = WholeNumber(v); n && *n <= 0xffffffffLL) o.seed = static_cast<uint32_t>(*n);
      else return "bad seed '" + v + "'";
    } else if (a.rfind("--", 0) == 0) return "unknown option " + a;
    else plain.push_back(a);
  }
  if (plain.empty()) return "no level set given";
  o.source = plain[0];
  // With --all the set must stand alone; without it exactly two plain words are needed, the set
  // and the index.
  if (plain.size() > 2 || (o.all && plain.size() > 1) || (!o.all && plain.size() < 2)) return "give one INDEX or --all";
  if (!o.all) o.index = plain[1];
  return std::nullopt;
}

int Map(const Args& args) {
  Options o;
  if (auto reason = ReadOptions(args, o)) return UsageFailure("roadgrid map", *reason);
  // Only an unknown name with the roadgrid- prefix fails here. Any other text passes as a file
  // path, and a wrong one shows up when the set is loaded.
  const std::optional<std::string> path = RoadGridSetPath(o.source);
  if (!path) return Fail("unknown level set '" + o.source + "' (roadgrid-tutorial, roadgrid-main or roadgrid-boss)");
  std::string error;
  const std::string rulesPath = o.rules.empty() ? engine::Resources::FullPath("GameAssets/RuleTileScriptableObject.json") : o.rules;
  const auto rules = LoadRuleTileAsset(rulesPath, error);
  if (!rules) return Fail("unusable rules: " + error);
  const auto set = LoadLevelEscapeDatabase(*path, error);
  if (!set) return Fail("unusable level set: " + error);
  if (o.all) return PrintAll(*set, *rules);
  // WholeNumber yields no negative numbers, so only the upper bound is tested; a set of 5 takes 0
  // to 4. The test comes before the narrowing cast, so a large number cannot wrap round to a valid
  // index.
  const auto index = WholeNumber(o.index);
  if (!index || *index >= set->GetLength())
    return Fail("no level '" + o.index + "' in a set of " + std::to_string(set->GetLength()));
  return PrintOne(*set->GetLevel(static_cast<int32_t>(*index)), *rules, o);
}

}  // namespace

// Text without the prefix comes back unchanged as a path, while "roadgrid-main" becomes
// Levels/RoadGrid/main.json under the asset root. A file whose own name starts with "roadgrid-"
// has to be given with a directory, such as "./roadgrid-x.json", or it is taken for a set name.
std::optional<std::string> RoadGridSetPath(const std::string& source) {
  static const std::set<std::string> kSets = {"tutorial", "main", "boss"};
  const std::string prefix = "roadgrid-";
  if (source.rfind(prefix, 0) != 0) return source;
  const std::string stem = source.substr(prefix.size());
  if (kSets.count(stem) == 0) return std::nullopt;
  return engine::Paths::AssetRoot() + "/Levels/RoadGrid/" + stem + ".json";
}

// Accepts digits only, so signs, spaces and empty text give nullopt. The limit of ten digits keeps
// the value at or below 9999999999, which strtoll cannot overflow on; callers with a narrower type
// must check the range themselves.
std::optional<int64_t> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::strtoll(text.c_str(), nullptr, 10);
}

// The build, run and play names are matched before help is looked for, so that "roadgrid build
// --help" reaches that command's own text.
int RunRoadGrid(const Args& args) {
  const std::string sub = args.empty() ? "" : args[0];
  if (sub == "build") return RunRoadGridBuild(args);
  if (sub == "run") return RunRoadGridRun(args);
  if (sub == "play") return RunRoadGridPlay(args);
  if (sub == "map" && WantsHelp(args)) {
    std::fputs(kMapHelp, stdout);
    return 0;
  }
  if (sub == "map") return Map(args);
  // Help that was asked for is a success on stdout; a call without arguments prints the same text
  // to stderr and returns 2, like an unknown sub-command.
  if (args.empty() || WantsHelp(args)) {
    std::fputs(kHelp, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  std::fprintf(stderr, "roadgrid: unknown sub-command '%s'\n", args[0].c_str());
  std::fputs(kHelp, stderr);
  return 2;
}

}  // namespace tools
