// Headless speed: the sandbox scene played as fast as the machine allows, reported as
// simulated seconds per wall second.
#include "BenchSupport.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/platform/HeadlessLoop.h"
#include "game/core/CoreTypes.h"

namespace {

void BM_HeadlessSandboxMinute(benchmark::State& state) {
  Core::RegisterCoreTypes();
  Sandbox::RegisterSandboxTypes();
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    auto rt = Bench::QuietRuntime(ORECREW_SOURCE_ASSETS);
    rt->LoadSceneNow(Sandbox::kSceneName);
    Engine::HeadlessOptions options;
    options.seconds = 60;
    const auto summary = Engine::RunHeadless(*rt, options);
    gameSeconds += summary.gameSeconds;
    wallSeconds += summary.realSeconds;
  }
  state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_HeadlessSandboxMinute)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
