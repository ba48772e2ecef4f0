// The miners' and soldiers' walks from start to finish: where each aims and arrives, the path
// of the path walks, what each switches to at the end (and whether the continuation runs),
// and the turn to face the grid after a path walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/ObjectStateMoveBack.h"
#include "game/characters/ObjectStateMoveOut.h"
#include "game/characters/ObjectStateMovement.h"
#include "game/characters/ObjectStateMovementNatural.h"
#include "game/characters/ObjectStateMovementToBack.h"
#include "game/characters/ObjectStateMovementToTarget.h"
#include "tests/game/characters/MinerWorld.h"

namespace {

using MinerTesting::SwitchRecorder;

// An empty component. A walk that is given a reference to it has to take the destination from the
// node it is attached to.
class Marker : public Engine::Attachment {};

class ObjectStateMovementTest : public MinerTesting::MinerWorld {
 protected:
  // At speed 2 and 60 frames a second, a walk with rate 2 covers 2 * 2 / 60, about 0.067, per
  // frame and one with rate 3 covers 0.1. The tolerances in the tests below are built from these
  // steps.
  void SetUp() override {
    MinerWorld::SetUp();
    data.info.speed = 2;
    data.target.distance = 1.6;
  }
  // Sets the found target and the target handed to the state to the same value. Tests that need
  // another kind of target overwrite walker.target afterwards. The walker points at the fixture's
  // data, which lives as long as the test.
  SwitchRecorder& Walker(const Engine::Vec3& at, const TargetInfo& target) {
    auto& walker = MakeRecorder(at);
    walker.data = &data;
    walker.targetFinding = target;
    walker.target = target;
    return walker;
  }
  // Frames until the walker has switched (at most `seconds`).
  void WalkUntilSwitched(SwitchRecorder& walker, double seconds = 10) {
    // Stops at the first recorded switch, so the caller sees the walker where it arrived. With the
    // default of 10 seconds the limit is 600 frames, and running out of them is not reported here:
    // the caller's check of the switch count does that.
    for (int frame = 0; frame < seconds * 60 && walker.switches.empty(); ++frame) game->Frames(1);
  }
  DataLoader::Runtime::ObjectData data;
};

// The walker starts 5 units from its target on the same x and walks towards smaller z, so x must
// stay 3 and the heading must be 180. The next state depends on the target's type and on whether
// it can still take damage, while the stopping distance is the same in all three cases.
TEST_F(ObjectStateMovementTest, TheDirectWalkArrivesWithinTheAttackDistance) {
  struct Case {
    std::string name;
    TargetType type;
    bool canTake;
    ObjectState next;
    // Whether the continuation runs at the end. It does not when the walker has to look for
    // another target.
    bool continued;
  };
  const std::vector<Case> cases = {
      {"a target that can take damage", TargetType::Attack, true, ObjectState::Attack, true},
      {"a hole", TargetType::Hole, true, ObjectState::Idle, true},
      {"a spent target", TargetType::Attack, false, ObjectState::MoveFindTarget, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& target = AddTarget({3, 0, 0});
    target.canTake = c.canTake;
    auto& walker = Walker({3, 0, 5}, {c.type, &target.GetNode(), {}});
    ObjectStateMovement walk;
    int continued = 0;
    walker.Enter(walk, [&] { ++continued; });
    WalkUntilSwitched(walker);
    ASSERT_EQ(walker.switches.size(), 1u);
    EXPECT_EQ(walker.switches[0].id, c.next);
    EXPECT_FALSE(walker.switches[0].forced);
    EXPECT_EQ(continued, c.continued ? 1 : 0);
    const Engine::Vec3 at = walker.GetNode().Position();
    EXPECT_EQ(at.x, 3);
    EXPECT_LE(at.z, 1.6f);  // within the attack distance of the target ...
    // The walk stops on the first frame that brings it within 1.6, so it cannot be deeper than one
    // step of about 0.067: z ends between 1.533 and 1.6.
    EXPECT_GT(at.z, 1.6f - 2 * 2.0f / 60);  // ... by at most one step
    EXPECT_NEAR(walker.GetNode().Euler().y, 180, 1e-3f);  // facing the target
  }
}

TEST_F(ObjectStateMovementTest, TheDirectWalkWithoutATargetIdles) {
  auto& walker = Walker({0, 0, 0}, {});
  // Replaces the empty TargetInfo set by Walker with no target at all, which is a different
  // alternative of the variant.
  walker.target = std::monostate{};
  ObjectStateMovement walk;
  walker.Enter(walk, [] { FAIL() << "no continuation without a target"; });
  game->Frames(2);
  // Only the first request is examined. How many follow in the two frames is left open.
  ASSERT_FALSE(walker.switches.empty());
  EXPECT_EQ(walker.switches[0].id, ObjectState::Idle);
  EXPECT_TRUE(walker.switches[0].forced);
}

// The walker goes up its own column to z 2, across to the target's x 5, then up that column to z
// 4. Two frames cover at most 0.2 units, so no waypoint has been reached when the list is
// compared.
TEST_F(ObjectStateMovementTest, ThePathWalkGoesAlongTheLineThenUpTheColumn) {
  auto& target = AddTarget({5, 0, 4});
  auto& walker = Walker({2, 0, 0}, {TargetType::Attack, &target.GetNode(), {}});
  ObjectStateMovementToTarget walk;
  walker.Enter(walk);
  game->Frames(2);
  EXPECT_EQ(walk._targetPositions, (std::vector<Engine::Vec3>{{2, 0, 2}, {5, 0, 2}, {5, 0, 4}}));
  int continued = 0;
  // The walk was entered without a continuation and gets one while under way. It still runs,
  // because the stored action is read at the end of the walk and not at its start.
  walk.endUpdateAction = [&] { ++continued; };
  WalkUntilSwitched(walker);
  ASSERT_EQ(walker.switches.size(), 1u);
  EXPECT_EQ(walker.switches[0].id, ObjectState::Attack);
  EXPECT_TRUE(walker.switches[0].forced);
  EXPECT_EQ(continued, 1);
  // the last waypoint of a struck target counts within the attack distance (judged before
  // the frame's step, which still goes on)
  const float left = Engine::Distance(walker.GetNode().Position(), {5, 0, 4});
  EXPECT_LE(left, 1.6f);
  // The tolerance is two steps of 0.1, one for crossing the distance and one for the step still
  // made in that frame. The walker therefore stops between 1.4 and 1.6 from the target.
  EXPECT_GT(left, 1.6f - 2 * (3 * 2.0f / 60));
  EXPECT_TRUE(walk._targetPositions.empty());
  game->Seconds(0.3);  // the turn to face the grid
  // The last leg ran towards larger z, a heading of 0, so 180 can only come from the turn made
  // after arrival.
  EXPECT_NEAR(walker.GetNode().Euler().y, 180, 1e-2f);
}

TEST_F(ObjectStateMovementTest, APathWalkToAHoleUsesTheShortReachToTheEnd) {
  // A hole is given by position alone, with no node. The walk must not need one.
  auto& walker = Walker({2, 0, 0}, {TargetType::Hole, nullptr, {5, 0, 4}});
  ObjectStateMovementToTarget walk;
  int continued = 0;
  walker.Enter(walk, [&] { ++continued; });
  WalkUntilSwitched(walker);
  ASSERT_EQ(walker.switches.size(), 1u);
  EXPECT_EQ(walker.switches[0].id, ObjectState::Idle);
  EXPECT_TRUE(walker.switches[0].forced);
  EXPECT_EQ(continued, 1);
  // The attack distance of 1.6 does not apply to a hole: the walker has to come within 0.2 of the
  // point itself.
  EXPECT_LE(Engine::Distance(walker.GetNode().Position(), {5, 0, 4}), 0.2f);
  game->Seconds(0.3);
  EXPECT_NEAR(walker.GetNode().Euler().y, 180, 1e-2f);
}

// The path is the same as for a live target, but at its end the walker asks for MoveFindTarget,
// unforced, where the other path walks force their switch.
TEST_F(ObjectStateMovementTest, APathWalkToASpentTargetLooksAgainWithoutTheContinuation) {
  auto& target = AddTarget({5, 0, 4});
  target.canTake = false;
  auto& walker = Walker({2, 0, 0}, {TargetType::Attack, &target.GetNode(), {}});
  ObjectStateMovementToTarget walk;
  walker.Enter(walk, [] { FAIL() << "the continuation is not for another target"; });
  WalkUntilSwitched(walker);
  ASSERT_EQ(walker.switches.size(), 1u);
  EXPECT_EQ(walker.switches[0].id, ObjectState::MoveFindTarget);
  EXPECT_FALSE(walker.switches[0].forced);
  EXPECT_EQ(Lines("object movement to target"), 1);
}

TEST_F(ObjectStateMovementTest, TheCrewWalkBackEndsOnTheSlotIdle) {
  auto& walker = Walker({2, 0, 0}, {TargetType::Hole, nullptr, {4, 0, 6}});
  ObjectStateMovementToBack walk;
  int continued = 0;
  walker.Enter(walk, [&] { ++continued; });
  game->Frames(2);
  // The way back first goes up the walker's own column to z 7, one unit beyond the slot's z 6, and
  // then straight to the slot.
  EXPECT_EQ(walk._targetPositions, (std::vector<Engine::Vec3>{{2, 0, 7}, {4, 0, 6}}));
  WalkUntilSwitched(walker);
  ASSERT_EQ(walker.switches.size(), 1u);
  EXPECT_EQ(walker.switches[0].id, ObjectState::Idle);
  EXPECT_TRUE(walker.switches[0].forced);
  EXPECT_EQ(continued, 1);
  EXPECT_LE(Engine::Distance(walker.GetNode().Position(), {4, 0, 6}), 0.2f);
}

// The state asked for and the id recorded differ on purpose of the walk: it asks for
// MoveFindOtherTarget but enters it under the id MoveFindTarget.
TEST_F(ObjectStateMovementTest, TheReturnToTheLineTakesAnotherColumn) {
  auto& walker = Walker({2, 1, -3}, {});
  walker.target = Engine::Vec3{2, 1, 2};
  ObjectStateMoveBack walk;
  int continued = 0;
  walker.Enter(walk, [&] { ++continued; });
  WalkUntilSwitched(walker);
  ASSERT_EQ(walker.switches.size(), 1u);
  EXPECT_EQ(walker.asked.back(), ObjectState::MoveFindOtherTarget);
  EXPECT_EQ(walker.switches[0].id, ObjectState::MoveFindTarget);
  EXPECT_FALSE(walker.switches[0].forced);
  EXPECT_EQ(continued, 1);
  // The height is 1 at both ends, so this also fails if the walk drops the walker to y 0.
  EXPECT_LE(Engine::Distance(walker.GetNode().Position(), {2, 1, 2}), 0.1f);
}

// Two walkers in one test. The first goes to a marker's node and switches to Attack. The second
// leaves, runs its continuation and asks for Destroy without a switch.
TEST_F(ObjectStateMovementTest, TheSoldiersWalksInAndOut) {
  auto& point = Rt().MakeNode("FightPoint");
  point.SetPosition({1, 0, 3});
  auto& walker = Walker({1, 0, 0}, {});
  walker.target = Engine::Ref<Engine::Attachment>(&point.Attach<Marker>());
  ObjectStateMovementNatural approach;
  int continued = 0;
  walker.Enter(approach, [&] { ++continued; });
  WalkUntilSwitched(walker);
  ASSERT_EQ(walker.switches.size(), 1u);
  EXPECT_EQ(walker.switches[0].id, ObjectState::Attack);
  EXPECT_EQ(continued, 1);
  EXPECT_LE(Engine::Distance(walker.GetNode().Position(), {1, 0, 3}), 0.2f);

  auto& leaver = Walker({0, 0, 0}, {});
  leaver.target = Engine::Vec3{0, 0, -4};
  ObjectStateMoveOut exit;
  std::vector<std::string> order;
  leaver.Enter(exit, [&] { order.push_back("continuation"); });
  // WalkUntilSwitched does not fit here, because this walk never records a switch and would use up
  // its whole time. The loop waits for the first state asked for instead, again for at most 600
  // frames.
  for (int frame = 0; frame < 600 && leaver.asked.empty(); ++frame) game->Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"continuation"}));
  EXPECT_EQ(leaver.asked, (std::vector<ObjectState>{ObjectState::Destroy}));
  EXPECT_TRUE(leaver.switches.empty());
  EXPECT_LE(Engine::Distance(leaver.GetNode().Position(), {0, 0, -4}), 0.2f);
}

}  // namespace
