// Frame time of the drawn game at phone resolution (720x1280) in the offscreen mode: the
// level-1 map scene as it plays (strikers, pickups, labels) against an empty scene (one
// camera, nothing to draw) in the same run. A frame is the simulation step, the drawing and
// glFinish, so the GPU's work is counted where it happens. Goal: p95 at most 16.7 ms with
// two rendering threads (taskset -c 0,1 env LP_NUM_THREADS=2).
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/window/Window.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/Renderer.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/view/ViewCamera.h"
#include "game/core/CoreTypes.h"

namespace {

constexpr int kWarmUpFrames = 30;  // shaders, textures and meshes reach the GPU
constexpr int kTimedFrames = 300;

struct FrameTimes {
  double mean = 0;
  double p95 = 0;
  double simulationMean = 0;  // of which RunFrame
  Engine::FrameStats last;     // what the last frame drew
};

// Runs frames at the fixed step, each drawn and finished, and times the timed ones.
FrameTimes TimeFrames(Engine::Window& window, Engine::Runtime& runtime) {
  Engine::Renderer renderer(runtime);
  std::vector<double> millis;
  double simulation = 0;
  uint64_t frame = 0;
  for (int i = 0; i < kWarmUpFrames + kTimedFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    runtime.RunFrame(Engine::FixedFrameNanos(++frame, 60));
    const auto simulated = std::chrono::steady_clock::now();
    renderer.Draw(window.DrawableSize());
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    if (i >= kWarmUpFrames) {
      millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      simulation += std::chrono::duration<double, std::milli>(simulated - start).count();
    }
    window.Swap();
  }
  FrameTimes times;
  for (double ms : millis) times.mean += ms;
  times.mean /= static_cast<double>(millis.size());
  times.simulationMean = simulation / static_cast<double>(millis.size());
  times.last = renderer.Stats();
  std::sort(millis.begin(), millis.end());
  times.p95 = millis[std::min(millis.size() - 1, static_cast<size_t>(0.95 * static_cast<double>(millis.size())))];
  return times;
}

std::unique_ptr<Engine::Runtime> GameRuntime() {
  Engine::RuntimeOptions options;
  options.consoleLog = false;
  options.assetRoot = ORECREW_SOURCE_ASSETS;
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  return std::make_unique<Engine::Runtime>(std::move(options));
}

void BM_FrameLevelOneMap(benchmark::State& state) {
  Core::RegisterCoreTypes();
  Sandbox::RegisterSandboxTypes();
  Engine::WindowOptions options;
  options.offscreen = true;
  options.size = {720, 1280};
  std::string why;
  auto window = Engine::Window::Open(options, why);
  if (!window) return state.SkipWithError(("no offscreen GL context: " + why).c_str());
  FrameTimes map, empty;
  for (auto _ : state) {
    {
      auto game = GameRuntime();
      if (!game->LoadSceneNow(Sandbox::kGameSceneName)) return state.SkipWithError("the game scene did not load");
      map = TimeFrames(*window, *game);
    }
    {
      auto nothing = GameRuntime();
      Engine::Node& eye = nothing->MakeNode("Main Camera");
      eye.Attach<Engine::ViewCamera>().main = true;
      empty = TimeFrames(*window, *nothing);
    }
  }
  state.counters["map_mean_ms"] = map.mean;
  state.counters["map_p95_ms"] = map.p95;
  state.counters["map_sim_mean_ms"] = map.simulationMean;
  state.counters["map_draw_calls"] = map.last.drawCalls;
  state.counters["map_triangles"] = map.last.triangles;
  state.counters["empty_mean_ms"] = empty.mean;
  state.counters["empty_p95_ms"] = empty.p95;
  state.counters["ratio_mean"] = empty.mean > 0 ? map.mean / empty.mean : 0;
  state.counters["ratio_p95"] = empty.p95 > 0 ? map.p95 / empty.p95 : 0;
  state.SetLabel(fmt::format("{} frames each at 720x1280, {}", kTimedFrames, window->ContextName()));
}
BENCHMARK(BM_FrameLevelOneMap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
