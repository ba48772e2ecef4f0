// Motion figures: one motion pass over 50 players attacking at Speed 4 (about ten clip
// events delivered per frame to a counter on each player's node).
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "engine/motion/Motion.h"
#include "engine/scene/Node.h"

namespace {

constexpr const char* kAttackSet =
    R"({"parameters": {"Speed": 1}, "defaultState": "Attack",
        "clips": [{"name": "Attack", "length": 1, "loop": true, "events": [
          {"time": 0, "function": "OnEvent", "argument": "Begin"},
          {"time": 0.5, "function": "OnEvent", "argument": "Strike"},
          {"time": 1, "function": "OnEvent", "argument": "OnEndStrike"}]}],
        "states": [{"name": "Attack", "clip": "Attack", "speedParameter": "Speed"}]})";

class StrikeCounter : public Engine::Attachment {
 public:
  int events = 0;

 protected:
  void OnMotionEvent(std::string_view, std::string_view) override { ++events; }
};

void BM_MotionAdvance50PlayersAtSpeed4(benchmark::State& state) {
  auto rt = Bench::QuietRuntime();
  auto set = Engine::MotionSet::FromText(kAttackSet, "bench", rt->GetLog());
  std::vector<StrikeCounter*> counters;
  for (int i = 0; i < 50; ++i) {
    Engine::Node& node = rt->MakeNode("Miner");
    auto& player = node.Attach<Engine::MotionPlayer>();
    player.ReplaceSet(set);
    player.SetNumber("Speed", 4);
    counters.push_back(&node.Attach<StrikeCounter>());
    // spread the players over the clip so events fall in different frames, as in play
    Engine::Motion::Of(*rt).Advance(0.013f * static_cast<float>(i));
  }
  Engine::Motion& motion = Engine::Motion::Of(*rt);
  Bench::Latencies latencies;
  for (auto _ : state) latencies.Time([&] { motion.Advance(1.0f / 60); });
  latencies.Report(state);
  int events = 0;
  for (auto* c : counters) events += c->events;
  state.counters["events_per_frame"] = static_cast<double>(events) / static_cast<double>(state.iterations() + 50);
}
BENCHMARK(BM_MotionAdvance50PlayersAtSpeed4);

}  // namespace

BENCHMARK_MAIN();
