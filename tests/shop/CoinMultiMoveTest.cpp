// The win multiplier pointer: the back-and-forth visiting order with one "CoinMultiChange" per
// visit, pausing and resuming with the direction kept, a pointer enabled while paused staying
// paused, the pointer over one point or none, and the win template's points.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventDispatch.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "app/GameScenes.h"
#include "shop/CoinMultiMove.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "ui/UIDialogController.h"
#include "ui/WinDialog.h"

namespace {

using namespace Vexlo;

class CoinMultiMoveTest : public testsupport::EngineTest {
 protected:
  std::vector<int32_t> visits;
  CoinMultiMove* move = nullptr;

  // A pointer over `count` points of values 10, 11, ... resting `rest` seconds each; it starts at once.
  void Make(int count, float rest) {
    engine::GameObject* root = engine::GameObject::Create("Bar");
    root->SetActive(false);
    engine::GameObject* pointer = engine::GameObject::Create("Pointer", root->transform());
    move = pointer->AddComponent<CoinMultiMove>();
    for (int i = 0; i < count; ++i) {
      engine::GameObject* mark = engine::GameObject::Create("Point" + std::to_string(i), root->transform());
      mark->transform()->SetLocalPosition({100.0f * static_cast<float>(i), 0, 0});
      move->points.push_back({10 + i, rest, mark->transform(), 0});
    }
    CoinMultiMove* watched = move;
    EventDispatch::AddEvent(this, [this, watched](const std::any&) { visits.push_back(watched->PointCurr().index); },
                            "CoinMultiChange");
    root->SetActive(true);
  }
  void TearDown() override {
    EventDispatch::UnRegister(this);
    EngineTest::TearDown();
  }
  int32_t At() const { return move->PointCurr().index; }
};

TEST_F(CoinMultiMoveTest, ThePointerVisitsBackAndForthWithOneEventPerVisit) {
  struct Case {
    int points;
    std::vector<int32_t> order;
  };
  for (const Case& c : {Case{3, {0, 1, 2, 1, 0, 1, 2, 1}}, Case{5, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1}}}) {
    visits.clear();
    Make(c.points, 0.25f);
    // The reset visits point 0 and the first step leaves it at once; then one step per rest.
    engine::Driver::Seconds(0.25 * static_cast<double>(c.order.size() - 2) + 0.1);
    EXPECT_EQ(visits, c.order) << c.points << " points";
    EXPECT_EQ(move->transform()->localPosition().x, 100.0f * static_cast<float>(c.order.back())) << c.points;
    EXPECT_EQ(move->PointCurr().value, 10 + c.order.back()) << c.points;
    EventDispatch::UnRegister(this);
    engine::Destroy(move->transform()->parent()->gameObject());
    engine::Driver::Frames(1);
  }
}

TEST_F(CoinMultiMoveTest, APauseHoldsThePointAndAResumeStepsOnInTheSameDirection) {
  Make(5, 0.5f);
  ASSERT_EQ(At(), 1);
  engine::Driver::Seconds(0.2);
  move->PauseMove();
  engine::Driver::Seconds(1.0);  // the rest ended long ago
  EXPECT_EQ(At(), 1);
  move->ResumeMove();
  engine::Driver::Frames(2);  // so the step comes on the next frame
  EXPECT_EQ(At(), 2);
  engine::Driver::Seconds(0.1);
  move->PauseMove();
  move->ResumeMove();  // within the rest: the step waits for its end
  engine::Driver::Seconds(0.2);
  EXPECT_EQ(At(), 2);
  engine::Driver::Seconds(0.3);
  EXPECT_EQ(At(), 3);
}

TEST_F(CoinMultiMoveTest, APointerEnabledWhilePausedStaysPausedOnItsPoint) {
  Make(5, 0.2f);
  engine::Driver::Seconds(0.25);
  ASSERT_EQ(At(), 2);
  move->PauseMove();
  move->gameObject()->SetActive(false);
  move->gameObject()->SetActive(true);
  visits.clear();
  engine::Driver::Seconds(1.0);
  EXPECT_EQ(At(), 2);
  EXPECT_TRUE(visits.empty());
  move->ResumeMove();
  engine::Driver::Frames(2);
  EXPECT_EQ(At(), 3);
  // Not paused, an enable starts over from point 0.
  move->gameObject()->SetActive(false);
  move->gameObject()->SetActive(true);
  EXPECT_EQ(At(), 1);
}

TEST_F(CoinMultiMoveTest, OnePointRestsWhereItIsAndNoneReadsAsTimesOne) {
  Make(1, 0.1f);
  engine::Driver::Seconds(1.0);
  EXPECT_EQ(visits, std::vector<int32_t>{0});
  EXPECT_EQ(move->PointCurr().value, 10);
  {
    testsupport::LogCapture log(engine::LogLevel::Warning);
    EXPECT_FALSE(move->CheckPoints());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "[CoinMultiMove] 1 multiplier point(s)"));
  }
  move->points.clear();
  move->Init();
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(move->PointCurr().value, 1);
  EXPECT_FALSE(move->CheckPoints());
  move->points.push_back({2, 0.1f, {}, 0});
  move->points.push_back({3, 0.1f, {}, 0});
  EXPECT_TRUE(move->CheckPoints());
}

TEST_F(CoinMultiMoveTest, TheWinTemplatesPointerHasPointsToMoveOver) {
  RegisterDialogsOfEverySubsystem();
  testsupport::LogCapture log(engine::LogLevel::Warning);
  UIDialogController* dialogs = UIDialogController::CreateManagerObject();
  auto* win = dialogs->GetDialog<WinDialog>();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->coinMultiMove);
  EXPECT_GE(win->coinMultiMove->points.size(), 2u);
  EXPECT_FALSE(log.Has(engine::LogLevel::Warning, "[CoinMultiMove]"));
}

}  // namespace
