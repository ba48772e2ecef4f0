// The walks' shared motion: the step of each walk per frame (speed x rate x frame time), the
// snap onto a destination within reach, and facing (flat or not, never from a zero direction).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/ObjectStateMoveBack.h"
#include "game/characters/ObjectStateMoveOut.h"
#include "game/characters/ObjectStateMovement.h"
#include "game/characters/ObjectStateMovementNatural.h"
#include "game/characters/ObjectStateMovementToBack.h"
#include "game/characters/ObjectStateMovementToTarget.h"
#include "game/characters/StateMotion.h"
#include "tests/game/characters/MinerWorld.h"

namespace {

// A point a soldier walks to, given as a component.
class Marker : public Engine::Attachment {};

class StateMotionTest : public MinerTesting::MinerWorld {};

// The expected step is 1.5 * rate / 60: 0.05 for rate 2, 0.075 for rate 3, 0.1 for rate 4 and
// 0.125 for rate 5. The destinations lie 10 or 20 units away, so no walk can arrive, and shorten
// its step, within the two frames.
TEST_F(StateMotionTest, EachWalkStepsAtItsRateOfTheWalkingSpeed) {
  DataLoader::Runtime::ObjectData data;
  data.info.speed = 1.5;
  data.target.distance = 1.6;
  auto& far = AddTarget({0, 0, -20});
  auto& mark = Rt().MakeNode("Mark");
  mark.SetPosition({0, 0, 10});
  const TargetInfo struck{TargetType::Attack, &far.GetNode(), {}};
  struct Case {
    std::string name;
    // Builds a new state for each case, so nothing carries over from the walk before.
    std::function<std::unique_ptr<ObjectStateBase>()> make;
    StateTarget target;
    float rate;
  };
  const std::vector<Case> cases = {
      {"direct walk", [] { return std::make_unique<ObjectStateMovement>(); }, struck, 2},
      {"path walk", [] { return std::make_unique<ObjectStateMovementToTarget>(); }, struck, 3},
      {"crew walk-back", [] { return std::make_unique<ObjectStateMovementToBack>(); },
       TargetInfo{TargetType::Hole, nullptr, {0, 0, 10}}, 3},
      {"return to the line", [] { return std::make_unique<ObjectStateMoveBack>(); }, Engine::Vec3{0, 0, 10}, 5},
      {"soldier exit", [] { return std::make_unique<ObjectStateMoveOut>(); }, Engine::Vec3{0, 0, 10}, 4},
      {"soldier approach", [] { return std::make_unique<ObjectStateMovementNatural>(); },
       Engine::Ref<Engine::Attachment>(&mark.Attach<Marker>()), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The start is half a unit off the destinations' x, so a straight walk moves on both axes and
    // the whole length of the step is measured, not one coordinate.
    auto& walker = MakeRecorder({0.5f, 0, 0});
    walker.data = &data;
    walker.targetFinding = struck;
    walker.target = c.target;
    auto state = c.make();
    walker.Enter(*state);
    // This frame takes in the entry and the first run. The next one is a plain step and is the one
    // measured.
    game->Frames(1);
    const Engine::Vec3 before = walker.GetNode().Position();
    game->Frames(1);
    EXPECT_NEAR(Engine::Distance(walker.GetNode().Position(), before), 1.5f * c.rate / 60, 1e-5f);
    EXPECT_TRUE(walker.switches.empty());
    // The walker still refers to this round's state, which is destroyed at the closing brace.
    // Discarding the node and running a frame first keeps the next case from stepping a state that
    // is gone.
    walker.GetNode().Discard();
    game->Frames(1);
  }
}

TEST_F(StateMotionTest, AStepWithinReachSnapsOntoTheDestination) {
  auto& node = Rt().MakeNode("Walker");
  node.SetPosition({1, 0, 1});
  // The gap of 0.05 is smaller than the step of 0.1, so the node lands on the point and does not
  // pass it.
  StateMotion::StepToward(node, {1, 0, 1.05f}, 0.1f);
  EXPECT_EQ(node.Position(), (Engine::Vec3{1, 0, 1.05f}));
  StateMotion::StepToward(node, {1, 0, 1.05f}, 0.1f);  // already there
  EXPECT_EQ(node.Position(), (Engine::Vec3{1, 0, 1.05f}));
  // Here the gap is 2 and the step 0.5, so z goes from 1.05 to 1.55.
  StateMotion::StepToward(node, {1, 0, 3.05f}, 0.5f);
  EXPECT_EQ(node.Position(), (Engine::Vec3{1, 0, 1.55f}));
}

TEST_F(StateMotionTest, FacingFlatOrNotAndNeverFromNoDirection) {
  auto& node = Rt().MakeNode("Walker");
  node.SetPosition({0, 0, 0});
  StateMotion::FaceFlat(node, {0, 5, 5});  // above and ahead: the pitch goes back to 0
  EXPECT_NEAR(node.Euler().x, 0, 1e-3f);
  EXPECT_NEAR(node.Euler().y, 0, 1e-3f);
  StateMotion::Face(node, {0, 5, 5});
  // Looking up is a negative pitch, and -45 reads as 315.
  EXPECT_NEAR(node.Euler().x, 315, 1e-2f);  // looking up 45 degrees
  // A heading other than 0 is set first, so a reset to the default rotation would show up below.
  node.SetEuler({0, 90, 0});
  const Engine::Quat before = node.Rotation();
  for (const auto& face : {StateMotion::Face, StateMotion::FaceFlat}) {
    face(node, node.Position());  // a point where the walker stands: it keeps its heading
    const Engine::Quat after = node.Rotation();
    EXPECT_EQ(after, before);
    EXPECT_FALSE(std::isnan(after.x) || std::isnan(after.y) || std::isnan(after.z) || std::isnan(after.w));
  }
}

}  // namespace
