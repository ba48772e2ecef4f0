// What an emitter shows from its clocks alone: nothing extra by default, one seed one picture, lifetimes, homing
// flights.
#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"
#include "engine/fx/FxEmitter.h"
#include "engine/runtime/Runtime.h"

namespace {

using Engine::FxEmitter;
using Engine::FxParticle;
using Engine::Vec3;

class FxParticlesTest : public Testing::RuntimeTest {
 protected:
  FxEmitter& Emitter(Vec3 at = {}) {
    Engine::Node& node = Rt().MakeNode("Effect");
    node.SetOn(false);
    node.SetPosition(at);
    auto& e = node.Attach<FxEmitter>();
    e.autoPlay = false;
    node.SetOn(true);
    return e;
  }
  static std::vector<FxParticle> Shown(const FxEmitter& e) {
    std::vector<FxParticle> out;
    e.VisibleParticles(out);
    return out;
  }
};

TEST_F(FxParticlesTest, AnEmitterWithoutVisualFieldsShowsNothing) {
  FxEmitter& e = Emitter();
  e.looping = true;
  e.Play();
  game->Seconds(2);
  EXPECT_TRUE(Shown(e).empty());
}

TEST_F(FxParticlesTest, ThrownParticlesAreTheSameInEveryRunAndFallAfterTheEmitterStops) {
  const auto run = [&](int seed) {
    Restart({});
    FxEmitter& e = Emitter();
    e.seed = seed;
    e.emitBurst = 8;
    e.emitRate = 10;
    e.lifetime = 1;
    e.gravity = 9.8f;
    e.duration = 0.5f;
    e.Play();
    game->Seconds(0.75);  // the cycle ended at 0.5 s; the rate's and the burst's particles live on
    auto shown = Shown(e);
    EXPECT_FALSE(e.Playing());
    return shown;
  };
  const auto first = run(7), again = run(7), other = run(8);
  ASSERT_EQ(first.size(), 8u + 5u);  // the burst and the rate's five of the half second
  ASSERT_EQ(again.size(), first.size());
  bool differs = false;
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, again[i].position);
    differs = differs || !(first[i].position == other[i].position);
  }
  EXPECT_TRUE(differs);
  // the burst left at 0 and has fallen for 0.75 s: below where it would be without gravity
  EXPECT_LT(first[0].position.y, 2 * 1.25f * 0.75f - 0.5f * 9.8f * 0.75f * 0.75f + 0.01f);
  game->Seconds(0.7);  // the last one, born at 0.4 s, has lived its second
  EXPECT_TRUE(Shown(*Rt().FindFirst<FxEmitter>()).empty());
}

TEST_F(FxParticlesTest, HomingParticlesFlyFromTheEmitterToTheTargetUntilTheyLand) {
  Engine::Node& target = Rt().MakeNode("Counter");
  target.SetPosition({10, 0, 0});
  FxEmitter& e = Emitter();
  e.attractTo = &target;
  e.burstCount = 3;
  e.flightTime = 1;
  e.arrivalGap = 0.1f;
  e.Play();
  game->Seconds(0.5);
  auto flying = Shown(e);
  ASSERT_EQ(flying.size(), 3u);
  for (const FxParticle& p : flying) {
    EXPECT_GT(p.position.x, 0.5f);
    EXPECT_LT(p.position.x, 9.5f);
  }
  // the later arrivals are further behind
  EXPECT_GT(flying[0].position.x, flying[2].position.x);
  game->Seconds(0.7);
  EXPECT_TRUE(Shown(e).empty());
}

}  // namespace
