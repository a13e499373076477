// The general utilities: the exact number, currency and duration texts, rounding, single-precision
// comparisons, random picks from the global generator, grid indices, rectangles, hierarchy walks,
// on-screen tests of UI elements, layout refreshes and the stand-alone internet probe.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/Layout.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "game/GameController.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/UiFixture.h"

namespace coretest {

using namespace Vexlo;
using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Digits beyond the second decimal are dropped, never rounded, and trailing zeros vanish: 12399 is
// 12.399 thousand and shows as 12.39K, while 1004 shows as 1K.
TEST(UtilsTextTest, FormatNumberDisplayCutsToTwoDecimals) {
  // 999999 stays 999.99K because cutting cannot carry it into the millions. Negative numbers are
  // printed in full, and beyond a million no larger unit follows, so the maximum reads 2147.48M.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0"},           {-5, "-5"},          {-12345, "-12345"},   {999, "999"},
      {1000, "1K"},       {1004, "1K"},        {1010, "1.01K"},      {1100, "1.1K"},
      {12345, "12.34K"},  {12350, "12.35K"},   {12399, "12.39K"},    {999999, "999.99K"},
      {1000000, "1M"},    {1239999, "1.23M"},  {1250000, "1.25M"},   {std::numeric_limits<int32_t>::max(), "2147.48M"},
  };
  for (auto [n, text] : cases) EXPECT_EQ(Utils::FormatNumberDisplay(n), text) << n;
}

// The smallest 64-bit number has no positive counterpart in its type, so code that negates the
// amount before grouping would fail on that row.
TEST(UtilsTextTest, CurrencyHasThousandsGroupsAndNoSymbol) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (auto [amount, text] : cases) EXPECT_EQ(Utils::FormatCurrency(amount), text) << amount;
}

TEST(UtilsTextTest, DurationTexts) {
  // Whole hours are left out: 3725 is 1 h 2 min 5 s and gives "02:05". A negative time shows its
  // size without the sign.
  const std::pair<int32_t, const char*> minutes[] = {{3725, "02:05"}, {59, "00:59"}, {0, "00:00"}, {600, "10:00"},
                                                     {-65, "01:05"}};
  for (auto [s, text] : minutes) EXPECT_EQ(Utils::ToMinute(s), text) << s;
  // Seconds are dropped, as 3719 (1 h 1 min 59 s) shows, except that a minute part of zero with
  // seconds left over reads 01m, as for 59 and 3659. Whole days are left out: 90061 is 25 h 1 min
  // 1 s and gives 01h.
  const std::pair<int32_t, const char*> hours[] = {{59, "00h 01m"},    {3600, "01h 00m"}, {90061, "01h 01m"},
                                                   {0, "00h 00m"},     {3659, "01h 01m"}, {3719, "01h 01m"},
                                                   {36600, "10h 10m"}, {600, "00h 10m"}};
  for (auto [s, text] : hours) EXPECT_EQ(Utils::ConvertToTextHour(s), text) << s;
}

TEST(UtilsNumberTest, Rounding) {
  // A value midway between two halves goes to the even side after doubling: 1.25 doubles to 2.5,
  // rounds to 2 and gives 1.0, while 1.75 doubles to 3.5, rounds to 4 and gives 2.0.
  const std::pair<float, float> halves[] = {{0.25f, 0.0f}, {0.75f, 1.0f}, {1.25f, 1.0f}, {1.3f, 1.5f},
                                            {1.75f, 2.0f}, {2.74f, 2.5f}, {-0.75f, -1.0f}, {-1.25f, -1.0f}};
  for (auto [in, out] : halves) EXPECT_EQ(Utils::RoundToNearestHalf(in), out) << in;
  EXPECT_DOUBLE_EQ(Utils::RoundDown(1.239, 2), 1.23);
  // Down means towards negative infinity and not towards zero, so the size of a negative number
  // grows.
  EXPECT_DOUBLE_EQ(Utils::RoundDown(-1.231, 2), -1.24);
  EXPECT_DOUBLE_EQ(Utils::RoundUp(1.231, 2), 1.24);
  EXPECT_DOUBLE_EQ(Utils::RoundUp(5.0, 0), 5.0);
}

TEST(UtilsNumberTest, ComparisonsAndPowersAreSinglePrecision) {
  struct Case {
    float a, b, epsilon;
    bool equal;
  };
  // The limit itself counts as equal: -1 and 1 differ by exactly 2 and pass with an epsilon of 2.
  // Equal values pass even with an epsilon of 0.
  const Case cases[] = {
      {0.1f + 0.2f, 0.3f, 0.0f, true},   // equal in single precision, not in double
      {1.0f, 1.0001f, 0.0001f, false},   // the float difference is just above the float epsilon
      {1.0f, 1.00005f, 0.0001f, true},
      {-1.0f, 1.0f, 2.0f, true},
      {5.0f, 5.0f, 0.0f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::CompareFloatingPoint(c.a, c.b, c.epsilon), c.equal) << c.a << " " << c.b;
  EXPECT_EQ(Utils::Pow(2.0f, 10), 1024.0f);
  EXPECT_EQ(Utils::Pow(3.0f, 5), 243.0f);
  EXPECT_EQ(Utils::Pow(-2.0f, 3), -8.0f);
  EXPECT_EQ(Utils::Pow(0.5f, 3), 0.125f);
  EXPECT_EQ(Utils::Pow(2.0f, 0), 1.0f);
  // Exponents of zero and below both give 1; a negative one does not produce a fraction such as
  // 0.125.
  EXPECT_EQ(Utils::Pow(2.0f, -3), 1.0f);
  // 1.1 has no exact float, so each product is rounded to single precision. The expected value is
  // worked out the same way, because a result computed in double and rounded once could differ in
  // the last bit.
  float x = 1.1f;
  EXPECT_EQ(Utils::Pow(x, 3), x * (x * x));  // bit by bit: x, then x^2 squared in from the second bit
}

// Every digit in the text is joined into one number whatever stands between them, so "a1b2c3" is
// 123, and a minus sign is skipped like any other character.
TEST(UtilsNumberTest, DigitsInATextAndTheModeNames) {
  EXPECT_EQ(Utils::GetNumberInString("Group12"), 12);
  EXPECT_EQ(Utils::GetNumberInString("a1b2c3"), 123);
  EXPECT_EQ(Utils::GetNumberInString("-007"), 7);
  EXPECT_EQ(Utils::GetNumberInString("no digits"), 0);
  EXPECT_EQ(Utils::GetNumberInString(""), 0);
  EXPECT_EQ(Utils::GetNumberInString("x2147483647"), std::numeric_limits<int32_t>::max());
  // One more than the 32-bit maximum gives no value at all, which keeps it apart from the 0 for a
  // text without digits.
  EXPECT_EQ(Utils::GetNumberInString("Level 2147483648"), std::nullopt);

  EXPECT_EQ(Utils::ToStringCustom(EGameMode::Boss), "Boss");
  EXPECT_EQ(Utils::ToStringCustom(EGameMode::Escapse), "Escapse");
  EXPECT_EQ(Utils::ToStringCustom(EGameMode::FindCar), "FindCar");
  // BusOut has no name of its own and shares "Custom".
  EXPECT_EQ(Utils::ToStringCustom(EGameMode::BusOut), "Custom");
  EXPECT_EQ(Utils::ToStringCustom(EGameMode::Custom), "Custom");
  // For Classic the name comes from the session's game type, not from the mode that is passed in.
  for (auto [type, name] : {std::pair{EGameType::Normal, "Normal"}, {EGameType::FTEC, "FTEC"}, {EGameType::MSL, "MSL"}}) {
    GameController::Session().GameType = type;
    EXPECT_EQ(Utils::ToStringCustom(EGameMode::Classic), name);
  }
  // The session is shared by the whole program and this test has no fixture to reset it, so the
  // type is put back for later tests.
  GameController::Session().GameType = EGameType::Normal;
}

TEST(UtilsNumberTest, GridIndices) {
  // Row 1 of a grid 3 wide, plus column 2: 1 * 3 + 2 = 5.
  EXPECT_EQ(Utils::ArrConvert2DTo1D(2, 1, 3, 5), 5);
  struct Case {
    int id, width, height, x, y;
  };
  // The divisor is the larger side, so 3 x 5 and 5 x 3 give the same answer: 7 = 1 * 5 + 2, thus x
  // = 2 and y = 1. With both sides 0 nothing is divided and the id comes back as x.
  const Case cases[] = {{7, 3, 5, 2, 1}, {7, 5, 3, 2, 1}, {7, 0, 0, 7, 0}, {0, 4, 4, 0, 0}, {15, 4, 4, 3, 3}};
  for (const Case& c : cases) {
    // No row expects -9, so an output that is never written shows up.
    int x = -9, y = -9;
    Utils::ArrConvert1DTo2D(c.id, c.width, c.height, x, y);
    EXPECT_EQ(x, c.x) << c.id << " " << c.width << "x" << c.height;
    EXPECT_EQ(y, c.y) << c.id << " " << c.width << "x" << c.height;
  }
}

TEST(UtilsRandomTest, PicksSkipExclusionsAndRepeatWithTheSeed) {
  const std::vector<int32_t> excludes = {1, 3};
  // Seeds the global generator again on every call, so two calls must give the same 50 picks.
  auto draw = [&] {
    engine::Random::InitState(7);
    std::vector<int32_t> picks;
    for (int i = 0; i < 50; ++i) picks.push_back(Utils::Random(excludes, 5));
    return picks;
  };
  std::vector<int32_t> picks = draw();
  EXPECT_EQ(picks, draw());
  engine::Rng same(7);
  // What is left of 0 to 4 without 1 and 3, in rising order.
  const int32_t candidates[] = {0, 2, 4};
  // A separate generator with the same seed predicts every pick, which holds only if each pick
  // draws exactly once, as an index into the remaining numbers. Drawing again after hitting an
  // excluded number would shift the sequence.
  for (int32_t pick : picks) EXPECT_EQ(pick, candidates[same.Range(0, 3)]);

  uint64_t state = engine::Random::Global().state();
  // -1 means that nothing can be picked, either because the range is empty or because every number
  // in it is excluded.
  EXPECT_EQ(Utils::Random({}, 0), -1);
  const std::vector<int32_t> all = {0, 1, 2};
  EXPECT_EQ(Utils::Random(all, 3), -1);
  EXPECT_EQ(engine::Random::Global().state(), state);  // nothing drawn without a candidate
  const std::vector<int32_t> one = {1};
  // With 1 excluded from 0 and 1, a single candidate remains and each draw must give it.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Utils::Random(one, 2), 0);
}

TEST(UtilsColourTest, AlphaAndGrey) {
  Color c(0.2f, 0.4f, 0.6f, 0.5f);
  EXPECT_EQ(Utils::ZeroAlpha(c), Color(0.2f, 0.4f, 0.6f, 0.0f));
  EXPECT_EQ(Utils::FullAlpha(c), Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(Utils::CustomAlpha(c, 0.25f).a, 0.25f);
  testsupport::LogCapture log;
  // An alpha outside 0 to 1 is refused: the colour comes back with its old alpha of 0.5, and each
  // refusal logs one error.
  EXPECT_EQ(Utils::CustomAlpha(c, 1.5f), c);
  EXPECT_EQ(Utils::CustomAlpha(c, -0.1f), c);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Invalid alpha value!"));

  Color grey = Utils::RGB2Grayscale(Color(1, 0, 0, 0.5f));
  // Pure red keeps only its share of the brightness, 0.299, and the input's alpha of 0.5 is
  // replaced by 1.
  EXPECT_FLOAT_EQ(grey.r, 0.299f);
  EXPECT_EQ(grey.a, 1.0f);
  // The second argument scales the brightness: white at 0.5 gives 0.5, and at 2.0 the result is
  // held at 1.
  EXPECT_FLOAT_EQ(Utils::RGB2Grayscale(engine::Color32(255, 255, 255), 0.5f).g, 0.5f);
  EXPECT_EQ(Utils::RGB2Grayscale(engine::Color32(255, 255, 255), 2.0f).b, 1.0f);
}

// Each of the four numbers may be off by 0.0001 in either direction, the limit included; 0.0002 in
// one of them is enough to fail.
TEST(UtilsRectTest, ZeroRectangles) {
  EXPECT_TRUE(Utils::IsZero(Rect()));
  EXPECT_TRUE(Utils::IsZero(Rect(0.0001f, 0, 0, -0.0001f)));
  EXPECT_FALSE(Utils::IsZero(Rect(0.0002f, 0, 0, 0)));
}

class UtilsUiTest : public testsupport::UiFixture {};

TEST_F(UtilsUiTest, GetRectStretchesByTheAnchorsOfTheNearestSizedParent) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {200, 100});
  // A parent without size cannot stretch anything, so the measurement has to climb past it to
  // Outer.
  engine::RectTransform* empty = MakeRect("Empty", outer, {0, 0}, {0, 0});
  engine::RectTransform* child = MakeRect("Child", empty, {0, 0}, {10, 10});
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({0.5f, 1});
  // The anchors span half of the 200 width and all of the 100 height, so the result is 100 x 100
  // around the pivot, starting at -50. The child's own 10 x 10 is not added.
  EXPECT_EQ(Utils::GetRect(child, outer), Rect(-50, -50, 100, 100));
  EXPECT_EQ(Utils::GetRect(child, empty), Rect(-50, -50, 100, 100));  // the zero parent is skipped
  // A missing rectangle on either side gives an empty one.
  EXPECT_EQ(Utils::GetRect(nullptr, outer), Rect());
  EXPECT_EQ(Utils::GetRect(child, nullptr), Rect());
}

TEST_F(UtilsUiTest, HierarchyWalksAndLayers) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* a = engine::GameObject::Create("A", root->transform());
  engine::GameObject* a1 = engine::GameObject::Create("A1", a->transform());
  engine::GameObject* b = engine::GameObject::Create("B", root->transform());
  // An inactive object must still turn up in every walk below.
  b->SetActive(false);
  a->SetTag("Car");
  b->SetTag("Car");
  a1->SetTag("Car");
  // Only direct children are searched: A1 has the tag too but is one level deeper.
  EXPECT_EQ(Utils::FindChildrenWithTag(root->transform(), "Car"), (std::vector<engine::GameObject*>{a, b}));
  EXPECT_EQ(Utils::GetAllChildren(root->transform()), (std::vector<engine::GameObject*>{a, b}));
  // Unlike GetAllChildren above, this walk includes the root itself and goes down the whole tree,
  // each parent before its children and A1 before B.
  EXPECT_EQ(Utils::GetAllChild(root->transform()),
            (std::vector<engine::Transform*>{root->transform(), a->transform(), a1->transform(), b->transform()}));
  Utils::SetLayerAllChildren(root->transform(), 5);
  for (engine::GameObject* g : {root, a, a1, b}) EXPECT_EQ(g->layer(), 5) << g->name();
}

TEST_F(UtilsUiTest, TheTopMostCanvasAndSortingOrders) {
  engine::Canvas* outer = MakeCanvas("Outer");
  engine::RectTransform* panel = MakeRect("Panel", outer, {0, 0}, {100, 100});
  // A canvas inside another: the search from Leaf passes this one and must go on to Outer.
  auto* inner = panel->gameObject()->AddComponent<engine::Canvas>();
  engine::RectTransform* leaf = MakeRect("Leaf", panel, {0, 0}, {10, 10});
  EXPECT_EQ(Utils::GetTopMostCanvas(leaf), outer);
  EXPECT_EQ(Utils::GetTopMostCanvas(engine::GameObject::Create("Loose")->transform()), nullptr);
  Utils::SetSortingOrder(inner, CanvasLayerOrder::Highest);
  EXPECT_EQ(inner->sortingOrder, 13);
  // A missing canvas is accepted; the call only has to return.
  Utils::SetSortingOrder(nullptr, CanvasLayerOrder::Home);
}

TEST_F(UtilsUiTest, CornersOnScreenAndTheOffsetBackInside) {
  engine::Canvas* canvas = MakeCanvas("Canvas");  // 1000 x 2000, centre (500, 1000)
  engine::RectTransform* inside = MakeRect("Inside", canvas, {0, 0}, {100, 100});
  engine::RectTransform* half = MakeRect("Half", canvas, {500, 0}, {100, 100});    // x 950..1050
  engine::RectTransform* out = MakeRect("Out", canvas, {550, -1020}, {100, 100});  // x 1000..1100, y -70..30
  // The null camera stands for an overlay canvas, where world positions already are screen pixels.
  EXPECT_EQ(Utils::CountCornersVisibleFrom(*inside, nullptr), 4);
  EXPECT_EQ(Utils::CountCornersVisibleFrom(*half, nullptr), 2);
  EXPECT_EQ(Utils::CountCornersVisibleFrom(*out, nullptr), 0);  // x = 1000 is off screen: the maximum edge is out
  EXPECT_TRUE(Utils::IsFullyVisibleFrom(*inside, nullptr));
  // All four corners must be on the screen for full visibility, while the two of Half are enough
  // for IsVisibleFrom.
  EXPECT_FALSE(Utils::IsFullyVisibleFrom(*half, nullptr));
  EXPECT_TRUE(Utils::IsVisibleFrom(*half, nullptr));
  // The corners have not moved; being inactive is enough to make the element invisible.
  half->gameObject()->SetActive(false);
  EXPECT_FALSE(Utils::IsVisibleFrom(*half, nullptr));

  EXPECT_EQ(Utils::GetOutOfViewportOffset(*inside), Vector3(0, 0, 0));
  // The smallest shift back: the right edge goes from 1100 to 1000 and the bottom edge from -70 to
  // 0.
  EXPECT_EQ(Utils::GetOutOfViewportOffset(*out), Vector3(-100, 70, 0));
}

TEST_F(UtilsUiTest, AnElementPlacedOverAWorldPointAndOverAnotherRect) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::RectTransform* marker = MakeRect("Marker", canvas, {0, 0}, {10, 10});
  // Has no tag and is passed to each call, so the result does not depend on a main camera.
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5;
  camera->transform()->SetPosition({0, 0, -10});
  Utils::SetLocalPositionByWorldPosition(marker, Vector3(0, 5, 0), *camera);  // the top edge's middle
  EXPECT_NEAR(marker->localPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(marker->localPosition().y, 1000.0f, 1e-3f);
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({-1.25f, 0, 0});  // a quarter of the width (5 units) from the left edge
  Utils::SetLocalPositionByWorldPosition(marker, *target->transform(), *camera);
  // The view is 5 units wide, so -1.25 lies at 0.25 of the width: pixel 250, which is 250 left of
  // the canvas centre.
  EXPECT_NEAR(marker->localPosition().x, -250.0f, 1e-3f);

  engine::RectTransform* from = MakeRect("From", canvas, {120, -40}, {60, 30});
  engine::RectTransform* panel = MakeRect("Panel", canvas, {-200, 300}, {400, 400});
  engine::RectTransform* to = MakeRect("To", panel, {0, 0}, {20, 20});
  // The pivot moves to the top left corner, so copying the centre's position would be off by half
  // the size.
  to->SetPivot({0, 1});
  // From the panel's centre, From lies at (320, -340). The pivot of the 20 x 20 rectangle sits 10
  // left of and 10 above its centre, so the anchored position is (310, -330).
  to->SetAnchoredPosition(Utils::SwitchToRectSpace(*from, *to));
  Vector3 a = from->WorldCenter(), b = to->WorldCenter();
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(UtilsUiTest, LayoutRefreshesRunAtOnce) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::RectTransform* list = MakeRect("List", canvas, {0, 0}, {100, 300});
  auto* group = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // The group may neither set nor stretch the heights, so the rows keep their 50 units and the
  // distance below can be predicted.
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  engine::RectTransform* first = MakeRect("First", list, {0, 0}, {100, 50});
  engine::RectTransform* second = MakeRect("Second", list, {0, 0}, {100, 50});
  Utils::RefreshLayoutBeforeRender(list);
  // Both rows began in the same place and no frame has run, so the distance comes from the refresh
  // itself.
  EXPECT_NEAR(first->WorldCenter().y - second->WorldCenter().y, 50.0f, 1e-3f);

  auto* fitter = list->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  MakeRect("Third", list, {0, 0}, {100, 50});
  // Called on a row and not on the list: the fitter on its parent must react, taking the height
  // from 300 to the three rows' 150.
  Utils::UpdateCanvas(first->gameObject());
  EXPECT_NEAR(list->rect().height, 150.0f, 1e-3f);
  // The fitter must still be switched on once the refresh is over.
  EXPECT_TRUE(fitter->enabled());
}

TEST_F(UtilsUiTest, TallScreensScaleTheBackground) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::Image* image = MakeImage("Background", canvas, {0, 0}, {100, 100});
  // The multiplier is 16:9 over height by width, but at most 1: 1.7778 / 2.2222 = 0.8 for 2400,
  // and 1.7778 / 2 = 0.8889 for 1000 x 2000. A slightly shorter screen, 1919, stays at 1.
  const std::pair<std::pair<int, int>, float> cases[] = {
      {{1080, 1920}, 1.0f}, {{1080, 2400}, 0.8f}, {{1080, 1919}, 1.0f}, {{1000, 2000}, 0.8888889f}};
  for (auto [size, multiplier] : cases) {
    // Reset every time, so the 0.8 of one row cannot be carried into the next.
    image->SetPixelsPerUnitMultiplier(1.0f);
    engine::Screen::SetResolution(size.first, size.second);
    Utils::ScaleToFitScreen(image);
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier(), multiplier) << size.first << "x" << size.second;
  }
  Utils::ScaleToFitScreen(nullptr);
}

TEST_F(UtilsUiTest, LogWithTimeNamesTheFrameAndTheWallClockMinute) {
  testsupport::LogCapture log;
  engine::Driver::Frames(3930);  // 65.5 s past 10:00:00
  Utils::LogWithTime("hello");
  // The text holds the frame number, then minute and second without leading zeros; the remaining
  // half second is dropped.
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[3930_1:5] hello"));
}

class CheckInternetTest : public testsupport::EngineTest {
 protected:
  /// Points the probe at url through a settings asset of a test asset folder.
  void UseProbeUrl(const std::string& url) {
    // The output stream does not create folders, so they have to exist before the file is opened.
    std::filesystem::create_directories(assets.path() + "/GameAssets");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // root is switched to it. The address is inserted as it is and must not contain quotes or
    // backslashes.
    std::ofstream(assets.path() + "/GameAssets/ServiceSettings.json") << "{\"checkInternetUrl\": \"" << url << "\"}";
    engine::Paths::SetAssetRoot(assets.path());
  }
  void TearDown() override {
    // The asset root is global, and the temporary folder belongs to this fixture, so later tests
    // must not keep pointing at it.
    engine::Paths::SetAssetRoot({});
    EngineTest::TearDown();
  }
  /// Runs the probe on a component until it answers; the answer ("ok", "failed" or "").
  std::string Probe(int frames = 10) {
    engine::GameObject* g = engine::GameObject::Create("Host");
    g->transform()->StartRoutine(Utils::CheckInternet([this] { answer = "ok"; }, [this] { answer = "failed"; }));
    // Stops as soon as an answer is there. An answer left over from an earlier probe would end the
    // loop before its first frame, so a test clears it between probes.
    for (int i = 0; i < frames && answer.empty(); ++i) engine::Driver::Frames(1);
    return answer;
  }
  testsupport::TempDir assets;
  std::string answer;
};

TEST_F(CheckInternetTest, WithoutAnAddressItFailsAtOnceWithoutARequest) {
  testsupport::LogCapture log;
  engine::GameObject* g = engine::GameObject::Create("Host");
  // The routine runs up to its first wait inside StartRoutine, and with no address set it finishes
  // before that. The success callback may be null.
  g->transform()->StartRoutine(Utils::CheckInternet(nullptr, [this] { answer = "failed"; }));
  EXPECT_EQ(answer, "failed");  // during the start, before any frame
  EXPECT_EQ(engine::InFlight::Count(), 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Load Failed"));
}

TEST_F(CheckInternetTest, ALoopbackAnswerSucceedsAndAnErrorFails) {
  testsupport::LoopbackServer server;
  server.Serve("/ok", "fine");
  // The server does answer here, but a 404 has to count as a failure.
  server.Serve("/missing", "no", 404);
  UseProbeUrl(server.Url("/ok"));
  EXPECT_EQ(Probe(), "ok");
  // A single request per probe, with no second try after a success.
  EXPECT_EQ(server.Hits("/ok"), 1);

  answer.clear();
  UseProbeUrl(server.Url("/missing"));
  testsupport::LogCapture log;
  EXPECT_EQ(Probe(), "failed");
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Load Failed"));

  answer.clear();
  // Nothing listens on this port, so this case covers a connection that cannot be made, as opposed
  // to a bad answer.
  UseProbeUrl("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/");
  EXPECT_EQ(Probe(), "failed");
}

}  // namespace coretest
