// The whirlwind's pull on a fragment: one push a frame, harder by 0.2 each time, towards the
// centre and down, until the force passes 1000, the pull is switched off or the fragment is
// below the ground.
#include "game/characters/FragmentController.h"

#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/runtime/Runtime.h"

namespace {

class FragmentControllerTest : public Testing::RuntimeTest {
 protected:
  FragmentController& MakeFragment(const Engine::Vec3& position, bool withBody = true) {
    auto& node = Rt().MakeNode("Fragment");
    node.SetPosition(position);
    node.Attach<Engine::BoxShape>();
    if (withBody) {
      auto& body = node.Attach<Engine::Body>();
      body.useGravity = false;
    }
    return node.Attach<FragmentController>();
  }
  Engine::Node& Centre() { return Rt().MakeNode("Centre"); }
};

TEST_F(FragmentControllerTest, APullEndsOnceTheForcePassesItsLimit) {
  auto& fragment = MakeFragment({0, 5, 0});
  EXPECT_TRUE(fragment.SetPullForce(999.9f, 0.5f));
  fragment.TornadoEffect(&Centre(), true);  // the first step comes at once
  EXPECT_FLOAT_EQ(fragment.pullForce, 1000.1f);
  game->Frames(3);
  EXPECT_FLOAT_EQ(fragment.pullForce, 1000.1f);
  EXPECT_FALSE(fragment.Pulling());
}

TEST_F(FragmentControllerTest, ThePullStopsWhenOffOrBelowTheGround) {
  struct Case {
    const char* name;
    Engine::Vec3 start;
    bool pull;
    bool body;
    int pushes;  // force steps: one as the pull starts, then one a frame
  };
  for (const Case& c : {Case{"pulled ten frames", {3, 5, 0}, true, true, 11}, Case{"switched off", {3, 5, 0}, false, true, 0},
                        Case{"below the ground", {3, -1, 0}, true, true, 0},
                        Case{"no body: nothing pushed, the force still grows", {3, 5, 0}, true, false, 11}}) {
    SCOPED_TRACE(c.name);
    Restart({});
    auto& fragment = MakeFragment(c.start, c.body);
    fragment.SetPullForce(10, 0);
    fragment.TornadoEffect(&Centre(), c.pull);
    game->Frames(10);
    EXPECT_NEAR(fragment.pullForce, 10 + 0.2f * c.pushes, 1e-3);
    if (c.body && c.pushes > 0) {
      const Engine::Vec3 now = fragment.GetNode().Position();
      EXPECT_LT(now.x, c.start.x);  // towards the centre
      EXPECT_LT(now.y, c.start.y);  // and down
    }
  }
}

}  // namespace
