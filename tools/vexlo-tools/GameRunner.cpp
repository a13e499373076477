/*
 * Runs one session of the headless game for a tool and turns the outcome into an exit code. Run
 * checks the options, readies a save folder and profile, starts the game, waits for the home
 * screen, then hands over to the tool's Play and after it to an optional script. The first failure
 * text skips the later playing steps, but shutdown and the summary still follow. The other helpers
 * serve Play: they wait frame by frame, find points on screen that a tap would really reach, close
 * pop-ups, and record input as script lines.
 */
#include "GameRunner.h"

#include "swipeboard/MovableController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/SceneGameManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/EventSystem.h"
#include "roadgrid/CarObject.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/SaveFile.h"
#include "engine/Time.h"
#include "engine/Transcript.h"
#include "main/LaunchOptions.h"
#include "shop/ShopSave.h"
#include "ui/DialogMainMenu.h"
#include "ui/UIDialogBase.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"

namespace tools {

// Null unless Run opened a window, and null again once that window is closed; Frames tests it on
// each frame for that reason.
std::unique_ptr<desktop::FrontEnd> GameRunner::frontEnd_;
bool GameRunner::frontEndClosed_ = false;

namespace {

// Options that take a value. --first-time takes none, so it is absent here and Run strips it
// before UsageError sees the words.
const std::vector<std::string> kValued = {"--data-dir", "--assets", "--clock", "--remote-config", "--screen", "--script", "--variant"};

/// Every value of a repeatable option, in order.
std::vector<std::string> OptionValues(const Args& args, const std::string& flag) {
  std::vector<std::string> values;
  // The bound leaves out a flag in last place, which has no value. The inner ++i steps over the
  // value, so {"--variant", "a", "--variant", "b"} gives {"a", "b"}.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == flag) values.push_back(args[++i]);
  return values;
}

/// A fresh folder under the system's temporary folder, removed when the run ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexlo-tools-XXXXXX").string();
    // mkdtemp fills in the X's in place and creates the folder. On failure path_ stays empty,
    // which Run tests and the destructor respects.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// The record of that class in the data folder, or a new one through its creation hook.
template <class T>
T LoadOrCreate(bool& existed) {
  const std::string id(Vexlo::TypeName<T>::Short());
  // existed says that a record is on file, not that it could be loaded: when loading fails, a new
  // record comes back with existed still true.
  existed = engine::SaveFile::Exists(id);
  if (existed)
    if (auto loaded = engine::SaveFile::LoadRecord<T>(id)) return std::move(*loaded);
  T record;
  record.OnInit();
  return record;
}

}  // namespace

// Usage faults return 2, a refusal by Prepare returns refusalCode_, and a failure to set up or
// play returns 1. The first skip words are the command itself; they must still lead args after
// TakeOptions, because they are copied to rest unchecked.
int GameRunner::Run(const Args& command, size_t skip) {
  Args args = command;
  if (std::string fault = TakeOptions(args, skip); !fault.empty()) return UsageFailure(command_.c_str(), fault);
  Args rest(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(skip));
  for (size_t i = skip; i < args.size(); ++i) {
    if (args[i] == "--first-time") firstTime_ = true;
    else rest.push_back(args[i]);
  }
  std::vector<std::string> valued = kValued;
  for (const std::string& flag : ToolOptions()) valued.push_back(flag);
  if (std::string fault = UsageError(rest, skip, valued, PlainArguments()); !fault.empty())
    return UsageFailure(command_.c_str(), fault);
  launch::Options o;
  o.headless = true;
  // Filled by OptionValue but not read afterwards: UsageError has already refused a valued option
  // that stands last.
  bool ok = true;
  o.dataDir = OptionValue(rest, "--data-dir", ok);
  o.assets = OptionValue(rest, "--assets", ok);
  o.clock = OptionValue(rest, "--clock", ok);
  o.remoteConfig = OptionValue(rest, "--remote-config", ok);
  o.screen = OptionValue(rest, "--screen", ok);
  o.script = OptionValue(rest, "--script", ok);
  o.variants = OptionValues(rest, "--variant");
  auto given = [&rest](const std::string& flag) { return std::find(rest.begin(), rest.end(), flag) != rest.end(); };
  if (std::string refused = launch::RefusedOption(o, given); !refused.empty()) return UsageFailure(command_.c_str(), refused);
  // The script is loaded before the game starts, so an unreadable one ends the run here as a usage
  // error.
  std::vector<engine::ScriptLine> lines;
  if (std::string error; !o.script.empty() && !launch::LoadScript(o.script, lines, error))
    return UsageFailure(command_.c_str(), error);

  for (const std::string& flag : ToolOptions())
    if (given(flag))
      if (std::string fault = SetToolOption(flag, OptionValue(rest, flag, ok)); !fault.empty())
        return UsageFailure(command_.c_str(), fault);
  // What remains once options and their values are stepped over: after the command words, "--clock
  // T main 3" leaves {"main", "3"}.
  std::vector<std::string> plain;
  for (size_t i = skip; i < rest.size(); ++i) {
    if (std::find(valued.begin(), valued.end(), rest[i]) != valued.end()) ++i;
    else plain.push_back(rest[i]);
  }
  if (std::string reason = Prepare(plain); !reason.empty()) {
    std::fprintf(stderr, "%s: %s\n", command_.c_str(), reason.c_str());
    return refusalCode_;
  }

  // Declared at function level so that the folder outlives Engine::Reset below and is removed only
  // when Run returns. With --data-dir it stays unset, and the user's folder is kept.
  std::optional<ScratchFolder> scratch;
  if (o.dataDir.empty()) {
    scratch.emplace();
    if (scratch->path().empty()) {
      std::fprintf(stderr, "%s: cannot make a scratch data folder\n", command_.c_str());
      return 1;
    }
    o.dataDir = scratch->path();
  }
  // Must follow the choice of dataDir above and precede PrepareProfile, which reads and writes
  // save records.
  launch::ApplyOptions(o);
  if (WantsWindow()) {
    std::string reason;
    frontEnd_ = desktop::FrontEnd::Open(!o.screen.empty(), reason);
    if (!frontEnd_) {
      std::fprintf(stderr, "%s: the window did not open (%s)\n", command_.c_str(), reason.c_str());
      return 1;
    }
  }
  engine::Engine::SetHeadless(true);
  // The records have to be written before StartGame, so that the game starts from them.
  PrepareProfile();
  launch::StartGame();

  std::string failure;
  if (!Boot()) failure = "the game never reached the home screen (a profile on the first bus-out level plays it first)";
  else failure = Play();
  // Taken now because RunScript moves lines away on the next line.
  const bool scripted = !lines.empty();
  if (failure.empty()) failure = RunScript(std::move(lines));
  if (failure.empty() && scripted) AfterScript();
  // From here on the steps run after a failure too, so a failed run also shuts the engine down and
  // records its frame count.
  engine::Engine::Quit();
  engine::Transcript::Write("frames", std::to_string(engine::Time::frameCount));
  engine::Engine::Reset();
  frontEnd_.reset();
  // A closed window does not stop the game early; it fails the run here, and only if nothing else
  // went wrong first.
  if (failure.empty() && frontEndClosed_) failure = "the window was closed";
  if (std::string summary = Summary(); !summary.empty()) Print(summary);
  if (failure.empty()) return 0;
  std::fprintf(stderr, "%s: %s\n", command_.c_str(), failure.c_str());
  return 1;
}

// Leaves the folder untouched when the tool wants a fresh install and no profile exists. Otherwise
// the profile is always written back, so a run on --data-dir changes the save kept there.
void GameRunner::PrepareProfile() const {
  if (KeepsFreshInstall() && !engine::SaveFile::Exists(std::string(Vexlo::TypeName<Vexlo::UserProfileData>::Short())))
    return;
  bool existed = false;
  Vexlo::UserProfileData profile = LoadOrCreate<Vexlo::UserProfileData>(existed);
  if (!existed) {
    // A player past the first bus-out level lands on the home screen, from which the tool plays.
    profile.CurrentBusOutLevel = std::max(profile.CurrentBusOutLevel, 1);
    profile.IsTutorialBusOutLevel1 = true;
    // Applies to a new profile only. Without --first-time the four tutorials are marked as already
    // showed; with it, the shop record is left alone.
    if (!firstTime_) {
      bool shopExisted = false;
      Vexlo::ShopSave shop = LoadOrCreate<Vexlo::ShopSave>(shopExisted);
      shop.IsDoubleTrackTutorialShowed = shop.IsPedestrianTutorialShowed = true;
      shop.IsTrafficLightTutorialShowed = shop.IsBoulderTutorialShowed = true;
      engine::SaveFile::WriteRecord(shop.Identifier(), shop);
    }
  }
  SetLevelCounters(profile);
  engine::SaveFile::WriteRecord(profile.Identifier(), profile);
}

// The menu can be showed while a scene change is still under way, so the transition flag is tested
// as well. Missing singletons count as not landed yet.
bool GameRunner::Landed() const {
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::Instance();
  return dialogs && dialogs->IsShowed<Vexlo::DialogMainMenu>() && Vexlo::SceneGameManager::Instance() &&
         !Vexlo::SceneGameManager::IsInSceneTransition;
}

bool GameRunner::Boot() const {
  return RunUntil([this] { return Landed(); });
}

// Words and counts joined by single spaces: {{"won", 3}, {"lost", 1}} gives "won 3 lost 1", and no
// counts give an empty line.
std::string GameRunner::CountsLine(std::initializer_list<std::pair<const char*, int64_t>> counts) {
  std::string line;
  for (const auto& [word, n] : counts) line += (line.empty() ? "" : " ") + std::string(word) + " " + std::to_string(n);
  return line;
}

std::string GameRunner::Fixed3(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

std::string GameRunner::RouteText(const Quazzle::GridSystem::Tap& tap) {
  switch (tap.Result) {
    case Quazzle::GridSystem::PathResult::Success: return "Success";
    case Quazzle::GridSystem::PathResult::HitCar: return "HitCar " + std::to_string(tap.CarHitId);
    case Quazzle::GridSystem::PathResult::HitWall: return "HitWall";
    case Quazzle::GridSystem::PathResult::HitBoulder: return "HitBoulder";
  }
  // Reached only by a value outside the four named results.
  return "?";
}

std::optional<engine::Vector2> GameRunner::TapPoint(const Quazzle::CarObject& car) {
  const engine::Collider* collider = car.TapCollider();
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  const engine::Camera* camera = scenes ? scenes->GetCurrentCamera() : nullptr;
  if (!collider || !camera) return std::nullopt;
  const engine::Bounds bounds = collider->bounds();
  // The middle of the top face of the bounds: a centre at height 1 with a y extent of 0.5 gives a
  // point at height 1.5.
  const engine::Vector3 top = bounds.center + engine::Vector3{0.0f, bounds.extents.y, 0.0f};
  const engine::Vector3 screen = camera->WorldToScreenPoint(top);
  return engine::Vector2{screen.x, screen.y};
}

std::string GameRunner::TapScreenPoint(const Quazzle::CarObject& car) {
  const std::optional<engine::Vector2> point = TapPoint(car);
  // Two dashes stand in for the two numbers, so the line keeps the same number of words.
  if (!point) return "- -";
  return std::to_string(std::lround(point->x)) + " " + std::to_string(std::lround(point->y));
}

std::optional<engine::Vector2> GameRunner::BoardPoint(const Vexlo::MovableController& car) {
  const std::optional<engine::Vector2> seen = engine::Driver::ScreenPointOf(*car.gameObject());
  return seen && ReachesBoard(*seen) ? seen : std::nullopt;
}

// Prefers the tap point itself. When something covers it, tries other points along the car's roof
// and gives nothing if they are all covered too.
std::optional<engine::Vector2> GameRunner::BoardPoint(const Quazzle::CarObject& car) {
  const std::optional<engine::Vector2> centre = TapPoint(car);
  if (!centre || ReachesBoard(*centre)) return centre;
  const engine::Collider* collider = car.TapCollider();
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  const engine::Camera* camera = scenes ? scenes->GetCurrentCamera() : nullptr;
  if (!collider || !camera) return std::nullopt;
  const engine::Bounds b = collider->bounds();
  const engine::Vector3 along = b.extents.x >= b.extents.z ? engine::Vector3{b.extents.x, 0, 0} : engine::Vector3{0, 0, b.extents.z};
  // Fractions of the half-length along the longer horizontal side, nearer pair first. With extents
  // of 2 by 1 the offsets are 0.8, -0.8, 1.5 and -1.5; staying below 1 keeps them within the
  // bounds.
  for (float f : {0.4f, -0.4f, 0.75f, -0.75f}) {
    const engine::Vector3 s = camera->WorldToScreenPoint(b.center + engine::Vector3{0, b.extents.y, 0} + along * f);
    const engine::Vector2 at{s.x, s.y};
    if (ReachesBoard(at)) return at;
  }
  return std::nullopt;
}

// True only when the topmost object hit is itself the touch handler, so a button or pop-up lying
// over the board makes the point unusable.
bool GameRunner::ReachesBoard(engine::Vector2 point) {
  const engine::GameObject* top = engine::EventSystem::RaycastTop(point);
  return top && top->GetComponent<Vexlo::UITouchHandler>();
}

// Tells whether a tap at the button's centre would land on it now. A null button gives false, so
// ClosePopUps can pass on a dialog's missing close control.
bool GameRunner::Pressable(const engine::Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
  // A button still scaling up, or shrunk away, does not count yet; the margin allows for float
  // rounding.
  if (button->transform()->localScale().x < 0.999f) return false;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(button->transform());
  if (!rect) return true;
  engine::Vector3 c = rect->WorldCenter();
  // A world-space widget (a ring over a house) shows where its canvas's camera sees its centre.
  const engine::Canvas* canvas = button->gameObject()->GetComponentInParent<engine::Canvas>();
  // The root canvas decides, since a button may sit in a nested one. Outside world space the
  // centre already serves as a screen point.
  if (canvas && canvas->rootCanvas()->renderMode == engine::Canvas::RenderMode::WorldSpace) {
    const engine::Camera* camera = engine::Camera::FirstSeeing(canvas->rootCanvas()->gameObject()->layer());
    if (!camera) return false;
    c = camera->WorldToScreenPoint(c);
  }
  const engine::GameObject* top = engine::EventSystem::RaycastTop({c.x, c.y});
  // The ray may hit a label or icon inside the button, so the climb through the parents accepts a
  // hit on a descendant.
  for (const engine::Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
    if (t == button->transform()) return true;
  return false;
}

// Gives the first showed dialog that is neither the main menu nor kept by keep; close may be null
// even then. The dialog controller must exist, which holds once Boot has succeeded.
const Vexlo::UIDialogBase* GameRunner::OpenPopUp(engine::Button*& close, const KeptPopUp& keep) {
  close = nullptr;
  for (const Vexlo::UIDialogBase* d :
       Vexlo::UIDialogController::Instance()->gameObject()->GetComponentsInChildren<Vexlo::UIDialogBase>()) {
    if (!d->IsShowed() || dynamic_cast<const Vexlo::DialogMainMenu*>(d) || (keep && keep(*d))) continue;
    close = d->DismissControl();
    return d;
  }
  return nullptr;
}

std::string GameRunner::ClosePopUps(const std::function<void(const engine::Button&)>& tap, const KeptPopUp& keep) {
  for (;;) {
    Frames(1);  // the next queued pop-up shows after the last one's hide
    const Vexlo::UIDialogBase* open = nullptr;
    engine::Button* close = nullptr;
    // Each check looks the dialog up again, as another may have come to the front. The result is
    // ignored because open and close tell the outcome: no dialog, one ready to close, or one that
    // never became pressable.
    RunUntil([&] {
      open = OpenPopUp(close, keep);
      return !open || Pressable(close);
    });
    if (!open) return {};
    if (!Pressable(close)) return "the pop-up " + open->gameObject()->name() + " on the home screen could not be closed";
    Print("play closed " + open->DialogType());
    tap(*close);
    if (!RunUntil([open] { return !open->IsShowed(); })) return "the pop-up " + open->gameObject()->name() + " stayed up";
  }
}

bool GameRunner::RunUntil(const std::function<bool()>& done) {
  // The time limit becomes a count of game frames, so the wait does not depend on how fast the
  // machine runs.
  const int64_t bound = static_cast<int64_t>(kWaitBound / engine::Driver::kFrameTime);
  for (int64_t frame = 0; frame < bound; ++frame) {
    if (done()) return true;
    Frames(1);
  }
  // A last look after the final frame. With a bound of 3, done is tested before each of the three
  // frames and once after them; if it holds at the start, no frame is spent.
  return done();
}

void GameRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    engine::Driver::Frames(1);
    if (!frontEnd_) continue;
    if (frontEnd_->PumpEvents()) {
      frontEnd_->Present();
      continue;
    }
    // The window is dropped but the remaining frames still run without it; the flag lets Run
    // report the closing at the end.
    frontEnd_.reset();
    frontEndClosed_ = true;
  }
}

// The index is the second plain word, after the set or file. {"main", "12"} gives 12; {"main",
// "x"} gives nothing and a reason quoting 'x'. reason is left alone on success.
std::optional<int64_t> GameRunner::LevelIndexArgument(const std::vector<std::string>& plain, std::string& reason) {
  std::optional<int64_t> index = plain.size() < 2 ? std::nullopt : WholeNumber(plain[1]);
  if (index) return index;
  RefuseAsUsage();
  reason = plain.size() < 2 ? "give a level set (or file) and an INDEX"
                            : "INDEX wants a whole number, got '" + plain[1] + "'";
  return std::nullopt;
}

void GameRunner::Print(const std::string& line) { std::printf("%s\n", line.c_str()); }

std::string GameRunner::RunScript(std::vector<engine::ScriptLine> lines) {
  engine::ScriptRunner runner(std::move(lines), -1);
  // Step does the work, so the loop has no body; failure() tells afterwards how the script ended.
  while (runner.HasScript() && runner.Step()) {
  }
  return runner.failure();
}

bool OptionScan::Next(std::string& word) {
  if (next_ >= args_.size()) {
    // The words left over replace the scanned list only when the scan reaches its end, so callers
    // must loop until false. They must then stop, as a further call would move left_ out again.
    args_ = std::move(left_);
    return false;
  }
  word = args_[next_++];
  return true;
}

// Takes the word after the one Next gave, so Next goes on past it: in {"--seed", "7", "x"} it
// returns "x" next. At the end of the list out is unchanged.
bool OptionScan::Value(std::string& out) {
  if (next_ >= args_.size()) return false;
  out = args_[next_++];
  return true;
}

void ScriptRecorder::Note(const std::string& line, int64_t frame) {
  // Lines noted on the same frame get no wait between them. With a frame time of 0.02, lines at
  // frames 100 and 150 are parted by "wait 1.000".
  if (frame > notedFrame_) {
    char text[48];
    std::snprintf(text, sizeof text, "wait %.3f", static_cast<double>(frame - notedFrame_) * engine::Driver::kFrameTime);
    lines_.push_back(text);
  }
  notedFrame_ = frame;
  lines_.push_back(line);
}

void ScriptRecorder::TapAt(engine::Vector2 point, int64_t frame) {
  // Rounded before both the note and the tap, so a replay taps exactly the pixel tapped now:
  // 120.6, 80.2 becomes "tapat 121 80" in both.
  const engine::Vector2 at{std::round(point.x), std::round(point.y)};
  Note("tapat " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)), frame);
  engine::Driver::TapAt(at);
}

void ScriptRecorder::TapPath(const std::string& path, int64_t frame) {
  Note("tap " + path, frame);
  engine::Driver::Tap(path);
}

void ScriptRecorder::TapButton(const engine::Button& button, int64_t frame) {
  const std::string path = button.gameObject()->Path();
  const auto* rect = dynamic_cast<const engine::RectTransform*>(button.transform());
  // Find may return another object with the same path, such as a repeated list entry. Then the
  // path would tap the wrong one, so the button's centre is used instead.
  if (engine::GameObject::Find(path) == button.gameObject() || !rect) {
    TapPath(path, frame);
    return;
  }
  const engine::Vector3 c = rect->WorldCenter();
  TapAt({c.x, c.y}, frame);
}

void ScriptRecorder::Swipe(const std::string& path, const std::string& direction, int64_t frame) {
  Note("swipe " + path + " " + direction, frame);
  // Up is positive y. A direction other than the four words gives a zero swipe, though its line is
  // noted all the same.
  const float dx = direction == "right" ? 1.0f : direction == "left" ? -1.0f : 0.0f;
  const float dy = direction == "up" ? 1.0f : direction == "down" ? -1.0f : 0.0f;
  engine::Driver::Swipe(path, {dx, dy});
}

std::string ScriptRecorder::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

}  // namespace tools
