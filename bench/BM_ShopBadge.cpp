// The shop button's red-dot test over the shipped catalogue for a player who owns every skin and has
// reached every step: each kind is searched to its end and nothing is found. Goal: under 2 us.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "shop/ShopController.h"
#include "shop/ShopSave.h"
#include "ui/GameUIController.h"

namespace {

// Replaces the list with the ids 0 to count - 1, so a count of 3 gives 0, 1, 2 and a count of 0
// leaves it empty.
void OwnAll(std::vector<int32_t>& owned, int32_t count) {
  owned.clear();
  for (int32_t id = 0; id < count; ++id) owned.push_back(id);
}

void BM_ShopBadge(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  // A writable array, because mkdtemp overwrites the six X characters in place with the name of
  // the folder it creates.
  char folder[] = "/tmp/vexlo-bench-shop-XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  engine::Paths::SetDataDir(folder);
  Vexlo::GameUIController::RegisterTemplate();
  engine::Instantiate(Vexlo::GameUIController::kTemplateName);
  const Vexlo::ShopDatabase* db = Vexlo::ShopDatabase::Ins();
  Vexlo::ShopSave* shop = Vexlo::ShopSave::Ins();
  if (db == nullptr || shop == nullptr || Vexlo::GameUIController::Ins() == nullptr) {
    state.SkipWithError("no catalogue, record or HUD");
    return;
  }
  OwnAll(shop->unlockedCarIds, db->NumOnOffer(Vexlo::ShopItemType::Car));
  OwnAll(shop->unlockedTrailIds, db->NumOnOffer(Vexlo::ShopItemType::Trail));
  OwnAll(shop->unlockedGrannyIds, db->NumOnOffer(Vexlo::ShopItemType::Granny));
  OwnAll(shop->unlockedEnvironmentIds, db->NumOnOffer(Vexlo::ShopItemType::Environment));
  OwnAll(shop->enviUnlockWaitlist, db->NumOnOffer(Vexlo::ShopItemType::Environment));
  // These two hold a step number rather than a list of ids, so the count on offer itself is stored
  // as the step reached.
  shop->TrailUnlockScreen = db->NumOnOffer(Vexlo::ShopItemType::Trail);
  shop->GrannyUnlockScreen = db->NumOnOffer(Vexlo::ShopItemType::Granny);
  // DoNotOptimize keeps the compiler from dropping the otherwise unused result.
  for (auto _ : state) benchmark::DoNotOptimize(Vexlo::ShopController::IsShopNoti());
  engine::Engine::Reset();
  // The data path is cleared before the folder is deleted, so it never names a removed folder.
  engine::Paths::SetDataDir({});
  std::filesystem::remove_all(folder);
}
// With no Unit call the time is reported in nanoseconds: the 2 us goal reads as 2000.
BENCHMARK(BM_ShopBadge);

}  // namespace
