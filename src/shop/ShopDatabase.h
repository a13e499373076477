#pragma once
// The read-only skin catalogue (assets/GameAssets/ShopDatabase.json): car skins with their colour
// sets, environments and pedestrian skins. A skin's id is its index in the list of its kind.
// Object templates and materials are named by their registered template and material names.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

struct ModeRules;

/// Every colour set of a car skin counts this many colours.
inline constexpr int32_t kCarColorCount = 8;

enum class EnviUnlockType : int32_t { GiftBox = 0, WeeklyTask = 1 };
enum class HumanType : int32_t { Granny = 0, Grandpa = 1, Robot = 2 };
/// The kinds of skin the catalogue holds; Coin is a reward kind only (the catalogue has no coins).
enum class ShopItemType : int32_t { Car = 0, Trail = 1, Granny = 2, Environment = 3, Coin = 4 };
/// The kind's name as the transcript writes it ("Car", "Trail", "Granny", "Environment", "Coin").
const char* ShopItemTypeName(ShopItemType type);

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
  /// Home decor materials; entry 0 dresses the home trees.
  std::vector<std::string> LsHomeDecordMaterial;
  /// The obstacle template at index; "" outside the list.
  std::string GetObstacleObject(int32_t index) const;
  /// The home decor material at index; "" outside the list.
  std::string GetDecorHomeMaterial(int32_t index) const;
  /// The home tree material (entry 0); "" without one.
  std::string GetTreeDecorHomeMaterial() const { return GetDecorHomeMaterial(0); }
  /// The environment has map decor.
  bool HaveDecorObj() const { return !LsDecorObjectOnMap.empty(); }
  /// A uniformly drawn decor template (the global generator); "" without decor.
  std::string GetDecorOnMapRandom() const;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(VornEnvironmentItemData, Name, IsBloom, IconOnShop, IconOnScreenUnlock,
                                              EnvironmentSprite, RoadLineSkin, unlockType, obstacleTemplates,
                                              ColorFadeTopEnv, LsDecorObjectOnMap, LsHomeDecordMaterial)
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

/// An avatar picture or frame theme of the profile's avatar.
struct AvatarCustomItemData {
  enum class eAvatarCustomType : int32_t { Icon = 0, Theme = 1 };
  std::string ID;
  std::string Image;
  eAvatarCustomType Type = eAvatarCustomType::Icon;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AvatarCustomItemData, ID, Image, Type)
};

/// What the free-the-emergency variant dresses its main cars and HUD panel with.
struct FreeTheBusLooks {
  /// The drivers' skin materials; a driver draws one of them.
  std::vector<std::string> driverSkins;
  /// The panel's main-car icons.
  std::string spriteBus, spriteFiretruck;
  /// The move slider's handle face per colour band (Green, Yellow, Red).
  std::vector<std::string> handleSprites;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(FreeTheBusLooks, driverSkins, spriteBus, spriteFiretruck, handleSprites)
};

class ShopDatabase : public SingletonScriptObject<ShopDatabase> {
 public:
  /// Cells of the shop's trail tab.
  int32_t ItemsPerTab = 9;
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
  FreeTheBusLooks _freeTheBusLooks;
  std::vector<AvatarCustomItemData> AvatarIconData;
  std::vector<AvatarCustomItemData> AvatarThemeCustom;

  // ---- trail and pedestrian unlock steps ----
  int32_t NumOfTrailSkinAvailable = 0;
  std::vector<TrailItemData> DataTrail;
  /// Boss wins that reach trail s (index s; entry 0 is the free trail).
  std::vector<int32_t> TrailUnlockLevel;
  /// Won normal challenges that reach pedestrian skin s.
  std::vector<int32_t> GrannyUnlockLevel;
  /// The record of any kind; nullptr for an id outside its list and for Coin.
  const ShopItemData* GetItemData(ShopItemType type, int32_t id) const;
  /// A skin's shop icon and its unlock picture; "" outside its list.
  std::string GetIconOnShop(ShopItemType type, int32_t id) const;
  std::string GetIconOnScreen(ShopItemType type, int32_t id) const;
  std::string GetCarIconOnShop(int32_t id) const { return GetIconOnShop(ShopItemType::Car, id); }
  std::string GetCarIconOnScreen(int32_t id) const { return GetIconOnScreen(ShopItemType::Car, id); }
  std::string GetTrailIconOnShop(int32_t id) const { return GetIconOnShop(ShopItemType::Trail, id); }
  std::string GetTrailIconOnScreen(int32_t id) const { return GetIconOnScreen(ShopItemType::Trail, id); }
  std::string GetEnvironmentIconOnShop(int32_t id) const { return GetIconOnShop(ShopItemType::Environment, id); }
  std::string GetEnvironmentIconOnScreen(int32_t id) const { return GetIconOnScreen(ShopItemType::Environment, id); }
  std::string GetGrannyIconOnShop(int32_t id) const { return GetIconOnShop(ShopItemType::Granny, id); }
  std::string GetGrannyIconOnOnScreen(int32_t id) const { return GetIconOnScreen(ShopItemType::Granny, id); }
  /// The skins on offer of a kind (its NumOf...SkinAvailable, never past its list); 0 for Coin.
  int32_t NumOnOffer(ShopItemType type) const;
  /// How an environment is reached; GiftBox outside the list.
  EnviUnlockType GetEnvironmentUnlockType(int32_t id) const;
  /// The Image of the first avatar entry of the kind whose ID matches; "" when none does.
  std::string GetSpriteAvatarCustomById(AvatarCustomItemData::eAvatarCustomType type, const std::string& id) const;

  /// Drops the run-time car and trail copies (the next read rebuilds them from the catalogue); the
  /// first Init after a load logs why the catalogue is unusable, if it is.
  void Init();
  /// The run-time copies of the lists, made on first use (same order: the index is the id).
  const std::vector<TrailItemData>& DataTrailCloneSorted();
  const std::vector<CarItemData>& DataCarCloneSorted();
  const std::vector<VornEnvironmentItemData>& DataEnvironmentClone();
  const std::vector<GrannyItemData>& DataGrannyClone();
  /// The car skin with this id; nullptr when id is negative or not below the list length.
  const CarItemData* GetItemDataCar(int32_t id);
  const VornEnvironmentItemData* GetItemDataEnvironment(int32_t id) const;
  const GrannyItemData* GetItemDataGranny(int32_t id) const;
  /// The car set the current mode plays with (`GetCarUsingIn` of its row).
  const CarItemData* GetCurCarUsing();
  /// The car set a mode plays with: the row's fixed set, else the car selected in the shop record.
  const CarItemData* GetCarUsingIn(const ModeRules& rules);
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
  /// one from the catalogue's own generator (the shared one is the level generator's); nullptr
  /// without sets.
  const CarItemData* GetCarFreeTheBusData();

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ShopDatabase, NumOfCarSkinAvailable, NumOfEnvironmentSkinAvailable,
                                              NumOfGrannySkinAvailable, HomeEnvDefault, DataCar, DataEnvironment,
                                              DataGranny, _carEscapeData, NumOfTrailSkinAvailable, DataTrail,
                                              TrailUnlockLevel, GrannyUnlockLevel, _carFreeTheBusData, _freeTheBusLooks, ItemsPerTab,
                                              AvatarIconData, AvatarThemeCustom)

 private:
  std::vector<CarItemData> dataCarClone_;
  std::vector<TrailItemData> dataTrailClone_;
  std::vector<VornEnvironmentItemData> dataEnvironmentClone_;
  std::vector<GrannyItemData> dataGrannyClone_;
  /// Draws the bus sets; seeded once from the wall clock, so each run differs.
  engine::Rng busRng_{BusSeed()};
  bool validated_ = false;
  static uint32_t BusSeed();
};

/// The first reason the catalogue is unusable (counts above list lengths, a colour set without
/// kCarColorCount colours, a car without templates, thresholds fewer than 2), or "". The catalogue's
/// load logs it as an error.
std::string ValidateShopDatabase(const ShopDatabase& db);

}  // namespace Vexlo
