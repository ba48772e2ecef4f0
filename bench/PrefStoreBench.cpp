// Store puts timed one by one with the steady clock: 2 KB SQLite (p50/p99), 50 per frame, memory.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/storage/SqlitePrefStore.h"

namespace Engine {
namespace {

// Measures what a put costs in the SQLite store, with the memory store for comparison. Both 2 KB
// benchmarks share one loop that takes the store by reference, so the same keys and values reach
// either kind. The frame benchmark instead adds up whole batches of puts and reports a rate. Each
// SQLite run gets a fresh folder, so it starts without records left by an earlier run.
constexpr int kKeyCount = 64;
constexpr int kFramePuts = 50;

using Clock = std::chrono::steady_clock;

// A fresh folder under the system temp folder for one benchmark run, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::random_device random;
    const auto name = fmt::format("orecrew-prefs-bench-{:08x}{:08x}", random(), random());
    _path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(_path);
  }
  ~BenchFolder() {
    // The error_code overload reports a failed removal here instead of throwing, which would end
    // the program from a destructor.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
  }
  // A copy would remove the same folder again, possibly under a store still using it.
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::filesystem::path File() const { return _path / "prefs.sqlite3"; }

 private:
  std::filesystem::path _path;
};

std::vector<std::string> Keys(std::string_view prefix, int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(fmt::format("{}{}", prefix, i));
  return keys;
}

// Picks the nearest rank: 1000 samples at 0.99 give 0.99 * 999 + 0.5 = 989.51, cut to index 989.
// The samples come by value because nth_element reorders them, and the fraction must lie between 0
// and 1 to stay inside the vector.
double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
  return samples[rank];
}

void PutTwoKilobytes(benchmark::State& state, PrefStore& store) {
  const auto keys = Keys("save.slot", kKeyCount);
  std::string value(2048, 'x');
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  size_t next = 0;
  for (auto _ : state) {
    value[next % value.size()] = static_cast<char>('a' + next % 26);  // every put writes new bytes
    const auto start = Clock::now();
    const bool stored = store.PutText(keys[next % keys.size()], value);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    benchmark::DoNotOptimize(stored);
    if (!stored) state.SkipWithError("put failed");
    ++next;
  }
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(value.size()));
}

void BM_SqlitePut2KB(benchmark::State& state) {
  // Declared before the store so that it is destroyed after it: the store is gone by the time its
  // folder is removed.
  BenchFolder folder;
  Log log;
  SqlitePrefStore store(folder.File(), log);
  if (!store.IsOpen()) return state.SkipWithError("could not open the store");
  PutTwoKilobytes(state, store);
}
// Wall time counts here, because waiting for the disk uses no CPU time and would be left out
// otherwise.
BENCHMARK(BM_SqlitePut2KB)->UseRealTime();

void BM_MemoryPut2KB(benchmark::State& state) {
  MemoryPrefStore store;
  PutTwoKilobytes(state, store);
}
BENCHMARK(BM_MemoryPut2KB);

// What a busy frame writes: 50 small records (crew, mines, upgrades), each its own put.
void BM_SqliteFramePuts50(benchmark::State& state) {
  BenchFolder folder;
  Log log;
  SqlitePrefStore store(folder.File(), log);
  if (!store.IsOpen()) return state.SkipWithError("could not open the store");
  const auto keys = Keys("crew.", kFramePuts);
  std::vector<std::string> values;
  for (int i = 0; i < kFramePuts; ++i) {
    values.push_back(fmt::format(R"({{"id":{},"level":{},"ore":{},"name":"miner {}","frame":0}})", i, i % 9,
                                 i * 1234567, i));
  }
  Clock::duration spent{};
  int64_t frame = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (size_t i = 0; i < keys.size(); ++i) {
      // Each value ends in the digit and a closing brace, so size() - 2 is the digit. It runs from
      // 0 to 9 and round again, which changes the bytes between frames but keeps the length.
      values[i][values[i].size() - 2] = static_cast<char>('0' + frame % 10);  // the "frame" digit: new bytes
      if (!store.PutText(keys[i], values[i])) state.SkipWithError("put failed");
    }
    spent += Clock::now() - start;
    ++frame;
  }
  const double seconds = std::chrono::duration<double>(spent).count();
  state.counters["puts_per_s"] = seconds > 0 ? static_cast<double>(frame * kFramePuts) / seconds : 0;
}
BENCHMARK(BM_SqliteFramePuts50)->UseRealTime();

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
