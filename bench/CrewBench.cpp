// Headless speed of the crew at work: six miners mining the largest shipped map at the fixed
// 1/60 s step, reported as game seconds simulated per wall second (and microseconds of logic
// per frame). The map is built again whenever the crew has cleared it.
#include <fmt/format.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "GameScene.h"
#include "apps/sandbox/MapSandbox.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/HeroManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetManager.h"

namespace {

constexpr int64_t kFrameNanos = 16'666'667;
constexpr int kCrew = 6;

Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}

// The game scene with the director taken out: the bench builds the map, the crew mines it,
// and each break lets the camera advance as the director would.
struct CrewScene : Engine::Trackable {
  std::unique_ptr<Engine::Runtime> rt;
  GenerateMapController* builder = nullptr;
  HeroManager* crew = nullptr;
  Engine::Handle<DataLoader::Runtime::Level::MapData> largest;
  size_t largestBlocks = 0;
  int breaks = 0;
  int clears = 0;

  CrewScene() {
    rt = Bench::GameSceneWithoutDirector();
    crew = rt->FindFirst<HeroManager>();
    rt->RunFrames(2, kFrameNanos);
    builder = GenerateMapController::Instance();
    largest = Bench::LargestShippedMap(&largestBlocks);
    Bus().AddObserver(Const::ObserverKey::CHANGE_MAP_STATE_KEY, {this, &CrewScene::OnBreak});
  }
  ~CrewScene() override { Bus().RemoveObserver(Const::ObserverKey::CHANGE_MAP_STATE_KEY, {this, &CrewScene::OnBreak}); }

  void OnBreak(const std::any&) {
    ++breaks;
    builder->CheckCameraMove();
  }

  bool Ready(benchmark::State& state) {
    if (builder && crew && crew->hero && largest) return true;
    state.SkipWithError("the game scene, the miner template or the shipped maps did not load");
    return false;
  }

  bool Cleared() const {
    for (const auto& block : builder->cubeInMap)
      if (block && block->OnInTree()) return false;
    return true;
  }

  // The largest map built at rest, as after the fly-in; the crew walks onto its start line.
  void BuildLargest() {
    builder->ResetMapData();
    builder->ResetCountSubLevelData();
    rt->RunFrame(kFrameNanos);
    builder->GenerateGirdMap(*largest, builder->startPoint);
    Sandbox::MapSandbox::StandGridAtRest(*builder);
    rt->RunFrames(2, kFrameNanos);
  }

  // The saved crew of one, five bought: six miners at work.
  void StartCrew() {
    crew->Initialize();
    rt->RunFrames(30, kFrameNanos);
    for (int i = 1; i < kCrew; ++i) crew->AddMiner({});
    rt->RunFrames(30, kFrameNanos);
  }
};

void BM_CrewMiningLargestMap(benchmark::State& state) {
  CrewScene scene;
  if (!scene.Ready(state)) return;
  scene.BuildLargest();
  scene.StartCrew();
  const int framesPerIteration = static_cast<int>(state.range(0));
  double wall = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < framesPerIteration; ++i) scene.rt->RunFrame(kFrameNanos);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames += framesPerIteration;
    if (scene.Cleared()) {
      state.PauseTiming();
      ++scene.clears;
      scene.BuildLargest();
      scene.crew->MoveActiveMiner();
      state.ResumeTiming();
    }
  }
  const double gameSeconds = static_cast<double>(frames) / 60;
  state.counters["x_real_time"] = wall > 0 ? gameSeconds / wall : 0;
  state.counters["us_per_frame"] = frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0;
  state.counters["breaks"] = scene.breaks;
  state.counters["miners"] = static_cast<double>(scene.crew->ActiveMiners().size());
  state.SetLabel(fmt::format("{} ({} blocks), {} clears", scene.largest->name, scene.largestBlocks, scene.clears));
}
BENCHMARK(BM_CrewMiningLargestMap)->Arg(600)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace

BENCHMARK_MAIN();
