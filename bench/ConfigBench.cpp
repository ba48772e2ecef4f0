// Start-up figures of the tables and saves: both hubs made over the shipped tables with a
// populated preference store (the runtime's own start, the asset folder scan, timed apart),
// and one GetData of the miner crew record, which parses its JSON at every call.
#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "BenchSupport.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/config/DataConfigLoader.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MinerInformationLocalData.h"

namespace {

// A player some levels in: a full crew, resources, soldiers, pickaxes and bosses.
Engine::MemoryPrefStore::Values PlayedStore() {
  // These hold only the array entries; the brackets are added where MinerNumberKey is put together
  // below. Each entry but the first brings its own leading comma, which keeps the joined text
  // valid JSON.
  std::string active, idle;
  for (int i = 0; i < 6; ++i) {
    // Zero padding keeps the ids equally long, and i makes each one different. For i = 2 the
    // padded number is 000000015838, the ending 0002 and the level 3.
    active += fmt::format("{}{{\"id\":\"639045{:012}#-51238664738596{:04}\",\"level\":{},\"items\":null}}", i ? "," : "",
                          i * 7919, i, 1 + i % 7);
    // Levels here run 1 to 5 and then wrap, so the sixth idle miner is level 1 again.
    idle += fmt::format("{}{{\"id\":\"639046{:012}#41238664738596{:04}\",\"level\":{},\"items\":null}}", i ? "," : "",
                        i * 104729, i, 1 + i % 5);
  }
  return {
      {"speed", R"({"level":12,"name":"12","price":940.0,"value":1.88})"},
      {"miners", R"({"level":9,"name":"9","price":1200.0,"value":8.0})"},
      {"income", R"({"level":10,"name":"10","price":800.0,"value":120.0})"},
      {"money", R"({"money":48213})"},
      {"MinerNumberKey", "{\"minersActive\":[" + active + "],\"minersIdle\":[" + idle + "]}"},
      {"LevelKey", R"({"level":6,"subLevel":2})"},
      {"Resource", R"({"Resources":{"Land":820,"Stone":410,"Iron":96,"Gold":31,"Diamond":4}})"},
      {"SaveSolider", R"([{"id":"SO_01","name":"Knight","rarity":"Common","level":4,"tier":0}])"},
      {"SoliderUnlocked", R"([{"name":"Knight","level":6,"tier":0},{"name":"Archer","level":3,"tier":1},{"name":"Ninja","level":1,"tier":1}])"},
      {"PickaxeUnlocked", R"([{"name":"Level_1","damage":2.0,"damageBoss":10.0,"isSelected":false},{"name":"Level_2","damage":3.0,"damageBoss":15.0,"isSelected":false},{"name":"Level_3","damage":5.0,"damageBoss":25.0,"isSelected":true}])"},
      {"SlotUnlocked", "3"},
      {"BossCollectionUnlocked", R"([{"bossId":"Golem","skillId":"Up_TapDmg_01"},{"bossId":"Yeti","skillId":"Up_SpdMine_01"},{"bossId":"Ogre","skillId":"Up_Income_01"},{"bossId":"Minotaur","skillId":"Up_SoliderDmg_01"},{"bossId":"Cyclops","skillId":"Up_MinerDmg_01"}])"},
      {"AttemptCount", "1"},
      {"GameVersion", "\"0.1.0\""},
  };
}

std::unique_ptr<Engine::Runtime> GameRuntime(const std::filesystem::path& assets) {
  Engine::RuntimeOptions options;
  options.consoleLog = false;
  options.assetRoot = assets;
  // Each runtime gets a freshly filled store, so nothing written during one iteration changes what
  // the next one loads.
  options.prefs = std::make_unique<Engine::MemoryPrefStore>(PlayedStore());
  return std::make_unique<Engine::Runtime>(std::move(options));
}

// The shipped tables; the test fixture tables when the shipped set is not there yet.
std::filesystem::path TableRoot(benchmark::State& state) {
  const std::filesystem::path shipped = ORECREW_SOURCE_ASSETS;
  // This one table stands for the whole shipped set. The label records which folder was used,
  // because figures from the two are not comparable.
  if (std::filesystem::exists(shipped / "Data/LevelConfig.tsv")) {
    state.SetLabel("assets/");
    return shipped;
  }
  state.SetLabel("tests/fixtures/assets/ (no shipped tables)");
  return shipped.parent_path() / "tests/fixtures/assets";
}

// Attaching the hubs is the load that the start-up benchmarks time. Afterwards
// GameDataLoader::Instance() gives the save hub, which BM_MinerRecordGetData depends on.
void MakeHubs(Engine::Runtime& rt) {
  rt.MakeNode("Config").Attach<DataLoader::Runtime::DataConfigLoader>();
  rt.MakeNode("Save").Attach<Controller::GameDataLoader>();
}

// Only MakeHubs runs on the clock; making the runtime and tearing it down are both paused out.
void BM_StartUpLoad(benchmark::State& state) {
  const auto root = TableRoot(state);
  uint64_t errors = 0, warnings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = GameRuntime(root);
    state.ResumeTiming();
    MakeHubs(*rt);
    state.PauseTiming();
    // Read before the reset, since the log goes with the runtime. The counts are assigned and not
    // summed, so the counters show the last iteration alone.
    errors = rt->GetLog().Count(Engine::LogLevel::Error);
    warnings = rt->GetLog().Count(Engine::LogLevel::Warning);
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["errors"] = static_cast<double>(errors);
  state.counters["warnings"] = static_cast<double>(warnings);
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond);

// Like BM_StartUpLoad, but with GameRuntime on the clock as well, so the gap between the two
// results is roughly the cost of the runtime's own start.
void BM_StartUpLoadWithRuntimeStart(benchmark::State& state) {
  const auto root = TableRoot(state);
  for (auto _ : state) {
    auto rt = GameRuntime(root);
    MakeHubs(*rt);
    // Teardown is kept off the clock here too, so that the two benchmarks differ only in the
    // runtime's start.
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpLoadWithRuntimeStart)->Unit(benchmark::kMillisecond);

// The runtime and hubs are made once, outside the loop, so each iteration times a single GetData.
// The crew pointer comes from the save hub, so rt must live until the loop ends.
void BM_MinerRecordGetData(benchmark::State& state) {
  auto rt = GameRuntime(TableRoot(state));
  MakeHubs(*rt);
  auto* crew = Controller::GameDataLoader::Instance()->MinerInformationLocalData();
  for (auto _ : state) {
    auto value = crew->GetData();
    // Keeps the compiler from dropping a result that nothing else reads.
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_MinerRecordGetData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
