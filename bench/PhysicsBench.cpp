// Physics figures on a mining grid of 600 block shapes: one ray cast, one sphere overlap and
// the pose pass every query starts with; and frames of 200 bodies resting on a floor.
#include <vector>

#include "BenchSupport.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics.h"
#include "engine/platform/HeadlessLoop.h"

namespace {

using Engine::Node;
using Engine::Physics;
using Engine::Vec3;

// A map root, 60 grid targets (6 columns by 10 rows) and a stack of 10 blocks on each.
std::vector<Vec3> BuildGrid(Engine::Runtime& rt) {
  std::vector<Vec3> blocks;
  Node& map = rt.MakeNode("Map");
  for (int col = 0; col < 6; ++col) {
    for (int row = 0; row < 10; ++row) {
      Node& target = rt.MakeNode("Target", &map);
      target.SetLocalPosition({static_cast<float>(col), 0, -static_cast<float>(row)});
      for (int h = 0; h < 10; ++h) {
        Node& block = rt.MakeNode("Block", &target);
        block.SetLocalPosition({0, static_cast<float>(h), 0});
        block.Attach<Engine::BoxShape>();
        blocks.push_back(block.Position());
      }
    }
  }
  return blocks;
}

void BM_RayAmong600Shapes(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  const auto blocks = BuildGrid(*rt);
  Physics& physics = Physics::Of(*rt);
  const Vec3 camera{2.5f, 14, 9};
  std::vector<Engine::Ray> rays;
  for (int i = 0; i < 256; ++i) {
    const Vec3 target = blocks[static_cast<size_t>(rt->GetRng().IntIn(0, static_cast<int>(blocks.size())))];
    rays.push_back({camera, target - camera});
  }
  physics.Raycast(rays[0], 100);  // the first query builds the tree
  Bench::Latencies latencies;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    latencies.Time([&] { hits += physics.Raycast(rays[i++ % rays.size()], 100).has_value() ? 1 : 0; });
  }
  latencies.Report(state);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(i, 1));
}
BENCHMARK(BM_RayAmong600Shapes);

void BM_SphereOverlapAmong600Shapes(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  const auto blocks = BuildGrid(*rt);
  Physics& physics = Physics::Of(*rt);
  std::vector<Vec3> centres;
  for (int i = 0; i < 256; ++i)
    centres.push_back(blocks[static_cast<size_t>(rt->GetRng().IntIn(0, static_cast<int>(blocks.size())))]);
  std::vector<Engine::Shape*> found;
  physics.OverlapSphere(centres[0], 2, found);
  Bench::Latencies latencies;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    latencies.Time([&] { total += physics.OverlapSphere(centres[i++ % centres.size()], 2, found); });
  }
  latencies.Report(state);
  state.counters["shapes_found"] = static_cast<double>(total) / static_cast<double>(std::max<size_t>(i, 1));
}
BENCHMARK(BM_SphereOverlapAmong600Shapes);

// The share of every query that reads the poses of the 661 tracked nodes: an overlap far from
// every shape does nothing else.
void BM_PosePassOfTheGrid(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  BuildGrid(*rt);
  Physics& physics = Physics::Of(*rt);
  std::vector<Engine::Shape*> found;
  physics.OverlapSphere({0, -100, 0}, 0.5f, found);
  Bench::Latencies latencies;
  for (auto _ : state) latencies.Time([&] { physics.OverlapSphere({0, -100, 0}, 0.5f, found); });
  latencies.Report(state);
}
BENCHMARK(BM_PosePassOfTheGrid);

// 200 small boxes dropped on a floor, left to come to rest; then whole frames are timed.
void BM_FrameWith200BodiesResting(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  Node& floor = rt->MakeNode("Floor");
  floor.SetPosition({0, -0.5f, 0});
  floor.Attach<Engine::BoxShape>().SetSize({40, 1, 40});
  for (int i = 0; i < 200; ++i) {
    Node& pickup = rt->MakeNode("Pickup");
    pickup.SetPosition({static_cast<float>(i % 20) - 10, 0.5f + 0.1f * static_cast<float>(i % 7),
                        static_cast<float>(i / 20) - 5});
    pickup.Attach<Engine::BoxShape>().SetSize({0.3f, 0.3f, 0.3f});
    pickup.Attach<Engine::Body>().freezeRotation = true;
  }
  uint64_t frame = 0;
  for (int i = 0; i < 180; ++i) rt->RunFrame(Engine::FixedFrameNanos(++frame, 60));
  Bench::Latencies latencies;
  for (auto _ : state) latencies.Time([&] { rt->RunFrame(Engine::FixedFrameNanos(++frame, 60)); });
  latencies.Report(state);
  state.counters["awake"] = Physics::Of(*rt).AwakeBodyCount();
}
BENCHMARK(BM_FrameWith200BodiesResting);

}  // namespace

BENCHMARK_MAIN();
