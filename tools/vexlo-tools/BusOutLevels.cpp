// Bus-out level sets: the winnability check of `levels check` and the candidates of `busout gen`,
// both deciding by the game's own rules through BusOutModel.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BusOutLevels.h"
#include "Commands.h"
#include "GameRunner.h"
#include "app/SceneGameManager.h"
#include "busout/BOCarObject.h"
#include "busout/BusOutLevelController.h"
#include "busout/BusOutLevelRules.h"
#include "busout/BusOutTemplates.h"
#include "busout/BusPassengerController.h"
#include "busout/BusSlot.h"
#include "busout/BusStationController.h"
#include "busout/BusStationRules.h"
#include "busout/GameBusOutManager.h"
#include "core/GameConfig.h"
#include "game/GameController.h"
#include "roadgrid/MovableController.h"
#include "roadgrid/TouchController.h"
#include "ui/FailDialog.h"
#include "ui/UIDialogController.h"
#include "ui/UITouchHandler.h"
#include "ui/WinDialog.h"
#include "core/UserProfileData.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "levels/LevelCheck.h"
#include "levels/LevelDrawing.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using Quazzle::LevelConfig;

std::string JoinTaps(const std::vector<int32_t>& taps) {
  std::string text;
  for (int32_t t : taps) text += (text.empty() ? "" : ",") + std::to_string(t);
  return text.empty() ? "-" : text;
}

/// The scripted first level's shape: seven cars, the first four freed one by one.
constexpr size_t kScriptedCars = 7;

/// The tap gate takes a car: taps on, the touch input on, no car-hit animation, no transition.
bool GateOpen() {
  const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
  return Quazzle::TouchController::IsEnableTouch && Vexlo::UITouchHandler::Enabled &&
         !Vexlo::GameController::IsMultiHitCar() && !(scenes->_blocker && scenes->_blocker->activeInHierarchy());
}

/// The board will move on its own: a car on its way to its slot, a full car about to leave, or a
/// matching step due (the head walks to its reserved car, or the jam is decided).
bool MoveDue(const Vexlo::BusStationController& station) {
  for (const auto& slot : station.BusSlots()) {
    if (slot && slot->IsWorking() && slot->GetCar() && slot->GetCar()->IsFullPassenger()) return true;
    // A car that has reserved its slot but not yet parked is still on its way (a road-end jump
    // drives a second path after the first has ended).
    if (slot && slot->GetCar() && !slot->IsWorking()) return true;
  }
  const Vexlo::BusPassengerController* queue = station.passengerController();
  // An armed matching step either sends the head to its car or, with none, decides the jam.
  return queue != nullptr && station._tryFillPassenger && queue->IsReadyToFillPassenger() && queue->PassengerLeft() != 0;
}

/// The scripted first level lets the car go: no script runs, or its current step allows the car.
bool ScriptAllows(const Vexlo::BOCarObject* car) {
  const Vexlo::GameBusOutManager* manager = Vexlo::GameBusOutManager::Ins();
  return car == nullptr || !manager->_tutorialLevel || manager->_tutorialLevel->CheckCanBeMoveCar(car);
}

}  // namespace

int32_t BusOutPalette() {
  return static_cast<int32_t>(Vexlo::BusOutLevelControllerSettings::Load()._carSkins.size());
}

BusOutLevelCheck CheckBusOutLevel(const LevelConfig& level, bool scripted, int32_t palette, int64_t maxNodes,
                                  bool stopAtFailure) {
  BusOutLevelCheck check;
  if (auto reason = Vexlo::ValidateBusOutLevel(level, palette)) {
    check.problem = *reason;
    return check;
  }
  if (scripted && level._listCars.size() != kScriptedCars) {
    check.problem = "the scripted first level needs exactly " + std::to_string(kScriptedCars) + " cars";
    return check;
  }
  check.valid = true;
  std::vector<Vexlo::BusOutRules> variants;
  if (scripted) variants.push_back(Vexlo::ScriptedBusOutRules(level));
  for (Vexlo::BusOutRules& plain : Vexlo::PlainBusOutVariants(level, palette)) variants.push_back(std::move(plain));
  check.variants = static_cast<int32_t>(variants.size());
  for (const Vexlo::BusOutRules& rules : variants) {
    const Vexlo::BusOutProof proof = Vexlo::ProveBusOutLevel(level, rules, maxNodes);
    check.nodes += proof.nodes;
    if (!proof.proven) {
      if (check.problem.empty()) check.problem = "no winning tap order found under " + rules.name;
      // A candidate that fails once is dropped: the rest of its variants would only cost time.
      if (stopAtFailure) break;
      continue;
    }
    ++check.proven;
    if (check.taps.empty()) check.taps = proof.taps;
  }
  for (int32_t seats : Vexlo::BusOutSeats(level._listCars)) check.seats += seats;
  check.colours = scripted ? static_cast<int32_t>(level._listCars.size()) : Vexlo::BusOutColourCount(level, palette);
  return check;
}

bool IsBusOutSet(const fs::path& path) {
  std::string folder = path.parent_path().filename().string();
  std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return std::tolower(c); });
  return folder == "busout";
}

bool CheckBusOutSet(const fs::path& path, bool perLevel) {
  std::string stem = path.stem().string();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string name = "busout-" + stem;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::printf("%s error cannot read %s\n", name.c_str(), path.string().c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto set = Quazzle::ParseLevelEscapeDatabase(text.str(), error);
  if (!set) {
    std::printf("%s error %s\n", name.c_str(), error.c_str());
    return false;
  }
  const int32_t palette = BusOutPalette();
  int32_t valid = 0, winnable = 0;
  size_t minCars = 0, maxCars = 0;
  std::vector<std::string> problems;
  for (int32_t i = 0; i < set->GetLength(); ++i) {
    const LevelConfig& level = *set->GetLevel(i);
    // The hard set opens with the scripted first level, proven under the script's rules too.
    const BusOutLevelCheck check = CheckBusOutLevel(level, stem == "hard" && i == 0, palette);
    valid += check.valid;
    if (perLevel && check.valid)
      std::printf("%s %d cars %zu seats %d colours %d variants %d/%d nodes %lld taps %s\n", name.c_str(), i,
                  level._listCars.size(), check.seats, check.colours, check.proven, check.variants,
                  static_cast<long long>(check.nodes), JoinTaps(check.taps).c_str());
    if (!check.problem.empty()) {
      problems.push_back("level " + std::to_string(i) + ": " + check.problem);
      continue;
    }
    const size_t cars = level._listCars.size();
    minCars = winnable ? std::min(minCars, cars) : cars;
    maxCars = winnable ? std::max(maxCars, cars) : cars;
    ++winnable;
  }
  const std::string range = winnable ? std::to_string(minCars) + "-" + std::to_string(maxCars) : "-";
  std::printf("%s levels %d valid %d winnable %d cars %s\n", name.c_str(), set->GetLength(), valid, winnable,
              range.c_str());
  if (set->GetLength() == 0) problems.push_back("the set has no levels");
  if (perLevel)
    for (const std::string& p : problems) std::printf("%s %s\n", name.c_str(), p.c_str());
  return problems.empty();
}

}  // namespace tools

// ---- busout gen ----

namespace tools {
namespace {

/// The scripted first level: four cars in a column, each freed by the one before it leaving, and
/// three side cars freed by the fourth.
constexpr const char* kScriptedDrawing =
    "level 3 9 colors 4\n"
    "... a..\n... a..\n... b..\n... b..\n... c..\n... c..\n... dee\n... dff\n... dgg\n"
    "car a up straight\ncar b up straight\ncar c up straight\ncar d up straight\n"
    "car e left straight\ncar f left straight\ncar g left straight\n";

/// What a candidate of difficulty d (0 .. 1) asks for.
struct BusOutGenParams {
  int32_t cars = 8, colours = 3, width = 6, height = 7, boulders = 0;
  /// Share of two-cell cars (the later half of which seat 6), in percent.
  int32_t shortShare = 0;
  /// Share of cars that may face other cars, so they wait for those to leave, in percent.
  int32_t blockShare = 0;
};

BusOutGenParams ParamsFor(double d) {
  BusOutGenParams p;
  p.cars = 8 + static_cast<int32_t>(22.0 * d + 0.5);
  p.colours = std::min(6, 3 + static_cast<int32_t>(3.0 * d + 0.5));
  p.shortShare = d < 0.15 ? 0 : 50;
  p.blockShare = d < 0.3 ? 0 : 25 + static_cast<int32_t>(25.0 * d);
  p.boulders = d >= 0.7 ? 1 + static_cast<int32_t>((d - 0.7) * 10.0) : 0;
  p.width = std::min(Vexlo::kBusOutTopEdgeTiles, 5 + p.cars / 3);
  p.height = std::min(15, 6 + p.cars / 3);
  return p;
}

/// A candidate must be proven within this many states per variant, so the shipped sets stay quick to check.
constexpr int64_t kGenNodes = 20000;

constexpr const char* kLabels = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kHeadings[] = {"up", "right", "down", "left"};
constexpr int32_t kStepX[] = {0, 1, 0, -1}, kStepY[] = {-1, 0, 1, 0};

/// A candidate drawn at random: cars placed from their rear cell in their heading; all but the
/// blocking share look ahead past no car placed before them.
std::string DrawCandidate(const BusOutGenParams& p, engine::Rng& rng) {
  std::vector<std::string> objects(static_cast<size_t>(p.height), std::string(static_cast<size_t>(p.width), '.'));
  auto free = [&](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < p.width && y < p.height && objects[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.';
  };
  std::string cars;
  int32_t placed = 0;
  std::vector<std::pair<int32_t, int32_t>> carCells;
  std::vector<int32_t> carHeadings;
  for (int32_t attempt = 0; attempt < 400 && placed < p.cars; ++attempt) {
    const int32_t size = rng.Range(0, 100) < p.shortShare ? 2 : 3;
    const int32_t x = rng.Range(0, p.width), y = rng.Range(0, p.height), h = rng.Range(0, 4);
    bool fits = true;
    for (int32_t k = 0; k < size && fits; ++k) fits = free(x + kStepX[h] * k, y + kStepY[h] * k);
    if (!fits) continue;
    if (rng.Range(0, 100) >= p.blockShare) {
      // The way ahead must not run into a car already placed.
      for (int32_t cx = x + kStepX[h] * size, cy = y + kStepY[h] * size;
           fits && cx >= 0 && cy >= 0 && cx < p.width && cy < p.height; cx += kStepX[h], cy += kStepY[h])
        fits = free(cx, cy);
      if (!fits) continue;
    }
    const char label = kLabels[placed++];
    carCells.emplace_back(x, y);
    carHeadings.push_back(h);
    for (int32_t k = 0; k < size; ++k)
      objects[static_cast<size_t>(y + kStepY[h] * k)][static_cast<size_t>(x + kStepX[h] * k)] = label;
    cars += std::string("car ") + label + " " + kHeadings[h] + " straight\n";
  }
  // Nothing moves a boulder in this mode: one on a car's way would keep that car for ever.
  std::vector<std::string> ways = objects;
  for (size_t c = 0; c < carCells.size(); ++c)
    for (auto [x, y] = carCells[c]; x >= 0 && y >= 0 && x < p.width && y < p.height; x += kStepX[carHeadings[c]], y += kStepY[carHeadings[c]])
      ways[static_cast<size_t>(y)][static_cast<size_t>(x)] = '>';
  for (int32_t b = 0; b < p.boulders; ++b)
    for (int32_t attempt = 0; attempt < 50; ++attempt) {
      const int32_t x = rng.Range(0, p.width), y = rng.Range(0, p.height);
      if (!free(x, y) || ways[static_cast<size_t>(y)][static_cast<size_t>(x)] != '.') continue;
      objects[static_cast<size_t>(y)][static_cast<size_t>(x)] = '*';
      break;
    }
  std::string text = "level " + std::to_string(p.width) + " " + std::to_string(p.height) + " colors " +
                     std::to_string(p.colours) + "\n";
  for (const std::string& row : objects) text += std::string(static_cast<size_t>(p.width), '.') + " " + row + "\n";
  return text + cars;
}

std::optional<LevelConfig> ParseOne(const std::string& drawing) {
  std::string error;
  auto set = Quazzle::ParseLevelDrawing(drawing, error);
  if (!set || set->GetLength() != 1) return std::nullopt;
  return *set->GetLevel(0);
}

/// The jam the main road plays at its first jam counter: every plain variant can be jammed.
bool Jammable(const LevelConfig& level, int32_t palette) {
  for (const Vexlo::BusOutRules& rules : Vexlo::PlainBusOutVariants(level, palette))
    if (!Vexlo::FindBusOutJam(level, rules)) return false;
  return true;
}

/// The difficulty of a level of the set at index i of count: hard levels rise from the first
/// generated one to the last; a normal level takes 70 % of the hard level played next to it.
double Difficulty(bool hard, int32_t i, int32_t hardCount) {
  const double span = std::max(1, hardCount - 2);
  if (hard) return std::clamp((i - 1) / span, 0.0, 1.0);
  return 0.7 * std::clamp((2 * i + 1) / span, 0.0, 1.0);
}

}  // namespace

int RunBusOutGen(const Args& args) {
  if (std::string e = UsageError(args, 1, {"--set", "--count", "--seed", "--hard-count", "-o"}, 0); !e.empty())
    return UsageFailure("busout gen", e);
  bool ok = true;
  const std::string set = OptionValue(args, "--set", ok), out = OptionValue(args, "-o", ok);
  const auto count = WholeNumber(OptionValue(args, "--count", ok));
  const auto seed = WholeNumber(OptionValue(args, "--seed", ok));
  const std::string hardText = OptionValue(args, "--hard-count", ok);
  const auto hardCount = hardText.empty() ? count : WholeNumber(hardText);
  if (set != "hard" && set != "normal") return UsageFailure("busout gen", "--set wants hard or normal");
  if (!count || !seed || !hardCount || *count == 0) return UsageFailure("busout gen", "--count and --seed want whole numbers");
  if (!CanWriteOutput("busout gen", out)) return 1;
  const bool hard = set == "hard";
  const int32_t palette = BusOutPalette();
  Quazzle::LevelEscapeDatabase result;
  result.levelData.emplace();
  for (int32_t i = 0; i < static_cast<int32_t>(*count); ++i) {
    std::optional<LevelConfig> chosen;
    if (hard && i == 0) chosen = ParseOne(kScriptedDrawing);
    // Each level draws from its own stream, so one level can be remade without the others.
    engine::Rng rng(static_cast<uint32_t>(*seed) * 7919u + static_cast<uint32_t>(i) * 31u + (hard ? 0u : 17u));
    const BusOutGenParams params = ParamsFor(Difficulty(hard, i, static_cast<int32_t>(*hardCount)));
    // The main road's jam comes at counter 3 (normal 0) or 4 (hard 3): hard 3 must jam in every variant.
    const bool needJam = hard && i == 3;
    for (int32_t attempt = 0; !chosen && attempt < 400; ++attempt) {
      // A target few candidates meet gives way by a car every 25 attempts.
      BusOutGenParams wanted = params;
      wanted.cars -= attempt / 25;
      std::optional<LevelConfig> level = ParseOne(DrawCandidate(wanted, rng));
      if (!level || static_cast<int32_t>(level->_listCars.size()) < wanted.cars) continue;
      const BusOutLevelCheck check = CheckBusOutLevel(*level, false, palette, kGenNodes, true);
      if (!check.problem.empty() || (needJam && !Jammable(*level, palette))) continue;
      chosen = std::move(level);
    }
    if (!chosen) {
      std::fprintf(stderr, "busout gen: level %d: no proven candidate\n", i);
      return 1;
    }
    const BusOutLevelCheck check = CheckBusOutLevel(*chosen, hard && i == 0, palette);
    std::fprintf(stderr, "level %d: %dx%d cars %zu colours %d seats %d nodes %lld\n", i, chosen->_width, chosen->_height,
                 chosen->_listCars.size(), check.colours, check.seats, static_cast<long long>(check.nodes));
    result.levelData->push_back(std::move(*chosen));
  }
  std::string text = "{\"levelData\": [\n";
  for (int32_t i = 0; i < result.GetLength(); ++i)
    text += nlohmann::json(*result.GetLevel(i)).dump() + (i + 1 < result.GetLength() ? ",\n" : "\n");
  return WriteOutput("busout gen", out, text + "]}\n") ? 0 : 1;
}

Vexlo::BusOutRules LiveBusOutRules(const LevelConfig& level, int32_t counter, int32_t previous) {
  if (Vexlo::GameBusOutManager::IsTutorial()) return Vexlo::ScriptedBusOutRules(level);
  // The queue's runs are drawn for the level number the player sees.
  const bool even =
      Vexlo::BusStationRules::RunLengths(Vexlo::GameConfig::GetOddEvenPassengerConfig(), counter + 1).front() % 2 == 0;
  return Vexlo::PlainBusOutRules(level, BusOutPalette(), counter, even, previous);
}

const Vexlo::BOCarObject* LiveBusOutCar(int32_t idx) {
  for (const auto& ref : Vexlo::GameBusOutManager::Ins()->GetLevelController()->GetCarManager()->ListCars)
    if (const auto* car = dynamic_cast<const Vexlo::BOCarObject*>(ref.Get()); car && car->CarIdx() == idx) return car;
  return nullptr;
}

bool BusOutBoardSettled(const Vexlo::BOCarObject* car) {
  const Vexlo::BusStationController* station = Vexlo::GameBusOutManager::Ins()->BusStation();
  return station != nullptr && station->IsQuiet() && GateOpen() && ScriptAllows(car) && !MoveDue(*station);
}

void BusOutBuildWatch::Watch() {
  Vexlo::GameBusOutManager* manager = Vexlo::GameBusOutManager::Ins();
  Vexlo::BusOutLevelController* builder = manager ? manager->GetLevelController() : nullptr;
  if (builder == nullptr || builder->ActionGenLevelSuccess) return;
  seen_ = false;
  builder->ActionGenLevelSuccess = [] {
    const Vexlo::BusStationController* station = Vexlo::GameBusOutManager::Ins()->BusStation();
    const Vexlo::BusPassengerController* queue = station ? station->passengerController() : nullptr;
    previous_ = queue ? queue->previousPassengerType : -1;
    seen_ = true;
  };
}

std::string TapBusOutCars(const std::vector<int32_t>& taps, const BusOutHands& hands) {
  const Vexlo::GameBusOutManager* manager = Vexlo::GameBusOutManager::Ins();
  auto decided = [manager] {
    return manager->GetGameState() == Vexlo::GameBusOutManager::GameState::Win || manager->IsLoseGame;
  };
  for (int32_t idx : taps) {
    const Vexlo::BOCarObject* car = LiveBusOutCar(idx);
    if (car == nullptr) return "car " + std::to_string(idx) + " is not on the board";
    if (!hands.waitUntil([&] { return decided() || BusOutBoardSettled(car); }))
      return "the board never settled for car " + std::to_string(idx);
    if (decided()) return {};
    // A HUD button may cover the car's middle: the player taps the car where it shows.
    std::optional<engine::Vector2> point;
    if (!hands.waitUntil([&] { return (point = GameRunner::BoardPoint(*car)).has_value(); }))
      return "car " + std::to_string(idx) + " stayed covered on the board";
    hands.tapAt(*point);
    hands.frame();
  }
  return {};
}

namespace {
template <class T>
bool BusOutDialogShown() {
  Vexlo::UIDialogController* dialogs = Vexlo::UIDialogController::Instance();
  return dialogs && dialogs->IsShowed<T>();
}
}  // namespace

bool AwaitBusOutBuild(const BusOutHands& hands) {
  return hands.waitUntil([] {
    const Vexlo::SceneGameManager* scenes = Vexlo::SceneGameManager::Instance();
    return scenes && scenes->IsInBusOut() && Vexlo::GameBusOutManager::Ins() && !Vexlo::SceneGameManager::IsInSceneTransition &&
           (BusOutBuildWatch::Seen() || Vexlo::GameBusOutManager::IsTutorial());
  });
}

std::string WinAndClaimBusOutLevel(const BusOutHands& hands) {
  const int32_t counter = Vexlo::UserProfileData::Ins()->CurrentBusOutLevel;
  const std::string name = "BusOut " + std::to_string(counter);
  const LevelConfig level = Vexlo::GameBusOutManager::Ins()->_levelConfig;
  const Vexlo::BusOutProof proof =
      Vexlo::ProveBusOutLevel(level, LiveBusOutRules(level, counter, BusOutBuildWatch::Previous()));
  if (!proof.proven) return "the checker finds no winning tap order for level " + name;
  if (std::string failure = TapBusOutCars(proof.taps, hands); !failure.empty()) return failure;
  if (!hands.waitUntil([] { return BusOutDialogShown<Vexlo::WinDialog>() || BusOutDialogShown<Vexlo::FailDialog>(); }) ||
      !BusOutDialogShown<Vexlo::WinDialog>())
    return "level " + name + " was not won by the checker's tap order";
  const Vexlo::WinDialog* win = Vexlo::UIDialogController::Instance()->GetDialog<Vexlo::WinDialog>(false);
  engine::Button* claim = win->bossClaimButton.Get();
  if (!hands.waitUntil([claim] { return GameRunner::Pressable(claim); })) return "the win dialog of " + name + " offered no claim";
  hands.press(*claim);
  if (!hands.waitUntil([] { return !BusOutDialogShown<Vexlo::WinDialog>(); }))
    return "the win dialog of " + name + " stayed up after the claim";
  return {};
}

}  // namespace tools
