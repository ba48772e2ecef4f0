// Parts posed by clip tracks: linear keys held at the ends, cross-fades, untouched nodes, bad tracks, the asset check.
#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"
#include "engine/assets/AssetLint.h"
#include "engine/motion/Motion.h"
#include "engine/motion/MotionAssetRules.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::PartPose;
using Engine::Quat;
using Engine::Vec3;

// Poses a part from a small clip set and compares the result with values worked out from its keys.
// Player builds a body with one arm and hands its MotionPlayer this set; the tests run the game
// clock and then read the pose through ArmPose. The last two tests give broken tracks to the
// loader, and a model without the posed part to the asset check.
constexpr const char* kSet = R"({
  "clips": [
    {"name": "Swing", "length": 1, "loop": false, "tracks": [
      {"part": "Arm", "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 90]}],
                      "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]}]},
    {"name": "Rest", "length": 1, "loop": true, "tracks": [
      {"part": "Arm", "position": [{"time": 0, "value": [0, 4, 0]}]}]}
  ],
  "states": [{"name": "Swing", "clip": "Swing"}, {"name": "Rest", "clip": "Rest"}]})";

class MotionPoseTest : public Testing::RuntimeTest {
 protected:
  // Tracks find their part by node name, so the body needs a child called "Arm". No state is
  // started here: the tests rely on Swing, the first state, running by itself.
  Engine::MotionPlayer& Player() {
    Engine::Node& body = Rt().MakeNode("Body");
    arm = &Rt().MakeNode("Arm", &body);
    auto& player = body.Attach<Engine::MotionPlayer>();
    player.ReplaceSet(Engine::MotionSet::FromText(kSet, "set", Rt().GetLog()));
    return player;
  }
  // An empty result fails the count and then gives a default pose, so the test goes on without
  // indexing an empty list.
  PartPose ArmPose(const Engine::MotionPlayer& player) {
    std::vector<PartPose> poses;
    player.Pose(poses);
    EXPECT_EQ(poses.size(), 1u);
    return poses.empty() ? PartPose{} : poses[0];
  }
  // The whole angle away from no rotation, whatever the axis and without a sign.
  static float TurnDegrees(const Quat& q) { return Engine::AngleBetween(q, Quat::Identity()); }
  Engine::Node* arm = nullptr;
};

TEST_F(MotionPoseTest, KeysRunLinearlyThenHold) {
  auto& player = Player();
  game->Seconds(0.25);
  PartPose pose = ArmPose(player);
  EXPECT_EQ(pose.part, arm);
  // A quarter second in, x is a quarter of the way from 0 to 2. The rotation keys end at 0.5 s, so
  // the turn is already half of 90 degrees.
  EXPECT_NEAR(pose.position.x, 0.5f, 0.02f);
  EXPECT_NEAR(TurnDegrees(pose.rotation), 45, 1);
  game->Seconds(1);  // past the end of a clip that does not loop
  pose = ArmPose(player);
  EXPECT_NEAR(pose.position.x, 2, 1e-4);
  EXPECT_NEAR(TurnDegrees(pose.rotation), 90, 0.5);
  // Pose only hands back values; the node itself has not moved.
  EXPECT_EQ(arm->LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(MotionPoseTest, CrossFadePosesPartOfTheWay) {
  auto& player = Player();
  game->Seconds(1.5);  // the swing holds at x = 2
  player.BlendTo("Rest", 1);
  game->Seconds(0.5);
  const PartPose pose = ArmPose(player);
  EXPECT_NEAR(player.BlendWeight(), 0.5f, 0.02f);
  // Halfway through the one-second fade, x lies between Swing's 2 and Rest's 0, and y between 0
  // and 4.
  EXPECT_NEAR(pose.position.x, 1, 0.05f);
  EXPECT_NEAR(pose.position.y, 2, 0.1f);
}

TEST_F(MotionPoseTest, BadTracksDoNotLoad) {
  // One load must report both bad tracks, so the check goes on after the first. The second has a
  // key at time 2 in a clip of length 1.
  ExpectError("member 'clips[0].tracks[0]': a track needs position or rotation keys");
  ExpectError("member 'clips[0].tracks[1].position[0].time': outside 0 to 1");
  EXPECT_FALSE(Engine::MotionSet::FromText(
      R"({"clips": [{"name": "A", "length": 1, "tracks": [{"part": "Arm"},
           {"part": "Leg", "position": [{"time": 2, "value": [0, 0, 0]}]}]}],
          "states": [{"name": "A", "clip": "A"}]})",
      "set", Rt().GetLog()));
}

TEST_F(MotionPoseTest, AssetCheckNamesAPosedPartTheModelLacks) {
  Engine::RegisterMotionTypes(Engine::TypeRegistry::Global());
  Engine::AddMotionAssetRules();
  Testing::TempDir dir;
  dir.Write("Motion/Swing.json", kSet);
  dir.Write("Motion/Armless.json", R"({"node": {"name": "Body", "attachments": [
      {"type": "MotionPlayer", "fields": {"set": "Motion/Swing"}}]}})");
  Restart(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  ExpectError(
      "assets/Motion/Armless.json: node 'Body': MotionPlayer: clip 'Swing' of assets/Motion/Swing.json poses part "
      "'Arm'");
  ExpectError("clip 'Rest' of assets/Motion/Swing.json poses part 'Arm'");
  Engine::LintSummary summary;
  Engine::AssetLint::CheckFile(Rt(), "Motion/Armless", summary);
  // Body has no child "Arm" and both clips pose it, so each clip counts as one problem.
  EXPECT_EQ(summary.problems, 2);
  // Rules are kept outside the runtime and would last into later tests of the same program; a null
  // under the same name takes this one out.
  Engine::AssetLint::AddRule("motion players", nullptr);
}

}  // namespace
