// vexlo-tools shop catalogue: the skin catalogue as the game loads it, a line per kind, then "valid"
// or the first reason it is unusable. shop play|state live in ShopPlay.cpp.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "engine/Resources.h"
#include "shop/ShopDatabase.h"

namespace tools {
namespace {

using Vexlo::ShopDatabase;
using Vexlo::ShopItemType;

constexpr const char* kHelp =
    "usage: vexlo-tools shop catalogue [--assets DIR]\n"
    "  prints the skin catalogue (assets/GameAssets/ShopDatabase.json, or DIR's) one line per kind:\n"
    "    cars <n> offer <n> tab 12, trails <n> offer <n> tab <ItemsPerTab>, pedestrians <n> offer <n> tab 9,\n"
    "    environments <n> offer <n> giftbox <n> weekly <n>\n"
    "  then \"valid\", or the first reason the game would refuse it (exit 1).\n"
    "vexlo-tools shop play|state --help: the scripted shop player and the saved shop's state.\n";

// Returns the exit code. The counts come before the verdict, so a refused catalogue still shows
// what it holds.
int Catalogue(const ShopDatabase& db) {
  int giftbox = 0, weekly = 0;
  // Whatever is not GiftBox counts as weekly, so the two add up to the environments: 7 with 3 gift
  // boxes print giftbox 3 weekly 4.
  for (const auto& environment : db.DataEnvironment)
    (environment.unlockType == Vexlo::EnviUnlockType::GiftBox ? giftbox : weekly) += 1;
  std::printf("cars %zu offer %d tab 12\n", db.DataCar.size(), db.NumOfCarSkinAvailable);
  // Only the trails' tab size is read from the catalogue; the 12 and the 9 are fixed in these
  // format strings.
  std::printf("trails %zu offer %d tab %d\n", db.DataTrail.size(), db.NumOfTrailSkinAvailable, db.ItemsPerTab);
  std::printf("pedestrians %zu offer %d tab 9\n", db.DataGranny.size(), db.NumOfGrannySkinAvailable);
  std::printf("environments %zu offer %d giftbox %d weekly %d\n", db.DataEnvironment.size(),
              db.NumOfEnvironmentSkinAvailable, giftbox, weekly);
  const std::string why = Vexlo::ValidateShopDatabase(db);
  std::printf("%s\n", why.empty() ? "valid" : why.c_str());
  return why.empty() ? 0 : 1;
}

}  // namespace

int RunShop(const Args& args) {
  // Handed on before the help check, so that "shop play --help" prints the player's own help and
  // not this one.
  if (!args.empty() && (args[0] == "play" || args[0] == "state")) return RunShopPlay(args);
  if (PrintedHelp(args, kHelp)) return 0;
  if (args.empty() || args[0] != "catalogue") return UsageFailure("shop", "expected 'catalogue', 'play' or 'state'");
  if (std::string error = UsageError(args, 1, {"--assets"}, 0); !error.empty()) return UsageFailure("shop", error);
  int failure = 0;
  // When this is false, failure holds the exit code to return.
  if (!UseAssets("shop", args, failure)) return failure;
  const auto db = engine::Resources::Load<ShopDatabase>("GameAssets/ShopDatabase");
  // Shares exit code 1 with a catalogue that loads but is refused; only the printed text tells
  // them apart.
  if (!db) {
    std::printf("the catalogue cannot be read\n");
    return 1;
  }
  return Catalogue(*db);
}

}  // namespace tools
