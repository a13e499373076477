// Sprite names to pictures: the families by meaning, frames white where the widget's colour
// shows, and every name the game's templates and assets use matched by a family.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/GameScenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "main/desktop/SpriteArt.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "ui/UIDialogController.h"

namespace {
using desktop::Drawing;

// Four bytes per texel in red, green, blue, alpha order, rows stored one after another: in a
// picture 64 wide, (32, 20) starts at byte (20 * 64 + 32) * 4 = 5248. The pointer looks into p's
// own buffer, so p must outlive it, and x and y are not range-checked.
const uint8_t* Texel(const desktop::Pixels& p, int x, int y) { return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4]; }

TEST(SpriteArt, NamesMatchTheirFamilyByMeaning) {
  const std::pair<const char*, Drawing> cases[] = {
      {"RedDot", Drawing::RedDot},         {"IconCoin", Drawing::Coin},        {"IconCoinPile", Drawing::Coin},
      {"ButtonSetting", Drawing::Gear},    {"ButtonClose", Drawing::Close},    {"DialogButton", Drawing::Button},
      {"HudButton", Drawing::Button},      {"PanelFail", Drawing::Panel},      {"FrameLocked", Drawing::Panel},
      {"GiftBarFill", Drawing::Bar},       {"LoadingBar", Drawing::Bar},       {"TabLeaderboard", Drawing::League},
      {"TabHome", Drawing::Home},          {"TabSkin", Drawing::Skin},         {"TabChallenge", Drawing::Challenge},
      {"TabCity", Drawing::City},          {"TabMission", Drawing::Mission},   {"TutorialHandTap", Drawing::Hand},
      {"Unlock_CarSport", Drawing::Car},   {"Icon_EnvSnow", Drawing::Landscape}, {"EnvNight_Ground", Drawing::Ground},
      {"UnlockTrailFlame", Drawing::Trail}, {"LanguageJP", Drawing::Flag},     {"Clock", Drawing::Clock},
      {"TaskRowDaily", Drawing::Panel},    {"TaskRowWeekly", Drawing::Panel},  {"House3", Drawing::City},
      {"HintBuyHouse0", Drawing::City},    {"DecorHouse2_4", Drawing::Landscape}, {"BGBuyHouse1", Drawing::Panel},
      {"BGDecorHouse5", Drawing::Panel},   {"RewardEnvironment_7", Drawing::Landscape},
      {"RewardEnvironment_7_Icon", Drawing::Landscape},
  };
  for (const auto& [name, drawing] : cases) {
    // Fatal, since the next line dereferences the optional; a name without a family stops the test
    // here with that name in the message.
    ASSERT_TRUE(desktop::FamilyOf(name)) << name;
    EXPECT_EQ(*desktop::FamilyOf(name), drawing) << name;
  }
}

TEST(SpriteArt, FramesShowTheWidgetColourIconsTheirOwnAndUnknownNamesLogOnce) {
  const desktop::Pixels panel = desktop::DrawSprite("PanelDialog");
  // The texel coordinates below are fixed numbers, so the picture's size is settled before any of
  // them is read.
  ASSERT_EQ(panel.width, desktop::kSpriteTexels);
  EXPECT_EQ(std::vector<uint8_t>(Texel(panel, 32, 32), Texel(panel, 32, 32) + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
  // Index 3 is alpha: the corner must be fully transparent, whatever its colour bytes hold.
  EXPECT_EQ(Texel(panel, 0, 63)[3], 0);  // a rounded corner
  EXPECT_LT(Texel(panel, 32, 0)[0], 128);  // the shadow under the bottom edge
  const desktop::Pixels coin = desktop::DrawSprite("IconCoin");
  const uint8_t* gold = Texel(coin, 32, 20);
  EXPECT_GT(gold[0], 200);
  EXPECT_LT(gold[2], 120);
  // Drawing the same name twice must give identical bytes, while a different family must not.
  EXPECT_EQ(coin.rgba, desktop::DrawSprite("IconCoin").rgba);
  EXPECT_NE(coin.rgba, desktop::DrawSprite("RedDot").rgba);

  // The capture starts after the known names are drawn, so the count below covers the two draws of
  // the unknown name alone.
  testsupport::LogCapture log(engine::LogLevel::Warning);
  const desktop::Pixels odd = desktop::DrawSprite("Qwzx");
  desktop::DrawSprite("Qwzx");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(odd.rgba, desktop::DrawSprite("PanelQwzx").rgba);  // the neutral panel
}

// Every string under a key naming a sprite, an icon, an image ("img...") or a background ("...BG",
// "BG..."), anywhere in a JSON value.
void AssetNames(const nlohmann::json& value, const std::string& key, std::set<std::string>& out) {
  // Keys are compared in lower case, so "IconName" and "iconName" count alike. The cast to
  // unsigned char is needed because tolower is undefined for negative char values.
  auto lower = key;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "sprite" and "icon" may stand anywhere in the key, "bg" at either end, "img" at the front with
  // or without an underscore. "shopBG" and "_imgTop" match; "topImg" does not.
  const bool names = lower.find("sprite") != std::string::npos || lower.find("icon") != std::string::npos ||
                     lower.ends_with("bg") || lower.starts_with("bg") || lower.starts_with("img") || lower.starts_with("_img");
  if (value.is_string() && names) {
    // An empty string means no picture is set, so it is not a name that needs a family.
    if (!value.get<std::string>().empty()) out.insert(value.get<std::string>());
  } else if (value.is_object()) {
    // Each member is judged by its own key, not the enclosing one: {"icon": {"id": "X"}} adds
    // nothing.
    for (auto it = value.begin(); it != value.end(); ++it) AssetNames(it.value(), it.key(), out);
  } else if (value.is_array()) {
    // Elements have no key, so they inherit the array's: {"icons": ["A", "B"]} adds both.
    for (const auto& item : value) AssetNames(item, key, out);
  }
}

void SceneNames(const engine::GameObject& g, std::set<std::string>& out) {
  if (auto* image = g.GetComponent<engine::Image>(); image && !image->sprite().empty()) out.insert(image->sprite());
  if (auto* sprite = g.GetComponent<engine::SpriteRenderer>(); sprite && !sprite->sprite.name.empty())
    out.insert(sprite->sprite.name);
  for (const auto& child : g.children()) SceneNames(*child, out);
}

class SpriteCoverage : public testsupport::EngineTest {};

TEST_F(SpriteCoverage, EveryNameOfTheTemplatesAndAssetsHasAFamily) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Paths::AssetRoot())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, malformed JSON comes back as a discarded value, and that file is
    // skipped instead of ending the test.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_discarded()) AssetNames(json, "", names);
  }
  // Kept so that the check after the scene walk can tell how many names the objects added to those
  // of the assets.
  const size_t fromAssets = names.size();
  EXPECT_GT(fromAssets, 20u);
  // The game booted to its home screen, then every template built beside it.
  Vexlo::RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync(Vexlo::kLaunchScene, false);
  // Waits at most 600 frames of 1/60 s, ten seconds of game time, for the dialog controller to
  // appear.
  for (int i = 0; i < 600 && !Vexlo::UIDialogController::Instance(); ++i) engine::Engine::Frame(1.0f / 60.0f);
  ASSERT_NE(Vexlo::UIDialogController::Instance(), nullptr);
  engine::GameObject* scratch = engine::CreateUi("Scratch", Vexlo::UIDialogController::Instance()->transform());
  for (const std::string& name : engine::TemplateNames()) engine::Instantiate(name, scratch->transform());
  engine::Engine::Frame(1.0f / 60.0f);
  std::vector<engine::Scene*> scenes = engine::SceneManager::LoadedScenes();
  scenes.push_back(engine::SceneManager::PersistentScene());
  for (engine::Scene* s : scenes)
    for (engine::GameObject* root : s->GetRootGameObjects()) SceneNames(*root, names);
  // Guards against an empty pass: if the boot or the templates yielded hardly any sprites, the
  // loop below would succeed without testing much.
  EXPECT_GT(names.size(), fromAssets + 20);
  // Not fatal, so one run reports every name that lacks a family.
  for (const std::string& name : names) EXPECT_TRUE(desktop::FamilyOf(name)) << "no family draws " << name;
}

}  // namespace
