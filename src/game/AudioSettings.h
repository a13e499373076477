#pragma once
// The sound catalogue (assets/GameAssets/AudioSettings.json): effect entries indexed by their sound
// id and the music entries, each with its clip variants, played by name through the audio sources.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Audio.h"
#include "engine/Json.h"
#include "engine/Object.h"

namespace Vexlo {

/// One catalogue entry: a name for lookups and the clip variants a play picks from.
struct Sound {
  std::string name;
  /// Clip names; a play picks one uniformly at random.
  std::vector<std::string> clip;
  /// A source the entry may own (SetSource); not part of the asset.
  engine::Ref<engine::AudioSource> source;

  /// A random clip of `clip`; "" (which plays nothing) when the entry has none.
  const std::string& GetRandomClip() const;
  /// Owns the source and gives it the first clip.
  void SetSource(engine::AudioSource* audioSource);
  /// Plays the owned source at volume 1 and pitch 1; nothing without one.
  void Play();

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Sound, name, clip)
};

/// The sound ids: indexes into the effect catalogue.
struct SoundDefines {
  static constexpr int ButtonClick = 0;
  static constexpr int ButtonDeal = 1;
  static constexpr int CarFinish = 2;
  static constexpr int ObstacleHit = 3;
  static constexpr int CarHit = 4;
  static constexpr int GrandmaHit = 5;
  static constexpr int DrivingAway = 6;
  static constexpr int CoinCollect = 7;
  static constexpr int CarSpawn = 8;
  static constexpr int CarHide = 9;
  static constexpr int HornShort = 10;
  static constexpr int HornLong = 11;
  static constexpr int Firework = 12;
  static constexpr int GrandmaVoice = 13;
  static constexpr int GiftUnlock = 14;
  static constexpr int ClearLevel = 15;
  static constexpr int DefaultLose = 16;
  static constexpr int HitGrandmaLose = 17;
  static constexpr int ClaimCoin = 18;
  static constexpr int ChallengeFailed = 19;
  static constexpr int BuildingHouse = 20;
  static constexpr int CollectGold = 21;
  static constexpr int CollectAllGold = 22;
  static constexpr int PullingGacha = 23;
  static constexpr int ClaimTicket = 24;
  static constexpr int RobotVoice = 25;
  static constexpr int CollectDiamon = 26;
  static constexpr int ShowBoxReward = 27;
  static constexpr int ShowRewardUnbox = 28;
  static constexpr int GoalCarFindMode = 29;
  static constexpr int Grandpa = 30;
  static constexpr int CloudTransition = 31;
  static constexpr int BlackHoleEffect = 32;
  static constexpr int BlackHoleEffect2 = 33;
  static constexpr int JetEngine = 34;
  static constexpr int CarRelease = 35;
  static constexpr int PassemgerEnterCar = 36;
  /// Number of ids.
  static constexpr int Count = 37;
};

/// The music ids: indexes into the music catalogue.
struct MusicDefines {
  static constexpr int GameMusic = 0;
  static constexpr int City = 1;
};

class AudioSettings : public SingletonScriptObject<AudioSettings> {
 public:
  /// The effect catalogue; an entry's index is its sound id.
  std::vector<Sound> _sounds;
  /// The music catalogue: GameMusic, then City.
  std::vector<Sound> _musics;

  /// The entry at idx; nullptr outside the catalogue.
  Sound* GetSound(int idx);
  Sound* GetMusic(int idx);
  /// The first entry with this name; nullptr when none.
  Sound* GetSound(const std::string& soundName);
  Sound* GetMusic(const std::string& musicName);
  /// A music entry drawn uniformly over all of them (a single one without a draw); nullptr when there is none.
  Sound* GetRandomMusic();

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AudioSettings, _sounds, _musics)
};

}  // namespace Vexlo
