// The level loop at speed: level 1 played by the autoplay bot from an empty store at the fixed
// 1/60 s step (game seconds per wall second, logic per frame, the process's peak memory), and
// the heaviest frame of mining: a full crew of twelve miners on the largest shipped map with
// fifty pickups in the air.
#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "GameScene.h"
#include "apps/bot/AutoplayBot.h"
#include "engine/platform/HeadlessLoop.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/characters/HeroManager.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/CoreTypes.h"
#include "game/core/ObjectPool.h"
#include "game/flow/LevelTimerPresenter.h"
#include "game/map/GenerateMapController.h"
#include "game/map/ResourceStateManager.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"
#include "game/save/MinerInformationLocalData.h"

namespace {

constexpr int64_t kFrameNanos = 16'666'667;

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The game scene from an empty store, loaded and not yet run.
std::unique_ptr<Engine::Runtime> FreshGame(uint64_t seed) {
  Core::RegisterCoreTypes();
  Sandbox::RegisterSandboxTypes();
  Engine::RuntimeOptions options;
  options.consoleLog = false;
  options.seed = seed;
  options.assetRoot = ORECREW_SOURCE_ASSETS;
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  options.drawingData = false;  // headless
  auto rt = std::make_unique<Engine::Runtime>(std::move(options));
  if (!rt->LoadSceneNow(Sandbox::kGameSceneName)) return nullptr;
  return rt;
}

// The whole level, start-up included (its first frames load the meshes, motion sets and
// templates the level spawns), and apart from that the mining frames after its first ten seconds.
void BM_BotPlaysLevelOne(benchmark::State& state) {
  constexpr double kStartUpSeconds = 10;
  double wall = 0, miningWall = 0;
  uint64_t frames = 0, miningFrames = 0;
  int purchases = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = FreshGame(3);
    if (!rt) return state.SkipWithError("the game scene did not load");
    Engine::Node& node = rt->MakeNode("Bot");
    Engine::Ref<Bot::AutoplayBot> bot(&node.Attach<Bot::AutoplayBot>());
    state.ResumeTiming();
    uint64_t frame = 0;
    while (bot && !bot->Finished() && frame < 60 * 600) {
      const auto begin = std::chrono::steady_clock::now();
      rt->RunFrame(Engine::FixedFrameNanos(++frame, 60));
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      wall += seconds;
      if (static_cast<double>(frame) / 60 > kStartUpSeconds) {
        miningWall += seconds;
        ++miningFrames;
      }
    }
    state.PauseTiming();
    if (!bot || !bot->Finished()) return state.SkipWithError("the bot did not reach the time-out");
    frames += frame;
    purchases = static_cast<int>(bot->report.levels.front().purchases.size());
    rt.reset();
    state.ResumeTiming();
  }
  const double gameSeconds = static_cast<double>(frames) / 60;
  state.counters["x_real_time"] = wall > 0 ? gameSeconds / wall : 0;
  state.counters["us_per_frame"] = frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0;
  state.counters["x_real_time_mining"] = miningWall > 0 ? static_cast<double>(miningFrames) / 60 / miningWall : 0;
  state.counters["us_per_mining_frame"] = miningFrames > 0 ? miningWall * 1e6 / static_cast<double>(miningFrames) : 0;
  state.counters["peak_rss_mb"] = PeakRssMegabytes();
  state.SetLabel(fmt::format("{:.0f} s of game time a level, {} purchases", gameSeconds / state.iterations(), purchases));
}
BENCHMARK(BM_BotPlaysLevelOne)->Unit(benchmark::kMillisecond)->MinTime(3);

// Twelve miners saved (six at work, six waiting) and the saved level the one whose first map is
// the largest; the real level start builds it and flies it in, then fifty pickups are thrown.
void BM_HeaviestFrame(benchmark::State& state) {
  Core::RegisterCoreTypes();
  Sandbox::RegisterSandboxTypes();
  Engine::RuntimeOptions options;
  options.consoleLog = false;
  options.seed = 3;
  options.assetRoot = ORECREW_SOURCE_ASSETS;
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  options.drawingData = false;  // headless
  Engine::Runtime rt(std::move(options));
  if (!rt.LoadSceneNow(Sandbox::kGameSceneName)) return state.SkipWithError("the game scene did not load");
  auto* records = Controller::GameDataLoader::Instance();
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  if (!records || !config) return state.SkipWithError("no saved-progress or configuration hub");
  // the level whose first map has the most blocks
  int largestLevel = 1;
  size_t most = 0;
  for (const auto& [level, maps] : config->MapConfigDict()) {
    if (maps.empty() || !maps.front()) continue;
    size_t blocks = 0;
    for (const auto& row : maps.front()->map)
      for (const auto& cell : row.data) blocks += !cell.empty() && cell != "none";
    if (blocks > most) most = blocks, largestLevel = level;
  }
  records->LevelSaveData()->Save({largestLevel, 1});
  DataLoader::Runtime::LocalData::MinerInformations crew;
  for (int i = 0; i < 12; ++i)
    (i < 6 ? crew.minersActive : crew.minersIdle).push_back({fmt::format("Bench{}", i), 1 + i % 6, std::nullopt});
  records->MinerInformationLocalData()->Save(crew);
  rt.RunFrames(60 * 8, kFrameNanos);  // the grid flies in, the crew comes out and gets to work
  // the clock stands still: a time-out would fly the grid away in the middle of the measurement
  if (auto* timer = UI::LevelTimerPresenter::Instance()) timer->StopTime();

  auto* builder = GenerateMapController::Instance();
  auto* pool = PoolingObject::Runtime::ObjectPool::Instance();
  auto* heroes = HeroManager::Instance();
  if (!builder || !pool || !heroes) return state.SkipWithError("no map builder, pool or crew manager");
  const Engine::Vec3 start = builder->startPoint;
  auto throwPickups = [&] { Bench::ThrowPickups(start, 50); };
  Bench::Latencies latencies;
  double worst = 0;
  int framesLeft = 0;
  size_t fullGrid = 0;
  const auto standing = [&] {
    size_t n = 0;
    for (const auto& block : builder->cubeInMap) n += block && block->OnSelf();
    return n;
  };
  fullGrid = standing();
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      throwPickups();
      rt.RunFrame(kFrameNanos);
      framesLeft = 150;  // well inside their 3 s rest
      state.ResumeTiming();
    }
    const auto begin = std::chrono::steady_clock::now();
    latencies.Time([&] { rt.RunFrame(kFrameNanos); });
    worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    --framesLeft;
  }
  latencies.Report(state);
  state.counters["worst_us"] = worst;
  state.SetLabel(fmt::format("level {} ({} of {} blocks standing), {} + {} miners", largestLevel, standing(), fullGrid,
                             heroes->ActiveMiners().size(), heroes->IdleMiners().size()));
}
// 50 s of game time: the crew digs only a little of a level-8 grid in that time
BENCHMARK(BM_HeaviestFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
