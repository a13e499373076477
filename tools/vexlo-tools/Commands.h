#pragma once
// The sub-commands of vexlo-tools: each prints plain lines, answers --help and returns non-zero
// when what it checks fails.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* summary;
  int (*run)(const Args& args);
};

/// The table of sub-commands, in the order `vexlo-tools --help` lists them.
const std::vector<Command>& AllCommands();

/// True when args ask for help.
bool WantsHelp(const Args& args);
/// True, after printing `help`, when args ask for help.
bool PrintedHelp(const Args& args, const char* help);
/// The value after `flag` ("" when absent); `ok` turns false when the flag is last.
std::string OptionValue(const Args& args, const std::string& flag, bool& ok);
/// The first usage fault of args past their first `skip` words, named: "unknown option '--x'",
/// "missing value after --seed", "unexpected argument 'x'"; empty when every option is one of
/// `valued` (each followed by its value) and at most `positional` plain arguments remain.
std::string UsageError(const Args& args, size_t skip, const std::vector<std::string>& valued, size_t positional);
/// Makes the folder after --assets, when given, the asset root; false, with `failure` set to the
/// usage fault "<command>: no folder <dir>", when it is no folder.
bool UseAssets(const char* command, const Args& args, int& failure);
/// Starts the remote-configuration client on the shipped defaults and fetches the remote-values
/// FILE; the reason when the fetch failed, empty when it succeeded.
std::string FetchRemote(const std::string& file);
/// Prints "<command>: <error>" and returns 2, the exit code of every usage error.
int UsageFailure(const char* command, const std::string& error);
/// Writes text to the file at path (stdout when path is empty); false after printing
/// "<command>: cannot write <path>: <reason>".
bool WriteOutput(const char* command, const std::string& path, const std::string& text);
/// Checks, before a long run, that WriteOutput can write at path: false after printing the same
/// line. Leaves nothing behind.
bool CanWriteOutput(const char* command, const std::string& path);

/// vexlo-tools levels: draw, check and generate road-grid level sets.
int RunLevels(const Args& args);
/// vexlo-tools levels export: the classic level table, as the developer console writes it.
int RunLevelsExport(const Args& args);
/// vexlo-tools swipe: generate swipe-board levels and run the hint search on them.
int RunSwipe(const Args& args);
/// vexlo-tools swipe build: a challenge board entered in the headless game, and a script on it.
int RunSwipeBuild(const Args& args);
/// vexlo-tools swipe play: a scripted player of the challenges and the swipe-board variants in the headless game.
int RunSwipePlay(const Args& args);
/// vexlo-tools challenges: make the challenge level sets.
int RunChallenges(const Args& args);

/// vexlo-tools schedule: the level schedules of a range of classic levels.
int RunSchedule(const Args& args);
/// vexlo-tools roadgrid: road-grid maps laid out by the game's layout code, and levels built in the game.
int RunRoadGrid(const Args& args);
/// vexlo-tools roadgrid build: a road-grid level entered in the headless game, as it was set up.
int RunRoadGridBuild(const Args& args);
/// vexlo-tools roadgrid run SET|FILE INDEX --model win|random:SEED: the level in the game and the model side by side.
int RunRoadGridRun(const Args& args);
/// vexlo-tools busout build: a bus-out level built in the headless game's bus-out scene.
int RunBusOut(const Args& args);
/// vexlo-tools busout play: a scripted player of the bus-out road from a new install in the headless game.
int RunBusOutPlay(const Args& args);
/// vexlo-tools roadgrid play: a scripted player winning road-grid levels in the headless game.
int RunRoadGridPlay(const Args& args);
/// vexlo-tools shop catalogue: the skin catalogue by kind, and its check.
int RunShop(const Args& args);
/// vexlo-tools shop play|state: a scripted player of the shop in the headless game, and the saved shop's state.
int RunShopPlay(const Args& args);
/// vexlo-tools city check|sim: the house definitions' check, and a greedy player on the city's rules.
int RunCity(const Args& args);
/// vexlo-tools city play: a scripted player of the city in the headless game.
int RunCityPlay(const Args& args);
/// vexlo-tools live check: the checks of the live features' assets.
int RunLive(const Args& args);
/// vexlo-tools live play: one game day of a scripted player of the live features.
int RunLivePlay(const Args& args);
/// vexlo-tools ui check: the layout check of the home screen in the headless game.
int RunUi(const Args& args);
/// A road-grid set name (roadgrid-tutorial, roadgrid-main, roadgrid-boss) to its file; any other
/// text is a file name. Nothing for an unknown set name.
std::optional<std::string> RoadGridSetPath(const std::string& source);
/// A whole number of at most 10 digits, or nothing.
std::optional<int64_t> WholeNumber(const std::string& text);

}  // namespace tools
