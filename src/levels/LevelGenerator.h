#pragma once
// The swipe-board level generator. From a level index and a mode it builds, on a PMap, a board of
// drawn size with walls along the edges, static obstacles inside, cars driven in from the edges in
// two-cell lanes, trimmed to a maximum and shuffled by random moves, colours and pedestrians; the
// escape build makes a walled board with a door on the right for a main car. Every draw comes from
// the generator handed in, seeded from the level index, so an index and mode always give the same
// board. It also prepares the model of a designed level for the hint search and colours the cars of
// any swipe-board level.
//
// Ids: every generation numbers its pieces from -2147483647 again, so the same index and mode give
// the same ids as well as the same layout.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "core/GameMode.h"
#include "levels/GeneratorConfig.h"
#include "levels/HintSearch.h"
#include "levels/PuzzleMap.h"
#include "levels/PuzzlePieces.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// The design records of the remote rules; null where the rules give none (the built-in tuning serves).
struct GeneratorDesigns {
  const LevelClassicDesign* classic = nullptr;
  const LevelBossDesign* boss = nullptr;
  const LevelEscapeDesign* escape = nullptr;
};

/// One colour set of a car skin as the colouring reads it: the car sizes it colours and its colour count.
struct CarChromaSet {
  std::vector<ECarSize> size;
  int32_t colorCount = 0;
};

class PGameLogic {
 public:
  /// A driver over an element catalogue and the built-in tuning (neither may be null).
  PGameLogic(std::shared_ptr<const Dravolin::LevelDatabase> levelDatabase,
             std::shared_ptr<const PRandomizeConfigurations> randomizeConfigurations);

  /// Generates the level of that index and mode on map (Classic, Escapse, Boss; other modes give
  /// nothing), drawing only from rng, which it seeds with the index. colorCount is the car colour
  /// count of the mode's colour set. Throws std::runtime_error when the board cannot be built
  /// (a main car that cannot stand, a catalogue without an element the build needs).
  void InitGame(PMap map, int32_t levelIndex, EGameMode mode, const GeneratorDesigns& remote, int32_t colorCount,
                engine::Rng& rng);
  /// The hint model of an existing level: the whole footprint of every obstacle placement is wall;
  /// cars and pedestrians are not written.
  void InitGame(PMap map, const Dravolin::Level& level);

  PMap& Map() { return curMap_; }
  const PMap& Map() const { return curMap_; }
  const Dravolin::LevelDatabase& GetLevelDatabase() const { return *levelDatabase_; }
  const PRandomizeConfigurations& GetRandomizeConfigurations() const { return *randConfig_; }
  /// The cars of the last generation (in the escape build the main car first).
  const std::vector<PCarPtr>& GetCars() const { return cars_; }
  const std::vector<PObstacle>& GetObstacles() const { return obstacles_; }
  const std::vector<PHuman>& GetHumans() const { return humans_; }
  int32_t CurrentLevelIndex() const { return curLevelIndex_; }

  /// Sorts the level's cars by bottom-right corner (larger y, then larger x; stable), numbers their
  /// CarId from 0 and, set after set, colours the sizes each set lists (main cars keep their colour).
  /// Stops at the first set without colours.
  static void FillCarColor(Dravolin::Level& level, const std::vector<CarChromaSet>& sets);
  /// Classic levels ask the boss-level rule (its answer is showBossMode); other modes are never boss levels.
  static bool IsBossLevel(EGameMode curMode, bool showBossMode) { return curMode == EGameMode::Classic && showBossMode; }

  using HintResult = PHintResult;
  /// The hint model of the current board: its walls and obstacles, and the generated cars in list
  /// order with their list positions as live ids.
  HintModel GetHintModel() const;
  /// Runs the hint search on GetHintModel to its end at once (developer harnesses): success tells
  /// whether at most four slides clear the board, ctaCount its taps; the result also holds the
  /// slides and, unless isIgnoreHint, the steps.
  HintResult GetCtaCountAndHint(bool& success, int32_t& ctaCount, bool isIgnoreHint) const;

  /// A 64-bit FNV-1a fingerprint of the generated board: size, cars, obstacles and pedestrians.
  uint64_t Hash() const;

 private:
  int32_t NextId() { return ++internalGuid_; }
  PPoint ElementSize(EObjectId type) const;
  void RandomClassicOrBossGame(const ClassicLevelRandomize& config, EGameMode mode);
  void RandomWall(const ObstacleRandomize& wall);
  void RandomStaticObstacles(const std::vector<ObstacleRandomize>& list);
  void RandomGeneralObsType(EObjectId type, int32_t count);
  void RandomCar(int32_t maxCar, const std::vector<ECarSize>& sizes);
  void RandomCarV2(const std::vector<ECarSize>& sizes);
  bool PutOneCar(PCarPtr& car, EMoveDirection moveDir, const std::vector<ECarSize>& sizes,
                 const std::vector<PPoint>& emptyPoints);
  void TrimCars(int32_t maxCar);
  void FillColor2RandomCar();
  void RandomHuman(const HumanRandomize& humans, EGameMode mode);
  void RandomEscapseGame(const EscapseLevelRandomize& config);
  void Esc_CreateSurrounding(ECarSize mainCar, int32_t doorRow);
  void Esc_RandomCar(ECarSize mainCar, int32_t maxCar, const std::vector<ECarSize>& sizes, int32_t doorRow,
                     int32_t shuffleTimes);
  bool Esc_RandomOneCar(const std::vector<ECarSize>& sizes);
  void Esc_DoRandomMove(int32_t shuffleTimes);
  ECarSize SizeForCounter(const std::vector<ECarSize>& sizes) const;

  int32_t internalGuid_ = -2147483647 - 1;
  PMap curMap_;
  std::shared_ptr<const Dravolin::LevelDatabase> levelDatabase_;
  std::shared_ptr<const PRandomizeConfigurations> randConfig_;
  int32_t curLevelIndex_ = -1;
  int32_t randInterator_ = 0;
  std::vector<PCarPtr> cars_;
  std::vector<PObstacle> obstacles_;
  std::vector<PHuman> humans_;
  // Set for the length of one generation.
  engine::Rng* rng_ = nullptr;
  int32_t colorCount_ = 0;
};

/// The level record of a model car: the catalogue's car element of its footprint, and the anchor
/// cell and angle of its facing direction (Left 270, Right 90, Up 0, Down 180).
Dravolin::MovableObjectData CarRecordOf(const PCar& car, const Dravolin::LevelDatabase& db);
/// The level record of a model obstacle: the catalogue's element of its type, angle 0 when
/// horizontal, 90 when vertical.
Dravolin::ObstacleData ObstacleRecordOf(const PObstacle& obs, const Dravolin::LevelDatabase& db);

/// A swipe-board level made from the logic's current model: its size; one car record per model car
/// (the catalogue's car element of that footprint, the anchor cell and angle of its facing
/// direction); one obstacle record per obstacle (angle 0 when horizontal, 90 when vertical); one
/// pedestrian record per pedestrian (at the first cell of its path); no move budget.
Dravolin::Level ConvertRandomizedLevel(const PGameLogic& logic);

}  // namespace Vexlo
