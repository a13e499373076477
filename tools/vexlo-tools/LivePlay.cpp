// vexlo-tools live play: one game day of a scripted player of the live features. Each run boots the
// game at the given clock on the data folder, as a player who opens the game in the morning: it
// takes the start-up pop-ups (the login reward, the day's race, a season's end), follows a home
// tutorial that holds the screen, collects in "Mission", plays classic levels by the road-grid
// player's rules, collects again and quits.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Commands.h"
#include "app/AdsManager.h"
#include "CityHands.h"
#include "RoadGridLevels.h"
#include "SwipeBoardHands.h"
#include "engine/Button.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "levels/LevelCheck.h"
#include "live/ChallengeDialog.h"
#include "live/ComplimentTaskController.h"
#include "live/ComplimentTaskSave.h"
#include "live/DailyRewardDialog.h"
#include "live/DailyTaskController.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/LeaderboardProfileData.h"
#include "live/LeagueDialogs.h"
#include "live/RaceDialogManager.h"
#include "live/RacePanels.h"
#include "live/TaskWidgets.h"
#include "live/TasksDialog.h"
#include "roadgrid/GameQZManager.h"
#include "shop/ShopSave.h"
#include "shop/UnBoxPanelController.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogBase.h"
#include "ui/UIDialogController.h"
#include "ui/WinDialog.h"

namespace tools {
namespace {

const char* kHelp =
    "usage: vexlo-tools live play --data-dir D --clock T [--remote-config F] [--levels N]\n"
    "                             [--script-out FILE]\n"
    "  One game day of a scripted player, a restart at T on D: through the driver only (taps and\n"
    "  waits; a classic level is entered as roadgrid play enters it) it\n"
    "    1. takes the start-up pop-ups: claims the login reward, joins the day's first race\n"
    "       invitation (free, never for a video), collects a season's end, closes other offers;\n"
    "       then follows a home tutorial that holds the home screen ('play tutorial <name>'): for\n"
    "       the challenge one it opens the Challenge tab, unlocks and plays the first normal\n"
    "       challenge as swipe play does ('play enter Escapse normal 0'), claims the win and comes\n"
    "       home; for the city one it goes to the city, plays its first-visit tutorial as city\n"
    "       play does, and comes back by the city's back button;\n"
    "    2. opens \"Mission\" and collects every task at its goal and every ready box on both tabs;\n"
    "       a daily task that classic play cannot advance (city coins, gacha spins) is renewed\n"
    "       once by video where its row offers that (none with no task to draw instead, none on a\n"
    "       tab locked to the player's level);\n"
    "    3. plays N classic levels (default 12) by roadgrid play's rules, claiming the day's first\n"
    "       win by the multiplier's video and waiting out the compliment tasks; the pop-ups a win\n"
    "       queues are taken (and a home tutorial followed) as in 1, a race result claimed with\n"
    "       its Awesome button;\n"
    "    4. goes home, takes its pop-ups and a home tutorial as in 1, collects in \"Mission\" again,\n"
    "       and quits.\n"
    "  Prints the transcript and 'day coins <c> tickets <t> tier <t> tasks <n> boxes <n> race <prize|->';\n"
    "  exits 1 when a claim it saw offered could not be made, a level is lost for good, a home\n"
    "  tutorial cannot be followed, or one claim printed two reward lines. --script-out writes its\n"
    "  actions as script lines.\n";

/// Task messages that classic play never sends: such a drawn daily task is renewed.
const std::set<std::string> kNotFromClassicPlay = {"collect_city_coins", "spin_gacha"};

/// The reward lines of the claims, by what a claim prints once it pays.
constexpr const char* kLoginLine = "daily-reward claim ";
constexpr const char* kRaceJoinLine = "race join";
constexpr const char* kRacePrizeLine = "race prize ";
constexpr const char* kLeagueLine = "league close ";
constexpr const char* kTaskLine = "task collect ";
constexpr const char* kBoxLine = "task box ";
constexpr const char* kRenewLine = "task renew ";

/// A transcript line without its time stamp.
std::string Plain(const std::string& line) {
  const size_t end = line.find("] ");
  return end == std::string::npos ? line : line.substr(end + 2);
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class LivePlay : public RoadGridPlayer {
 public:
  LivePlay()
      : RoadGridPlayer("live play"),
        board_({[this](const std::string& path) { TapPath(path); }, [this](int n) { Frames(n); },
                [this](const std::string& path, const std::string& direction) { script_.Swipe(path, direction, PlayFrame()); },
                [this](const std::string& line) { Note(line); }}) {}

  std::string Summary() const override { return summary_; }

 protected:
  size_t PlainArguments() const override { return 0; }
  std::vector<std::string> ToolOptions() const override { return {"--levels", "--script-out"}; }

  std::string TakeOptions(Args& args, size_t skip) override {
    for (const char* flag : {"--data-dir", "--clock"})
      if (std::find(args.begin() + static_cast<std::ptrdiff_t>(skip), args.end(), flag) == args.end())
        return std::string("a day wants ") + flag;
    return {};
  }

  std::string SetToolOption(const std::string& flag, const std::string& value) override {
    if (flag == "--script-out") {
      scriptOut_ = value;
      return value.empty() ? "an empty --script-out" : std::string{};
    }
    const std::optional<int64_t> n = WholeNumber(value);
    if (!n || *n > Vexlo::UserProfileData::kMaxLevel) return "bad --levels '" + value + "'";
    levels_ = static_cast<int32_t>(*n);
    return {};
  }

  std::string Prepare(const std::vector<std::string>&) override {
    std::string error;
    const auto tutorial = Quazzle::LoadLevelEscapeDatabase(*RoadGridSetPath("roadgrid-tutorial"), error);
    if (!tutorial) return "unusable tutorial set: " + error;
    tutorialCount_ = tutorial->GetLength();
    if (!scriptOut_.empty() && !CanWriteOutput("live play", scriptOut_)) return "cannot write the script";
    return {};
  }

  void SetLevelCounters(Vexlo::UserProfileData&) const override {}

  std::string Play() override {
    playStart_ = engine::Time::frameCount;
    engine::Transcript::Capture(true);
    engine::Transcript::Clear();
    engine::Transcript::SetSink([this](const std::string& line) {
      std::fprintf(stdout, "%s\n", line.c_str());
      board_.See(line);
    });
    Print("play start " + Account());
    std::string failure = PlayDay();
    summary_ = DayLine();
    engine::Transcript::SetSink([](const std::string& line) { std::fprintf(stdout, "%s\n", line.c_str()); });
    engine::Transcript::Capture(false);
    if (!scriptOut_.empty() && !WriteOutput("live play", scriptOut_, script_.Text()) && failure.empty())
      failure = "cannot write the script";
    return failure;
  }

  /// The day's first win pays through the multiplier's video, so that a watched video counts.
  bool ClaimMultiplied() const override { return won_ == 1; }

  /// The compliment slots have shown their progress and paid what they completed.
  bool WinSettled() const override {
    const Vexlo::WinDialog* win = Dialogs()->GetDialog<Vexlo::WinDialog>(false);
    if (win == nullptr || !win->_complimentTaskController) return true;
    ComplimentTask::ComplimentTaskSave* save = ComplimentTask::ComplimentTaskSave::Ins();
    for (const auto& ref : win->_complimentTaskController->listSlotCompeteTask) {
      const Vexlo::ComplimentTaskSlot* slot = ref.Get();
      if (slot == nullptr || !slot->gameObject()->activeInHierarchy()) continue;
      if (slot->IsPlayingEffect) return false;
      const auto* info = save ? save->GetTaskBySlotId(slot->_slotId) : nullptr;
      if (info == nullptr || info->IsInCountDown()) continue;
      if (info->IsTaskComplete() || info->LastProgressPoint != info->CurrentProgressPoint) return false;
    }
    return true;
  }

 private:
  std::string PlayDay() {
    if (std::string failure = SettleHome(); !failure.empty()) return failure;
    if (std::string failure = CollectMissions(true); !failure.empty()) return failure;
    for (int32_t level = 0; level < levels_; ++level) {
      if (!WaitUntil([] { return AtHome() || LevelStarted(); }, GameRunner::kWaitBound))
        return "neither the home screen nor a level came up";
      if (AtHome()) {
        if (std::string failure = SettleHome(); !failure.empty()) return failure;
        enterMark_ = engine::Transcript::Lines().size();
        Enter();
      }
      if (std::string failure = PlayLevel(); !failure.empty()) return failure;
    }
    if (std::string failure = GoHome(); !failure.empty()) return failure;
    if (std::string failure = SettleHome(); !failure.empty()) return failure;
    return CollectMissions(false);
  }

  /// From a level that has started to the home screen, by the HUD's home button.
  std::string GoHome() {
    if (!WaitUntil([] { return AtHome() || LevelStarted(); }, GameRunner::kWaitBound))
      return "neither the home screen nor a level came up after the last win";
    if (AtHome()) return {};
    if (!WaitReady()) return "the level after the last win never became ready";
    CloseFirstTimeDialog();
    const Vexlo::GameUIController* hud = Vexlo::GameUIController::Ins();
    engine::Button* home = hud ? hud->_btnClose.Get() : nullptr;
    if (!WaitUntil([home] { return Pressable(home); }, GameRunner::kWaitBound)) return "the home button never came up";
    Print("play home");
    TapPath(home->gameObject()->Path());
    return WaitUntil(AtHome, GameRunner::kWaitBound) ? std::string() : "the home screen never came back";
  }

  // ---- home tutorials ----

  /// The home screen's pop-ups taken, then the home tutorial that holds the screen followed, until
  /// none does; each is followed once, as the game shows each once.
  std::string SettleHome() {
    bool challengeFollowed = false, cityFollowed = false;
    for (;;) {
      if (std::string failure = TakePopUps(); !failure.empty()) return failure;
      const Vexlo::DialogMainMenu* home = Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false);
      const bool challenge = home->IsInTutorialChallenge;
      if (!challenge && !Vexlo::DialogMainMenu::IsInTutorialCity) return {};
      bool& followed = challenge ? challengeFollowed : cityFollowed;
      if (followed) return std::string("the ") + (challenge ? "challenge" : "city") + " tutorial held the home screen again";
      followed = true;
      if (std::string failure = challenge ? FollowChallengeTutorial() : FollowCityTutorial(); !failure.empty()) return failure;
    }
  }

  /// The city tutorial holds every button but City's: the player goes to the city, plays its
  /// first-visit tutorial there, and comes back by its back button.
  std::string FollowCityTutorial() {
    Print("play tutorial city");
    const BusOutHands hands{[this](const std::function<bool()>& done) { return WaitUntil(done, GameRunner::kWaitBound); },
                            [this](engine::Vector2 point) { TapAt(point); }, [this] { Frames(1); },
                            [this](const engine::Button& b) { TapButton(b); }};
    const Vexlo::DialogMainMenu* home = Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false);
    if (std::string failure = PressCityButton(home->_btnGoCity.Get(), "the city button", hands); !failure.empty())
      return failure;
    if (!WaitUntil(InCity, GameRunner::kWaitBound)) return "the city never came up";
    int64_t free = 0;
    if (std::string failure = PlayCityTutorial(hands, free); !failure.empty()) return failure;
    if (std::string failure = LeaveCity(hands); !failure.empty()) return failure;
    return WaitUntil(AtHome, GameRunner::kWaitBound) ? std::string() : "the home screen never came back from the city";
  }

  /// The challenge tutorial holds every tab but Challenge until its first challenge is bought and
  /// started: the player opens the tab, unlocks and plays the first normal challenge, claims the
  /// win and comes home.
  std::string FollowChallengeTutorial() {
    Print("play tutorial challenge");
    if (std::string failure = board_.OpenChallengeTab(); !failure.empty()) return failure;
    if (std::string failure = board_.EnterChallenge(Vexlo::ChallengeDifficulty::Normal, 0); !failure.empty())
      return failure;
    int32_t won = 0, retries = 0;
    if (std::string failure = board_.PlayChallenge(Vexlo::ChallengeDifficulty::Normal, 0, won, retries); !failure.empty())
      return failure;
    // Home again the challenge dialog shows over the tabs: it is closed like the pop-ups with it.
    return TakePopUps();
  }

  // ---- pop-ups ----

  /// Takes the home screen's pop-ups one by one until none is left.
  std::string TakePopUps() {
    for (;;) {
      Frames(1);  // the next queued pop-up shows after the last one's hide
      const size_t mark = engine::Transcript::Lines().size();
      const Vexlo::UIDialogBase* open = nullptr;
      engine::Button* close = nullptr;
      WaitUntil(
          [&] {
            open = OpenPopUp(close);
            return !open || Pressable(close);
          },
          GameRunner::kWaitBound);
      if (!open) return {};
      std::string failure;
      if (const auto* login = dynamic_cast<const Vexlo::DailyRewardDialog*>(open))
        failure = Claim(*open, login->_btnClaim.Get(), kLoginLine, mark, "the login reward");
      else if (const auto* race = dynamic_cast<const Vexlo::RaceDialogManager*>(open))
        failure = TakeRace(*race, mark);
      else if (const auto* season = dynamic_cast<const Vexlo::LeaderboardCompletedDialog*>(open))
        failure = Claim(*open, season->_btnCollect.Get(), kLeagueLine, mark, "the season's end");
      else
        failure = Close(*open, close);
      if (!failure.empty()) return failure;
    }
  }

  /// Taps the claim once a player could press it, then waits for the dialog's hide; the claim must
  /// print its reward line exactly once from `mark` on.
  std::string Claim(const Vexlo::UIDialogBase& dialog, engine::Button* button, const std::string& line, size_t mark,
                    const std::string& what) {
    if (!WaitUntil([button] { return Pressable(button); }, GameRunner::kWaitBound))
      return what + " was offered but could not be claimed";
    Print("play claim " + dialog.DialogType());
    TapPath(button->gameObject()->Path());
    if (!WaitUntil([&dialog] { return !dialog.IsShowed(); }, GameRunner::kWaitBound))
      return "the pop-up " + dialog.DialogType() + " stayed up after its claim";
    return OnceFrom(mark, line, what);
  }

  std::string Close(const Vexlo::UIDialogBase& dialog, engine::Button* close) {
    if (!Pressable(close)) return "the pop-up " + dialog.gameObject()->name() + " on the home screen could not be closed";
    Print("play closed " + dialog.DialogType());
    TapPath(close->gameObject()->Path());
    return WaitUntil([&dialog] { return !dialog.IsShowed(); }, GameRunner::kWaitBound)
               ? std::string()
               : "the pop-up " + dialog.gameObject()->name() + " stayed up";
  }

  /// The day's first invitation is joined for free, a later one declined; the standings are
  /// closed; a result is claimed with Awesome, its prize paid once from the dialog's show on.
  std::string TakeRace(const Vexlo::RaceDialogManager& race, size_t mark) {
    const Vexlo::UIStartRace* start = race._uiStartRace.Get();
    const Vexlo::UIEndRace* end = race._uiEndRace.Get();
    if (start && start->gameObject()->activeSelf()) {
      if (start->_isUseAds || joined_) return Close(race, start->_btnNoThanks.Get());
      engine::Button* go = start->_btnGo.Get();
      if (!WaitUntil([go] { return Pressable(go); }, GameRunner::kWaitBound)) return "the race was offered but could not be joined";
      Print("play claim race join");
      TapPath(go->gameObject()->Path());
      const bool switched = WaitUntil(
          [&] { return !race.IsShowed() || (race._uiShowLevel && race._uiShowLevel->gameObject()->activeSelf()); },
          GameRunner::kWaitBound);
      if (!switched) return "the race's standings never came after its join";
      joined_ = true;
      return OnceFrom(mark, kRaceJoinLine, "the race join");
    }
    if (end && end->gameObject()->activeSelf()) {
      // The result pays as it shows, before its Awesome: its line is looked for since the last level began.
      const std::string failure = Claim(race, end->_btnAwesome.Get(), kRacePrizeLine, enterMark_, "the race's result");
      if (failure.empty()) prize_ = LastPrize(enterMark_);
      return failure;
    }
    engine::Button* close = race.DismissControl();
    return Close(race, close);
  }

  /// The race prize printed from `mark` on, as its amount.
  static std::string LastPrize(size_t mark) {
    const auto& lines = engine::Transcript::Lines();
    for (size_t i = lines.size(); i > mark; --i)
      if (const std::string plain = Plain(lines[i - 1]); StartsWith(plain, kRacePrizeLine))
        return plain.substr(std::string(kRacePrizeLine).size());
    return "-";
  }

  /// Exactly one line beginning with `prefix` from `mark` on.
  static std::string OnceFrom(size_t mark, const std::string& prefix, const std::string& what) {
    const auto& lines = engine::Transcript::Lines();
    const auto n = std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end(),
                                 [&prefix](const std::string& l) { return StartsWith(Plain(l), prefix); });
    if (n == 0) return what + " was claimed but paid nothing";
    if (n > 1) return what + " printed " + std::to_string(n) + " reward lines";
    return {};
  }

  static bool VideoReady() { return Dravolin::AdsManager::IsRewardBasedVideoLoaded() && !Dravolin::AdsManager::IsRewardedBusy(); }

  // ---- missions ----

  static Vexlo::TasksDialog* Tasks() { return Dialogs()->GetDialog<Vexlo::TasksDialog>(false); }

  /// The tasks dialog is up, its rows built and taps reach it.
  static bool TasksReady() {
    const Vexlo::TasksDialog* tasks = Tasks();
    return tasks && tasks->IsShowed() && !tasks->IsRefreshPending() && !Vexlo::UnBoxPanelController::IsShowing &&
           !Vexlo::TasksDialog::IsWaitingToWatchRewardAds && Pressable(tasks->DismissControl());
  }

  /// Opens "Mission", takes what is ready on both tabs (renewing, on the first visit, the daily tasks
  /// classic play cannot advance), and closes it.
  std::string CollectMissions(bool renew) {
    const Vexlo::DialogMainMenu* home = Dialogs()->GetDialog<Vexlo::DialogMainMenu>(false);
    const std::string tab = home->gameObject()->Path() + "/BottomBar/_tabSystem/Mission";
    const engine::GameObject* tabObject = engine::GameObject::Find(tab);
    engine::Button* tabButton = tabObject ? tabObject->GetComponent<engine::Button>() : nullptr;
    // The clouds of a scene change may still cover the tabs.
    if (!WaitUntil([tabButton] { return Pressable(tabButton); }, GameRunner::kWaitBound))
      return "the \"Mission\" tab could not be pressed";
    Print("play open Mission");
    TapPath(tab);
    if (!WaitUntil(TasksReady, GameRunner::kWaitBound)) return "the tasks dialog never came up from \"Mission\"";
    Vexlo::TasksDialog* tasks = Tasks();
    for (Vexlo::TaskType type : {Vexlo::TaskType::Daily, Vexlo::TaskType::Weekly}) {
      engine::Button* kindTab = type == Vexlo::TaskType::Daily ? tasks->_btnDaily.Get() : tasks->_btnWeekly.Get();
      const auto shown = type == Vexlo::TaskType::Daily ? Vexlo::TasksDialog::TabTask::TabDaily
                                                        : Vexlo::TasksDialog::TabTask::TabWeekly;
      if (tasks->CurrentTab != shown) {
        // A collect locks the dialog's touches for a moment.
        if (!WaitUntil([kindTab] { return TasksReady() && Pressable(kindTab); }, GameRunner::kWaitBound))
          return "the tasks dialog's tab could not be pressed";
        TapPath(kindTab->gameObject()->Path());
        if (!WaitUntil([tasks, shown] { return tasks->CurrentTab == shown && TasksReady(); }, GameRunner::kWaitBound))
          return "the tasks dialog's tab never switched";
      }
      if (std::string failure = CollectRows(type); !failure.empty()) return failure;
      if (renew && type == Vexlo::TaskType::Daily)
        if (std::string failure = RenewRows(); !failure.empty()) return failure;
      if (std::string failure = CollectBoxes(type); !failure.empty()) return failure;
    }
    return Close(*tasks, tasks->DismissControl());
  }

  /// The first listed row of the kind that satisfies `want`, or null.
  static Vexlo::TaskItem* FindRow(Vexlo::TaskType type, const std::function<bool(const Vexlo::TaskItem&)>& want) {
    for (const auto& ref : Tasks()->_listTaskItemFromDailyAndWeeklyTask)
      if (Vexlo::TaskItem* row = ref.Get(); row && row->Type() == type && want(*row)) return row;
    return nullptr;
  }

  static engine::Button* RowButton(const Vexlo::TaskItem& row, const std::string& name) {
    for (const auto& ref : row._listButton)
      if (engine::Button* b = ref.Get(); b && b->gameObject()->name() == name) return b;
    return nullptr;
  }

  std::string CollectRows(Vexlo::TaskType type) {
    while (Vexlo::TaskItem* row = FindRow(type, [](const Vexlo::TaskItem& r) { return r.Status() == Vexlo::TaskItem::TaskStatus::Collect; })) {
      const std::string id = row->TaskId();
      engine::Button* collect = RowButton(*row, "ButtonCollect");
      if (!WaitUntil([collect] { return TasksReady() && Pressable(collect); }, GameRunner::kWaitBound))
        return "the task " + id + " was at its goal but could not be collected";
      const size_t mark = engine::Transcript::Lines().size();
      Print("play collect " + id);
      TapPath(collect->gameObject()->Path());
      const bool gone = WaitUntil(
          [type, &id] { return !FindRow(type, [&id](const Vexlo::TaskItem& r) { return r.TaskId() == id; }); },
          GameRunner::kWaitBound);
      if (!gone) return "the task " + id + " stayed listed after its collect";
      if (std::string failure = OnceFrom(mark, kTaskLine + id + " ", "the task " + id); !failure.empty()) return failure;
      ++tasks_;
    }
    return {};
  }

  /// Daily tasks that classic play cannot advance, each renewed once by its video where the row
  /// offers one: a row with no task to draw instead hides its renewal, a tab locked to the
  /// player's level all its rows.
  std::string RenewRows() {
    while (Vexlo::TaskItem* row = FindRow(Vexlo::TaskType::Daily, [this](const Vexlo::TaskItem& r) {
             const Vexlo::TaskItemObj* d = Vexlo::DailyWeeklyTaskSave::FindDefinition(r.TaskId(), Vexlo::TaskType::Daily);
             const engine::Button* offer = RowButton(r, "ButtonGetNew");
             return r.Status() == Vexlo::TaskItem::TaskStatus::GetNew && d && kNotFromClassicPlay.count(d->_taskMessage) &&
                    !renewed_.count(r.TaskId()) && offer && offer->gameObject()->activeInHierarchy();
           })) {
      const std::string id = row->TaskId();
      renewed_.insert(id);
      engine::Button* renew = RowButton(*row, "ButtonGetNew");
      // A player whose video is not there yet waits for it rather than reading the notice.
      if (!WaitUntil([renew] { return TasksReady() && Pressable(renew) && VideoReady(); }, GameRunner::kWaitBound))
        return "the task " + id + " offered no renewal";
      const size_t mark = engine::Transcript::Lines().size();
      Print("play renew " + id);
      TapPath(renew->gameObject()->Path());
      // The video's reward puts another task on the row.
      const engine::Ref<Vexlo::TaskItem> renewedRow(row);
      if (!WaitUntil([&] { return renewedRow && renewedRow->TaskId() != id && TasksReady(); }, GameRunner::kWaitBound))
        return "the renewal video of " + id + " never paid";
      if (std::string failure = OnceFrom(mark, kRenewLine + id + " ", "the renewal of " + id); !failure.empty())
        return failure;
      // The renewed row is a new task: the same row, a new id.
      renewed_.insert(renewedRow->TaskId());
    }
    return {};
  }

  /// Every box of the kind that the stars reach and that was not collected, in order.
  std::string CollectBoxes(Vexlo::TaskType type) {
    Vexlo::TasksDialog* tasks = Tasks();
    const auto& boxes = type == Vexlo::TaskType::Daily ? tasks->_listDailyBox : tasks->_listWeeklyBox;
    const Vexlo::DailyWeeklyTaskSave* record = Vexlo::DailyWeeklyTaskSave::Ins();
    // The boxes are tested again a moment after stars come in: the player waits for that.
    if (!WaitUntil(
            [&] {
              return std::all_of(boxes.begin(), boxes.end(), [&](const auto& b) {
                return !b || b->_isHighlight == record->IsCanCollect(b->_id, type);
              });
            },
            GameRunner::kWaitBound))
      return "a box the stars reach never lit up";
    for (const auto& ref : boxes) {
      Vexlo::TaskBox* box = ref.Get();
      if (!box || !record->IsCanCollect(box->_id, type)) continue;
      engine::Button* button = box->_btnCollect.Get();
      if (!WaitUntil([button] { return TasksReady() && Pressable(button); }, GameRunner::kWaitBound))
        return "a ready box could not be opened";
      const size_t mark = engine::Transcript::Lines().size();
      Print("play open box " + std::to_string(box->_id));
      TapPath(button->gameObject()->Path());
      if (!WaitUntil([] { return Vexlo::UnBoxPanelController::IsShowing; }, GameRunner::kWaitBound))
        return "a ready box did not open";
      if (std::string failure = TakeBoxPanel(); !failure.empty()) return failure;
      if (std::string failure = OnceFrom(mark, kBoxLine, "a box"); !failure.empty()) return failure;
      ++boxes_;
    }
    return {};
  }

  /// A dialog over the tasks dialog (an environment box's offer) that a player could close now.
  static const Vexlo::UIDialogBase* OfferOverTasks(engine::Button*& close) {
    for (const Vexlo::UIDialogBase* d :
         Dialogs()->gameObject()->GetComponentsInChildren<Vexlo::UIDialogBase>()) {
      if (!d->IsShowed() || d == Tasks() || dynamic_cast<const Vexlo::DialogMainMenu*>(d)) continue;
      if (Pressable(close = d->DismissControl())) return d;
    }
    close = nullptr;
    return nullptr;
  }

  /// The box panel's tap-to-collect once it is offered, or the offer an environment box brings
  /// closed; done when the panel is over and the tasks dialog takes taps again.
  std::string TakeBoxPanel() {
    Vexlo::UnBoxPanelController* panel = Vexlo::UnBoxPanelController::Get();
    engine::Button* tap = panel ? panel->_btnTapToCollect.Get() : nullptr;
    engine::Button* close = nullptr;
    bool tapped = false;
    while (Vexlo::UnBoxPanelController::IsShowing) {
      const Vexlo::UIDialogBase* offer = nullptr;
      const bool answered = WaitUntil(
          [&] {
            return !Vexlo::UnBoxPanelController::IsShowing || (!tapped && Pressable(tap)) ||
                   (offer = OfferOverTasks(close)) != nullptr;
          },
          GameRunner::kWaitBound);
      if (!answered) return "the box panel offered no collect";
      if (offer) {
        if (std::string failure = Close(*offer, close); !failure.empty()) return failure;
      } else if (Vexlo::UnBoxPanelController::IsShowing) {
        TapPath(tap->gameObject()->Path());
        tapped = true;
      }
    }
    if (!WaitUntil([&] { return TasksReady() && !OfferOverTasks(close); }, GameRunner::kWaitBound))
      return "the tasks dialog did not come back after a box";
    return {};
  }

  // ---- the day's account ----

  /// "coins <c> tickets <t> tier <t>" as the records hold them now.
  static std::string Account() {
    const Vexlo::UserProfileData* profile = Vexlo::UserProfileData::Ins();
    const Vexlo::ShopSave* shop = Vexlo::ShopSave::Ins();
    const Vexlo::LeaderboardProfileData* league = Vexlo::LeaderboardProfileData::Ins();
    return "coins " + std::to_string(profile ? profile->Coin : 0) + " tickets " +
           std::to_string(shop ? shop->TicketGacha() : 0) + " tier " +
           std::to_string(league ? league->CurrentPlayerRank : 0);
  }

  std::string DayLine() const {
    return "day " + Account() + " tasks " + std::to_string(tasks_) + " boxes " + std::to_string(boxes_) + " race " + prize_;
  }

  int32_t levels_ = 12;
  std::string scriptOut_;
  bool joined_ = false;
  /// The transcript's length when the player last entered a level.
  size_t enterMark_ = 0;
  int32_t tasks_ = 0, boxes_ = 0;
  std::string prize_ = "-";
  std::set<std::string> renewed_;
  std::string summary_;
  SwipeBoardPlayer board_;
};

}  // namespace

int RunLivePlay(const Args& args) {
  return RunTool<LivePlay>(args, kHelp);
}

}  // namespace tools
