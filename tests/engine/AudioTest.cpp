// Audio sources and haptics as the recording backend sees them: what was played, how loud,
// how long a source counts as playing, and what a disabled source or switch does.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class AudioTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The object's name matters: records and warnings identify the source by it.
    source = GameObject::Create("AudioManager")->AddComponent<AudioSource>();
  }
  // Runs whole frames of 0.25 s, which a float holds exactly, so times add up without drift.
  // Adding 0.5 rounds to the nearest frame: 0.75 s gives 3.5, cut to 3 frames. A time between
  // steps is rounded too, so 0.4 s runs 2 frames, or 0.5 s.
  static void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 4.0f + 0.5f); ++i) Engine::Frame(0.25f);
  }
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, OneShotIsRecordedAndPlaysForItsLength) {
  AudioClips::SetLength("ClaimCoin", 0.5f);
  source->volume = 0.8f;
  source->pitch = 1.25f;
  source->spatialBlend = 1.0f;
  Run(1.0f);
  source->PlayOneShot("ClaimCoin", 0.5f);

  ASSERT_EQ(AudioLog::Records().size(), 1u);
  const AudioRecord& r = AudioLog::Records()[0];
  EXPECT_EQ(r.kind, AudioRecord::Kind::OneShot);
  EXPECT_DOUBLE_EQ(r.time, 1.0);
  EXPECT_EQ(r.clip, "ClaimCoin");
  // The source's volume times the shot's own: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(r.volume, 0.4f);
  EXPECT_FLOAT_EQ(r.pitch, 1.25f);
  EXPECT_FALSE(r.loop);
  EXPECT_EQ(r.source, "AudioManager");
  EXPECT_FLOAT_EQ(r.spatialBlend, 1.0f);
  EXPECT_TRUE(source->clip.empty());  // a one-shot leaves the source's clip alone

  // 0.5 s at pitch 1.25 lasts 0.4 s of real time, whatever the game's time scale.
  Time::timeScale = 0;
  EXPECT_TRUE(source->isPlaying());
  // The two steps straddle the end at 0.4 s: still playing at 0.25, over at 0.5.
  Run(0.25f);
  EXPECT_TRUE(source->isPlaying());
  Run(0.25f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopedSourcePlaysUntilStopped) {
  source->clip = "GameMusic";
  source->volume = 0.6f;
  source->loop = true;
  source->Play();
  // Far beyond the default clip length of 1 s, so only looping can keep the source playing.
  Run(30.0f);
  EXPECT_TRUE(source->isPlaying());
  const AudioRecord& r = AudioLog::Records().at(0);
  EXPECT_EQ(r.kind, AudioRecord::Kind::Play);
  EXPECT_EQ(r.clip, "GameMusic");
  EXPECT_FLOAT_EQ(r.volume, 0.6f);
  EXPECT_FLOAT_EQ(r.pitch, 1.0f);
  EXPECT_TRUE(r.loop);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Stop() leaves no record of its own, nor do the repeats of the loop.
  EXPECT_EQ(AudioLog::Records().size(), 1u);
}

TEST_F(AudioTest, ClipLengthDecidesWhenAPlayEnds) {
  // A play lasts its length divided by the size of the pitch: 2 s at pitch -2 ends after 1 s, and
  // 1 s at pitch 0.5 after 2 s. It already counts as over on the frame that reaches its end, so
  // stoppedAt is the exact duration and stillPlayingAt one frame less.
  struct Case {
    float length;  // < 0: the default length
    float pitch;
    float stillPlayingAt, stoppedAt;
  } cases[] = {{-1, 1, 0.75f, 1.0f}, {2, 1, 1.75f, 2.0f}, {2, -2, 0.75f, 1.0f}, {1, 0.5f, 1.75f, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length=" << c.length << " pitch=" << c.pitch);
    // Clears the length set by the case before. Each case then makes its own source instead of
    // using the fixture's, which belongs to the time before the reset.
    Engine::Reset();
    AudioSource* s = GameObject::Create("s")->AddComponent<AudioSource>();
    if (c.length >= 0) AudioClips::SetLength("Horn", c.length);
    s->clip = "Horn";
    s->pitch = c.pitch;
    s->Play();
    Run(c.stillPlayingAt);
    EXPECT_TRUE(s->isPlaying());
    Run(c.stoppedAt - c.stillPlayingAt);
    EXPECT_FALSE(s->isPlaying());
  }
  // At pitch 0 the clip never advances, so it never ends.
  AudioSource* frozen = GameObject::Create("frozen")->AddComponent<AudioSource>();
  frozen->clip = "Horn";
  frozen->pitch = 0;
  frozen->Play();
  Run(60.0f);
  EXPECT_TRUE(frozen->isPlaying());
}

TEST_F(AudioTest, PlayRestartsAndVolumeIsClamped) {
  AudioClips::SetDefaultLength(1.0f);
  source->clip = "CarHit";
  source->volume = 3.0f;
  source->Play();
  Run(0.75f);
  source->Play();  // from the beginning again
  // 1.5 s have now passed since the first Play() of a 1 s clip, so it can still be playing only
  // because the second one restarted it.
  Run(0.75f);
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(AudioLog::Records().size(), 2u);
  EXPECT_FLOAT_EQ(AudioLog::Records()[1].volume, 1.0f);
  EXPECT_DOUBLE_EQ(AudioLog::Records()[1].time, 0.75);
}

TEST_F(AudioTest, SilentCasesRecordNothing) {
  source->Play();  // no clip
  source->PlayOneShot("");
  EXPECT_TRUE(AudioLog::Records().empty());
  EXPECT_FALSE(source->isPlaying());

  source->clip = "ButtonClick";
  // Looping rules out a natural end, so the silence below must come from the deactivation.
  source->loop = true;
  source->Play();
  source->gameObject()->SetActive(false);  // deactivating stops the sound
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->PlayOneShot("ButtonClick");
  // The one record is from the Play() made while the object was active; the two later calls add
  // none.
  EXPECT_EQ(AudioLog::Records().size(), 1u);
  EXPECT_EQ(TranscriptKinds().back(), "log warn AudioSource AudioManager: cannot play a disabled audio source");
}

TEST_F(AudioTest, HapticsAreRecordedInOrderWithSoundsWhileEnabled) {
  source->PlayOneShot("CarHit");
  Haptics::Play(HapticPattern::Selection);
  Haptics::SetEnabled(false);
  Haptics::Play(HapticPattern::Success);
  Haptics::SetEnabled(true);
  Haptics::Play(HapticPattern::Success);
  const auto& log = AudioLog::Records();
  // Four calls leave three records: the pattern played while haptics were off is dropped, not kept
  // for later.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].kind, AudioRecord::Kind::Haptic);
  EXPECT_EQ(log[1].clip, "Selection");
  EXPECT_EQ(log[2].clip, "Success");
  // A haptic belongs to no source, so that field stays empty and the pattern's name goes into
  // clip.
  EXPECT_TRUE(log[2].source.empty());
}

TEST_F(AudioTest, ResetDropsRecordsTablesAndSwitches) {
  AudioClips::SetLength("Firework", 4.0f);
  AudioClips::SetDefaultLength(3.0f);
  AudioListener::SetVolume(0.2f);
  Haptics::SetEnabled(false);
  source->PlayOneShot("Firework");
  Engine::Reset();
  EXPECT_TRUE(AudioLog::Records().empty());
  // Checks two things at once: had only the entry for this clip been dropped, the default of 3 set
  // above would show here instead of 1.
  EXPECT_FLOAT_EQ(AudioClips::Length("Firework"), 1.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_TRUE(Haptics::enabled());
}

}  // namespace
