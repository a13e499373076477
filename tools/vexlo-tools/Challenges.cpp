// vexlo-tools challenges: makes the challenge level sets (normal and hard) and writes the
// ChallengeDatabase asset. A challenge is won by the first car out, so a level where a car can
// leave at once is no challenge: each level here starts jammed, with "pinwheels" of four short
// cars each blocked at one end by the next car of the wheel and at the other by a wall at the
// board's edge, on the board (size, walls, obstacles) of a generated level of the game. A level is
// kept only when no car can leave at the start and the game's hint search clears it within four
// slides, taking as many slides as its difficulty asks.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>
#include <filesystem>
#include <unistd.h>

#include "Commands.h"
#include "core/GameConfig.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "game/GameControllerSettings.h"
#include "levels/HintSearch.h"
#include "levels/LevelGenerator.h"
#include "live/ChallengeDatabase.h"

namespace tools {
namespace {

using Vexlo::ECarSize;
using Vexlo::EMoveDirection;
using Vexlo::PPoint;
using Vexlo::Vector2Int;

constexpr const char* kHelp =
    "usage: vexlo-tools challenges gen [--count N] [-o OUT]\n"
    "  makes N normal and N hard challenge levels (default 500 each, at least 500 for the asset's\n"
    "  repeat lookup) and writes the ChallengeDatabase asset (stdout without -o). Normal levels stand on\n"
    "  the boards of generated classic levels with one or two pinwheels and take one or two slides;\n"
    "  hard ones on generated boss boards with two to four pinwheels where they fit (no two share a row\n"
    "  or a column), taking two to four slides. Every level starts with no car able to leave and is\n"
    "  cleared by the hint search within four slides.\n"
    "  One line per difficulty on stderr: <difficulty> levels <n> tried <n> slides <min>-<max>\n"
    "usage: vexlo-tools challenges prices [--remote FILE]\n"
    "  the costs and rewards of challenges 0 to 9 of each difficulty from the \"CoinChallenge\" rule (the\n"
    "  shipped one, or FILE's remote value when it is valid): \"Normal --------\", ten lines\n"
    "  \"<n>. Cost = <c>, reward <r>\" (n from 1; the cost without the free first challenge), then the\n"
    "  same for \"Hard --------\". Exits 1 when FILE cannot be fetched.\n";

/// A pinwheel in its 5 x 5 box: top, right, bottom, left car (cells relative to the box), and its mirror.
struct WheelCar {
  PPoint cell;
  bool horizontal;
};
constexpr WheelCar kWheels[2][4] = {{{{0, 0}, true}, {{3, 0}, false}, {{2, 3}, true}, {{0, 2}, false}},
                                    {{{2, 0}, true}, {{0, 0}, false}, {{0, 3}, true}, {{3, 2}, false}}};

struct Difficulty {
  const char* name;
  Vexlo::EGameMode build;
  Vexlo::ChallengeDifficulty difficulty;
  Vexlo::UnlockCondition unlock;
  int32_t minWheels, maxWheels, minSlides, maxSlides;
};

EMoveDirection Facing(bool horizontal, engine::Rng& rng) {
  const bool first = rng.Range(0, 2) == 0;
  return horizontal ? (first ? EMoveDirection::Left : EMoveDirection::Right)
                    : (first ? EMoveDirection::Up : EMoveDirection::Down);
}

/// Where the wall closing the car's outer lane goes: on the side where no car of its wheel is, in
/// one of its two lanes, `room` cells beyond the car, or on the board's last cell when that is nearer.
PPoint OuterWall(const Vexlo::PMap& board, const Vexlo::PCar& car, const std::vector<int32_t>& wheelIds,
                 int32_t room, engine::Rng& rng) {
  const bool horizontal = car.IsHorizontalForward();
  const EMoveDirection negative = horizontal ? EMoveDirection::Left : EMoveDirection::Up;
  bool innerIsNegative = false;
  for (const Vexlo::PMapItem& item : board.FindCarBlocker(car, negative))
    innerIsNegative = innerIsNegative || std::find(wheelIds.begin(), wheelIds.end(), item.id) != wheelIds.end();
  const int32_t lane = rng.Range(0, 2);
  const PPoint at = car.Position();
  if (horizontal) {
    const int32_t x = innerIsNegative ? std::min(board.Width() - 1, at.x + car.Width + room) : std::max(0, at.x - 1 - room);
    return {x, at.y + lane};
  }
  const int32_t y = innerIsNegative ? std::min(board.Height() - 1, at.y + car.Height + room) : std::max(0, at.y - 1 - room);
  return {at.x + lane, y};
}

/// A jammed level on the board of generated level `index`, or nothing when no wheel fits.
std::optional<Dravolin::Level> JammedLevel(const Vexlo::SwipeGeneratorContent& content, const Difficulty& d,
                                           int32_t index, Vexlo::PGameLogic& logic) {
  logic.InitGame(Vexlo::PMap(), index, d.build, {}, content.ColorCount(Vexlo::EGameMode::Escapse),
                 engine::Random::Global());
  Dravolin::Level level = Vexlo::ConvertRandomizedLevel(logic);
  level.movableObjects->clear();
  level.humans->clear();
  // The edge walls of the generated board would close the lanes the wheels unwind through.
  const int32_t w = level.size.x, h = level.size.y;
  std::erase_if(*level.obstacles, [&](const Dravolin::ObstacleData& o) {
    const Vector2Int p = o.position;
    return o.element.NameType() == "ConcreteFrence" && (p.x == 0 || p.y == 0 || p.x == w - 1 || p.y == h - 1);
  });
  engine::Rng rng(static_cast<uint32_t>(index) * 2654435761u + static_cast<uint32_t>(d.difficulty));
  // The boxes first: wheels share no row or column, so one's cars never drive out through another.
  std::vector<PPoint> boxes;
  const int32_t wanted = rng.Range(d.minWheels, d.maxWheels + 1);
  for (int32_t attempt = 0; attempt < 60 && static_cast<int32_t>(boxes.size()) < wanted && w >= 8 && h >= 8; ++attempt) {
    const PPoint box(rng.Range(1, w - 6), rng.Range(1, h - 6));
    if (std::none_of(boxes.begin(), boxes.end(),
                     [&](PPoint o) { return std::abs(o.x - box.x) < 5 || std::abs(o.y - box.y) < 5; }))
      boxes.push_back(box);
  }
  if (static_cast<int32_t>(boxes.size()) < wanted) return std::nullopt;
  // Obstacles in a wheel's rows or columns would close its lanes; the others stay.
  auto inBands = [&](Vector2Int c) {
    return std::any_of(boxes.begin(), boxes.end(), [&](PPoint b) {
      return (c.x >= b.x && c.x < b.x + 5) || (c.y >= b.y && c.y < b.y + 5);
    });
  };
  std::erase_if(*level.obstacles, [&](const Dravolin::ObstacleData& o) {
    const auto cells = o.Cells();
    return std::any_of(cells.begin(), cells.end(), inBands);
  });
  Vexlo::PMap board = Vexlo::HintModelOf(level).board;
  std::vector<Vexlo::PCarPtr> cars;
  std::vector<PPoint> walls;
  for (PPoint box : boxes) {
    const auto& shape = kWheels[rng.Range(0, 2)];
    std::vector<int32_t> ids;
    std::vector<Vexlo::PCarPtr> wheel;
    for (const WheelCar& c : shape) {
      const int32_t id = static_cast<int32_t>(cars.size() + wheel.size());
      Vexlo::PCarPtr car = Vexlo::CarPrototype::GetCar(ECarSize::Short, id, Facing(c.horizontal, rng));
      car->SetMapPosition(board, box + c.cell, false);
      ids.push_back(id);
      wheel.push_back(std::move(car));
    }
    // Room behind each car: one of them has the three cells it needs to slide out of the way.
    const int32_t roomy = rng.Range(0, 4);
    for (size_t k = 0; k < wheel.size(); ++k) {
      const int32_t room = static_cast<int32_t>(k) == roomy ? rng.Range(3, 5) : rng.Range(0, 5);
      const PPoint wall = OuterWall(board, *wheel[k], ids, room, rng);
      if (board.TakeIndex(wall.x, wall.y, Vexlo::PMap::WallItem)) walls.push_back(wall);
    }
    cars.insert(cars.end(), wheel.begin(), wheel.end());
  }
  for (size_t i = cars.size(); i > 1; --i) std::swap(cars[i - 1], cars[static_cast<size_t>(rng.Range(0, static_cast<int32_t>(i)))]);
  const Dravolin::Obstacle* fence = logic.GetLevelDatabase().GetObstacle(Vexlo::EObjectId::ConcreteFrence);
  if (fence == nullptr) return std::nullopt;
  for (PPoint wall : walls) level.obstacles->push_back({*fence, wall.ToVectorInt(), 0});
  for (const Vexlo::PCarPtr& car : cars) level.movableObjects->push_back(Vexlo::CarRecordOf(*car, logic.GetLevelDatabase()));
  return level;
}

/// The slides the hint search needs for the level when it is a fair challenge: valid, no car free
/// at the start, cleared within four slides; -1 otherwise.
int32_t ChallengeSlides(const Dravolin::Level& level) {
  if (Dravolin::ValidateLevel(level)) return -1;
  const Vexlo::HintModel model = Vexlo::HintModelOf(level);
  for (const Vexlo::PCarPtr& car : model.cars) {
    const EMoveDirection negative = car->IsHorizontalForward() ? EMoveDirection::Left : EMoveDirection::Up;
    if (!model.board.IsBlockedOnPath(*car, negative) || !model.board.IsBlockedOnPath(*car, Vexlo::OppositeOf(negative)))
      return -1;
  }
  Vexlo::PHintLogic search(model.board, model.cars);
  search.RunToEnd();
  return search.Found() ? search.Result(true).slides : -1;
}

/// The group of a difficulty: count levels from generated boards 1, 2, ... in turn.
std::optional<Vexlo::ChallengeGroupDatabase> MakeGroup(const Vexlo::SwipeGeneratorContent& content,
                                                       const Difficulty& d, int32_t count) {
  Vexlo::PGameLogic logic(content.catalogue, content.tuning);
  Vexlo::ChallengeGroupDatabase group;
  group.unlockCondition = d.unlock;
  group.challengeDifficulty = d.difficulty;
  int32_t tried = 0, fewest = 99, most = 0;
  for (int32_t index = 1; static_cast<int32_t>(group.challengeData.size()) < count; ++index, ++tried) {
    if (tried > count * 200) {
      std::fprintf(stderr, "challenges gen: %s: only %zu levels from %d boards\n", d.name, group.challengeData.size(), tried);
      return std::nullopt;
    }
    auto level = JammedLevel(content, d, index, logic);
    const int32_t slides = level ? ChallengeSlides(*level) : -1;
    if (slides < d.minSlides || slides > d.maxSlides) continue;
    fewest = std::min(fewest, slides);
    most = std::max(most, slides);
    group.challengeData.push_back({"", std::move(*level), 0});
  }
  group.Validate();
  std::fprintf(stderr, "%s levels %zu tried %d slides %d-%d\n", d.name, group.challengeData.size(), tried, fewest, most);
  return group;
}

/// The asset's JSON with one challenge per line, so a change to a level is a change to one line.
std::string DatabaseJson(const Vexlo::ChallengeDatabase& db) {
  std::string text = "{\"challengeGroupData\": [\n";
  for (size_t g = 0; g < db.challengeGroupData.size(); ++g) {
    engine::Json head = db.challengeGroupData[g];
    head.erase("challengeData");
    std::string opening = head.dump();
    opening.pop_back();  // the closing brace
    text += opening + ",\"challengeData\": [\n";
    const auto& entries = db.challengeGroupData[g].challengeData;
    for (size_t i = 0; i < entries.size(); ++i)
      text += engine::Json(entries[i]).dump() + (i + 1 < entries.size() ? ",\n" : "\n");
    text += std::string("]}") + (g + 1 < db.challengeGroupData.size() ? ",\n" : "\n");
  }
  return text + "]}\n";
}

int Gen(const Args& args) {
  if (std::string e = UsageError(args, 1, {"--count", "-o"}, 0); !e.empty()) return UsageFailure("challenges gen", e);
  bool ok = true;
  const std::string countText = OptionValue(args, "--count", ok), out = OptionValue(args, "-o", ok);
  int32_t count = 500;
  if (!countText.empty() && (countText.size() > 5 || countText.find_first_not_of("0123456789") != std::string::npos ||
                             (count = std::stoi(countText)) < 1))
    return UsageFailure("challenges gen", "--count wants a whole number from 1 to 99999, got '" + countText + "'");
  auto content = Vexlo::LoadSwipeGeneratorContent(Vexlo::GameControllerSettings::Load());
  if (!content) {
    std::fprintf(stderr, "challenges gen: the generator's assets are unusable\n");
    return 1;
  }
  const Difficulty kinds[] = {
      {"normal", Vexlo::EGameMode::Classic, Vexlo::ChallengeDifficulty::Normal, Vexlo::UnlockCondition::ClassicMode, 1, 2, 1, 2},
      {"hard", Vexlo::EGameMode::Boss, Vexlo::ChallengeDifficulty::Hard, Vexlo::UnlockCondition::NormalChallenge, 2, 4, 2, 4}};
  Vexlo::ChallengeDatabase db;
  for (const Difficulty& d : kinds) {
    auto group = MakeGroup(*content, d, count);
    if (!group) return 1;
    db.challengeGroupData.push_back(std::move(*group));
  }
  return WriteOutput("challenges gen", out, DatabaseJson(db)) ? 0 : 1;
}

}  // namespace

namespace {
namespace fs = std::filesystem;

void PrintPrices(const char* name, const Vexlo::CoinChallengeRule& rule) {
  std::printf("%s --------\n", name);
  for (int64_t n = 0; n < 10; ++n)
    std::printf("%lld. Cost = %lld, reward %lld\n", static_cast<long long>(n + 1),
                static_cast<long long>(rule.cost->start + rule.cost->step * (n - 1)),
                static_cast<long long>(rule.reward->start + rule.reward->step * n));
}

int Prices(const Args& args) {
  if (std::string e = UsageError(args, 1, {"--remote"}, 0); !e.empty()) return UsageFailure("challenges prices", e);
  bool ok = true;
  const std::string remote = OptionValue(args, "--remote", ok);
  const fs::path data = fs::temp_directory_path() / ("vexlo-prices-" + std::to_string(::getpid()));
  engine::Paths::SetDataDir(data.string());
  engine::Engine::SetHeadless(true);
  int rc = 0;
  if (std::string failed = remote.empty() ? std::string() : FetchRemote(remote); !failed.empty()) {
    std::fprintf(stderr, "challenges prices: cannot fetch remote values from %s: %s\n", remote.c_str(), failed.c_str());
    rc = 1;
  } else if (const Vexlo::CoinChallenge rule = Vexlo::GameConfig::GetCoinChallenge(); rule.IsInvalid()) {
    std::fprintf(stderr, "challenges prices: no valid CoinChallenge rule\n");
    rc = 1;
  } else {
    PrintPrices("Normal", *rule.normal);
    PrintPrices("Hard", *rule.hard);
  }
  engine::Engine::Reset();
  std::error_code ec;
  fs::remove_all(data, ec);
  return rc;
}

}  // namespace

int RunChallenges(const Args& args) {
  if (args.empty() || WantsHelp(args)) {
    std::fputs(kHelp, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "gen") return Gen(args);
  if (args[0] == "prices") return Prices(args);
  std::fprintf(stderr, "challenges: unknown sub-command '%s'\n", args[0].c_str());
  std::fputs(kHelp, stderr);
  return 2;
}

}  // namespace tools
