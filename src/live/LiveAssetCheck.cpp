/*
 * Judges the live features' data one table at a time: a validator walks what it is given and
 * returns the first fault as text, or an empty string when it finds none. RunLiveChecks loads the
 * assets, hands them to the validators and collects the answers as named entries, with
 * LeagueChecks and RaceChecks supplying theirs. An asset that cannot be read becomes an entry with
 * a problem text. SimulateLeagueSeason stands apart: it plays a season through the real league
 * manager, and RunLiveChecks does not call it.
 */
#include "live/LiveAssetCheck.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/GameConfig.h"
#include "core/GameDefinesData.h"
#include "core/UserProfileData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "live/DailyTaskController.h"
#include "live/LiveRandom.h"

namespace Vexlo {
namespace {

// The messages a task may count. ValidateTaskTable refuses a task whose message is not listed, so
// a new message has to be added here as well.
constexpr const char* kMessages[] = {
    TaskDefines::COLLECT_CITY_COINS, TaskDefines::HIT_CARS,         TaskDefines::GET_COIN,
    TaskDefines::SPIN_GACHA,         TaskDefines::FINISH_LEVEL,     TaskDefines::FINISH_LEVEL_NO_HIT,
    TaskDefines::PLAY_BOSS,          TaskDefines::RELEASE_CAR,      TaskDefines::RELEASE_SHORT_CAR,
    TaskDefines::RELEASE_LONG_CAR,   TaskDefines::FINISH_CHALLENGE, TaskDefines::HIT_OBSTACLE,
    TaskDefines::WATCH_REWARD_ADS,   TaskDefines::UNLOCK_SKINS,     TaskDefines::FINISH_DAILY_TASK,
    TaskDefines::GET_TICKET,         TaskDefines::GET_DAILY_REWARD};

bool KnownMessage(const std::string& message) {
  return std::find(std::begin(kMessages), std::end(kMessages), message) != std::end(kMessages);
}

// The result points into the vector passed in, so it holds only while that vector lives unchanged;
// nullptr when no set has the id.
const TaskBoxBaseItem* FindSet(const std::vector<TaskBoxBaseItem>& sets, const std::string& id) {
  auto it = std::find_if(sets.begin(), sets.end(), [&](const TaskBoxBaseItem& s) { return s._taskBoxId == id; });
  return it == sets.end() ? nullptr : &*it;
}

const RewardData* FindContent(const UITaskSetup& setup, const std::string& id) {
  auto it = std::find_if(setup._listRewardData.begin(), setup._listRewardData.end(),
                         [&](const RewardData& d) { return d.RewardDataID == id; });
  return it == setup._listRewardData.end() ? nullptr : &*it;
}

// Requires exactly three pictures and three contents, and each content id must resolve in the
// setup's reward list. The null test comes first because the later tests read through the pointer.
std::string CheckSet(const UITaskSetup& setup, const std::vector<TaskBoxBaseItem>& sets, const std::string& id) {
  const TaskBoxBaseItem* set = FindSet(sets, id);
  if (set == nullptr) return "no box set " + id;
  if (set->_listImgReward.size() != 3 || set->_ListRewardId.size() != 3) return id + " has not three pictures and contents";
  for (const std::string& content : set->_ListRewardId)
    if (FindContent(setup, content) == nullptr) return id + " names no content " + content;
  return {};
}

}  // namespace

// Ids and messages must be unique within one call only, so the daily and the weekly list may count
// the same message. An empty list passes the loop and then fails on the first tier count.
std::string ValidateTaskTable(const std::vector<TaskItemObj>& definitions, TaskType type) {
  std::set<std::string> ids, messages;
  int tiers[3] = {0, 0, 0};
  for (const TaskItemObj& d : definitions) {
    if (d._TaskType != type) return d._taskID + " is in the wrong list";
    if (!ids.insert(d._taskID).second) return "two tasks " + d._taskID;
    if (!KnownMessage(d._taskMessage)) return d._taskID + " counts an unknown message " + d._taskMessage;
    if (!messages.insert(d._taskMessage).second) return "two tasks count " + d._taskMessage;
    if (d._maxPoint <= 0) return d._taskID + " has no goal";
    if (d._taskTitle.empty()) return d._taskID + " has no title";
    // Turns the stars into an index of tiers: 10, 20 and 40 give 0, 1 and 2. Any other value, such
    // as 30, gives -1 and must return before the index is used.
    const int tier = d._StarReward == 10 ? 0 : d._StarReward == 20 ? 1 : d._StarReward == 40 ? 2 : -1;
    if (tier < 0) return d._taskID + " pays " + std::to_string(d._StarReward) + " stars";
    ++tiers[tier];
  }
  // Each draw of a tier, plus one to renew with.
  if (tiers[0] < 3) return "fewer than three tasks of 10 stars";
  if (tiers[1] < 3) return "fewer than three tasks of 20 stars";
  if (tiers[2] < 2) return "fewer than two tasks of 40 stars";
  return {};
}

std::string ValidateTaskBoxes(const UITaskSetup& setup) {
  if (std::string why = CheckSet(setup, setup._listDailyTaskBoxData, "DailyBox2"); !why.empty()) return why;
  for (const char* id : {"WeeklyBox2", "WeeklyBox6", "WeeklyBox7", "WeeklyBox8"})
    if (std::string why = CheckSet(setup, setup._listWeeklyTaskBoxData, id); !why.empty()) return why;
  // Walks the whole reward list, so a content that no box set names must be valid too.
  for (const RewardData& content : setup._listRewardData)
    if (std::string why = ValidateRewardData(content); !why.empty()) return content.RewardDataID + ": " + why;
  return {};
}

// Works in two passes: first which contents hold environments, then which box hands them out. A
// content absent from the list is not noticed here; CheckSet reports it when a checked set names
// it.
std::string ValidateWeeklyEnvironments(const UITaskSetup& setup) {
  for (const RewardData& content : setup._listRewardData) {
    std::vector<int> environments;
    for (const BoxRewardBase& row : content._listBoxReward)
      if (row._rewardType == eRewardType::Environment) environments.push_back(row._amountOrId);
    const std::string& id = content.RewardDataID;
    const bool envBox = id == "WeeklyReward4" || id == "WeeklyReward5" || id == "WeeklyReward6";
    if (!envBox && !environments.empty()) return id + " holds an environment";
    if (!envBox) continue;
    // The last digit picks the environment: "WeeklyReward5" gives 6 + ('5' - '4') = 7.
    const int expected = 6 + (id.back() - '4');
    // Comparing whole lists demands exactly one environment row, so none, two or a different one
    // all fail.
    if (environments != std::vector<int>{expected}) return id + " does not hold environment " + std::to_string(expected);
  }
  // Box set 6 pairs with "WeeklyReward4" and set 8 with "WeeklyReward6". The size is tested before
  // the third content is read.
  for (int set = 6; set <= 8; ++set) {
    const TaskBoxBaseItem* box = FindSet(setup._listWeeklyTaskBoxData, "WeeklyBox" + std::to_string(set));
    const std::string content = "WeeklyReward" + std::to_string(set - 2);
    if (box == nullptr || box->_ListRewardId.size() != 3 || box->_ListRewardId[2] != content)
      return "WeeklyBox" + std::to_string(set) + "'s third box is not " + content;
  }
  return {};
}

std::string ValidateTaskTerms(const UITaskSetup& setup, const engine::Json& terms) {
  std::vector<std::string> keys = {"TXT_TASK_DAILY_DESC_2", "TXT_TASK_DAILY_DESC_3", "TXT_COMPLETED"};
  for (const auto* list : {&setup._listDailyTaskData, &setup._listWeeklyTaskData})
    for (const TaskItemObj& d : *list) keys.push_back(d._taskTitle);
  for (const std::string& key : keys) {
    auto it = terms.find(key);
    if (it == terms.end() || !it->is_string() || it->get<std::string>().empty()) return "no term " + key;
  }
  // Indexing a const table needs the key to be there. The loop above has already returned if
  // either text is missing or not a string, so this test must stay after it.
  for (const char* key : {"TXT_TASK_DAILY_DESC_2", "TXT_TASK_DAILY_DESC_3"})
    if (terms[key].get<std::string>().find("{0}") == std::string::npos) return std::string(key) + " has no {0}";
  return {};
}

// The player fills one place of a tier, so a tier of 30 members needs 29 names. The size is cast
// to a signed type to keep the comparison signed: a tier of 0 members asks for -1 names and
// passes.
std::string ValidateLeagueNames(const LeaderBoardSO& table, const std::vector<std::string>& names) {
  for (const RankData& tier : table.Data.RanksData)
    if (static_cast<int32_t>(names.size()) < tier.NumberMember - 1)
      return std::to_string(names.size()) + " names for " + std::to_string(tier.NumberMember - 1) + " members";
  std::set<std::string> seen;
  for (const std::string& name : names) {
    if (name.empty() || name == "YOU") return "the name \"" + name + "\" is not a member's";
    if (!seen.insert(name).second) return "the name " + name + " repeats";
  }
  return {};
}

std::string ValidateRaceSettings(const RaceSO& so) {
  constexpr size_t kMinNames = 20, kPlaces = 5;
  if (so.listMedal.size() != kPlaces || so.listTrophy.size() != kPlaces) return "not five medals and five trophies";
  for (const auto* list : {&so.listMedal, &so.listTrophy})
    for (const std::string& sprite : *list)
      if (sprite.empty()) return "a place without a sprite";
  // An empty csvData is accepted; the header is demanded only when there is text.
  if (!so.csvData.empty() && so.csvData.find("Number,Name") == std::string::npos) return "csvData has no \"Number,Name\" header";
  // The override runs on a copy because the asset is const here, and the names judged below are
  // the ones left after it.
  RaceSO names = so;
  names.OverrideDefaultNameList();
  std::set<std::string> seen;
  for (const std::string& name : names.listNamePlayer) {
    // Lowering the case refuses "You" and "YOU" alike. The character goes through unsigned char
    // because tolower is undefined for negative values.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.empty() || lower == "you") return "the name \"" + name + "\" is not an opponent's";
    // Taking the byte as unsigned keeps the bytes of non-ASCII UTF-8 letters, 0x80 and up, from
    // counting as control characters.
    if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20; })) return "the name " + name + " holds a control character";
    seen.insert(name);
  }
  // Repeats are allowed but count once: 25 names of which 6 are repeats leave 19 and fail.
  if (seen.size() < kMinNames) return std::to_string(seen.size()) + " distinct names, fewer than 20";
  return {};
}

std::string ValidateRaceRule(const RaceLevel& rule) {
  return rule.IsValid() ? "" : "levelStartTournament, numberLevelToWin or timeEnd out of range";
}

namespace {
// Returns three entries in a fixed order. The rule and the video switch start from a failure text
// that is replaced only once the data has been found and read.
std::vector<LiveCheck> RaceChecks() {
  const auto so = engine::Resources::Load<RaceSO>("GameAssets/RaceSO");
  std::vector<LiveCheck> checks{{"race names and sprites", so ? ValidateRaceSettings(*so) : "RaceSO cannot be read"}};
  const auto text = engine::Resources::LoadText("GameAssets/RaceLevelSO.json");
  // Parsing with exceptions off turns malformed text into a discarded value, and a missing file
  // leaves a null one. Neither is an object, so both keep the failure text.
  const engine::Json rule = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
  std::string problem = "RaceLevelSO cannot be read";
  if (rule.is_object() && rule.contains("data"))
    if (const auto parsed = engine::FromJson<RaceLevel>(rule["data"]); parsed.ok()) problem = ValidateRaceRule(parsed.value);
  checks.push_back({"race default rule", problem});
  const auto defaults = engine::Resources::LoadText("RemoteDefaults.json");
  const engine::Json table = defaults ? engine::Json::parse(*defaults, nullptr, false) : engine::Json();
  std::string video = "no Bool entry TournamentRV in the defaults table";
  if (table.is_object() && table.contains("entries") && table["entries"].is_array())
    for (const engine::Json& entry : table["entries"])
      if (entry.is_object() && entry.value("key", "") == "TournamentRV" && entry.value("type", "") == "Bool") {
        const std::string value = entry.value("value", "");
        // The loop does not stop at a match, so with two matching entries the last one decides.
        video = value == "true" || value == "false" ? "" : "TournamentRV is not true or false";
      }
  checks.push_back({"race join video switch", video});
  return checks;
}

// Without the tier table this returns one entry, since the name check needs the tiers; with it
// there are three.
std::vector<LiveCheck> LeagueChecks() {
  const auto table = engine::Resources::Load<LeaderBoardSO>("GameAssets/LeaderBoardSO");
  if (!table) return {{"league tier table", "LeaderBoardSO cannot be read"}};
  std::vector<LiveCheck> checks{{"league tier table", table->Problem()}};
  const auto settings = engine::Resources::Load<LeaderboardManagerSettings>("GameAssets/LeaderboardManagerSettings");
  checks.push_back({"league member names", settings ? ValidateLeagueNames(*table, settings->_lsMemeberName)
                                                    : "LeaderboardManagerSettings cannot be read"});
  const auto text = engine::Resources::LoadText("GameAssets/LeaderboardRemoteConfigSO.json");
  const engine::Json remote = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
  bool remoteOk = false;
  if (remote.is_object() && remote.contains("Data")) {
    const auto parsed = engine::FromJson<LeaderboardRemoteConfigData>(remote["Data"]);
    remoteOk = parsed.ok() && parsed.value.IsInRange();
  }
  checks.push_back({"league default rule", remoteOk ? "" : "LeaderboardRemoteConfigSO is not a sound rule"});
  return checks;
}
}  // namespace

std::string ValidateLeagueTerms(const engine::Json& terms) {
  for (const std::string& key : LeagueTerms()) {
    auto it = terms.find(key);
    if (it == terms.end() || !it->is_string() || it->get<std::string>().empty()) return "no term " + key;
  }
  // Relies on the loop above having covered this key, so TXT_LEAGUE_UNLOCK must be among
  // LeagueTerms().
  if (terms["TXT_LEAGUE_UNLOCK"].get<std::string>().find("{0}") == std::string::npos) return "TXT_LEAGUE_UNLOCK has no {0}";
  return {};
}

// The records, the seed and the clock are all set before the league manager is created. A manager
// that already exists is refused because the simulation makes its own, and winsPerDay below 1 is
// refused because it divides the playing hours.
std::vector<int32_t> SimulateLeagueSeason(int32_t tier, int32_t winsPerDay, uint32_t seed) {
  LeaderboardProfileData* record = LeaderboardProfileData::Ins();
  UserProfileData* profile = UserProfileData::Ins();
  if (record == nullptr || profile == nullptr || LeaderboardManager::Ins() != nullptr || winsPerDay < 1) return {};
  record->Clear();
  record->CurrentPlayerRank = tier;
  // Lifts the player to the league's unlock level when below it and leaves a higher level alone.
  profile->CurrentlevelClassic = std::max(profile->CurrentlevelClassic, LeaderboardManager::LevelUnlockRank());
  LiveRandom::Seed(seed);
  const DateTime start = DateTime::FromCivil(2027, 1, 4, 8, 0);
  // Sets the manual clock to a number of minutes after the season's start: at(90) is 09:30 on the
  // first day.
  const auto at = [&](double minutes) {
    engine::WallClock::UseManual(engine::WallClock::TimePoint{(start + TimeSpan::FromSeconds(60.0 * minutes)).sinceEpoch}, 0);
  };
  at(0);
  engine::GameObject* holder = engine::GameObject::Create("LeaderboardManager");
  LeaderboardManager* league = holder->AddComponent<LeaderboardManager>();
  std::vector<int32_t> places;
  if (LeaderboardManager::CanBeUnlock()) {
    LeaderboardManager::UpdateLeaderboardInfo();
    const auto& tiers = GameConfig::GetLeaderboardConfig().RanksData;
    // The tier is clamped to the table: a negative one reads the first row and one past the end
    // reads the last. An empty table gives 0 minutes, so no day is played.
    const int32_t minutes = tiers.empty() ? 0 : tiers[std::min<size_t>(static_cast<size_t>(std::max(tier, 0)), tiers.size() - 1)].Duration;
    constexpr double kDay = 24 * 60;
    // Rounds up to whole days: 3000 minutes give (3000 + 1439) / 1440 = 3 days, the last one
    // partial.
    for (int32_t day = 0; day < (minutes + 1439) / 1440; ++day) {
      for (int32_t w = 0; w < winsPerDay; ++w) {
        // With three wins a day they fall 0, 240 and 480 minutes into the day, that is at 08:00,
        // 12:00 and 16:00.
        at(day * kDay + w * 720.0 / winsPerDay);
        LeaderboardManager::TryUpPlayerRankPoint(10);
        LeaderboardManager::UpdateLeaderboardInfo();
      }
      // Reads one minute before the day or the season ends, whichever is sooner. For 3000 minutes
      // that is 1439, 2879 and 2999, so the last reading still falls inside the season.
      at(std::min((day + 1) * kDay, static_cast<double>(minutes)) - 1);  // the day's standings
      LeaderboardManager::UpdateLeaderboardInfo();
      places.push_back(league->GetCurrentPlayerRank() + 1);
    }
  }
  // Destroyed at once, because a later call returns empty while a league manager exists.
  engine::DestroyImmediate(holder);
  return places;
}

// Without the game defines only that one failure is returned, and the league and race checks do
// not run.
std::vector<LiveCheck> RunLiveChecks() {
  std::vector<LiveCheck> checks;
  const GameDefinesData* defines = GameDefinesData::Ins();
  if (defines == nullptr) return {{"task setup", "GameDefinesData cannot be read"}};
  const UITaskSetup& setup = defines->GetTaskData();
  checks.push_back({"task table daily", ValidateTaskTable(setup._listDailyTaskData, TaskType::Daily)});
  checks.push_back({"task table weekly", ValidateTaskTable(setup._listWeeklyTaskData, TaskType::Weekly)});
  checks.push_back({"task boxes", ValidateTaskBoxes(setup)});
  checks.push_back({"task weekly environments", ValidateWeeklyEnvironments(setup)});
  // A language whose file cannot be read yields two failed entries, one for the tasks and one for
  // the league.
  for (const char* language : {"English", "Japanese"}) {
    const auto text = engine::Resources::LoadText(std::string("Localization/") + language + ".json");
    const engine::Json terms = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    checks.push_back({std::string("task terms ") + language,
                      terms.is_object() ? ValidateTaskTerms(setup, terms) : "the term table cannot be read"});
    checks.push_back({std::string("league terms ") + language,
                      terms.is_object() ? ValidateLeagueTerms(terms) : "the term table cannot be read"});
  }
  for (LiveCheck& check : LeagueChecks()) checks.push_back(std::move(check));
  for (LiveCheck& check : RaceChecks()) checks.push_back(std::move(check));
  return checks;
}

}  // namespace Vexlo
