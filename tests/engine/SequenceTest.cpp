/*
 * Checks the timeline that a sequence builds from tweens, intervals and callbacks. The fixture
 * supplies tweens that write a local float and note their start and end with the frame number, and
 * the tests advance the engine frame by frame and compare the notes or the values. A frame is 1/60
 * s, so a place on the timeline in seconds times 60 gives the frame where it is reached. Once
 * added, a tween gets its time from the sequence and no longer from the scheduler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace {
using namespace engine;

// Records "<frame> <event>" lines from tweens and callbacks of a sequence.
class SequenceTest : public testsupport::EngineTest {
 protected:
  std::vector<std::string> log;
  void Note(const std::string& what) { log.push_back(std::to_string(Time::frameCount) + " " + what); }
  // The text is captured by value because the callback runs long after the argument is gone.
  std::function<void()> Noter(std::string what) {
    return [this, what] { Note(what); };
  }
  // The tween holds a reference to the float, so the float has to live as long as the tween is
  // updated. The linear ease makes the value equal to the elapsed fraction.
  Tween Step(const std::string& name, float& value, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, duration)
        .SetEase(EaseType::Linear)
        .OnStart(Noter(name + " start"))
        .OnComplete(Noter(name + " end"));
  }
};

// Append places a step at the current end and Join starts it together with the last appended one,
// while Insert takes an absolute time. D ends at 0.75, no later than the interval, so it does not
// push E back.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirFrames) {
  float a = 0, b = 0, d = 0, e = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Step("A", a, 0.5f))               // 0 .. 0.5
      .Join(Step("B", b, 0.25f))               // 0 .. 0.25
      .AppendInterval(0.25f)                   // 0.5 .. 0.75
      .AppendCallback(Noter("C"))              // 0.75
      .Insert(0.25f, Step("D", d, 0.5f))       // 0.25 .. 0.75
      .Append(Step("E", e, 0.25f));            // 0.75 .. 1
  // Added last but placed at time zero, it runs on frame 1, after the starts of A and B that share
  // its time.
  seq.InsertCallback(0.0f, Noter("at zero"));
  seq.OnComplete(Noter("sequence end"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Driver::Frames(60);
  const std::vector<std::string> expected = {
      "1 A start", "1 B start", "1 at zero", "15 B end",  "15 D start", "30 A end",
      "45 D end",  "45 C",      "45 E start", "60 E end", "60 sequence end",
  };
  // Frame 45 fixes the order at a shared time: what ends there comes first, then the callback,
  // then what starts.
  EXPECT_EQ(log, expected);
  EXPECT_EQ(a + b + d + e, 4.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AddedTweensAreAdvancedByTheSequenceOnly) {
  float v = 0;
  Tween inner = Step("inner", v, 1.0f);
  Sequence seq = Sequence::Create();
  seq.AppendInterval(0.5f).Append(inner);
  Driver::Frames(29);
  EXPECT_EQ(v, 0.0f);  // its place is after the interval
  Driver::Frames(31);
  // 60 frames are 1 s, of which 0.5 s fall inside the tween. If the scheduler advanced it as well,
  // it would be further along.
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  EXPECT_TRUE(Scheduler::FindById("").size() == 1u);  // the sequence alone is scheduled
  // A tween already in a sequence cannot join another one.
  Sequence other = Sequence::Create();
  other.Append(inner);
  // The refused tween adds no length to the other sequence.
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
}

TEST_F(SequenceTest, EaseAppliesOverTheWholeSequence) {
  float first = 0, second = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Step("1", first, 0.5f)).Append(Step("2", second, 0.5f));
  // The ease bends the time of the whole timeline: at half time InQuad gives 0.5 * 0.5 = 0.25 s,
  // the middle of the first tween.
  seq.SetEase(EaseType::InQuad);
  Driver::Frames(30);  // half the time, a quarter of the way: the middle of the first tween
  EXPECT_NEAR(first, 0.5f, 1e-3f);
  EXPECT_EQ(second, 0.0f);
  Driver::Frames(30);
  EXPECT_EQ(second, 1.0f);
}

TEST_F(SequenceTest, LoopsRestartOrYoyo) {
  float v = 0;
  int calls = 0, innerEnds = 0;
  Sequence restart = Sequence::Create();
  restart.Append(Tweens::Virtual(0.0f, 1.0f, 0.5f, [&](float x) { v = x; })
                     .SetEase(EaseType::Linear)
                     .OnComplete([&] { ++innerEnds; }))
      .AppendCallback([&] { ++calls; });
  restart.SetLoops(3);
  // 0.75 s is one full loop of 0.5 s plus half of the second.
  Driver::Frames(45);
  EXPECT_NEAR(v, 0.5f, 1e-3f);  // jumped back at 0.5 s
  Driver::Frames(45);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(innerEnds, 3);
  EXPECT_FALSE(restart.IsActive());

  Transform* panel = GameObject::Create("Panel")->transform();
  Sequence yoyo = Sequence::Create();
  yoyo.Append(Tweens::LocalMove(panel, {0, 10, 0}, 0.5f).SetEase(EaseType::Linear)).AppendInterval(0.5f);
  yoyo.SetLoops(2, LoopType::Yoyo);
  Driver::Frames(60);
  EXPECT_EQ(panel->localPosition(), Vector3(0, 10, 0));
  Driver::Frames(45);  // the back leg: 0.5 s of interval, then a quarter back
  // The backward leg meets the interval first, so of its 0.75 s just 0.25 s move the panel, from
  // 10 to 5.
  EXPECT_NEAR(panel->localPosition().y, 5.0f, 1e-3f);
  Driver::Frames(15);
  EXPECT_EQ(panel->localPosition(), Vector3(0, 0, 0));
}

TEST_F(SequenceTest, RewindPlayBackwardsAndKill) {
  Transform* dialog = GameObject::Create("Dialog")->transform();
  int childKills = 0, rewinds = 0, calls = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Tweens::Scale(dialog, 2.0f, 0.25f).SetEase(EaseType::Linear).OnKill([&] { ++childKills; }))
      .AppendCallback([&] { ++calls; })
      .Append(Tweens::LocalMoveX(dialog, 4.0f, 0.25f).SetEase(EaseType::Linear));
  // Without this the sequence would be killed on completing, and there would be nothing left to
  // play backwards.
  seq.SetAutoKill(false).OnRewind([&] { ++rewinds; });
  Driver::Frames(30);
  EXPECT_EQ(dialog->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(dialog->localPosition().x, 4.0f);

  // Backwards: the move undoes first, the call runs again, then the scale.
  seq.PlayBackwards();
  Driver::Frames(15);
  EXPECT_EQ(dialog->localPosition().x, 0.0f);
  EXPECT_EQ(dialog->localScale(), Vector3(2, 2, 2));
  // Passing the callback's place in the backward direction runs it too, so the count goes from 1
  // to 2.
  EXPECT_EQ(calls, 2);
  Driver::Frames(15);
  EXPECT_EQ(dialog->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(seq.IsPlaying());

  seq.Restart();
  Driver::Frames(30);
  EXPECT_EQ(dialog->localPosition().x, 4.0f);
  EXPECT_EQ(calls, 3);
  // The rewind puts both targets back during the call, with no frame in between.
  seq.Rewind();
  EXPECT_EQ(dialog->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(dialog->localPosition().x, 0.0f);
  EXPECT_EQ(calls, 3);  // a rewind runs no callbacks of the timeline

  seq.Kill();
  // Killing the sequence reaches the tweens inside it; completing and rewinding before had not
  // killed them.
  EXPECT_EQ(childKills, 1);
  EXPECT_EQ(Scheduler::ActiveCount(), 0);
}

TEST_F(SequenceTest, ChildrenOfADestroyedTargetAreDroppedAndTheRestPlays) {
  Transform* gone = GameObject::Create("Gone")->transform();
  Transform* stays = GameObject::Create("Stays")->transform();
  Sequence seq = Sequence::Create();
  seq.Append(Tweens::Move(gone, {1, 0, 0}, 0.5f)).Join(Tweens::Move(stays, {1, 0, 0}, 0.5f));
  Driver::Frames(6);
  // Destroyed in the middle of the step, while the sequence still holds a tween on it. The other
  // tween must reach its end and the sequence must finish normally.
  DestroyImmediate(gone->gameObject());
  Driver::Frames(30);
  EXPECT_EQ(stays->position(), Vector3(1, 0, 0));
  EXPECT_FALSE(seq.IsActive());
}

}  // namespace
