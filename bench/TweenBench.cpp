// Tween figures: a frame with 2,000 running tweens (moves, turns, scales, values, shakes), on
// root nodes and on children moved in world space.
#include <vector>

#include "BenchSupport.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/tween/Tweens.h"

namespace {

using Engine::Animate::Move;
using Engine::LoopMode;
using Engine::Vec3;

constexpr int kTweens = 2000;

// One of each kind in turn, every one looping back and forth for ever so all stay running.
void MakeTweens(Engine::Runtime& rt, Engine::Node* parent, std::vector<float>& sinks) {
  sinks.assign(kTweens, 0);
  for (int i = 0; i < kTweens; ++i) {
    Engine::Node& n = rt.MakeNode("t", parent);
    const float f = static_cast<float>(i % 17);
    const float seconds = 0.5f + static_cast<float>(i % 7) * 0.25f;
    Engine::Tween t;
    switch (i % 5) {
      case 0: t = Move(n, {f, 1, -f}, seconds); break;
      case 1: t = Engine::Animate::Rotate(n, {0, 90 + f, 0}, seconds); break;
      case 2: t = Engine::Animate::Scale(n, {1.2f, 1.2f, 1.2f}, seconds); break;
      case 3: {
        float* sink = &sinks[static_cast<size_t>(i)];
        t = Engine::Animate::Value(n, Engine::TweenChannel::Value, 0, f, seconds, [sink](float v) { *sink = v; });
        break;
      }
      default: t = Engine::Animate::ShakePosition(n, seconds, {0.2f, 0.2f, 0}, 10, 90, false); break;
    }
    t.Loops(-1, LoopMode::Yoyo);
  }
}

void RunFrames(benchmark::State& state, Engine::Runtime& rt) {
  uint64_t frame = 0;
  rt.RunFrame(Engine::FixedFrameNanos(++frame, 60));  // start values read
  Bench::Latencies latencies;
  for (auto _ : state) latencies.Time([&] { rt.RunFrame(Engine::FixedFrameNanos(++frame, 60)); });
  latencies.Report(state);
  state.counters["tweens"] = static_cast<double>(Engine::Tweens::Of(rt).AliveCount());
}

void BM_Frame2000TweensOnRootNodes(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  std::vector<float> sinks;
  MakeTweens(*rt, nullptr, sinks);
  RunFrames(state, *rt);
}
BENCHMARK(BM_Frame2000TweensOnRootNodes);

// World-space writes below a turned, scaled parent pay for the parent's transform.
void BM_Frame2000TweensOnChildren(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  Engine::Node& parent = rt->MakeNode("parent");
  parent.SetPosition({3, 0, 1});
  parent.SetEuler({0, 45, 0});
  parent.SetLocalScale({2, 2, 2});
  std::vector<float> sinks;
  MakeTweens(*rt, &parent, sinks);
  RunFrames(state, *rt);
}
BENCHMARK(BM_Frame2000TweensOnChildren);

}  // namespace

BENCHMARK_MAIN();
