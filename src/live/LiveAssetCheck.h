#pragma once
// The checks of the live features' shipped assets, shared by `vexlo-tools live check` and the
// tests: each names what it checks and the first reason it fails.
#include <string>
#include <vector>

#include "core/UITaskSetup.h"
#include "engine/Json.h"
#include "live/LeaderboardManager.h"
#include "live/RaceDialogManager.h"

namespace Vexlo {

struct LiveCheck {
  std::string name;
  /// Empty when the check passes.
  std::string problem;
};

/// Why a kind's task table cannot serve the draw (five tasks of 10, 10, 20, 20 and 40 stars with
/// distinct messages, and a spare of every tier for a renewal); empty when it can.
std::string ValidateTaskTable(const std::vector<TaskItemObj>& definitions, TaskType type);
/// Why the box sets or their contents cannot be shown and paid; empty when they can.
std::string ValidateTaskBoxes(const UITaskSetup& setup);
/// Why the weekly environments are not exactly "WeeklyReward4/5/6" holding environments 6/7/8.
std::string ValidateWeeklyEnvironments(const UITaskSetup& setup);
/// The first task term missing from a term table.
std::string ValidateTaskTerms(const UITaskSetup& setup, const engine::Json& terms);

/// Why the member names cannot serve every tier (too few, empty, "YOU" or repeated); empty when they can.
std::string ValidateLeagueNames(const LeaderBoardSO& table, const std::vector<std::string>& names);

/// The first league term missing from a term table, or an unlock text without its "{0}".
std::string ValidateLeagueTerms(const engine::Json& terms);

/// The player's place at the end of each game day of one season in `tier` with the shipped tables,
/// winning `winsPerDay` road-grid levels a day spread over twelve hours from 08:00, the table built
/// after each win as the home screen does; the draws seeded by `seed`. Runs the real engine on the
/// current records and clock, which it changes; needs no league engine to exist yet. Empty when
/// the league cannot run (tables unusable).
std::vector<int32_t> SimulateLeagueSeason(int32_t tier, int32_t winsPerDay, uint32_t seed);
/// Why the race's names cannot serve a draw (fewer than 20 distinct names, an empty one, "you" in
/// any case, a name text not in the "Number,Name" form) or its medals and trophies are not five each;
/// empty when they can.
std::string ValidateRaceSettings(const RaceSO& so);
/// Why a race rule cannot be used (levelStartTournament < 0, a goal or a window not positive).
std::string ValidateRaceRule(const RaceLevel& rule);

/// Every check of every live asset, in order, from the asset folder.
std::vector<LiveCheck> RunLiveChecks();

}  // namespace Vexlo
