// The find-car goal bar: one card per requested colour in the level's order, a check mark for a
// colour met, a bounce only for a colour that has a card, and the deal-in: neighbours 0.07 s apart,
// each card's face showing once it has turned a quarter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/AppTest.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "swipeboard/FindCarGoalBar.h"
#include "swipeboard/GameControllerFindCar.h"

namespace findcargoalbartest {

using namespace Vexlo;

// The fixture wires a goal bar by hand under a canvas, and the tests read the cards it makes back
// from listCardItemtOnDisplay. The template, card container and layout group are in place before
// Build starts the init routine, which turns colour counts into cards. Tests then change a count,
// ask for a bounce or call ShowGoalBar to start the deal.
class FindCarGoalBarTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    FindCarRequestUi::RegisterTemplate();
    engine::GameObject* canvas = engine::CreateUi("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* root = engine::CreateUi("_findCarRequestUI", canvas->transform());
    bar = root->AddComponent<FindCarRequestUi>();
    engine::GameObject* cards = engine::CreateUi("_cardContain", root->transform());
    engine::RectOf(cards)->SetSizeDelta({900, 180});
    bar->_cardContain = engine::RectOf(cards);
    bar->_layoutGroup = cards->AddComponent<engine::HorizontalLayoutGroup>();
  }
  /// The bar built for those requests, laid out and dealt.
  void Build(std::vector<Dravolin::CarColorCount> wants) {
    CarColorCounts counts;
    // A count of 0 is passed on too, since a colour that is already met still gets its card.
    for (const auto& w : wants) counts.Set(w.color, w.count);
    bar->StartRoutine(bar->IEInit(counts));
    RunFrames(2);
  }
  // at() throws on a missing card, so a short list fails the test instead of reading past the end.
  ItemFindCarCardUI* Card(size_t i) const { return bar->listCardItemtOnDisplay.at(i).Get(); }
  FindCarRequestUi* bar = nullptr;
};

TEST_F(FindCarGoalBarTest, CardsFollowTheRequestsAndAMetColourShowsTheCheckMark) {
  // Red starts at 0 and is met from the beginning; Pink gets to 0 later through an update, so both
  // ways to the check mark are covered.
  Build({{ECarColor::Blue, 2}, {ECarColor::Red, 0}, {ECarColor::Pink, 1}});
  ASSERT_EQ(bar->listCardItemtOnDisplay.size(), 3u);
  EXPECT_EQ(Card(0)->CarId(), ECarColor::Blue);
  EXPECT_EQ(Card(1)->CarId(), ECarColor::Red);
  EXPECT_EQ(Card(2)->CarId(), ECarColor::Pink);
  EXPECT_EQ(Card(0)->_numberRequest->text(), "2");
  EXPECT_EQ(Card(0)->_carIcon->sprite(), "FindCarIconBlue");
  EXPECT_TRUE(Card(1)->_imgCheck->gameObject()->activeSelf());
  EXPECT_FALSE(Card(1)->_numberRequest->gameObject()->activeSelf());
  bar->UpdateCardNumberRequestOnDisplay(ECarColor::Pink, 0);
  EXPECT_TRUE(Card(2)->_imgCheck->gameObject()->activeSelf()) << "a colour counted down to 0";
  EXPECT_NE(Card(0)->_imgBg->material(), Card(2)->_imgBg->material()) << "each face glows alone";
}

TEST_F(FindCarGoalBarTest, OnlyAColourWithACardBounces) {
  Build({{ECarColor::Blue, 2}});
  bar->BounceGoalCarItem(ECarColor::Green, false);
  EXPECT_FALSE(Card(0)->_seqBounce.IsPlaying());
  bar->BounceGoalCarItem(ECarColor::Blue, false);
  EXPECT_TRUE(Card(0)->_seqBounce.IsPlaying());
}

TEST_F(FindCarGoalBarTest, CardsDealInAQuarterTurnApartBy007Seconds) {
  Build({{ECarColor::Blue, 1}, {ECarColor::Red, 1}, {ECarColor::Pink, 1}});
  bar->ShowGoalBar();
  // -1 marks a card not yet seen face up; a recorded time is 0 or more.
  std::vector<double> flipped(3, -1.0);
  const double start = engine::Time::unscaledTime;
  ASSERT_TRUE(RunUntil([&] {
    for (size_t i = 0; i < 3; ++i) {
      ItemFindCarCardUI* card = Card(i);
      // Records a card just once, on the first frame it is seen flipped, when its angle is closest
      // to the quarter turn.
      if (flipped[i] >= 0 || !card->_isCardFlipped) continue;
      flipped[i] = engine::Time::unscaledTime - start;
      float turned = card->transform()->localEulerAngles().y - ItemFindCarCardUI::INIT_ROTATE.y;
      // Euler angles can wrap past 360: with a start of 270, a reading of 10 gives -260, which
      // becomes a turn of 100.
      if (turned < 0) turned += 360.0f;
      EXPECT_GE(turned, 90.0f) << "card " << i << " shows its face only past a quarter turn";
      EXPECT_FALSE(card->_imgBgBack->gameObject()->activeSelf());
    }
    return flipped[2] >= 0;
  }));
  // Flips are noticed on whole frames. A gap of 0.07 s is 4.2 frames, so it is measured as 4 or 5
  // frames, 0.067 or 0.083 s, both within one frame of it.
  const double frame = 1.0 / 60.0;
  for (size_t i = 1; i < 3; ++i)
    EXPECT_NEAR(flipped[i] - flipped[i - 1], ItemFindCarCardUI::kDealGap, frame + 1e-6) << "card " << i;
}

}  // namespace findcargoalbartest
