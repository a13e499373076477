// Every live claim, made as a player makes it in the booted game, crashed before and after each
// file call it makes: a fresh start on what the crash left shows the claim wholly or not at all
// (its consuming mark, its credit and its ledger entries agree), and a claim not made is offered
// again and pays once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/FirebaseAnalyticsController.h"
#include "app/GameScenes.h"
#include "app/SceneGameManager.h"
#include "core/DateTime.h"
#include "core/UserProfileData.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/FaultInjection.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/WallClock.h"
#include "game/CameraController.h"
#include "game/LevelController.h"
#include "levels/HintSearch.h"
#include "live/ChallengeSave.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyRewardSave.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LeaderboardProfileData.h"
#include "live/RacingProgressData.h"
#include "live/TaskWidgets.h"
#include "roadgrid/GameQZManager.h"
#include "shop/ShopSave.h"
#include "shop/UnBoxPanelController.h"
#include "support/CrashSweep.h"
#include "support/EngineTest.h"
#include "swipeboard/HintPacer.h"
#include "swipeboard/LevelObjectsSpawner.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/WinDialog.h"

namespace {

using namespace Vexlo;
using testsupport::Readback;
using Values = std::map<std::string, int64_t>;
namespace fs = std::filesystem;

constexpr const char* kDialogs = "UIDialogController/Dialogs/";
constexpr const char* kHomeTabs = "UIDialogController/Dialogs/DialogMainMenu/BottomBar/_tabSystem/";
constexpr const char* kNormalTiles =
    "UIDialogController/Dialogs/ChallengeDialog/_pnlContent/_challengePanel/_tabNormal/_contentItemsNormal/";
// The first place's coins of a tier-0 season: the base reward and the reward steps down to place 1.
constexpr int64_t kLeagueFirstPrize = 100 + 210;
// Game seconds a step may take before the run gives up: far above any wait of the game's own.
constexpr double kBound = 60.0;

std::string TestsDir() { return (fs::path(engine::Paths::AssetRoot()).parent_path() / "tests").string(); }

bool RunUntil(const std::function<bool()>& done, double seconds = kBound) {
  for (int i = 0; i < static_cast<int>(seconds / engine::Driver::kFrameTime) && !done(); ++i) engine::Driver::Frames(1);
  return done();
}

bool Shown(const std::string& type) {
  UIDialogController* dialogs = UIDialogController::Instance();
  return dialogs != nullptr && dialogs->IsShowed(type);
}

// A button a player could press now.
bool Pressable(const std::string& path) {
  const engine::GameObject* object = engine::GameObject::Find(path);
  const engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
  return button != nullptr && button->IsInteractable();
}

// Waits for the button at path to be pressable, then taps it once.
bool TapWhenPressable(const std::string& path) {
  return RunUntil([&] { return Pressable(path); }) && engine::Driver::Tap(path);
}

// The transcript holds a line starting with prefix.
bool Said(const std::string& prefix) {
  for (const std::string& line : engine::Transcript::Lines())
    if (line.compare(line.find(']') + 2, prefix.size(), prefix) == 0) return true;
  return false;
}

// One claim of the table: where it starts, how a player makes it and what it moves.
struct LiveClaim {
  std::string name;
  /// The folder under tests/ saved just before the claim is offered.
  std::string fixture;
  /// The game clock, "yyyy-MM-dd HH:mm:ss".
  std::string clock;
  /// A remote-values file under tests/, or none.
  std::string remote;
  /// The profile ledger's ids of this claim start with it.
  std::string ledger;
  /// The analytics coin flow that reports the claim ("coin_sources" or "coin_sinks") and its placement.
  std::string coinEvent, placement;
  /// From the landed home screen to the claim offered; false when it is not.
  std::function<bool()> offer;
  /// The player's claim, until its effects have settled; false when it cannot be made.
  std::function<bool()> make;
  /// The consuming mark and the credit as the loaded records hold them.
  std::function<Values()> read;
  /// The values before and after the claim ("ledger" 0 and 1 are added to both).
  Values before, after;
  /// The values of a claim made in two steps after its first, from which the rest is offered (ledger 0).
  std::vector<Values> partial;
  /// The claim is made by the start of the game itself (a result that opens by itself): the crash
  /// points run from the start, and a restart that finds it unmade makes it before it lands.
  bool madeByStart = false;
};

// The claim's name in gtest's messages.
void PrintTo(const LiveClaim& claim, std::ostream* out) { *out << claim.name; }

// ---- the booted game in a child ----

void Boot(const LiveClaim& claim) {
  engine::Engine::SetHeadless(true);
  engine::Screen::SetResolution(1080, 1920);
  const std::optional<int64_t> civil = engine::WallClock::ParseCivil(claim.clock);
  engine::WallClock::UseManual(engine::WallClock::TimePoint(std::chrono::seconds(civil.value_or(0))), 0);
  engine::LaunchOptions::Clear();
  if (!claim.remote.empty()) engine::LaunchOptions::Set("remote-config", TestsDir() + "/" + claim.remote);
  engine::Transcript::Clear();
  engine::EventSystem::Install();
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(kLaunchScene, false);
}

bool Landed() {
  return Shown("DialogMainMenu") && SceneGameManager::Instance() != nullptr && !SceneGameManager::IsInSceneTransition &&
         FirebaseAnalyticsController::IsPlatformReady();
}

int64_t LedgerEntries(const std::string& prefix) {
  int64_t n = 0;
  if (const UserProfileData* profile = UserProfileData::Ins())
    for (const ClaimEntry& entry : profile->claimLedger.paid) n += entry.id.rfind(prefix, 0) == 0;
  return n;
}

int64_t CoinFlows(const LiveClaim& claim) {
  int64_t n = 0;
  std::ifstream in(engine::Paths::DataDir() + "/analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    n += event.is_object() && event.value("service", "") == "analytics" && event.value("event", "") == claim.coinEvent &&
         event["params"].value("placement", "") == claim.placement;
  }
  return n;
}

Values Read(const LiveClaim& claim) {
  Values v = claim.read();
  v["ledger"] = LedgerEntries(claim.ledger);
  if (!claim.coinEvent.empty()) v["analytics"] = CoinFlows(claim);
  return v;
}

std::string Text(const Values& v) {
  std::string out;
  for (const auto& [name, value] : v) out += (out.empty() ? "" : " ") + name + "=" + std::to_string(value);
  return out;
}

// The claim's report is written once the claim is in, and never for a claim not paid: a crash may
// lose it (it is no record), never double it.
bool Agrees(const Values& got, Values want, bool reportDue) {
  if (got.count("analytics")) {
    const int64_t reports = got.at("analytics"), wanted = want.at("ledger") > 0 ? 1 : 0;
    if (reports > wanted || (reportDue && reports != wanted)) return false;
    want["analytics"] = reports;
  }
  return got == want;
}

Values WithLedger(Values v, int64_t held) {
  v["ledger"] = held;
  return v;
}

// ---- the sweep ----

constexpr int kOld = 10, kNew = 11, kLost = 12, kUnreadable = 13;

// Runs fn in a child and returns its exit status; the parent never boots the game.
int InChild(const std::function<int()>& fn) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) ::_exit(fn());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A fresh start on the folder: the claim wholly made, or not at all and then offered and paid once.
int ReadBack(const LiveClaim& claim) {
  Boot(claim);
  if (!RunUntil(Landed)) {
    std::fprintf(stderr, "%s: the restart never landed\n", claim.name.c_str());
    return kUnreadable;
  }
  const Values loaded = Read(claim);
  const Values before = WithLedger(claim.before, 0), after = WithLedger(claim.after, 1);
  if (claim.madeByStart && Said("claim paid " + claim.ledger)) {
    if (claim.make() && Agrees(Read(claim), after, true)) return kOld;
    std::fprintf(stderr, "%s: the restart's claim gave %s\n", claim.name.c_str(), Text(Read(claim)).c_str());
    return kLost;
  }
  if (Agrees(loaded, after, false)) return kNew;
  bool unmade = Agrees(loaded, before, false);
  for (const Values& part : claim.partial) unmade = unmade || Agrees(loaded, WithLedger(part, 0), false);
  if (!unmade) {
    std::fprintf(stderr, "%s: the restart found %s\n", claim.name.c_str(), Text(loaded).c_str());
    return kLost;
  }
  if (!claim.offer() || !claim.make()) {
    std::fprintf(stderr, "%s: the claim was not offered again\n", claim.name.c_str());
    return kLost;
  }
  const Values again = Read(claim);
  if (!Agrees(again, after, true)) {
    std::fprintf(stderr, "%s: the claim made again gave %s\n", claim.name.c_str(), Text(again).c_str());
    return kLost;
  }
  return kOld;
}

testsupport::SaveJob SweepJob(const LiveClaim& claim) {
  testsupport::SaveJob job;
  job.name = claim.name;
  job.ids = {"UserProfileData"};
  job.damagedVariants = 0;
  job.saveOld = [claim] {
    for (const auto& file : fs::directory_iterator(TestsDir() + "/" + claim.fixture))
      fs::copy_file(file.path(), fs::path(engine::Paths::DataDir()) / file.path().filename());
  };
  job.prepare = [claim] {
    Boot(claim);
    if (claim.madeByStart) return;
    if (!RunUntil(Landed) || !claim.offer()) {
      std::fprintf(stderr, "%s: the claim was never offered\n", claim.name.c_str());
      ::_exit(1);
    }
  };
  job.saveNew = [claim] {
    if (!claim.make()) {
      std::fprintf(stderr, "%s: the claim could not be made\n", claim.name.c_str());
      ::_exit(1);
    }
  };
  job.load = [claim] {
    switch (InChild([&claim] { return ReadBack(claim); })) {
      case kOld: return std::vector<Readback>{Readback::Old};
      case kNew: return std::vector<Readback>{Readback::New};
      case kLost: return std::vector<Readback>{Readback::Lost};
      default: return std::vector<Readback>{Readback::Unreadable};
    }
  };
  return job;
}

// ---- the seven claims ----

LiveClaim Login() {
  LiveClaim c;
  c.name = "login day 7 gift";
  c.fixture = "live/data/login-day7";
  c.clock = "2027-01-10 10:00:00";
  c.ledger = "login:2027-01-10:7";
  c.offer = [] {
    return RunUntil([] { return Shown("DailyRewardDialog") && Pressable(std::string(kDialogs) + "DailyRewardDialog/_pnlContent/_btnClaim"); });
  };
  c.make = [] {
    return TapWhenPressable(std::string(kDialogs) + "DailyRewardDialog/_pnlContent/_btnClaim") &&
           RunUntil([] { return Said("daily-reward claim"); });
  };
  c.read = [] {
    return Values{{"day 7 received", DailyRewardSave::Ins()->RewardStates[6] == DailyGiftState::Received},
                  {"cars", static_cast<int64_t>(ShopSave::Ins()->unlockedCarIds.size())},
                  {"coins", UserProfileData::Ins()->Coin}};
  };
  c.before = {{"day 7 received", 0}, {"cars", 1}, {"coins", 100}};
  c.after = {{"day 7 received", 1}, {"cars", 2}, {"coins", 100}};
  return c;
}

// The daily no-hit task collected (+40 stars into 95) and the 60-star box it reaches: 100 coins and a ticket.
LiveClaim TaskAndBox() {
  static const std::string tasks = std::string(kDialogs) + "TasksDialog/_pnlContent/TasksPanel/";
  LiveClaim c;
  c.name = "task and box";
  c.fixture = "live/data/tasks-55";
  c.clock = "2027-01-06 10:00:00";
  c.ledger = "task:box:daily:";
  c.coinEvent = "coin_sources";
  c.placement = "daily_task";
  c.offer = [] { return TapWhenPressable(std::string(kHomeTabs) + "Mission") && RunUntil([] { return Shown("TasksDialog"); }); };
  c.make = [] {
    DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
    // A restart after the task was collected offers the box alone.
    if (!save->IsFinishDailyTask("D_FinishNoHit") &&
        !(TapWhenPressable(tasks + "DailyView/DailyContent/D_FinishNoHit/ButtonCollect") &&
          RunUntil([save] { return save->IsFinishDailyTask("D_FinishNoHit"); })))
      return false;
    // The box pulses once the stars have reached it; a tap before that shows its contents.
    const std::string box = tasks + "DailyBoxes/BoxDaily60";
    return RunUntil([&box] {
             const engine::GameObject* object = engine::GameObject::Find(box);
             const TaskBox* widget = object ? object->GetComponent<TaskBox>() : nullptr;
             return widget != nullptr && widget->_isHighlight && !UnBoxPanelController::IsShowing;
           }) &&
           engine::Driver::Tap(box) && RunUntil([] { return Said("task box daily60"); });
  };
  c.read = [] {
    const DailyWeeklyTaskSave* save = DailyWeeklyTaskSave::Ins();
    return Values{{"task collected", save->IsFinishDailyTask("D_FinishNoHit")},
                  {"stars", save->CurrentDailyBoxStarPoint},
                  {"box collected", save->ListTaskBoxDailyStatus.size() > 1 && save->ListTaskBoxDailyStatus[1]},
                  {"coins", UserProfileData::Ins()->Coin},
                  {"tickets", ShopSave::Ins()->GachaTickets}};
  };
  c.before = {{"task collected", 0}, {"stars", 55}, {"box collected", 0}, {"coins", 100}, {"tickets", 0}};
  c.after = {{"task collected", 1}, {"stars", 95}, {"box collected", 1}, {"coins", 200}, {"tickets", 1}};
  c.partial = {{{"task collected", 1}, {"stars", 95}, {"box collected", 0}, {"coins", 100}, {"tickets", 0}}};
  return c;
}

// Compliment slot 0 (two levels won of three) completed by a classic win and paid 30 on the win
// screen, before the player takes the win's own coins.
LiveClaim Compliment() {
  static const DateTime set = DateTime::FromCivil(2027, 1, 3, 18);
  LiveClaim c;
  c.name = "compliment payment";
  c.fixture = "live/data/compliment-2of3";
  c.clock = "2027-01-04 10:00:00";
  c.remote = "roadgrid/data/no-boss.json";
  c.ledger = "compliment:0:CT_FinishLevel:";
  c.offer = [] {
    SceneGameManager::Instance()->GoToGameplay(EGameMode::Classic, false);
    if (!RunUntil([] { return GameQZManager::Ins() != nullptr && Said("level start Classic"); })) return false;
    engine::Driver::Seconds(1);
    GameQZManager::Ins()->FinishLevel();
    return RunUntil([] { return Shown("WinDialog"); });
  };
  c.make = [] { return RunUntil([] { return Said("compliment 0 next"); }); };
  c.read = [] {
    const auto& slot = ComplimentTask::ComplimentTaskSave::Ins()->ListTaskSlotInfors[0];
    return Values{{"slot 0 moved on", slot.TaskId != "CT_FinishLevel" || slot.TimeSetTask != set},
                  {"coins", UserProfileData::Ins()->Coin}};
  };
  c.before = {{"slot 0 moved on", 0}, {"coins", 0}};
  c.after = {{"slot 0 moved on", 1}, {"coins", 30}};
  return c;
}

// A week-long season ended in first place, collected from the season-end dialog: the place's coins,
// tier 0 to 1 and the next season.
LiveClaim LeagueClose() {
  LiveClaim c;
  c.name = "league close";
  c.fixture = "live/data/league-ended";
  c.clock = "2027-01-11 10:05:00";
  c.remote = "live/data/no-race.json";
  c.ledger = "league:01/04/2027 10:00:00";
  c.offer = [] {
    return RunUntil([] { return Pressable(std::string(kDialogs) + "LeaderboardCompletedDialog/_pnlContent/_btnCollect"); });
  };
  c.make = [] {
    return TapWhenPressable(std::string(kDialogs) + "LeaderboardCompletedDialog/_pnlContent/_btnCollect") &&
           RunUntil([] { return Said("league season start"); });
  };
  c.read = [] {
    const LeaderboardProfileData* league = LeaderboardProfileData::Ins();
    return Values{{"season cleared", league->TimeStartRank != "01/04/2027 10:00:00"},
                  {"tier", league->CurrentPlayerRank},
                  {"coins", UserProfileData::Ins()->Coin}};
  };
  c.before = {{"season cleared", 0}, {"tier", 0}, {"coins", 500}};
  c.after = {{"season cleared", 1}, {"tier", 1}, {"coins", 500 + kLeagueFirstPrize}};
  return c;
}

// A race won ten of ten: its result opens by itself as the game starts and pays 250; the player's
// Awesome flies the coins and reports them.
LiveClaim RacePrize() {
  LiveClaim c;
  c.name = "race prize";
  c.fixture = "live/data/race-10of10";
  c.clock = "2027-01-04 10:15:00";
  c.ledger = "race:2027-01-04 11:00:00";
  c.coinEvent = "coin_sources";
  c.placement = "race_claim";
  c.madeByStart = true;
  c.offer = [] { return true; };
  c.make = [] {
    return RunUntil(Landed) && TapWhenPressable(std::string(kDialogs) + "RaceDialogManager/UIEndRace/_btnAwesome") &&
           RunUntil([] { return !Shown("RaceDialogManager"); });
  };
  c.read = [] {
    return Values{{"race at start", RacingProgressData::Ins()->CheckRacingType == RacingType::Start},
                  {"coins", UserProfileData::Ins()->Coin}};
  };
  c.before = {{"race at start", 0}, {"coins", 500}};
  c.after = {{"race at start", 1}, {"coins", 750}};
  return c;
}

// Normal challenge 1 bought for 100 coins from its tile on the Challenge tab.
LiveClaim ChallengePurchase() {
  static const std::string unlock = std::string(kNormalTiles) + "Tile1/LockedByCoin/_btnUnlock";
  LiveClaim c;
  c.name = "challenge purchase";
  c.fixture = "live/data/challenge15";
  c.clock = "2027-01-04 10:00:00";
  c.ledger = "challenge:unlock:Normal:1";
  c.coinEvent = "coin_sinks";
  c.placement = "normalchallenge_unlock";
  c.offer = [] { return TapWhenPressable(std::string(kHomeTabs) + "Challenge") && RunUntil([] { return Pressable(unlock); }); };
  c.make = [] { return TapWhenPressable(unlock) && RunUntil([] { return Said("challenge Normal 1 UnlockedNotPlay"); }); };
  c.read = [] {
    // As the Challenge tab shows it: its panel first settles the claims a crash left.
    ChallengeSave::Ins()->RecoverClaims();
    const ChallengeSaveData* entry = ChallengeSave::Ins()->GetChallengeSaveData(ChallengeDifficulty::Normal, 1);
    return Values{{"bought", entry != nullptr && entry->state == Game::Challenge::State::UnlockedNotPlay},
                  {"coins", UserProfileData::Ins()->Coin}};
  };
  c.before = {{"bought", 0}, {"coins", 500}};
  c.after = {{"bought", 1}, {"coins", 400}};
  return c;
}

// The board is ready for a swipe: the cars are laid out, touch is on and the camera framed them.
bool BoardReady() {
  CameraController* controller = CameraController::Ins();
  const engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
  if (!camera || CameraController::CurrentCamState != CameraState::Game || !camera->orthographic) return false;
  for (const engine::Handle& move : engine::Scheduler::FindById(std::to_string(CameraController::kGameMoveTweenId)))
    if (move.IsPlaying()) return false;
  const SceneGameManager* scenes = SceneGameManager::Instance();
  return !LevelObjectsSpawner::IsSpawningCar && !LevelObjectsSpawner::IsMovablesEmpty() && UITouchHandler::Enabled &&
         !(scenes->_blocker && scenes->_blocker->activeInHierarchy());
}

// The hint search's steps over the board as it rests now.
std::vector<std::pair<std::string, engine::Vector2>> HintSwipes() {
  std::vector<std::pair<std::string, engine::Vector2>> swipes;
  const Dravolin::Level* level = LevelController::CurrentLevel.get();
  if (level == nullptr) return swipes;
  PMap board(level->size.x, level->size.y);
  PutLevelWalls(board, *level);
  const HintModel model = BuildHintModel(board, HintPacer::RestingCars());
  PHintLogic search(model.board, model.cars);
  search.RunToEnd();
  for (const PHintInfo& step : search.Result(false).carHints) {
    const MovableController* car = step.Car ? LevelObjectsSpawner::GetCarById(step.Car->CarIdForHint) : nullptr;
    if (car == nullptr) return {};
    const EMoveDirection d = step.MoveDirection;
    swipes.emplace_back(car->gameObject()->Path(),
                        engine::Vector2{d == EMoveDirection::Right ? 1.0f : d == EMoveDirection::Left ? -1.0f : 0.0f,
                                        d == EMoveDirection::Up ? 1.0f : d == EMoveDirection::Down ? -1.0f : 0.0f});
  }
  return swipes;
}

// Bought normal challenge 1 played from its tile and won by the hint's swipes: 75 coins, once.
LiveClaim ChallengeFirstWin() {
  LiveClaim c;
  c.name = "challenge first win";
  c.fixture = "live/data/challenge1-bought";
  c.clock = "2027-01-04 10:00:00";
  c.ledger = "challenge:win:Normal:1";
  c.coinEvent = "coin_sources";
  c.placement = "normalchallenge_claim";
  c.offer = [] {
    return TapWhenPressable(std::string(kHomeTabs) + "Challenge") &&
           TapWhenPressable(std::string(kNormalTiles) + "Tile1/UnlockedNotPlay/_btnPlay") && RunUntil(BoardReady);
  };
  c.make = [] {
    // Each swipe's car ends its slide before the next, as a player waits to see the board.
    for (const auto& [car, direction] : HintSwipes()) {
      if (Said("challenge Normal 1 Win")) break;
      if (!engine::Driver::Swipe(car, direction)) return false;
      RunUntil([] { return Said("challenge Normal 1 Win"); }, 1.5);
    }
    return RunUntil([] { return Shown("WinDialog"); });
  };
  c.read = [] {
    // As the Challenge tab shows it: its panel first settles the claims a crash left.
    ChallengeSave::Ins()->RecoverClaims();
    const ChallengeSaveData* entry = ChallengeSave::Ins()->GetChallengeSaveData(ChallengeDifficulty::Normal, 1);
    return Values{{"won", entry != nullptr && entry->state == Game::Challenge::State::Win},
                  {"coins", UserProfileData::Ins()->Coin}};
  };
  c.before = {{"won", 0}, {"coins", 500}};
  c.after = {{"won", 1}, {"coins", 575}};
  return c;
}

std::vector<LiveClaim> Claims() {
  return {Login(), TaskAndBox(), Compliment(), LeagueClose(), RacePrize(), ChallengePurchase(), ChallengeFirstWin()};
}

class LiveClaimSweepTest : public testsupport::EngineTest, public ::testing::WithParamInterface<LiveClaim> {
 protected:
  void SetUp() override {
    if (!engine::FaultInjection::kAvailable) GTEST_SKIP() << "built without VEXLO_FAULT_INJECTION";
    EngineTest::SetUp();
  }
};

// A claim crashed before or after any file call of it is, after a restart, paid once or offered
// again and then paid once; never twice, never lost.
TEST_P(LiveClaimSweepTest, PaidOnceAcrossACrashAtAnyFileCall) {
  const LiveClaim& claim = GetParam();
  const testsupport::SweepResult result = testsupport::RunCrashSweep({SweepJob(claim)}, 0);
  std::cout << "live claim sweep " << claim.name << " points " << result.points << " old " << result.old << " new "
            << result.fresh << std::endl;
  // Early crashes left the claim to make again, late ones found it made.
  testsupport::ExpectOldOrNewEverywhere(result);
}

INSTANTIATE_TEST_SUITE_P(Claims, LiveClaimSweepTest, ::testing::ValuesIn(Claims()),
                         [](const ::testing::TestParamInfo<LiveClaim>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
