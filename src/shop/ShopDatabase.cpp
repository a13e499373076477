/*
 * Answers questions about the skin catalogue, where an id is the position of an entry in its list.
 * Lookups by id go through At, so one outside the list gives null, an empty name or a default.
 * NumOnOffer limits the configured counts to the sizes of the lists. Each kind of skin also has a
 * working copy filled on first read; GetItemDataCar, and with it the car in use, reads the car
 * copy. ValidateShopDatabase returns the first problem it finds, which Init logs without stopping
 * the game.
 */
#include "shop/ShopDatabase.h"

#include <algorithm>

#include "core/LiveRules.h"
#include "core/UserProfileData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "game/GameController.h"
#include "game/ModeRules.h"
#include "shop/ShopSave.h"

namespace Vexlo {

namespace {
// Negative ids are refused before the cast, which would turn them into huge positions. The pointer
// leads into the list itself and is good only until that list is changed.
template <class T>
const T* At(const std::vector<T>& list, int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < list.size() ? &list[static_cast<size_t>(id)] : nullptr;
}
std::string NameAt(const std::vector<std::string>& list, int32_t index) {
  const std::string* s = At(list, index);
  return s ? *s : std::string();
}

// The gift schedule rules of core count the environments classic-win gifts can hand out: the
// gift-box ones on offer (weekly-task environments come from the weekly boxes). Linked in with the
// catalogue, so every program that has the catalogue answers them the same way.
const bool kOfferSourceInstalled = [] {
  // Only the installing happens at load; the count is taken when the function is called. Without a
  // catalogue the answer is nullopt, which stays distinct from a true count of 0.
  SetEnvironmentsOnOfferSource([]() -> std::optional<int32_t> {
    const ShopDatabase* db = ShopDatabase::Ins();
    if (db == nullptr) return std::nullopt;
    const int32_t onOffer = db->NumOnOffer(ShopItemType::Environment);
    int32_t giftBox = 0;
    // NumOnOffer never exceeds the list size, so the unchecked index is in range.
    for (int32_t id = 0; id < onOffer; ++id)
      giftBox += db->DataEnvironment[static_cast<size_t>(id)].unlockType == EnviUnlockType::GiftBox ? 1 : 0;
    return giftBox;
  });
  return true;
}();
}  // namespace

std::string CarItemData::GetMovableObject(int32_t index) const { return NameAt(movableSceneObjects, index); }

std::string CarItemData::GetCarObject(int32_t index) const { return NameAt(carSceneObjects, index); }

std::string VornEnvironmentItemData::GetObstacleObject(int32_t index) const {
  return NameAt(obstacleTemplates, index);
}

std::string VornEnvironmentItemData::GetDecorHomeMaterial(int32_t index) const {
  return NameAt(LsHomeDecordMaterial, index);
}

std::string VornEnvironmentItemData::GetDecorOnMapRandom() const {
  if (LsDecorObjectOnMap.empty()) return "";
  return LsDecorObjectOnMap[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(LsDecorObjectOnMap.size())))];
}

const char* ShopItemTypeName(ShopItemType type) {
  switch (type) {
    case ShopItemType::Car: return "Car";
    case ShopItemType::Trail: return "Trail";
    case ShopItemType::Granny: return "Granny";
    case ShopItemType::Environment: return "Environment";
    case ShopItemType::Coin: return "Coin";
  }
  return "?";
}

void ShopDatabase::Init() {
  // Emptied copies are filled again at the next read. Pointers taken from them earlier, as from
  // GetItemDataCar, must not be used after this.
  dataCarClone_.clear();
  dataTrailClone_.clear();
  if (validated_) return;
  // Set whatever the outcome, so a faulty catalogue is logged once and stays in use.
  validated_ = true;
  if (std::string why = ValidateShopDatabase(*this); !why.empty()) engine::Log::Error("[ShopDatabase] " + why);
}

uint32_t ShopDatabase::BusSeed() {
  return static_cast<uint32_t>(engine::WallClock::UtcNow().time_since_epoch().count());
}

const CarItemData* ShopDatabase::GetItemDataCar(int32_t id) { return At(DataCarCloneSorted(), id); }

// Copies DataCar in its own order, with no sorting, so an id is still the position. An empty copy
// means it is not filled yet.
const std::vector<CarItemData>& ShopDatabase::DataCarCloneSorted() {
  if (dataCarClone_.empty()) dataCarClone_ = DataCar;
  return dataCarClone_;
}

const std::vector<TrailItemData>& ShopDatabase::DataTrailCloneSorted() {
  if (dataTrailClone_.empty()) dataTrailClone_ = DataTrail;
  return dataTrailClone_;
}

// Once filled, this copy no longer follows DataEnvironment; Init does not empty it.
const std::vector<VornEnvironmentItemData>& ShopDatabase::DataEnvironmentClone() {
  if (dataEnvironmentClone_.empty()) dataEnvironmentClone_ = DataEnvironment;
  return dataEnvironmentClone_;
}

const std::vector<GrannyItemData>& ShopDatabase::DataGrannyClone() {
  if (dataGrannyClone_.empty()) dataGrannyClone_ = DataGranny;
  return dataGrannyClone_;
}

const VornEnvironmentItemData* ShopDatabase::GetItemDataEnvironment(int32_t id) const {
  return At(DataEnvironment, id);
}

const GrannyItemData* ShopDatabase::GetItemDataGranny(int32_t id) const { return At(DataGranny, id); }

// Reads the catalogue's own lists, not the copies, so Init does not affect the pointers it
// returns. Coins have no entry and give null.
const ShopItemData* ShopDatabase::GetItemData(ShopItemType type, int32_t id) const {
  switch (type) {
    case ShopItemType::Car: return At(DataCar, id);
    case ShopItemType::Trail: return At(DataTrail, id);
    case ShopItemType::Granny: return At(DataGranny, id);
    case ShopItemType::Environment: return At(DataEnvironment, id);
    case ShopItemType::Coin: break;
  }
  return nullptr;
}

std::string ShopDatabase::GetIconOnShop(ShopItemType type, int32_t id) const {
  const ShopItemData* item = GetItemData(type, id);
  return item ? item->IconOnShop : std::string();
}

std::string ShopDatabase::GetIconOnScreen(ShopItemType type, int32_t id) const {
  const ShopItemData* item = GetItemData(type, id);
  return item ? item->IconOnScreenUnlock : std::string();
}

int32_t ShopDatabase::NumOnOffer(ShopItemType type) const {
  // With 10 entries, a configured 12 becomes 10 and -1 becomes 0.
  auto cap = [](int32_t n, size_t size) { return std::clamp<int32_t>(n, 0, static_cast<int32_t>(size)); };
  switch (type) {
    case ShopItemType::Car: return cap(NumOfCarSkinAvailable, DataCar.size());
    case ShopItemType::Trail: return cap(NumOfTrailSkinAvailable, DataTrail.size());
    case ShopItemType::Granny: return cap(NumOfGrannySkinAvailable, DataGranny.size());
    case ShopItemType::Environment: return cap(NumOfEnvironmentSkinAvailable, DataEnvironment.size());
    case ShopItemType::Coin: break;
  }
  return 0;
}

EnviUnlockType ShopDatabase::GetEnvironmentUnlockType(int32_t id) const {
  const VornEnvironmentItemData* environment = At(DataEnvironment, id);
  return environment ? environment->unlockType : EnviUnlockType::GiftBox;
}

std::string ShopDatabase::GetSpriteAvatarCustomById(AvatarCustomItemData::eAvatarCustomType type,
                                                    const std::string& id) const {
  // Any type but Theme searches the icon list; the first entry with the same ID is used.
  const auto& list = type == AvatarCustomItemData::eAvatarCustomType::Theme ? AvatarThemeCustom : AvatarIconData;
  for (const AvatarCustomItemData& entry : list)
    if (entry.ID == id) return entry.Image;
  return "";
}

const CarItemData* ShopDatabase::GetCurCarUsing() { return GetCarUsingIn(ModeRules::Current()); }

const CarItemData* ShopDatabase::GetCarUsingIn(const ModeRules& rules) {
  // A mode's fixed set wins over the player's car, and 0 is a fixed set too; a negative value
  // means the mode fixes none. ShopSave must exist in that last case.
  return GetItemDataCar(rules.fixedCarSet >= 0 ? rules.fixedCarSet : ShopSave::Ins()->CarSkinSelected);
}

const VornEnvironmentItemData* ShopDatabase::GetCurEnvironmentUsing() const {
  return GetItemDataEnvironment(ShopSave::Ins()->EnvironmentSkinIdSelected);
}

const GrannyItemData* ShopDatabase::GetCurGrannyUsing() const {
  return GetItemDataGranny(ShopSave::Ins()->GrannySkinIdSelected);
}

std::string ShopDatabase::SkinGrannySelected() const {
  const GrannyItemData* granny = GetCurGrannyUsing();
  return granny ? granny->TemplateGranny : std::string();
}

const CarItemData* ShopDatabase::GetCarEscapeData(int32_t index) const { return At(_carEscapeData, index); }

// Without a profile, or before the first play, the first set is given. After that, a level other
// than lastLevelFTEC draws a new set from busRng_, and the same level gets the stored one.
const CarItemData* ShopDatabase::GetCarFreeTheBusData() {
  if (_carFreeTheBusData.empty()) return nullptr;
  UserProfileData* profile = UserProfileData::Ins();
  int32_t index = 0;
  if (profile != nullptr && profile->HasPlayedFtecBefore) {
    if (profile->lastLevelFTEC == profile->CurrentlevelClassic) {
      index = profile->lastBusTemplateIndex;  // a replay keeps its bus
    } else {
      index = busRng_.Range(0, static_cast<int32_t>(_carFreeTheBusData.size()));
    }
  }
  // Stored for the replay case above, in memory, with no Save here. A stored index beyond the end
  // of the list gives null through At.
  if (profile != nullptr) profile->lastBusTemplateIndex = index;
  return At(_carFreeTheBusData, index);
}

namespace {
// Returns the first problem as text, empty when there is none. Each colour set needs exactly
// kCarColorCount colours, and its sizes must lie between Short and Long inclusive.
std::string ValidateCar(const CarItemData& car, const std::string& what) {
  if (car.movableSceneObjects.empty() || car.carSceneObjects.size() < 2) return what + " lacks templates";
  if (car._chroma.empty()) return what + " has no colour set";
  for (const CarChroma& set : car._chroma) {
    for (ECarSize size : set.size)
      if (size < ECarSize::Short || size > ECarSize::Long) return what + " colours an unknown car size";
    if (static_cast<int32_t>(set._materialsColor.size()) != kCarColorCount)
      return what + " has a colour set without " + std::to_string(kCarColorCount) + " colours";
  }
  return "";
}
}  // namespace

std::string ValidateShopDatabase(const ShopDatabase& db) {
  // At least one skin must be on offer and no more than the list holds: with 10 entries, 1 and 10
  // pass, 0 and 11 do not. Trails are tested apart, as 0 is allowed for them.
  auto over = [](int32_t n, size_t size) { return n < 1 || static_cast<size_t>(n) > size; };
  if (over(db.NumOfCarSkinAvailable, db.DataCar.size())) return "NumOfCarSkinAvailable outside 1..DataCar";
  for (size_t i = 0; i < db.DataTrail.size(); ++i)
    if (db.DataTrail[i].TemplateTrail.empty() || db.DataTrail[i].PositionIdx < 0)
      return "trail " + std::to_string(i) + " lacks its template or anchor";
  if (over(db.NumOfEnvironmentSkinAvailable, db.DataEnvironment.size()))
    return "NumOfEnvironmentSkinAvailable outside 1..DataEnvironment";
  if (over(db.NumOfGrannySkinAvailable, db.DataGranny.size())) return "NumOfGrannySkinAvailable outside 1..DataGranny";
  if (db.NumOfTrailSkinAvailable < 0 || static_cast<size_t>(db.NumOfTrailSkinAvailable) > db.DataTrail.size())
    return "NumOfTrailSkinAvailable outside 0..DataTrail";
  if (db.TrailUnlockLevel.size() < 2 || db.GrannyUnlockLevel.size() < 2)
    return "TrailUnlockLevel and GrannyUnlockLevel need a threshold past the free skin";
  if (db.ItemsPerTab < 1) return "ItemsPerTab below 1";
  if (db._carEscapeData.size() != 2) return "_carEscapeData needs one car set per challenge difficulty";
  for (size_t i = 0; i < db.DataCar.size(); ++i)
    if (auto why = ValidateCar(db.DataCar[i], "car " + std::to_string(i)); !why.empty()) return why;
  for (size_t i = 0; i < db._carEscapeData.size(); ++i)
    if (auto why = ValidateCar(db._carEscapeData[i], "challenge car " + std::to_string(i)); !why.empty()) return why;
  // The free-the-emergency sets give only the main car, at shop index 3, and its colours.
  for (size_t i = 0; i < db._carFreeTheBusData.size(); ++i) {
    const CarItemData& set = db._carFreeTheBusData[i];
    // GetMovableObject gives an empty name for a missing position, so a list shorter than 4 fails
    // here too. _chroma must be tested before front(), which needs an element.
    if (set.GetMovableObject(3).empty() || set._chroma.empty() || set._chroma.front()._materialsColor.empty())
      return "free-the-emergency set " + std::to_string(i) + " lacks its main car at index 3 or its colours";
  }
  // The driver and slider looks are required only when there are free-the-emergency sets.
  if (!db._carFreeTheBusData.empty() && db._freeTheBusLooks.driverSkins.empty()) return "the drivers have no skin";
  if (!db._carFreeTheBusData.empty() && db._freeTheBusLooks.handleSprites.size() != 3)
    return "the move slider needs one handle face per colour band";
  return "";
}

}  // namespace Vexlo
