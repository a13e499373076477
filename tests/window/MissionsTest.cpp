// The missions screen as the game's window drew it on a copy of tests/live/data/tasks-55
// (VEXLO_MISSIONS_SHOT, written by the script VEXLO_MISSIONS_SCRIPT at VEXLO_MISSIONS_CLOCK on a
// copy of VEXLO_MISSIONS_DATA): the same script replayed here without a window says where the
// daily star bar and each listed row lie; the shot must show the bar's fill up to the saved stars'
// share and not past it, and each row's background where nothing of the interface covers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "live/DailyWeeklyTaskSave.h"
#include "live/TaskWidgets.h"
#include "live/TasksDialog.h"
#include "main/desktop/DrawList.h"
#include "main/desktop/SpriteArt.h"
#include "ui/UIDialogController.h"
#include "window/ShotCheck.h"

namespace {

using engine::Vector2;

/// A drawn interface item at least this opaque hides what lies under it.
constexpr float kVisibleAlpha = 0.05f;
/// Pixels kept clear of a rectangle's edges, where the rasteriser blends.
constexpr float kInset = 6.0f;
/// The shot's colour against the one computed here: rounding and texture filtering.
constexpr int kTolerance = 10;

/// The topmost visible interface item drawn at the point, with the triangle it was found in.
const desktop::UiItem* TopItemAt(const desktop::UiList& ui, Vector2 p, const desktop::UiVertex** triangle) {
  const desktop::UiItem* top = nullptr;
  for (const desktop::UiItem& item : ui.items) {
    if (item.color.a < kVisibleAlpha || (item.clip.on && !shotcheck::InRect(item.clip.rect, p))) continue;
    if (item.kind == desktop::UiItem::Kind::Text) {
      if (shotcheck::InRect(item.box, p)) top = &item;
      continue;
    }
    for (uint32_t v = item.firstVertex; v + 2 < item.firstVertex + item.vertexCount; v += 3) {
      const desktop::UiVertex* t = &ui.vertices[v];
      if (!shotcheck::InTriangle(p, {t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y})) continue;
      top = &item;
      *triangle = t;
      break;
    }
  }
  return top;
}

/// The opaque colour the item draws at the point: its tint, times its sprite's texel there; nothing
/// where the drawn colour would blend with what lies under it.
std::optional<shotcheck::Rgb> DrawnColour(const desktop::UiItem& item, const desktop::UiVertex* t, Vector2 p) {
  if (item.color.a < 0.999f || item.texture == desktop::UiItem::Texture::Ellipse) return std::nullopt;
  if (item.texture == desktop::UiItem::Texture::None) return shotcheck::Bytes(item.color.r, item.color.g, item.color.b);
  // The texture coordinate at the point, from the triangle's corners.
  const float d = (t[1].y - t[2].y) * (t[0].x - t[2].x) + (t[2].x - t[1].x) * (t[0].y - t[2].y);
  const float a = ((t[1].y - t[2].y) * (p.x - t[2].x) + (t[2].x - t[1].x) * (p.y - t[2].y)) / d;
  const float b = ((t[2].y - t[0].y) * (p.x - t[2].x) + (t[0].x - t[2].x) * (p.y - t[2].y)) / d;
  const float c = 1.0f - a - b;
  const float u = a * t[0].u + b * t[1].u + c * t[2].u, v = a * t[0].v + b * t[1].v + c * t[2].v;
  const desktop::Pixels art = desktop::DrawSprite(item.name);
  const int tx = std::clamp(static_cast<int>(u * static_cast<float>(art.width)), 0, art.width - 1);
  const int ty = std::clamp(static_cast<int>(v * static_cast<float>(art.height)), 0, art.height - 1);
  const uint8_t* texel = &art.rgba[(static_cast<size_t>(ty) * art.width + tx) * 4];
  if (texel[3] < 255) return std::nullopt;
  return shotcheck::Bytes(texel[0] / 255.0f * item.color.r, texel[1] / 255.0f * item.color.g,
                          texel[2] / 255.0f * item.color.b);
}

/// The rectangle's screen box, inset.
engine::Rect ScreenBox(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const float w = corners[2].x - corners[0].x, h = corners[2].y - corners[0].y;
  return {corners[0].x + kInset, corners[0].y + kInset, w - 2 * kInset, h - 2 * kInset};
}

class Missions : public shotcheck::ReplayedShot {
 protected:
  Missions() : ReplayedShot("VEXLO_MISSIONS", "check-missions.sh") {}
};

TEST_F(Missions, TheDailyTabShowsTheStarBarToItsShareAndEachRowOnItsBackground) {
  const Vexlo::TasksDialog* tasks = Vexlo::UIDialogController::Instance()->GetDialog<Vexlo::TasksDialog>(false);
  ASSERT_TRUE(tasks && tasks->IsShowed() && tasks->CurrentTab == Vexlo::TasksDialog::TabTask::TabDaily)
      << "the shot is not of the daily missions";
  desktop::UiList ui;
  desktop::BuildUiList(ui);
  std::vector<shotcheck::ShotCar> points;

  // The daily star bar: its fill's colour from the left up to the stars' share, the bar's own
  // colour past it wherever the bar is on top (the boxes stand on it).
  const engine::Slider* bar = tasks->_sliderDaily.Get();
  ASSERT_TRUE(bar && bar->fillRect);
  const auto* barRect = engine::RectOf(bar->gameObject());
  const int32_t stars = Vexlo::DailyWeeklyTaskSave::Ins()->CurrentDailyBoxStarPoint;
  ASSERT_GT(stars, 10);
  ASSERT_LT(stars, 90);
  const engine::Rect box = ScreenBox(*barRect);
  const float share = static_cast<float>(stars) / 100.0f;
  const engine::Color fc = bar->fillRect->gameObject()->GetComponent<engine::Image>()->color();
  const engine::Color bc = bar->gameObject()->GetComponent<engine::Image>()->color();
  const shotcheck::Rgb fillColour = shotcheck::Bytes(fc.r, fc.g, fc.b), barColour = shotcheck::Bytes(bc.r, bc.g, bc.b);
  int fillSeen = 0, pastSeen = 0;
  for (float f = 0.02f; f < 0.99f; f += 0.02f) {
    const Vector2 p{box.x + f * box.width, box.y + box.height / 2};
    const desktop::UiVertex* t = nullptr;
    const desktop::UiItem* top = TopItemAt(ui, p, &t);
    const auto drawn = top && top->kind == desktop::UiItem::Kind::Triangles ? DrawnColour(*top, t, p) : std::nullopt;
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (!drawn || !(shotcheck::Near(*drawn, fillColour, 1) || shotcheck::Near(*drawn, barColour, 1))) continue;  // a box
    if (f < share - 0.03f) {
      EXPECT_TRUE(shotcheck::Near(*drawn, fillColour, 1)) << "the bar's fill ends before the stars' share, at " << f;
      points.push_back({++fillSeen, x, y, *drawn, "star bar fill"});
    } else if (f > share + 0.03f) {
      EXPECT_TRUE(shotcheck::Near(*drawn, barColour, 1)) << "the bar's fill reaches past the stars' share, at " << f;
      points.push_back({++pastSeen, x, y, *drawn, "star bar past the stars"});
    }
  }
  EXPECT_GE(fillSeen, 10) << "the bar's fill shows at too few points for " << stars << " stars";
  EXPECT_GE(pastSeen, 5) << "the bar past the stars is covered";

  // Each listed row: its background where that is on top inside the row.
  int rows = 0;
  for (const auto& ref : tasks->_listTaskItemFromDailyAndWeeklyTask) {
    const Vexlo::TaskItem* row = ref.Get();
    if (!row || !row->gameObject()->activeInHierarchy() || row->Type() != Vexlo::TaskType::Daily) continue;
    ++rows;
    const auto* rect = engine::RectOf(row->gameObject());
    ASSERT_TRUE(rect && row->_imgBackground);
    const std::string sprite = row->_imgBackground->sprite();
    EXPECT_TRUE(desktop::FamilyOf(sprite)) << "the row " << row->TaskId() << "'s background " << sprite << " has no art of its own";
    const engine::Rect r = ScreenBox(*rect);
    int seen = 0;
    for (float fy = 0.1f; fy < 0.95f; fy += 0.2f)
      for (float fx = 0.05f; fx < 0.99f; fx += 0.1f) {
        const Vector2 p{r.x + fx * r.width, r.y + fy * r.height};
        if (p.y < 0 || p.y >= static_cast<float>(shot_.height) || p.x < 0 || p.x >= static_cast<float>(shot_.width)) continue;
        const desktop::UiVertex* t = nullptr;
        const desktop::UiItem* top = TopItemAt(ui, p, &t);
        if (top == nullptr || top->texture != desktop::UiItem::Texture::Sprite || top->name != sprite) continue;
        if (const auto drawn = DrawnColour(*top, t, p)) {
          points.push_back({++seen, static_cast<int>(p.x), static_cast<int>(p.y), *drawn, "row background", 1});
        }
      }
    EXPECT_GE(seen, 3) << "the row " << row->TaskId() << " shows too little of its background " << sprite;
  }
  EXPECT_GE(rows, 3) << "fewer than three daily rows are listed";
  shotcheck::ExpectBoardShown(shot_, std::nullopt, points);
}

}  // namespace
