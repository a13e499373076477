// One button sound through the facade: the profile's switch, the catalogue and the pool scan.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DataFolder.h"
#include "core/UserProfileData.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Transcript.h"
#include "game/AudioManager.h"
#include "game/GameAudioController.h"

namespace {

void BM_PlayButtonAudio(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine::Reset();
  engine::Transcript::SetSink(nullptr);
  const std::string dir = benchsupport::DataFolder("audio");
  Vexlo::UserProfileData::Ins();
  // Clips end at once, so every play takes the first source again and the pool stays at five.
  engine::AudioClips::SetDefaultLength(0.0f);
  Vexlo::AudioManager::Ins();
  int64_t plays = 0;
  for (auto _ : state) {
    Vexlo::GameAudioController::PlayButtonAudio();
    if (++plays % 4096 == 0) engine::AudioLog::Clear();
  }
  benchmark::DoNotOptimize(engine::AudioLog::Records().size());
  engine::Engine::Reset();
  engine::Paths::SetDataDir({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayButtonAudio);

}  // namespace
