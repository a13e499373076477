// Sound and haptics: the shipped catalogue, the player's three switches, music per scene, the
// effect-source pool, throttles and delayed sounds, read from what the headless backend recorded.
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <vector>

#include "app/SceneGameManager.h"
#include "core/EventDispatch.h"
#include "core/UserProfileData.h"
#include "engine/Audio.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/AudioManager.h"
#include "game/AudioSettings.h"
#include "game/GameAudioController.h"
#include "support/EngineTest.h"

namespace gametest {

using namespace Vexlo;
using engine::AudioLog;
using engine::AudioRecord;

// Calls the static audio and haptic entry points and checks what the backend wrote to AudioLog:
// clip names, volumes, pitches and times. The fixture creates the controller and the scene
// manager, touches AudioManager so that it hears events, and moves the clock on before a test body
// runs. Tests then flip profile flags, the scene or the player's own switch, make their calls and
// step the Driver so that delayed or throttled sounds can land. Plays and haptics share one log,
// so tests clear it between steps or filter it by kind, and the order of records is part of what
// they compare.
class GameAudioTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    profile = UserProfileData::Ins();
    engine::GameObject::Create("Audio")->AddComponent<GameAudioController>();
    // PlayGameMusic chooses its track from this component's CurrentSceneEnum, so the music test
    // changes the scene through it.
    scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneGameManager>();
    AudioManager::Ins();  // listening to "UpdateSound" from the start
    engine::Driver::Seconds(1.0);  // past the start, so the first throttled call is not swallowed
  }
  /// Clip names of the plays of this kind, in order.
  static std::vector<std::string> Played(AudioRecord::Kind kind = AudioRecord::Kind::Play) {
    std::vector<std::string> out;
    // Records of other kinds are skipped and the rest keep their log order. For haptics the clip
    // field holds the effect's name, such as "Selection".
    for (const AudioRecord& r : AudioLog::Records())
      if (r.kind == kind) out.push_back(r.clip);
    return out;
  }
  // The log must hold at least one record, since back() on an empty list is undefined. A haptic
  // counts too, so call this right after the play being checked.
  static const AudioRecord& Last() { return AudioLog::Records().back(); }
  UserProfileData* profile = nullptr;
  SceneGameManager* scenes = nullptr;
};

TEST_F(GameAudioTest, TheCatalogueNamesEveryIdAndBothMusics) {
  // The position in this list is the id, so the order has to match SoundDefines. A missing name
  // would leave a null pointer at the end of the array.
  const char* names[SoundDefines::Count] = {
      "ButtonClick", "ButtonDeal", "CarFinish", "ObstacleHit", "CarHit", "GrandmaHit", "DrivingAway", "CoinCollect",
      "CarSpawn", "CarHide", "HornShort", "HornLong", "Firework", "GrandmaVoice", "GiftUnlock", "ClearLevel",
      "DefaultLose", "HitGrandmaLose", "ClaimCoin", "ChallengeFailed", "BuildingHouse", "CollectGold",
      "CollectAllGold", "PullingGacha", "ClaimTicket", "RobotVoice", "CollectDiamon", "ShowBoxReward",
      "ShowRewardUnbox", "GoalCarFindMode", "Grandpa", "CloudTransition", "BlackHoleEffect", "BlackHoleEffect2",
      "JetEngine", "CarRelease", "PassemgerEnterCar"};
  AudioSettings* settings = AudioSettings::Ins();
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(settings->_sounds.size(), static_cast<size_t>(SoundDefines::Count));
  for (int id = 0; id < SoundDefines::Count; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(settings->GetSound(id)->name, names[id]);
    EXPECT_FALSE(settings->GetSound(id)->clip.empty());
    // Pointers are compared, so both lookups must reach the same entry. A second sound under an
    // already used name would fail here.
    EXPECT_EQ(settings->GetSound(names[id]), settings->GetSound(id));
  }
  // Count is one past the last id: the lookup has to answer null instead of reading beyond the
  // list.
  EXPECT_EQ(settings->GetSound(SoundDefines::Count), nullptr);
  EXPECT_EQ(settings->GetMusic(MusicDefines::GameMusic)->name, "GameMusic");
  EXPECT_EQ(settings->GetMusic(MusicDefines::City)->name, "City");
  EXPECT_EQ(settings->_musics.size(), 2u);
}

struct SwitchCase {
  const char* name;
  // A pointer to member lets one loop body switch off a different profile field per row.
  bool UserProfileData::*flag;
  // What still reaches the backend with this switch off: effects, music, haptics.
  bool effects, music, haptics;
};

TEST_F(GameAudioTest, EachSwitchSilencesOnlyItsOwnOutput) {
  const SwitchCase cases[] = {
      {"sound off", &UserProfileData::soundOn, false, true, true},
      {"music off", &UserProfileData::musicOn, true, false, true},
      {"vibration off", &UserProfileData::vibrateOn, true, true, false},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All three go back on first, so the switch turned off by the previous row does not carry
    // over.
    profile->soundOn = profile->musicOn = profile->vibrateOn = true;
    profile->*c.flag = false;
    // PlayGameMusic skips a track that was the last one started. Without this reset the third row
    // would get no "music_game", because the first row already played it.
    GameAudioController::LastBackgroundMusicId = -1;
    AudioLog::Clear();
    // Steps past the coin and haptic throttles, so calls made by the previous row cannot swallow
    // the ones below.
    engine::Driver::Seconds(0.2);

    GameAudioController::PlayButtonAudio();
    GameAudioController::PlayGrandmaSoundAudio();
    GameAudioController::PlayFinalCoinCollect(1.2f);
    GameAudioController::PlayHornLongAudio();
    engine::AudioSource* driving = GameAudioController::PlayDrivingAwayAudio();
    GameAudioController::PlayGameMusic();
    GameAudioController::VibrateShort();
    GameAudioController::VibrateLevelFinish();
    engine::Driver::Seconds(0.2);  // the delayed horn

    std::vector<std::string> expected;
    // The grandma call plays two clips, voice then hit, so four immediate calls give five names.
    // The horn is delayed and therefore comes after the music, although it was requested before
    // it.
    if (c.effects)
      expected = {"sfx_button_click", "sfx_grandma_voice", "sfx_grandma_hit", "sfx_coin_collect", "sfx_driving_away"};
    if (c.music) expected.push_back("music_game");
    if (c.effects) expected.push_back("sfx_horn_long");
    EXPECT_EQ(Played(), expected);
    // With effects off the source-returning form gives null, so its callers have to check the
    // result.
    EXPECT_EQ(driving != nullptr, c.effects);
    EXPECT_EQ(Played(AudioRecord::Kind::Haptic),
              c.haptics ? (std::vector<std::string>{"Selection", "Success"}) : std::vector<std::string>{});
  }
}

TEST_F(GameAudioTest, EffectsPlayAtTheirVolumeAndPitch) {
  GameAudioController::PlayCarFinishAudio();
  EXPECT_EQ(Last().clip, "sfx_car_finish");
  EXPECT_FLOAT_EQ(Last().volume, 0.4f);
  GameAudioController::PlayObstacleHitAudio();
  // This effect has two clips and either may be picked, so both are accepted.
  EXPECT_TRUE(Last().clip == "sfx_car_hit_1" || Last().clip == "sfx_car_hit_2") << Last().clip;
  GameAudioController::PlayFinalCoinCollect(1.5f);
  EXPECT_FLOAT_EQ(Last().pitch, 1.5f);

  AudioLog::Clear();
  GameAudioController::PlayFireworkAudio(0.5f);
  // The firework is delayed: nothing is heard after 0.05 s, and by 0.15 s it has played once.
  engine::Driver::Seconds(0.05);
  EXPECT_TRUE(Played().empty());
  engine::Driver::Seconds(0.1);
  ASSERT_EQ(Played(), (std::vector<std::string>{"sfx_firework"}));
  EXPECT_FLOAT_EQ(Last().volume, 0.5f);
  EXPECT_FLOAT_EQ(Last().pitch, 0.75f);

  AudioLog::Clear();
  GameAudioController::PlayLoseSound(FailDialog::LoseReason::HitCar);
  GameAudioController::PlayLoseSound(FailDialog::LoseReason::HitHuman);
  // This call adds no record here, so the list below ends with the two lose clips, one per reason.
  GameAudioController::PlayBounceSpawn(1.0f);
  EXPECT_EQ(Played(), (std::vector<std::string>{"sfx_default_lose", "sfx_hit_grandma_lose"}));
}

TEST_F(GameAudioTest, MusicFollowsTheScene) {
  GameAudioController::PlayGameMusic();
  GameAudioController::PlayGameMusic();
  // Two calls give one play, because the second finds the game track already recorded as the last
  // one.
  ASSERT_EQ(Played(), (std::vector<std::string>{"music_game"}));
  EXPECT_TRUE(Last().loop);
  EXPECT_FLOAT_EQ(Last().volume, 0.6f);
  // Kept so that the checks after two scene changes look at the same source, which shows that
  // music stays on one source.
  engine::AudioSource* music = AudioManager::Ins()->_musicSource.Get();

  scenes->CurrentSceneEnum = SceneEnum::City;
  GameAudioController::PlayGameMusic();
  EXPECT_EQ(Played().back(), "music_city");
  // Entering the city again restarts its music although it was the last one.
  GameAudioController::PlayGameMusic();
  EXPECT_EQ(Played(), (std::vector<std::string>{"music_game", "music_city", "music_city"}));
  EXPECT_EQ(GameAudioController::LastBackgroundMusicId, MusicDefines::City);

  scenes->CurrentSceneEnum = SceneEnum::GamePlayQZ;
  GameAudioController::PlayGameMusic();
  EXPECT_EQ(Played().back(), "music_game");
  EXPECT_TRUE(music->isPlaying());
  // StopAll also resets the last music id, so a later PlayGameMusic would start the track again
  // instead of skipping it.
  AudioManager::StopAll();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(GameAudioController::LastBackgroundMusicId, -1);
}

TEST_F(GameAudioTest, TheEffectPoolGrowsWhenEverySourceIsBusyAndReusesTheFirstIdle) {
  AudioManager* audio = AudioManager::Ins();
  ASSERT_EQ(audio->_listAudioSource.size(), 5u);
  std::set<engine::AudioSource*> used;
  // No time passes between the six plays, so none of the five starting sources falls idle again
  // and the sixth play needs a new one. A reused source would leave the set with fewer than six
  // entries.
  for (int i = 0; i < 6; ++i) used.insert(AudioManager::PlayAndReturnSource(SoundDefines::ClaimCoin));
  EXPECT_EQ(used.size(), 6u);
  EXPECT_EQ(audio->_listAudioSource.size(), 6u);

  engine::Driver::Seconds(1.1);  // every clip (1 s long) has ended
  EXPECT_EQ(GameAudioController::PlayDrivingAwayAudio(), audio->_listAudioSource[0].Get());
  // Source 0 has just been taken by the call above, so the first idle one is now source 1.
  EXPECT_EQ(GameAudioController::PlayJetEngineAudio(), audio->_listAudioSource[1].Get());
  EXPECT_EQ(audio->_listAudioSource.size(), 6u);
  EXPECT_NE(audio->_musicSource.Get(), nullptr);
  // The music source stands apart from the pool, so a busy pool cannot take it over.
  EXPECT_EQ(used.count(audio->_musicSource.Get()), 0u);
}

TEST_F(GameAudioTest, CoinSoundsAndShortHapticsAreThrottled) {
  std::vector<double> coinTimes;
  for (int i = 0; i < 10; ++i) {
    GameAudioController::PlayFinalCoinCollect(1.0f);
    // Calls come 0.05 s apart and the throttle is 0.07 s, so every second one passes: 0, 0.10,
    // 0.20, 0.30 and 0.40 s, five plays out of ten.
    engine::Driver::Frames(1, 0.05f);
  }
  for (const AudioRecord& r : AudioLog::Records()) coinTimes.push_back(r.time);
  ASSERT_EQ(coinTimes.size(), 5u);
  // The small tolerance absorbs rounding in the summed frame times.
  for (size_t i = 1; i < coinTimes.size(); ++i) EXPECT_GE(coinTimes[i] - coinTimes[i - 1], 0.07 - 1e-6);

  // The haptic stamp is taken with vibration off too.
  profile->vibrateOn = false;
  GameAudioController::VibrateShort();
  profile->vibrateOn = true;
  engine::Driver::Frames(1, 0.05f);
  GameAudioController::VibrateShort();
  // The silent call at 0 s still blocks the one at 0.05 s, while the one at 0.10 s below gets
  // through.
  EXPECT_TRUE(Played(AudioRecord::Kind::Haptic).empty());
  engine::Driver::Frames(1, 0.05f);
  GameAudioController::VibrateShort();
  EXPECT_EQ(Played(AudioRecord::Kind::Haptic), (std::vector<std::string>{"Selection"}));
}

TEST_F(GameAudioTest, ThePlayersOwnSwitchGatesThePlayerButNotTheSourceForm) {
  // This switch lives in AudioManager and is separate from the profile's soundOn, which stays
  // untouched here.
  EventDispatch::RaiseEventWithData(false, "UpdateSound");
  EXPECT_FALSE(AudioManager::IsEnable());
  GameAudioController::PlayButtonAudio();
  AudioManager::PlayM(MusicDefines::GameMusic);
  EXPECT_TRUE(Played().empty());
  EXPECT_NE(GameAudioController::PlayDrivingAwayAudio(), nullptr);
  EventDispatch::RaiseEventWithData(true, "UpdateSound");
  GameAudioController::PlayButtonAudio();
  // The button click sent while the switch was off is dropped, not queued, so one click appears,
  // from after it came back on.
  EXPECT_EQ(Played(), (std::vector<std::string>{"sfx_driving_away", "sfx_button_click"}));
}

TEST_F(GameAudioTest, AnOwnedSoundPlaysAtPitchOneAndMusicPicksAreUniform) {
  Sound sound;
  sound.clip = {"sfx_a", "sfx_b"};
  auto* source = engine::GameObject::Create("Owner")->AddComponent<engine::AudioSource>();
  // Volume and pitch start at odd values so that Play is seen to overwrite both with 1.
  source->volume = 0.2f;
  source->pitch = 0.0f;
  sound.SetSource(source);
  EXPECT_EQ(source->clip, "sfx_a");
  sound.Play();
  EXPECT_EQ(Last().clip, "sfx_a");
  EXPECT_FLOAT_EQ(Last().pitch, 1.0f);
  EXPECT_FLOAT_EQ(Last().volume, 1.0f);

  AudioSettings* settings = AudioSettings::Ins();
  // A fixed seed makes the count below repeatable.
  engine::Random::InitState(11);
  int city = 0;
  for (int i = 0; i < 400; ++i) city += settings->GetRandomMusic()->name == "City";
  // Two tracks at even odds give 200 of 400 with a standard deviation of 10, so the limits of 150
  // and 250 lie five deviations out.
  EXPECT_GT(city, 150);
  EXPECT_LT(city, 250);

  AudioSettings only;
  only._musics = {Sound{"Solo", {"m"}, {}}};
  EXPECT_EQ(only.GetRandomMusic()->name, "Solo");
  // An empty music list gives null instead of drawing an index from nothing.
  EXPECT_EQ(AudioSettings{}.GetRandomMusic(), nullptr);
}

TEST_F(GameAudioTest, VolumeReachesIdleSourcesAndTheMusic) {
  AudioManager* audio = AudioManager::Ins();
  engine::AudioSource* busy = AudioManager::PlayAndReturnSource(SoundDefines::ButtonClick, 0.9f);
  AudioManager::SetVolume(0.3f);
  EXPECT_FLOAT_EQ(AudioManager::GetVolume(), 0.3f);
  // SetVolume leaves a source that is playing alone, so this one keeps 0.9 while idle source 1 and
  // the music take 0.3.
  EXPECT_FLOAT_EQ(busy->volume, 0.9f);
  EXPECT_FLOAT_EQ(audio->_listAudioSource[1]->volume, 0.3f);
  EXPECT_FLOAT_EQ(audio->_musicSource->volume, 0.3f);
  // By name the source's own volume is scaled.
  AudioManager::Play("CarHide", 0.5f);
  EXPECT_EQ(Last().clip, "sfx_car_hide");
  // 0.3 from SetVolume times the 0.5 passed in gives 0.15.
  EXPECT_FLOAT_EQ(Last().volume, 0.15f);
}

}  // namespace gametest
