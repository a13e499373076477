/*
 * Looks up house and decor definitions by index, with a house id being the decimal text of its
 * index, and checks the definitions against the city's rules. Text lookups go through ParseHouseId
 * and then the integer overload, so bad text and an index outside the list both end in nullptr.
 * Validation gathers faults rather than stopping at the first, and changes nothing. The developer
 * unlocks walk the same list and write to CitySaveData.
 */
#include "city/CityDefinesData.h"

#include <cmath>

#include "city/CitySaveData.h"

namespace Vexlo {
namespace {

// The city tutorial buys this decor of house 0.
constexpr int32_t kTutorialDecor = 5;
constexpr float kMinCameraSize = 3.0f;
constexpr float kMaxCameraSize = 13.0f;

}  // namespace

const DecorData* HouseDataSO::GetDecorData(int32_t idx) const {
  return idx >= 0 && static_cast<size_t>(idx) < listItem.size() ? &listItem[static_cast<size_t>(idx)] : nullptr;
}

std::optional<int32_t> ParseHouseId(const std::string& houseId) {
  // Nine digits at most keep the value at 999999999 or below, inside int32_t, so the loop needs no
  // overflow check. Refusing a leading zero except in "0" itself gives each index a single text.
  // For "12" the value goes 1, then 1 * 10 + 2 = 12.
  if (houseId.empty() || houseId.size() > 9 || (houseId.size() > 1 && houseId[0] == '0')) return std::nullopt;
  int32_t value = 0;
  for (char c : houseId) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

const HouseDataSO* CityDefinesData::GetHouseData(int32_t houseId) const {
  return houseId >= 0 && static_cast<size_t>(houseId) < ListHouseData.size() ? &ListHouseData[static_cast<size_t>(houseId)]
                                                                             : nullptr;
}

const HouseDataSO* CityDefinesData::GetHouseData(const std::string& houseId) const {
  std::optional<int32_t> index = ParseHouseId(houseId);
  return index ? GetHouseData(*index) : nullptr;
}

const std::vector<HouseDataSO>& CityDefinesData::ListHouseDataClone() const {
  // The copy is taken at the first call, so later changes to ListHouseData do not reach it.
  if (!_listHouseDataClone) _listHouseDataClone = ListHouseData;
  return *_listHouseDataClone;
}

#ifdef VEXLO_DEV_TOOLS
void CityDefinesData::UnlockAllHouse() const {
  CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr) return;
  for (size_t i = 0; i < ListHouseData.size(); ++i) {
    const std::string id = std::to_string(i);
    if (city->FindHouse(id) == nullptr) city->UnlockHouse(id);
  }
}

void CityDefinesData::UnlockAll(bool expectTheLastDecor) const {
  UnlockAllHouse();
  CitySaveData* city = CitySaveData::Ins();
  if (city == nullptr) return;
  for (size_t i = 0; i < ListHouseData.size(); ++i) {
    const std::string id = std::to_string(i);
    if (city->FindHouse(id) == nullptr) continue;
    const size_t decorCount = ListHouseData[i].listItem.size();
    const bool lastHouse = i + 1 == ListHouseData.size();
    for (size_t decor = 0; decor < decorCount; ++decor) {
      // With two houses of three decors each, this stops at house 1, decor 2. If the last house
      // has no decor, the line is not reached and nothing is left out.
      if (expectTheLastDecor && lastHouse && decor + 1 == decorCount) return;
      city->UnlockDecorId(id, static_cast<int32_t>(decor));
    }
  }
}
#endif

std::vector<CityDefinesFault> ValidateCityDefines(const CityDefinesData& defines, const AssetIncome& defaultTable) {
  std::vector<CityDefinesFault> faults;
  for (size_t i = 0; i < defines.ListHouseData.size(); ++i) {
    const HouseDataSO& house = defines.ListHouseData[i];
    const std::string at = "house " + std::to_string(i);
    if (house.HouseId != std::to_string(i)) faults.push_back({"id", at + " reads \"" + house.HouseId + "\""});
    if (house.PriceToUnlock <= 0) faults.push_back({"price", at + " costs " + std::to_string(house.PriceToUnlock)});
    if (house.BaseCoinToCollect <= 0)
      faults.push_back({"income", at + " earns " + std::to_string(house.BaseCoinToCollect)});
    const float size = house.OrthographicSize;
    // 3.5 fails because its floor is 3. The field's default of 0 lies below the minimum, so a
    // house with no size given is reported too.
    if (!std::isfinite(size) || size != std::floor(size) || size < kMinCameraSize || size > kMaxCameraSize)
      faults.push_back({"size", at + " has camera size " + engine::ToJsonText(size)});
    if (house.listItem.empty()) faults.push_back({"decor", at + " has no decor"});
    for (size_t d = 0; d < house.listItem.size(); ++d)
      if (house.listItem[d].itemPrice <= 0)
        faults.push_back({"price", at + " decor " + std::to_string(d) + " costs " + std::to_string(house.listItem[d].itemPrice)});
  }
  // An empty house list is reported here as well, since the lookup then gives nullptr.
  const HouseDataSO* first = defines.GetHouseData(0);
  if (first == nullptr || first->GetDecorData(kTutorialDecor) == nullptr)
    faults.push_back({"tutorial-decor", "house 0 has no decor " + std::to_string(kTutorialDecor)});
  if (!defaultTable.CoversEveryPrice()) faults.push_back({"income-table", "the default table has no From 0 row"});
  for (const AssetIncomeRule& row : defaultTable.rule)
    if (row.IsInvalid())
      faults.push_back({"income-table", "row From " + std::to_string(row.From) + " Value " + std::to_string(row.Value)});
  return faults;
}

}  // namespace Vexlo
