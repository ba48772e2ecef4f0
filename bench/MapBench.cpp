// Mining map figures over the shipped content: building the largest map into its grid targets,
// one block broken with its drops, and one frame of a full grid with 50 pickups alive.
#include <fmt/format.h>

#include <limits>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "GameScene.h"
#include "apps/sandbox/MapSandbox.h"
#include "engine/physics/Physics.h"
#include "game/core/ObjectPool.h"
#include "game/map/GenerateMapController.h"
#include "game/map/ResourceStateManager.h"

namespace {

constexpr int64_t kFrameNanos = 16'666'667;

// The map sandbox scene without its director: the hubs, pool, factory, camera and builder only.
struct MapScene {
  std::unique_ptr<Engine::Runtime> rt;
  GenerateMapController* builder = nullptr;
  Engine::Handle<DataLoader::Runtime::Level::MapData> largest;
  size_t largestBlocks = 0;

  MapScene() {
    rt = Bench::GameSceneWithoutDirector();
    rt->RunFrames(2, kFrameNanos);
    builder = GenerateMapController::Instance();
    largest = Bench::LargestShippedMap(&largestBlocks);
  }

  bool Ready(benchmark::State& state) {
    if (builder && largest) return true;
    state.SkipWithError("the map sandbox scene or the shipped maps did not load");
    return false;
  }

  // The largest map built and standing at rest, as after the fly-in.
  void BuildLargest() {
    builder->ResetMapData();
    builder->ResetCountSubLevelData();
    rt->RunFrame(kFrameNanos);  // the old map's nodes go
    builder->GenerateGirdMap(*largest, builder->startPoint);
    Sandbox::MapSandbox::StandGridAtRest(*builder);
    rt->RunFrames(2, kFrameNanos);  // blocks start, rows sort
  }

  // Lets every pickup alive rest, fly and be counted.
  void Settle() {
    for (int i = 0; i < 6 * 60; ++i) rt->RunFrame(kFrameNanos);
  }
};

void BM_BuildLargestMap(benchmark::State& state) {
  MapScene scene;
  if (!scene.Ready(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    scene.builder->ResetMapData();
    scene.builder->ResetCountSubLevelData();
    scene.rt->RunFrame(kFrameNanos);
    state.ResumeTiming();
    scene.builder->GenerateGirdMap(*scene.largest, scene.builder->startPoint);
  }
  state.SetLabel(fmt::format("{} ({} blocks, {} grid targets)", scene.largest->name, scene.builder->cubeInMap.size(),
                             scene.builder->girdMap.size()));
}
BENCHMARK(BM_BuildLargestMap)->Unit(benchmark::kMillisecond);

// One blow that breaks a block from its first state: its drops come out of the pool, it
// announces the break and the blocks above start falling.
void BM_BlockBreakWithDrops(benchmark::State& state) {
  MapScene scene;
  if (!scene.Ready(state)) return;
  scene.BuildLargest();
  size_t next = 0;
  Bench::Latencies latencies;
  for (auto _ : state) {
    ResourceStateMachine::ResourceStateManager* block = nullptr;
    while (!block) {
      if (next == scene.builder->cubeInMap.size()) {
        state.PauseTiming();
        scene.Settle();
        scene.BuildLargest();
        next = 0;
        state.ResumeTiming();
      }
      auto& node = scene.builder->cubeInMap[next++];
      if (auto* found = node ? node->Get<ResourceStateMachine::ResourceStateManager>() : nullptr)
        if (found->CanTakeDamage()) block = found;
    }
    latencies.Time([&] {
      while (block->CanTakeDamage()) block->TakeDamage(static_cast<float>(std::numeric_limits<int>::max() / 2), false);
    });
  }
  latencies.Report(state);
}
BENCHMARK(BM_BlockBreakWithDrops)->Unit(benchmark::kMicrosecond);

// Fifty resource pickups thrown on the full grid and timed frame by frame while they rest.
void BM_FrameFullGridWith50Pickups(benchmark::State& state) {
  MapScene scene;
  if (!scene.Ready(state)) return;
  scene.BuildLargest();
  auto* pool = PoolingObject::Runtime::ObjectPool::Instance();
  if (!pool) return state.SkipWithError("no object pool in the scene");
  const Engine::Vec3 start = scene.builder->startPoint;
  auto throwPickups = [&] { Bench::ThrowPickups(start, 50); };
  Bench::Latencies latencies;
  int framesLeft = 0;
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      scene.Settle();
      throwPickups();
      scene.rt->RunFrame(kFrameNanos);  // they wake
      framesLeft = 150;                 // well inside their 3 s rest
      state.ResumeTiming();
    }
    latencies.Time([&] { scene.rt->RunFrame(kFrameNanos); });
    --framesLeft;
  }
  latencies.Report(state);
  const auto& physics = Engine::Physics::Of(*scene.rt);
  state.SetLabel(fmt::format("{} blocks, {} shapes, {} bodies ({} awake)", scene.builder->cubeInMap.size(),
                             physics.ShapeCount(), physics.BodyCount(), physics.AwakeBodyCount()));
}
BENCHMARK(BM_FrameFullGridWith50Pickups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
