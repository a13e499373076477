// The shop's environment tab as the game's window drew it on a played folder (VEXLO_SHOP_SHOT,
// written by the script VEXLO_SHOP_SCRIPT on a copy of VEXLO_SHOP_DATA at VEXLO_SHOP_CLOCK): the
// same script replayed here without a window says where each environment cell's icon shows, and
// the shot must show the icon's generated picture there wherever nothing of the interface covers it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "main/desktop/DrawList.h"
#include "main/desktop/SpriteArt.h"
#include "shop/ShopPanel.h"
#include "window/ShotCheck.h"

namespace {

/// A drawn interface item at least this opaque hides what lies under it.
constexpr float kVisibleAlpha = 0.05f;

/// The topmost visible interface item drawn at the screen point (the list runs bottom first).
const desktop::UiItem* TopItemAt(const desktop::UiList& ui, engine::Vector2 p) {
  const desktop::UiItem* top = nullptr;
  for (const desktop::UiItem& item : ui.items) {
    if (item.color.a < kVisibleAlpha || (item.clip.on && !shotcheck::InRect(item.clip.rect, p))) continue;
    bool over = item.kind == desktop::UiItem::Kind::Text && shotcheck::InRect(item.box, p);
    for (uint32_t v = item.firstVertex; !over && v + 2 < item.firstVertex + item.vertexCount; v += 3) {
      const desktop::UiVertex* t = &ui.vertices[v];
      over = shotcheck::InTriangle(p, {t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y});
    }
    if (over) top = &item;
  }
  return top;
}

/// Each shown environment cell whose icon is on top at its centre, with the icon's picture's centre
/// colour in its tint.
std::vector<shotcheck::ShotCar> VisibleIcons(const Vexlo::ShopPanel& panel) {
  desktop::UiList ui;
  desktop::BuildUiList(ui);
  std::vector<shotcheck::ShotCar> out;
  for (const auto& cell : panel.ShopItemEnvironmentObjects) {
    if (!cell || !cell->gameObject()->activeInHierarchy() || cell->imgItem.empty() || !cell->imgItem.front()) continue;
    const engine::Image* icon = cell->imgItem.front().Get();
    const auto* rect = engine::RectOf(icon->gameObject());
    if (!icon->gameObject()->activeInHierarchy() || rect == nullptr || cell->Icon.empty()) continue;
    const engine::Vector3 c = rect->WorldCenter();
    const desktop::UiItem* top = TopItemAt(ui, {c.x, c.y});
    if (top == nullptr || top->texture != desktop::UiItem::Texture::Sprite || top->name != cell->Icon) continue;
    const desktop::Pixels art = desktop::DrawSprite(cell->Icon);
    const int mid = desktop::kSpriteTexels / 2;
    const uint8_t* texel = &art.rgba[(static_cast<size_t>(mid) * art.width + mid) * 4];
    out.push_back({cell->ID, static_cast<int>(c.x), static_cast<int>(c.y),
                   shotcheck::Bytes(texel[0] / 255.0f * top->color.r, texel[1] / 255.0f * top->color.g,
                                    texel[2] / 255.0f * top->color.b),
                   "environment icon", 2});
  }
  return out;
}

class ShopScreenShot : public shotcheck::ReplayedShot {
 protected:
  ShopScreenShot() : ReplayedShot("VEXLO_SHOP", "check-shop-screen.sh") {}
};

TEST_F(ShopScreenShot, TheEnvironmentTabShowsEachUncoveredIconInItsColours) {
  const Vexlo::ShopPanel* panel = Vexlo::ShopPanel::Ins();
  ASSERT_TRUE(panel && panel->gameObject()->activeInHierarchy()) << "the shot is not of the shop";
  const std::vector<shotcheck::ShotCar> icons = VisibleIcons(*panel);
  EXPECT_GE(icons.size(), 2u) << "the environment icons are covered";
  shotcheck::ExpectBoardShown(shot_, std::nullopt, icons);
}

}  // namespace
