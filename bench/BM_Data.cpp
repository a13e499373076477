// The data layer's costs: one saved record through the full atomic replace, and the generator.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/JsonFields.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/SaveFile.h"

namespace {

// The coins field changes before each save so that no two records are alike, while owned is only
// padding that brings the text up to size.
struct BenchRecord {
  int32_t coins = 0;
  std::vector<std::string> owned;
  VEXLO_JSON_WRITE_FIELDS(BenchRecord, coins, owned)
};

// About 4 KB of JSON text.
BenchRecord FourKilobyteRecord() {
  // The text is serialised again after each added string, so growth stops at the first size of
  // 4096 bytes or more. That repeated work is setup and stays outside the timing.
  BenchRecord record;
  while (engine::ToJsonText(record).size() < 4096) record.owned.push_back("skin_" + std::to_string(record.owned.size()));
  return record;
}

void BM_SaveRecord(benchmark::State& state) {
  char pattern[] = "/tmp/vexlo-bench-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern must be a writable array, and from here
  // on it holds the real folder name.
  if (!::mkdtemp(pattern)) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  engine::Paths::SetDataDir(pattern);
  BenchRecord record = FourKilobyteRecord();
  // Measured once with coins at 0. The text gains a byte for each further digit, three by 1000
  // coins, so the throughput is based on the starting size.
  size_t bytes = engine::ToJsonText(record).size();
  for (auto _ : state) {
    ++record.coins;
    if (!engine::SaveFile::WriteRecord("UserProfileData", record)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["record_bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(pattern);
  engine::Paths::SetDataDir({});
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_Random(benchmark::State& state) {
  // A fixed seed makes each run draw the same sequence.
  engine::Random::InitState(12345);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < 1000000; ++i) sum += engine::Random::Range(0, 1000);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_Random)->Unit(benchmark::kMillisecond);

}  // namespace
