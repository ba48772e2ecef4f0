// The same seed and the same script replay exactly: identical trace hashes.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/time/Routine.h"

namespace {

// Wanders about: spawns, discards, waits random times and writes what it does to the trace.
class Wanderer : public Engine::Attachment {
 public:
  Wanderer() { Wants(Engine::TickFrame); }

 protected:
  void OnFirstFrame() override { Start(Wander()); }
  void OnFrame(float) override {
    auto& rng = Rt().GetRng();
    if (rng.IntIn(0, 10) == 0) {
      Engine::Node& n = Rt().MakeNode("spark", &GetNode());
      n.SetLocalPosition(rng.UnitVector());
      Rt().GetTrace().Record("spawn", std::to_string(GetNode().ChildCount()));
    }
    if (GetNode().ChildCount() > 5) GetNode().Child(0)->Discard();
  }
  Engine::Routine Wander() {
    for (;;) {
      co_await Engine::WaitGameSeconds{Rt().GetRng().RealIn(0.01, 0.3)};
      Rt().GetTrace().Record("wander", std::to_string(Rt().GetClock().Frame()));
    }
  }
};

uint64_t RunOnce(uint64_t seed) {
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithSeed(seed));
  for (int i = 0; i < 4; ++i) game->MakeNode("wanderer").Attach<Wanderer>();
  game.Seconds(10);
  EXPECT_GT(game->GetTrace().Count(), 50u);
  return game->GetTrace().Hash();
}

TEST(Determinism, SameSeedAndScriptGiveTheSameTrace) {
  const uint64_t a = RunOnce(11);
  EXPECT_EQ(a, RunOnce(11));
  EXPECT_NE(a, RunOnce(12));
}

}  // namespace
