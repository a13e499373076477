#pragma once
// The read-only skin catalogue (assets/GameAssets/ShopDatabase.json): car skins with their colour
// sets, environments and pedestrian skins. A skin's id is its index in the list of its kind.
// Object templates and materials are named by their registered template and material names.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Json.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

/// Every colour set of a car skin counts this many colours.
inline constexpr int32_t kCarColorCount = 8;

enum class EnviUnlockType : int32_t { GiftBox = 0, WeeklyTask = 1 };
enum class HumanType : int32_t { Granny = 0, Grandpa = 1, Robot = 2 };
/// The kinds of skin the catalogue holds.
enum class ShopItemType : int32_t { Car = 0, Trail = 1, Granny = 2, Environment = 3 };

/// The fields every skin record has.
struct ShopItemData {
  std::string Name;
  bool IsBloom = false;
  std::string IconOnShop;
  std::string IconOnScreenUnlock;
};

/// One colour set of a car skin: the car lengths it colours and its colours.
struct CarChroma {
  std::vector<ECarSize> size;
  /// Material names, one per colour.
  std::vector<std::string> _materialsColor;
  const std::vector<std::string>& GetMaterials() const { return _materialsColor; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CarChroma, size, _materialsColor)
};

struct CarItemData : ShopItemData {
  /// Swipe-board car templates by the car element's shop index.
  std::vector<std::string> movableSceneObjects;
  /// Road-grid car templates: 0 for cars of size 2, 1 for other sizes.
  std::vector<std::string> carSceneObjects;
  std::vector<CarChroma> _chroma;
  /// The swipe-board template at index; "" outside the list.
  std::string GetMovableObject(int32_t index) const;
  /// The road-grid template at index (0: the 2-cell car, 1: the longer car); "" outside the list.
  std::string GetCarObject(int32_t index) const;
  const std::vector<CarChroma>& GetChroma() const { return _chroma; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CarItemData, Name, IsBloom, IconOnShop, IconOnScreenUnlock,
                                              movableSceneObjects, carSceneObjects, _chroma)
};


struct VornEnvironmentItemData : ShopItemData {
  std::string EnvironmentSprite;
  std::string RoadLineSkin;
  EnviUnlockType unlockType = EnviUnlockType::GiftBox;
  /// Swipe-board obstacle templates by the obstacle's shop index.
  std::vector<std::string> obstacleTemplates;
  /// The tint of the HUD's gradient at the top of the board.
  engine::Color ColorFadeTopEnv = engine::Color::white();
  /// Decor templates scattered on free road-grid cells.
  std::vector<std::string> LsDecorObjectOnMap;
  /// The obstacle template at index; "" outside the list.
  std::string GetObstacleObject(int32_t index) const;
  /// The environment has map decor.
  bool HaveDecorObj() const { return !LsDecorObjectOnMap.empty(); }
  /// A uniformly drawn decor template (the global generator); "" without decor.
  std::string GetDecorOnMapRandom() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(VornEnvironmentItemData, Name, IsBloom, IconOnShop, IconOnScreenUnlock,
                                              EnvironmentSprite, RoadLineSkin, unlockType, obstacleTemplates,
                                              ColorFadeTopEnv, LsDecorObjectOnMap)
};

struct GrannyItemData : ShopItemData {
  std::string TemplateGranny;
  HumanType Type = HumanType::Granny;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GrannyItemData, Name, IsBloom, IconOnShop, IconOnScreenUnlock,
                                              TemplateGranny, Type)
};

/// A car trail skin: its template and the car's trail anchor it hangs under.
struct TrailItemData : ShopItemData {
  std::string TemplateTrail;
  int32_t PositionIdx = 0;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(TrailItemData, Name, IsBloom, IconOnShop, IconOnScreenUnlock, TemplateTrail,
                                              PositionIdx)
};

class ShopDatabase : public SingletonScriptObject<ShopDatabase> {
 public:
  /// Skins on offer of each kind: ids 0 to value - 1.
  int32_t NumOfCarSkinAvailable = 0;
  int32_t NumOfEnvironmentSkinAvailable = 0;
  int32_t NumOfGrannySkinAvailable = 0;
  /// The template of the board surroundings.
  std::string HomeEnvDefault;
  std::vector<CarItemData> DataCar;
  std::vector<VornEnvironmentItemData> DataEnvironment;
  std::vector<GrannyItemData> DataGranny;
  /// The challenge car sets by difficulty (Normal 0, Hard 1).
  std::vector<CarItemData> _carEscapeData;
  /// The bus sets of the free-the-emergency variant, one chosen per level.
  std::vector<CarItemData> _carFreeTheBusData;

  // ---- trail and pedestrian unlock steps ----
  int32_t NumOfTrailSkinAvailable = 0;
  std::vector<TrailItemData> DataTrail;
  /// Boss wins that reach trail s (index s; entry 0 is the free trail).
  std::vector<int32_t> TrailUnlockLevel;
  /// Won normal challenges that reach pedestrian skin s.
  std::vector<int32_t> GrannyUnlockLevel;
  /// The record of any kind; nullptr for an id outside its list.
  const ShopItemData* GetItemData(ShopItemType type, int32_t id) const;
  /// The environment's shop icon; "" outside the list.
  std::string GetEnvironmentIconOnShop(int32_t id) const;

  /// Drops the run-time car and trail copies; the next read rebuilds them from the catalogue.
  void Init() {
    dataCarClone_.clear();
    dataTrailClone_.clear();
  }
  /// The run-time copy of the trail list, made on first use (same order: the index is the trail id).
  const std::vector<TrailItemData>& DataTrailCloneSorted();
  /// The car skin with this id; nullptr when id is negative or not below the list length.
  const CarItemData* GetItemDataCar(int32_t id);
  const VornEnvironmentItemData* GetItemDataEnvironment(int32_t id) const;
  const GrannyItemData* GetItemDataGranny(int32_t id) const;
  /// Car 0 in find-car play, else the car selected in the shop record.
  const CarItemData* GetCurCarUsing();
  /// The environment selected in the shop record (nullptr out of range).
  const VornEnvironmentItemData* GetCurEnvironmentUsing() const;
  /// The pedestrian skin selected in the shop record (nullptr out of range).
  const GrannyItemData* GetCurGrannyUsing() const;
  /// The kind of the selected pedestrian skin; Granny when none is selected.
  HumanType GetCurrentHumanType() const {
    const GrannyItemData* granny = GetCurGrannyUsing();
    return granny != nullptr ? granny->Type : HumanType::Granny;
  }
  /// The template of the selected pedestrian skin; "" when none.
  std::string SkinGrannySelected() const;
  /// The challenge car set of a difficulty; nullptr out of range.
  const CarItemData* GetCarEscapeData(int32_t index) const;
  /// The bus set of the free-the-emergency level: a replay keeps the profile's set, a new level draws
  /// one (the generator seeded with the wall clock's millisecond); nullptr without sets.
  const CarItemData* GetCarFreeTheBusData();

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ShopDatabase, NumOfCarSkinAvailable, NumOfEnvironmentSkinAvailable,
                                              NumOfGrannySkinAvailable, HomeEnvDefault, DataCar, DataEnvironment,
                                              DataGranny, _carEscapeData, NumOfTrailSkinAvailable, DataTrail,
                                              TrailUnlockLevel, GrannyUnlockLevel, _carFreeTheBusData)

 private:
  std::vector<CarItemData> dataCarClone_;
  std::vector<TrailItemData> dataTrailClone_;
};

/// The first reason the catalogue is unusable (counts above list lengths, a colour set without
/// kCarColorCount colours, a car without templates), or "".
std::string ValidateShopDatabase(const ShopDatabase& db);

}  // namespace Vexlo
