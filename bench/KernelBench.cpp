// Kernel figures: bus delivery, a frame of many attachments, many waiting routines, and
// spawning and discarding a small template.
#include <filesystem>
#include <fstream>

#include "BenchSupport.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/NodeFile.h"
#include "engine/time/Routine.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"

namespace {

using Quillfen::DesignPattern::CallBackObserver;
using Quillfen::DesignPattern::Observer;
using Quillfen::DesignPattern::Singleton;

// Measures the kernel's own overhead with attachments that do next to nothing: count a call, add
// up dt or wait again. Each benchmark makes a quiet runtime, does its set-up outside the timed
// lambda and lets Latencies take one sample per call. The reported p50 and p99 are therefore per
// notification, per frame or per spawn.
class Subscriber : public Engine::Attachment {
 public:
  int calls = 0;
  void OnTopic(const std::any&) { ++calls; }
};

void BM_BusDelivery(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& s = rt->MakeNode("s").Attach<Subscriber>();
    Singleton<Observer>::Instance().AddObserver("ChangeMoney", CallBackObserver(&s, &Subscriber::OnTopic));
  }
  Bench::Latencies latencies;
  // One sample covers a whole Notify, so with Arg(100) it includes the calls to 100 subscribers.
  for (auto _ : state) latencies.Time([] { Singleton<Observer>::Instance().Notify("ChangeMoney"); });
  latencies.Report(state);
}
BENCHMARK(BM_BusDelivery)->Arg(1)->Arg(100);

class Ticker : public Engine::Attachment {
 public:
  // Asks for the per-frame tick that drives OnFrame.
  Ticker() { Wants(Engine::TickFrame); }
  float total = 0;

 protected:
  void OnFrame(float dt) override { total += dt; }
};

void BM_FrameOf10kAttachments(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  for (int i = 0; i < 10'000; ++i) rt->MakeNode("t").Attach<Ticker>();
  rt->RunFrame(16'666'667);  // first frames out of the way
  Bench::Latencies latencies;
  // One frame has already run, so the first timed one is number 2 and game time moves on evenly.
  uint64_t frame = 1;
  for (auto _ : state) latencies.Time([&] { rt->RunFrame(Engine::FixedFrameNanos(++frame, 60)); });
  latencies.Report(state);
}
BENCHMARK(BM_FrameOf10kAttachments);

class Waiter : public Engine::Attachment {
 public:
  Engine::Routine Loop(double wait) {
    // Never finishes by itself, so the number of waiting routines holds steady while frames are
    // timed.
    for (;;) co_await Engine::WaitGameSeconds{wait};
  }
};

// 10,000 routines, each waiting between 0 and 1 s and waiting again: one second of frames.
void BM_Resume10kRoutinesOverASecond(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  for (int i = 0; i < 10'000; ++i) {
    auto& w = rt->MakeNode("w").Attach<Waiter>();
    // Random waits spread the wake-ups over the frames: a wait of 0.5 s resumes about every 30
    // frames, one near zero almost every frame.
    w.Start(w.Loop(rt->GetRng().RealIn(0.0, 1.0)));
  }
  uint64_t frame = 0;
  Bench::Latencies latencies;
  for (auto _ : state) {
    // Latencies gets 60 samples per iteration, so the percentiles are per frame while the
    // benchmark's own time is per simulated second.
    for (int i = 0; i < 60; ++i) latencies.Time([&] { rt->RunFrame(Engine::FixedFrameNanos(++frame, 60)); });
  }
  latencies.Report(state);
  state.counters["routines"] = static_cast<double>(rt->GetRoutines().Count());
}
BENCHMARK(BM_Resume10kRoutinesOverASecond)->Unit(benchmark::kMillisecond);

void BM_SpawnAndDiscardAFiveNodeTemplate(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "orecrew-bench-assets";
  std::filesystem::create_directories(dir / "Prefabs");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // runtime below looks for it.
  std::ofstream(dir / "Prefabs" / "Coin.json") << R"({"node": {"name": "Coin", "children": [
      {"name": "Body", "children": [{"name": "Shine"}, {"name": "Edge"}]}, {"name": "Shadow"}]}})";
  auto rt = Bench::QuietRuntime(dir);
  auto coin = rt->GetAssets().Get<Engine::TemplateAsset>("Prefabs/Coin");
  Bench::Latencies latencies;
  for (auto _ : state) {
    latencies.Time([&] {
      Engine::Node* node = rt->Spawn(*coin);
      node->Discard();
      // Flushed inside the timed call so that work the discard leaves pending is counted and does
      // not pile up across iterations.
      rt->Flush();
    });
  }
  latencies.Report(state);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SpawnAndDiscardAFiveNodeTemplate);

}  // namespace

BENCHMARK_MAIN();
