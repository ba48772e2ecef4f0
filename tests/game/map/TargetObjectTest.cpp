// Grid targets: the stack takes hits bottom first, hands its supervisor to its blocks, and
// lets the blocks above a broken one fall to their resting height, two breaks making two units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MapCoreFixture.h"

namespace {

using MapCoreTesting::MapCoreTest;
using ResourceStateMachine::ResourceStateManager;

// Stack spaces its blocks one unit apart, so before a break a block's local height equals its
// index. The tests rely on that: they read heights as local y and compare them with numbers
// derived from the index.
class TargetObjectTest : public MapCoreTest {
 protected:
  // A grid target at rest height 50 with `count` one-point blocks stacked on it.
  std::vector<ResourceStateManager*> Stack(MapTargetObject& target, int count) {
    std::vector<ResourceStateManager*> blocks;
    // Blocks are created at world positions counted from the target and only then added as
    // children. AddChild has to keep the world place, or the local heights would not start at 0,
    // 1, 2.
    const Engine::Vec3 base = target.GetNode().Position();
    for (int k = 0; k < count; ++k) {
      auto& block = MakeBlock("One", 0, base + Engine::Vec3{0, static_cast<float>(k), 0});
      block.ResourceNextID(k + 1);
      target.AddChild(block.GetNode());
      blocks.push_back(&block);
    }
    return blocks;
  }
  // Broken blocks are read too, so the result has one entry per block in stack order whatever has
  // been hit.
  static std::vector<float> Heights(const std::vector<ResourceStateManager*>& blocks) {
    std::vector<float> out;
    for (auto* block : blocks) out.push_back(block->GetNode().LocalPosition().y);
    return out;
  }
};

// Each case checks two things apart: the resting height the target reports right after the last
// break, and where the nodes really are once the motion is over.
TEST_F(TargetObjectTest, BlocksAboveABrokenOneFallToTheirRestingHeight) {
  struct Break {
    int block;     // index in the stack, bottom 0
    int waitAfter;  // frames before the next step
  };
  struct Case {
    std::string name;
    std::vector<Break> breaks;
    // Expected local y per block, broken ones included.
    std::vector<float> rest;
  };
  // A resting height is the block's index less the breaks below it. With blocks 0 and 1 broken,
  // block 3 rests at 3 - 2 = 1, and block 1, itself broken, at 1 - 1 = 0. The waits of 6 and 18
  // frames put the second break inside the fall and inside the hop, so a new fall has to replace a
  // motion that is still running.
  const std::vector<Case> cases = {
      {"the 2nd of 4 breaks: the top two fall 1", {{1, 0}}, {0, 1, 1, 2}},
      {"the top breaks: nothing moves", {{3, 0}}, {0, 1, 2, 3}},
      {"the 1st and 2nd break in one frame: the top two fall 2", {{0, 0}, {1, 0}}, {0, 0, 0, 1}},
      {"the 2nd breaks halfway through the first fall", {{0, 6}, {1, 0}}, {0, 0, 0, 1}},
      {"the 2nd breaks during the hop after the first fall", {{0, 18}, {1, 0}}, {0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld();
    auto& target = MakeGridTarget({-2, 50, -3});
    auto blocks = Stack(target, 4);
    game->Frames(1);
    EXPECT_EQ(Heights(blocks), (std::vector<float>{0, 1, 2, 3}));
    for (const Break& step : c.breaks) {
      blocks[static_cast<size_t>(step.block)]->TakeDamage(1, true);  // a bomb or a tap reaches any block
      game->Frames(step.waitAfter);
    }
    // Asked before the last fall has had time to run: the resting height follows from which blocks
    // are broken, not from where the nodes are at that moment.
    for (size_t k = 0; k < blocks.size(); ++k) EXPECT_FLOAT_EQ(target.RestingHeight(static_cast<int>(k)), c.rest[k]);
    // One second is enough for the fall and the hop, so the exact comparison below sees only final
    // heights.
    game->Seconds(1);
    EXPECT_EQ(Heights(blocks), c.rest);
    // A fall may change height only; an interrupted one must not leave a block shifted sideways.
    for (auto* block : blocks) {
      EXPECT_FLOAT_EQ(block->GetNode().LocalPosition().x, 0);
      EXPECT_FLOAT_EQ(block->GetNode().LocalPosition().z, 0);
    }
  }
}

TEST_F(TargetObjectTest, AFallEndsWithAHopOntoTheSameSpot) {
  auto& target = MakeGridTarget({0, 50, 0});
  auto blocks = Stack(target, 2);
  game->Frames(1);
  blocks[0]->TakeDamage(1, true);
  // Both start values give way to real samples: 1 is the block's height before the fall, and -1
  // lies below the heights it passes through.
  float lowest = 1, highestAfterLanding = -1;
  for (int frame = 1; frame <= 30; ++frame) {
    game->Frames(1);
    const float y = blocks[1]->GetNode().LocalPosition().y;
    // The frames are split at 14: the landing must come by then, and the hop after it. A slower
    // fall would leave lowest above 0 and fail the first check.
    if (frame <= 14) lowest = std::min(lowest, y);
    if (frame > 14) highestAfterLanding = std::max(highestAfterLanding, y);
  }
  EXPECT_NEAR(lowest, 0, 1e-4);                   // landed within 0.2 s
  // The tolerance is wide because the height is sampled once a frame, and the top of the hop can
  // lie between two samples.
  EXPECT_NEAR(highestAfterLanding, 0.1f, 0.02f);  // then one hop of 0.1
  EXPECT_FLOAT_EQ(blocks[1]->GetNode().LocalPosition().y, 0);
}

TEST_F(TargetObjectTest, TheStrikerMinesTheStackBottomFirst) {
  auto& target = MakeGridTarget({0, 50, 0});
  auto blocks = Stack(target, 3);
  game->Frames(1);
  // the blocks keep their world places under the target
  EXPECT_EQ(blocks[2]->GetNode().Parent(), &target.GetNode());
  EXPECT_EQ(blocks[2]->GetNode().Position(), (Engine::Vec3{0, 52, 0}));
  // Four hits on three one-point blocks: the fourth meets an empty stack and must change nothing.
  for (int hit = 0; hit < 4; ++hit) {
    // Asked before the hit lands, so it is true ahead of hits 0, 1 and 2 and false ahead of hit 3.
    EXPECT_EQ(target.CanTake(), hit < 3);
    target.TakeDamage(1, false);
    std::vector<bool> on, expected;
    for (int k = 0; k < 3; ++k) {
      on.push_back(blocks[static_cast<size_t>(k)]->GetNode().OnSelf());
      // Hit number h switches off block h, leaving on those with a higher index: after hit 0 the
      // expected list is false, true, true.
      expected.push_back(k > hit);
    }
    EXPECT_EQ(on, expected) << "after hit " << hit + 1;
  }
  EXPECT_FALSE(target.CanTakeDamage());
}

// Stands in for a miner's controller.
class Supervisor : public ObjectStateManager {
 public:
  // The overrides are empty because the test only compares this object's address.
  void OnLose() override {}
  void OnWin() override {}

 protected:
  void OnUpdate() override {}
};

TEST_F(TargetObjectTest, TheSupervisorIsHandedToEveryBlock) {
  auto& target = MakeGridTarget({0, 50, 0});
  auto blocks = Stack(target, 2);
  auto& miner = Rt().MakeNode("Miner").Attach<Supervisor>();
  target.SetObjectStateManager(&miner);
  // Added after the supervisor was set, so AddChild has to pass it on as well; the first two
  // blocks get it from SetObjectStateManager.
  auto& late = MakeBlock("One", 0, {0, 52, 0});
  target.AddChild(late.GetNode());
  EXPECT_EQ(target.GetSuperVisor(), &miner);
  for (auto* block : {blocks[0], blocks[1], &late}) EXPECT_EQ(block->ObjectDependence(), &miner);
  // Null is a valid argument and must clear the supervisor in the blocks too, or they would keep
  // pointing at the old one.
  target.SetObjectStateManager(nullptr);
  for (auto* block : {blocks[0], blocks[1], &late}) EXPECT_EQ(block->ObjectDependence(), nullptr);
  EXPECT_EQ(target.GetTypeObject(), TargetType::Attack);
}

TEST_F(TargetObjectTest, ANodeWithoutABlockIsNotStacked) {
  ExpectError("has no ResourceStateManager; not added to the stack");
  auto& target = MakeGridTarget({0, 50, 0});
  auto& stray = Rt().MakeNode("Stray");
  target.AddChild(stray);
  EXPECT_TRUE(target.TargetInChild().empty());
  // The refusal has to come before the node is attached, so the stray keeps no parent.
  EXPECT_EQ(stray.Parent(), nullptr);
}

}  // namespace
