// The notice toast's timeline and the self-hiding toast.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Driver.h"
#include "support/UiFixture.h"
#include "app/GameScenes.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"

namespace {

using Vexlo::MessageDialog;

class NoticeTest : public testsupport::UiFixture {
 protected:
  // The dialogs are registered before the manager is made, so the notice can be asked for by type.
  // A failed assertion here keeps the test body from running with a null notice.
  void SetUp() override {
    UiFixture::SetUp();
    Vexlo::RegisterDialogsOfEverySubsystem();
    manager = Vexlo::UIDialogController::CreateManagerObject();
    notice = manager->GetDialog<MessageDialog>();
    ASSERT_NE(notice, nullptr);
  }
  float PanelScale() const { return notice->msgPanel->transform()->localScale().x; }
  // The end of a notice is seen as its object being switched off, not merely as an alpha of zero.
  bool Up() const { return notice->gameObject()->activeSelf(); }
  Vexlo::UIDialogController* manager = nullptr;
  MessageDialog* notice = nullptr;
};

// The waits add up from the call: 0.1, 0.27, 1.2, 1.35 and 1.55 seconds. Each check sits inside a
// phase and not on its boundary, so a frame more or less does not change the result.
TEST_F(NoticeTest, TimelineOfAOneSecondNotice) {
  notice->ShowWithParams(MessageDialog::MESSAGE_NOT_ENOUGH_COIN, 1.0f);
  EXPECT_TRUE(Up());
  EXPECT_EQ(notice->msgText->text(), "Not enough coins");
  // No frame has run yet, so the call itself must put the panel at zero scale.
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
  engine::Driver::Seconds(0.1);
  EXPECT_GT(PanelScale(), 0.0f);
  engine::Driver::Seconds(0.17);  // 0.27 s: the scale-in is over
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
  engine::Driver::Seconds(0.93);  // 1.2 s: still fully shown
  EXPECT_FLOAT_EQ(notice->msgCanvasGroup->alpha(), 1.0f);
  engine::Driver::Seconds(0.15);  // 1.35 s: fading
  EXPECT_TRUE(Up());
  EXPECT_GT(notice->msgCanvasGroup->alpha(), 0.0f);
  EXPECT_LT(notice->msgCanvasGroup->alpha(), 1.0f);
  engine::Driver::Seconds(0.2);  // 1.55 s: gone
  EXPECT_FALSE(Up());
  auto kinds = TranscriptKinds();
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "notice \"Not enough coins\""), kinds.end());
}

// The notice of the test above is gone 1.55 s after its call. Here the second call comes at 0.5 s,
// and the notice still stands in full 1.7 s after the first, so the first call's timing must have
// been dropped.
TEST_F(NoticeTest, ASecondCallRestartsTheTiming) {
  notice->ShowWithParams(MessageDialog::MESSAGE_NO_INTERNET, 1.0f);
  engine::Driver::Seconds(0.5);
  notice->ShowWithParams(MessageDialog::MESSAGE_ADS_NOT_AVAILABLE, 1.0f);
  EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
  engine::Driver::Seconds(1.2);  // 1.7 s after the first call
  EXPECT_TRUE(Up());
  EXPECT_FLOAT_EQ(notice->msgCanvasGroup->alpha(), 1.0f);
  EXPECT_EQ(notice->msgText->text(), "Ad is not available");
  engine::Driver::Seconds(0.35);  // 1.55 s after the second
  EXPECT_FALSE(Up());
}

TEST_F(NoticeTest, NoDurationShowsUntilHidden) {
  // Zero and a negative duration both mean no automatic hide. The second pass also shows the
  // notice again after it was hidden.
  for (float duration : {0.0f, -3.0f}) {
    notice->ShowWithParams(MessageDialog::MESSAGE_FULL_SLOT, duration);
    engine::Driver::Seconds(5.0);
    EXPECT_TRUE(Up());
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    notice->HideWithDuration(0.1f);
    engine::Driver::Seconds(0.5);
    EXPECT_FALSE(Up());
  }
}

TEST_F(NoticeTest, CoinVariantRisesAfterItsDelayAndHides) {
  // The position is copied before the animation starts, since the rise is measured against it.
  engine::Vector3 start = notice->_coinGroup->transform()->localPosition();
  notice->ShowCoinAnim();
  engine::Driver::Seconds(0.65);
  EXPECT_FLOAT_EQ(notice->_coinGroup->transform()->localPosition().y, start.y);
  EXPECT_FLOAT_EQ(notice->_coinGroup->alpha(), 1.0f);
  engine::Driver::Seconds(0.4);  // 1.05 s: fully faded, still rising
  EXPECT_FLOAT_EQ(notice->_coinGroup->alpha(), 0.0f);
  EXPECT_GT(notice->_coinGroup->transform()->localPosition().y, start.y);
  EXPECT_TRUE(Up());
  // That makes 1.55 s in all: the object outlives the fade, which was complete at 1.05 s, and is
  // switched off after the rise.
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(Up());
}

TEST_F(NoticeTest, SelfHidingToastExtendsInsteadOfFadingInAgain) {
  engine::Canvas* canvas = MakeCanvas("Toast");
  auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
  Vexlo::UI_Dialog* toast = nullptr;
  engine::BuildTogether([&] {
    toast = canvas->gameObject()->AddComponent<Vexlo::UI_Dialog>();
    toast->_canvasGroup = group;
    toast->_text = MakeRect("Text", canvas, {0, 0}, {100, 50})->gameObject()->AddComponent<engine::Text>();
  });
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  toast->ShowDialog("anything");
  // The toast shows its own fixed line, whatever text is passed in.
  EXPECT_EQ(toast->_text->text(), "This area has been fully upgraded");
  engine::Driver::Seconds(0.3 + 0.5);  // faded in, half the display time
  EXPECT_TRUE(toast->_isCountdownTime);
  // This call lands in the middle of the countdown: alpha must stay at 1, where a fresh fade-in
  // would drop it.
  toast->ShowDialog("again");
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // By now 1.7 s have passed since the first call, more than its 0.3 s fade-in and 1 s of display,
  // so only a restarted countdown keeps the toast up.
  engine::Driver::Seconds(0.9);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // restarted from 1 s
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(canvas->gameObject()->activeSelf());
}

}  // namespace
