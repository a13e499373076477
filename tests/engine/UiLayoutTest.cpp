// Rect transforms, canvas scaling and the layout pass.
#include <gtest/gtest.h>

#include "engine/Layout.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Builds small UI trees and compares their screen rectangles with worked numbers. Tests change
// anchors, sizes or group settings, then read the result through ScreenRect or the transform's own
// getters. Outside the scaler test the canvas centre is at (500, 1000) and y grows upwards, so a
// centred 400 by 200 panel spans x 300 to 700 and y 900 to 1100. Children of a layout group are
// placed only by a rebuild, either forced or run by the end of the frame.
class UiLayoutTest : public testsupport::UiFixture {
 protected:
  // Screen-space rectangle of a UI object.
  static Rect ScreenRect(const RectTransform* rt) {
    // Corner 0 is the bottom left and corner 2 the top right, so their difference is the size.
    // This holds only while the rect is not rotated.
    auto c = rt->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
};

// Counts size notifications for the rect on its own object, including those caused by a parent's
// resize.
class SizeProbe : public Component, public RectSizeListener {
 public:
  int calls = 0;
  void OnRectSizeChanged() override { ++calls; }
};

TEST_F(UiLayoutTest, AnchorsPlaceChildrenAndFollowTheParentsSize) {
  Canvas* c = MakeCanvas("C");
  RectTransform* panel = MakeRect("Panel", c, {0, 0}, {400, 200});
  RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {-20, -20});
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({1, 1});
  // Attached after the anchors are set, so the count covers only the panel resizes that follow.
  auto* probe = fill->gameObject()->AddComponent<SizeProbe>();
  RectTransform* corner = MakeRect("Corner", panel, {0, 0}, {40, 40});
  corner->SetAnchorMin({0, 1});
  corner->SetAnchorMax({0, 1});
  // Pivot and anchor both sit at the top left, so the top edge is 1100 - 10 = 1090 and the bottom
  // 1090 - 40 = 1050.
  corner->SetPivot({0, 1});
  corner->SetAnchoredPosition({10, -10});

  EXPECT_EQ(ScreenRect(fill), Rect(310, 910, 380, 180));
  EXPECT_EQ(ScreenRect(corner), Rect(310, 1050, 40, 40));
  EXPECT_EQ(fill->offsetMin(), Vector2(10, 10));
  panel->SetSizeDelta({600, 200});
  EXPECT_EQ(ScreenRect(fill), Rect(210, 910, 580, 180));
  EXPECT_EQ(ScreenRect(corner), Rect(210, 1050, 40, 40));  // still 10 in from the top-left corner
  EXPECT_EQ(corner->anchoredPosition(), Vector2(10, -10));
  EXPECT_EQ(probe->calls, 1);
  panel->SetSizeDelta({600, 200});
  EXPECT_EQ(probe->calls, 1);  // no change, no notification
  // Measured from the upper right anchor: the right edge becomes 800 - 30 = 770 and the top 1100,
  // while the lower left corner stays at (210, 910).
  fill->SetOffsetMax({-30, 0});
  EXPECT_EQ(ScreenRect(fill), Rect(210, 910, 560, 190));
  // The anchors span the panel's 600, so a width of 100 needs a sizeDelta of 100 - 600 = -500.
  fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(fill->rect().width, 100.0f);
  EXPECT_FLOAT_EQ(fill->sizeDelta().x, -500.0f);
}

TEST_F(UiLayoutTest, ReparentKeepsTheWorldPositionOrTheAnchoredPosition) {
  Canvas* c = MakeCanvas("C");
  RectTransform* left = MakeRect("Left", c, {-200, 0}, {200, 200});
  RectTransform* right = MakeRect("Right", c, {200, 0}, {300, 300});
  RectTransform* a = MakeRect("A", left, {10, 0}, {20, 20});
  RectTransform* b = MakeRect("B", left, {10, 0}, {20, 20});
  // Keeping the world position rewrites the anchored one: the centre stays at x 310 and the new
  // parent's centre is 700, so x becomes -390.
  a->SetParent(right, true);
  EXPECT_EQ(a->WorldCenter(), Vector3(310, 1000, 0));
  EXPECT_EQ(a->anchoredPosition(), Vector2(-390, 0));
  // Here the offset of 10 is kept instead, and the rect moves to 700 + 10 = 710.
  b->SetParent(right, false);
  EXPECT_EQ(b->anchoredPosition(), Vector2(10, 0));
  EXPECT_EQ(b->WorldCenter(), Vector3(710, 1000, 0));
}

TEST_F(UiLayoutTest, ScreenPointsAndLocalPointsConvert) {
  Canvas* c = MakeCanvas("C");
  RectTransform* a = MakeRect("A", c, {100, 0}, {200, 200});
  a->SetLocalScale({2, 2, 1});
  RectTransform* b = MakeRect("B", c, {-100, 50}, {50, 50});
  // The centre of a is (600, 1000), so the point lies (100, 100) away, and the scale of 2 halves
  // that.
  auto local = a->ScreenPointToLocal({700, 1100});
  ASSERT_TRUE(local);
  EXPECT_EQ(*local, Vector2(50, 50));
  // The point (50, 50) in a is (700, 1100) on screen; the centre of b is (400, 1050), which leaves
  // (300, 50).
  EXPECT_EQ(RectTransform::ConvertLocalPoint(*a, *b, {50, 50}), Vector2(300, 50));
  a->SetLocalEulerAngles({0, 90, 0});  // edge-on
  EXPECT_FALSE(a->ScreenPointToLocal({700, 1100}));
}

TEST_F(UiLayoutTest, CanvasScalerSizesTheRootCanvas) {
  struct Case {
    int w, h;
    // The match value blends the width ratio (0) and the height ratio (1) geometrically: for
    // 1080x2400 they are 1 and 1.25, so 0.5 gives sqrt(1.25) = 1.118, not the mean 1.125. At
    // 540x960 both are 0.5 and the match makes no difference.
    float match, scale;
  } cases[] = {
      {1080, 2400, 0.0f, 1.0f},    {1080, 2400, 1.0f, 1.25f}, {1080, 2400, 0.5f, 1.1180340f},
      {1200, 1600, 0.0f, 1.1111112f}, {540, 960, 0.3f, 0.5f},
  };
  for (const Case& k : cases) {
    Screen::SetResolution(k.w, k.h);
    Canvas* canvas = MakeCanvas("Root");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(k.match);
    EXPECT_NEAR(canvas->scaleFactor(), k.scale, 1e-5) << k.w << "x" << k.h << " match " << k.match;
    RectTransform* rt = RectOf(canvas->gameObject());
    // The rect is in canvas units, the screen size divided by the scale: 540 / 0.5 = 1080.
    EXPECT_NEAR(rt->rect().width * k.scale, k.w, 1e-2);
    EXPECT_NEAR(ScreenRect(rt).width, k.w, 1e-2);
    EXPECT_NEAR(ScreenRect(rt).height, k.h, 1e-2);
    DestroyImmediate(canvas->gameObject());
  }
  // The root canvas follows a screen change by the end of the frame.
  Canvas* canvas = MakeCanvas("Root");
  Screen::SetResolution(800, 600);
  Driver::Frames(1);
  EXPECT_EQ(ScreenRect(RectOf(canvas->gameObject())), Rect(0, 0, 800, 600));
}

TEST_F(UiLayoutTest, HorizontalGroupWithFitterLaysOutAtOnceAndAtTheEndOfTheFrame) {
  Canvas* c = MakeCanvas("C");
  RectTransform* row = MakeRect("Row", c, {0, 0}, {10, 10});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 20, 5, 5};
  group->spacing = 8;
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::MiddleLeft;
  auto* fitter = row->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* a = MakeRect("A", row, {0, 0}, {100, 40});
  RectTransform* b = MakeRect("B", row, {0, 0}, {50, 60});
  RectTransform* hidden = MakeRect("Hidden", row, {0, 0}, {999, 999});
  // An inactive child takes neither width nor a gap, so the row has only two gaps.
  hidden->gameObject()->SetActive(false);
  RectTransform* d = MakeRect("D", row, {0, 0}, {30, 20});

  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // 10 + 100 + 8 + 50 + 8 + 30 + 20 wide, 5 + 60 + 5 high, centred on the canvas.
  EXPECT_EQ(ScreenRect(row), Rect(387, 965, 226, 70));
  // Each x follows from the one before: 387 + 10 = 397, 397 + 100 + 8 = 505, 505 + 50 + 8 = 563.
  // MiddleLeft centres the children on y = 1000.
  EXPECT_EQ(ScreenRect(a), Rect(397, 980, 100, 40));
  EXPECT_EQ(ScreenRect(b), Rect(505, 970, 50, 60));
  EXPECT_EQ(ScreenRect(d), Rect(563, 990, 30, 20));

  auto* ignored = MakeRect("Badge", row, {0, 0}, {500, 500})->gameObject()->AddComponent<LayoutElement>();
  ignored->ignoreLayout = true;
  MakeRect("E", row, {0, 0}, {12, 10});
  EXPECT_FLOAT_EQ(row->rect().width, 226.0f);  // nothing moves before the pass
  // E adds its width and one gap, 226 + 8 + 12 = 246; the ignored badge adds nothing.
  Driver::Frames(1);
  EXPECT_FLOAT_EQ(row->rect().width, 246.0f);
}

TEST_F(UiLayoutTest, VerticalGroupSharesSpaceByPreferredAndFlexibleSizes) {
  Canvas* c = MakeCanvas("C");
  RectTransform* column = MakeRect("Column", c, {0, 0}, {200, 500});
  auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  // With forced expansion off, only Body's flexible height takes up the spare space.
  group->childForceExpandHeight = false;
  RectTransform* header = MakeRect("Header", column, {0, 0}, {1, 1});
  header->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 90;
  RectTransform* body = MakeRect("Body", column, {0, 0}, {1, 1});
  auto* grow = body->gameObject()->AddComponent<LayoutElement>();
  grow->minHeight = 50;
  grow->flexibleHeight = 1;
  Text* caption = MakeRect("Caption", column, {0, 0}, {1, 1})->gameObject()->AddComponent<Text>();
  caption->SetFontSize(20);
  caption->SetText("twenty-one characters");  // 210 wide at 200: two lines of 20

  LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  // The column spans y 750 to 1250 and fills from the top: Header starts at 1250 - 90 = 1160, Body
  // at 1160 - 10 - 350 = 800, Caption at 800 - 10 - 40 = 750.
  EXPECT_EQ(ScreenRect(header), Rect(400, 1160, 200, 90));
  EXPECT_EQ(ScreenRect(RectOf(caption->gameObject())), Rect(400, 750, 200, 40));
  // Body: min 50 plus everything left over: 500 - 90 - 40 - 2 * 10 - 50.
  EXPECT_EQ(ScreenRect(body), Rect(400, 800, 200, 350));
}

TEST_F(UiLayoutTest, GridFillsRowsFromTheUpperLeft) {
  Canvas* c = MakeCanvas("C");
  RectTransform* area = MakeRect("Area", c, {0, 0}, {500, 300});
  auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
  grid->padding = {10, 10, 10, 10};
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), area, {0, 0}, {1, 1}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(area);
  // 4 columns fit in 500: floor((500 - 20 + 10) / 110).
  EXPECT_EQ(ScreenRect(cells[0]), Rect(260, 1040, 100, 100));
  EXPECT_EQ(ScreenRect(cells[3]), Rect(590, 1040, 100, 100));
  EXPECT_EQ(ScreenRect(cells[4]), Rect(260, 930, 100, 100));
  // Axis 1 is vertical: six cells in 4 columns make 2 rows, so 10 + 100 + 10 + 100 + 10 = 230.
  EXPECT_FLOAT_EQ(grid->CalculateSizes(1).preferred, 230.0f);
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = TextAnchor::UpperCenter;
  LayoutRebuilder::ForceRebuildLayoutImmediate(area);
  // Two columns use 210 of the inner 480, so centring starts them at 260 + 135 = 395 and the
  // second at 505.
  EXPECT_EQ(ScreenRect(cells[1]), Rect(505, 1040, 100, 100));
  // The third row starts at y 820, below the area's bottom edge at 850: the grid neither shrinks
  // its cells nor grows the area.
  EXPECT_EQ(ScreenRect(cells[5]), Rect(505, 820, 100, 100));
}

}  // namespace
