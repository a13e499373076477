// The constants, the defines asset and the range record.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Defines.h"
#include "core/GameDefinesData.h"
#include "engine/Random.h"
#include "support/EngineTest.h"

namespace coretest {

using namespace Vexlo;

TEST(DefinesTest, StarsPerTaskBox) {
  EXPECT_EQ(Defines::GetStarUnlockBox(0), 30);
  EXPECT_EQ(Defines::GetStarUnlockBox(1), 60);
  // Index 3, after the box worth 100, gives 30 again, the same as index 0.
  EXPECT_EQ(Defines::GetStarUnlockBox(2), 100);
  EXPECT_EQ(Defines::GetStarUnlockBox(3), 30);
}

TEST(RangeTest, BothEndsAreReachableInEitherOrder) {
  // A fixed seed makes the 200 draws per case repeat from run to run.
  engine::Random::InitState(5);
  struct Case {
    Range range;
    std::set<int> values;
  };
  // The last pair ends at the largest 32-bit int, where an exclusive upper bound computed as To +
  // 1 in int would overflow.
  const Case cases[] = {{{5, 5}, {5}}, {{1, 3}, {1, 2, 3}}, {{3, 1}, {1, 2, 3}},
                        {{2147483646, 2147483647}, {2147483646, 2147483647}}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(c.range.GetRandomValue(engine::Random::Global()));
    // Comparing whole sets catches both a value outside the range and an end that is not drawn.
    EXPECT_EQ(seen, c.values) << c.range.From << ".." << c.range.To;
  }
}

class GameDefinesDataTest : public testsupport::EngineTest {};

TEST_F(GameDefinesDataTest, TheShippedAssetServesEveryQuestion) {
  const GameDefinesData* d = GameDefinesData::Ins();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->HumanTimeMovePerBlock(), 0.35f);
  EXPECT_FALSE(d->UrlStoreRating().empty());
  EXPECT_EQ(d->GetComplimentTask("no such task"), nullptr);
  std::set<std::string> messages;
  for (const auto& task : d->GetListComplementTask()) {
    // Compares addresses: the lookup must return the list's own element, which also requires each
    // TaskId to be unique.
    EXPECT_EQ(d->GetComplimentTask(task.TaskId), &task);
    EXPECT_GT(task.RequestPoint, 0);
    EXPECT_LE(task.MinCoinToRandomReward, task.MaxCoinToRandomReward);
    messages.insert(task.TaskMessage);
  }
  EXPECT_GE(messages.size(), 4u);  // three slots and a fourth message to draw
  // Each task list can draw 10, 10, 20, 20, 40 stars with five different messages, and renew one.
  for (const auto* list : {&d->GetTaskData()._listDailyTaskData, &d->GetTaskData()._listWeeklyTaskData}) {
    std::map<int, int> perStar;
    std::set<std::string> listMessages;
    for (const auto& t : *list) ++perStar[t._StarReward], listMessages.insert(t._taskMessage);
    // The draw takes two tasks of 10 and a renewal needs a third; likewise 2 + 1 for 20 and 1 + 1
    // for 40. A missing star value counts as 0 here.
    EXPECT_GE(perStar[10], 3);
    EXPECT_GE(perStar[20], 3);
    EXPECT_GE(perStar[40], 2);
    EXPECT_EQ(listMessages.size(), list->size());
  }
}

TEST_F(GameDefinesDataTest, AnEmptyStoreLinkListGivesNoLink) {
  // A default-constructed object, not the shared asset, so its link list is empty.
  GameDefinesData d;
  EXPECT_EQ(d.UrlStoreRating(), "");
}

}  // namespace coretest
