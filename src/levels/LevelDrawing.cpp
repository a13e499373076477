/*
 * Converts level sets to and from a text drawing: a header line, one line per row holding a road
 * word and an object word, then legend lines for cars, walks and lights. ParseLevelDrawing splits
 * the text into words and feeds them to one LevelReader per level, which only collects rows and
 * legend until Finish joins the two into a LevelConfig. DrawLevel goes the other way, after
 * Undrawable has refused what the characters cannot express. Both directions share the heading,
 * route and label tables, so a change to the format has to be made on both sides.
 */
#include "levels/LevelDrawing.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <vector>

#include "levels/LevelCheck.h"

namespace Quazzle {
namespace {

using Lane = RoadTileConfigData::eRoadDirectionType;

// Positions carry meaning: a heading's index times 90 is its angle and also picks its
// OFFSET_ROTATE step, and a route's index is its CarRequireDirection value. Reordering either
// table would change what existing drawings mean.
constexpr std::array<const char*, 4> kHeadings = {"up", "right", "down", "left"};
constexpr std::array<const char*, 5> kRoutes = {"straight", "left", "right", "uleft", "uright"};
constexpr char kLabels[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The terminating zero is left out, which gives 52 labels and so at most 52 drawn cars.
constexpr size_t kLabelCount = sizeof(kLabels) - 1;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Nine characters at most keep std::stoi in range, since 999999999 fits in 32 bits. A lone "-" is
// refused, and out is written only on success.
bool ParseInt(const std::string& s, int32_t& out) {
  if (s.empty() || s.size() > 9) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  out = std::stoi(s);
  return true;
}

// Splits at the first comma, so in "1,2,3" the second part is "2,3" and fails as a number. When
// only y is bad, out.x has already been changed.
bool ParseCell(const std::string& s, Cell& out) {
  const size_t comma = s.find(',');
  return comma != std::string::npos && ParseInt(s.substr(0, comma), out.x) && ParseInt(s.substr(comma + 1), out.y);
}

int32_t IndexOf(const auto& names, const std::string& word) {
  for (size_t i = 0; i < names.size(); ++i)
    if (word == names[i]) return static_cast<int32_t>(i);
  return -1;
}

/// One level being read: its header, its rows and its legend lines. A failure writes
/// "line <n>: <reason>" into the error, with the line that holds the mistake.
class LevelReader {
 public:
  explicit LevelReader(std::string& error) : error_(error) {}

  // The word count is tested first because the later conditions index into w. Without the colors
  // pair the level keeps its default number of colours.
  bool Header(const std::vector<std::string>& w, int line) {
    line_ = headerLine_ = line;
    if ((w.size() != 3 && w.size() != 5) || !ParseInt(w[1], level_._width) || !ParseInt(w[2], level_._height) ||
        level_._width < 1 || level_._height < 1 || level_._width > LevelLimits::kMaxSide ||
        level_._height > LevelLimits::kMaxSide)
      return Fail("expected 'level <width> <height> [colors <n>]' with sides 1.." +
                  std::to_string(LevelLimits::kMaxSide));
    if (w.size() == 5 && (w[3] != "colors" || !ParseInt(w[4], level_.maxNumberOfColors)))
      return Fail("expected 'colors <n>'");
    return true;
  }

  bool Line(const std::vector<std::string>& w, int line) {
    line_ = line;
    // Until the height is reached each line counts as a row, whatever its first word, so a legend
    // line placed too early is reported as a bad row.
    if (rows_.size() < static_cast<size_t>(level_._height)) return Row(w);
    if (w[0] == "car") return Car(w);
    if (w[0] == "walk") return Walk(w);
    if (w[0] == "light") return Light(w);
    return Fail("unknown line '" + w[0] + "'");
  }

  // The row count has to be checked before BuildGrid, which indexes rows_ up to the height. The
  // level is moved to out only when everything fits, so a failure leaves out as it was.
  bool Finish(LevelConfig& out) {
    line_ = headerLine_;
    if (rows_.size() < static_cast<size_t>(level_._height)) return Fail("the level has fewer rows than its height");
    if (!BuildGrid() || !BuildCars()) return false;
    out = std::move(level_);
    return true;
  }

 private:
  bool Fail(const std::string& reason) {
    error_ = "line " + std::to_string(line_) + ": " + reason;
    return false;
  }

  bool Row(const std::vector<std::string>& w) {
    const size_t width = static_cast<size_t>(level_._width);
    if (w.size() != 2 || w[0].size() != width || w[1].size() != width)
      return Fail("a row needs two words of " + std::to_string(width) + " characters");
    rows_.push_back({w[0], w[1], line_});
    return true;
  }

  bool Car(const std::vector<std::string>& w) {
    if (w.size() < 4 || w.size() > 5 || w[1].size() != 1) return Fail("expected 'car <label> <heading> <route>'");
    // A fifth word sets the bulldozer flag before its spelling is known; the check below then
    // refuses any other word. The label is not compared with kLabels here: one that cannot be
    // drawn fails in BuildCars as not drawn.
    CarLine line{w[1][0], IndexOf(kHeadings, w[2]), IndexOf(kRoutes, w[3]), w.size() == 5, line_};
    if (line.heading < 0) return Fail("unknown heading '" + w[2] + "'");
    if (line.route < 0) return Fail("unknown route '" + w[3] + "'");
    if (line.bulldozer && w[4] != "bulldozer") return Fail("unknown car type '" + w[4] + "'");
    for (auto& other : cars_)
      if (other.label == line.label) return Fail(std::string("car ") + line.label + " listed twice");
    cars_.push_back(line);
    return true;
  }

  bool Walk(const std::vector<std::string>& w) {
    HumanConfig human;
    for (size_t i = 1; i < w.size(); ++i) {
      Cell c;
      if (w[i] == "start") {
        // "walk 3,0 3,1 start 3,-1" walks two cells and starts off the first one. At "start" i is
        // 3 of 5 words, so exactly one cell must follow.
        if (i + 2 != w.size() || !ParseCell(w[i + 1], human.PosGridStart)) return Fail("expected 'start <x>,<y>' last");
        level_._listHumanConfig.push_back(human);
        return true;
      }
      if (!ParseCell(w[i], c)) return Fail("bad cell '" + w[i] + "'");
      human.ListPosMove.push_back(c);
    }
    // With no start given, the pedestrian starts on its first walk cell.
    if (!human.ListPosMove.empty()) human.PosGridStart = human.ListPosMove.front();
    level_._listHumanConfig.push_back(human);
    return true;
  }

  bool Light(const std::vector<std::string>& w) {
    TrafficLightConfig light;
    if (w.size() < 2 || !ParseCell(w[1], light.GridPos)) return Fail("expected 'light <x>,<y> <red cells>'");
    for (size_t i = 2; i < w.size(); ++i) {
      Cell c;
      if (!ParseCell(w[i], c)) return Fail("bad cell '" + w[i] + "'");
      // The side is worked out from the light's own position, so GridPos must be parsed before the
      // first red cell is added.
      light.AddRedLightRange(c);
    }
    lightCells_.push_back({light.GridPos, line_});
    level_._listTrafficLight.push_back(light);
    return true;
  }

  bool BuildGrid() {
    for (int32_t y = 0; y < level_._height; ++y) {
      line_ = rows_[static_cast<size_t>(y)].line;
      for (int32_t x = 0; x < level_._width; ++x) {
        const char road = rows_[static_cast<size_t>(y)].roads[static_cast<size_t>(x)];
        const char object = rows_[static_cast<size_t>(y)].objects[static_cast<size_t>(x)];
        if (!Terrain(road, {x, y}) || !Object(object, {x, y})) return false;
      }
    }
    // Lights can be matched only after the whole grid is read, since drawnLights_ fills up row by
    // row. Each one is reported at its own legend line.
    for (auto& [c, line] : lightCells_) {
      line_ = line;
      if (std::find(drawnLights_.begin(), drawnLights_.end(), c) == drawnLights_.end())
        return Fail("light at " + std::to_string(c.x) + "," + std::to_string(c.y) + " is not drawn with '!'");
    }
    // A '!' without a legend line is reported at the header, because drawnLights_ keeps no line
    // numbers.
    line_ = headerLine_;
    if (drawnLights_.size() != lightCells_.size()) return Fail("a '!' has no light line");
    return true;
  }

  bool Terrain(char c, Cell cell) {
    switch (c) {
      case '#': level_._listTiles.emplace_back(cell, Tile::Type::Block); return true;
      case '.': level_._listRoad.emplace_back(cell, Tile::Type::Road, Lane::None); return true;
      case '-': level_._listRoad.emplace_back(cell, Tile::Type::Road, Lane::Horizontal); return true;
      case '|': level_._listRoad.emplace_back(cell, Tile::Type::Road, Lane::Vertical); return true;
      // An underscore leaves the cell with neither a tile nor a road record.
      case '_': return true;
      default: return Fail(std::string("unknown road character '") + c + "'");
    }
  }

  bool Object(char c, Cell cell) {
    if (c == '.') return true;
    if (c == '*') {
      level_._listBoulder.push_back({cell});
      return true;
    }
    if (c == '!') {
      drawnLights_.push_back(cell);
      return true;
    }
    if (std::string_view(kLabels).find(c) == std::string_view::npos)
      return Fail(std::string("unknown object character '") + c + "'");
    // Cells gather per letter in reading order, top row first; BuildCars decides later whether
    // they form a car.
    carCells_[c].push_back(cell);
    return true;
  }

  bool BuildCars() {
    line_ = headerLine_;
    // Labels are checked both ways: first each drawn letter needs a car line, then below each car
    // line needs drawn cells. Cars join the level in legend order, not in the order they appear on
    // the grid.
    for (const auto& drawn : carCells_) {
      const auto label = drawn.first;  // a named copy: clang 14 lambdas cannot capture structured bindings
      const bool listed = std::any_of(cars_.begin(), cars_.end(), [&](const CarLine& l) { return l.label == label; });
      if (!listed) return Fail(std::string("car ") + label + " has no car line");
    }
    for (const CarLine& line : cars_) {
      line_ = line.line;
      auto it = carCells_.find(line.label);
      if (it == carCells_.end()) return Fail(std::string("car ") + line.label + " is not drawn");
      CarConfig car;
      car.Rotation = line.heading * 90;
      car.Direction = line.route;
      car.CarType = static_cast<int32_t>(line.bulldozer ? LevelConfig::eCarType::Bulldozer
                                                        : LevelConfig::eCarType::Standard);
      car.Size = static_cast<int32_t>(it->second.size());
      // The rear cell is the one farthest against the heading.
      const Cell step = CarConfig::OFFSET_ROTATE[line.heading];
      // Compares positions along the heading. Facing left, step is (-1,0), so cells with x 4 and 5
      // score -4 and -5 and the rear is x 5. The list cannot be empty, as a letter enters
      // carCells_ together with its first cell.
      car.GridPos = *std::min_element(it->second.begin(), it->second.end(), [&](Cell a, Cell b) {
        return a.x * step.x + a.y * step.y < b.x * step.x + b.y * step.y;
      });
      // Size came from the number of cells alone, so the shape is still unproven. Cells (0,0) and
      // (2,0) heading right give an expected (0,0) and (1,0), which differs. Both lists are sorted
      // because a car heading up is listed from the bottom while its drawing was read from the
      // top.
      std::vector<Cell> expected = car.GetListPoints(), drawn = it->second;
      auto order = [](Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
      std::sort(expected.begin(), expected.end(), order);
      std::sort(drawn.begin(), drawn.end(), order);
      if (expected != drawn)
        return Fail(std::string("car ") + line.label + " is not a straight line of cells along its heading");
      level_._listCars.push_back(car);
    }
    return true;
  }

  struct CarLine {
    char label;
    int32_t heading, route;
    bool bulldozer;
    int line;
  };
  struct RowText {
    std::string roads, objects;
    int line;
  };
  // Refers to the caller's string, which must outlive the reader.
  std::string& error_;
  LevelConfig level_;
  std::vector<RowText> rows_;
  std::vector<CarLine> cars_;
  std::map<char, std::vector<Cell>> carCells_;
  std::vector<std::pair<Cell, int>> lightCells_;
  std::vector<Cell> drawnLights_;
  // Fail names line_, so each step sets it to the line at fault before checking.
  int line_ = 0, headerLine_ = 0;
};

// Writes the form ParseCell reads back.
std::string CellText(Cell c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

/// Why the drawing cannot show the level exactly, or nothing.
std::optional<std::string> Undrawable(const LevelConfig& level) {
  // Validation comes first because mark below indexes by cell without a range check of its own.
  if (auto reason = ValidateLevelConfig(level)) return "invalid level: " + *reason;
  if (level._listCars.size() > kLabelCount) return "more than " + std::to_string(kLabelCount) + " cars";
  std::vector<int> seen(static_cast<size_t>(level._width * level._height), 0);
  // Returns true from the second visit to a cell on. Tiles and roads share the counters, as a cell
  // has a single road character: with width 5, cell (2,3) is entry 17.
  auto mark = [&](Cell c) { return ++seen[static_cast<size_t>(c.y * level._width + c.x)] > 1; };
  for (const Tile& t : level._listTiles) {
    // The '#' of a tile reads back as Block, so another type would be lost in the drawing.
    if (t.TypeTile != Tile::Type::Block) return std::string("a tile of type Road");
    if (mark(t.GridPos)) return "two tiles or roads on " + CellText(t.GridPos);
  }
  for (const RoadTileConfigData& r : level._listRoad) {
    if (r.TypeTile != Tile::Type::Road) return "a road record of type Block on " + CellText(r.GridPos);
    if (mark(r.GridPos)) return "two tiles or roads on " + CellText(r.GridPos);
  }
  // Two lights on one cell would share a single '!'.
  std::vector<Cell> lights;
  for (const TrafficLightConfig& l : level._listTrafficLight) {
    if (std::find(lights.begin(), lights.end(), l.GridPos) != lights.end())
      return "two lights on " + CellText(l.GridPos);
    lights.push_back(l.GridPos);
  }
  return std::nullopt;
}

}  // namespace

std::optional<LevelEscapeDatabase> ParseLevelDrawing(const std::string& text, std::string& error) {
  LevelEscapeDatabase set;
  set.levelData.emplace();
  std::optional<LevelReader> reader;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // A level is completed only when the next 'level' line or the end of the text arrives, so
  // mistakes in matching rows to legend surface then. With no reader yet there is nothing to
  // complete, and an empty text gives an empty set.
  auto finish = [&]() {
    if (!reader) return true;
    LevelConfig level;
    if (!reader->Finish(level)) return false;
    set.levelData->push_back(std::move(level));
    return true;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    const auto w = Words(line);
    // Blank lines and lines starting with ';' are skipped but still counted, so error messages
    // match the text. The emptiness test protects w[0].
    if (w.empty() || w[0][0] == ';') continue;
    if (w[0] == "level") {
      if (!finish()) return std::nullopt;
      // Replaces the previous reader, so no rows, cars or lights carry over between levels.
      reader.emplace(error);
      if (!reader->Header(w, lineNo)) return std::nullopt;
      continue;
    }
    if (!reader) {
      error = "line " + std::to_string(lineNo) + ": expected a 'level' line first";
      return std::nullopt;
    }
    if (!reader->Line(w, lineNo)) return std::nullopt;
  }
  if (!finish()) return std::nullopt;
  return set;
}

std::optional<std::string> DrawLevel(const LevelConfig& level, std::string& error) {
  if (auto reason = Undrawable(level)) {
    error = *reason;
    return std::nullopt;
  }
  const size_t w = static_cast<size_t>(level._width), h = static_cast<size_t>(level._height);
  // Cells start as '_' and '.', the characters for no terrain and no object, and the lists then
  // overwrite their own.
  std::vector<std::string> roads(h, std::string(w, '_')), objects(h, std::string(w, '.'));
  for (const Tile& t : level._listTiles) roads[t.GridPos.y][t.GridPos.x] = '#';
  for (const RoadTileConfigData& r : level._listRoad)
    roads[r.GridPos.y][r.GridPos.x] = r.RoadDirectionType == Lane::Horizontal ? '-'
                                      : r.RoadDirectionType == Lane::Vertical ? '|'
                                                                              : '.';
  for (const ObjectDecorConfig& b : level._listBoulder) objects[b.GridPos.y][b.GridPos.x] = '*';
  for (const TrafficLightConfig& l : level._listTrafficLight) objects[l.GridPos.y][l.GridPos.x] = '!';
  std::ostringstream out;
  out << "level " << w << " " << h << " colors " << level.maxNumberOfColors << "\n";
  // The legend is buffered because the car loop also puts letters into the object rows, which must
  // be complete before they are written ahead of it.
  std::ostringstream legend;
  for (size_t i = 0; i < level._listCars.size(); ++i) {
    const CarConfig& car = level._listCars[i];
    for (Cell c : car.GetListPoints()) objects[c.y][c.x] = kLabels[i];
    legend << "car " << kLabels[i] << " " << kHeadings[car.GetRotationIndex()] << " " << kRoutes[car.Direction]
           << (car.CarType == static_cast<int32_t>(LevelConfig::eCarType::Bulldozer) ? " bulldozer" : "") << "\n";
  }
  for (const HumanConfig& human : level._listHumanConfig) {
    legend << "walk";
    for (Cell c : human.ListPosMove) legend << " " << CellText(c);
    // Written only when it differs from the first walk cell, which is what Walk assumes by
    // default.
    if (!(human.PosGridStart == human.ListPosMove.front())) legend << " start " << CellText(human.PosGridStart);
    legend << "\n";
  }
  for (const TrafficLightConfig& l : level._listTrafficLight) {
    legend << "light " << CellText(l.GridPos);
    // Red cells go out without their side; on reading, AddRedLightRange sorts them again by
    // position.
    for (Cell c : l.GetAllRedLight()) legend << " " << CellText(c);
    legend << "\n";
  }
  for (size_t y = 0; y < h; ++y) out << roads[y] << " " << objects[y] << "\n";
  out << legend.str();
  return out.str();
}

std::optional<std::string> DrawLevelSet(const LevelEscapeDatabase& set, std::string& error) {
  std::string text;
  for (int32_t i = 0; i < set.GetLength(); ++i) {
    auto drawn = DrawLevel(*set.GetLevel(i), error);
    if (!drawn) {
      error = "level " + std::to_string(i) + ": " + error;
      return std::nullopt;
    }
    // The blank line between levels is for the eye, as the parser skips it.
    text += (i ? "\n" : "") + *drawn;
  }
  return text;
}

}  // namespace Quazzle
