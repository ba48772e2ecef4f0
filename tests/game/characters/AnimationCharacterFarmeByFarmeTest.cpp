// The animation component and its event source: clip events reach every subscriber in order
// over a snapshot, subscriptions go by token, requests always restart the state, and the
// speed and clip lengths come from the model's motion player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/AnimationCharacterFarmeByFarme.h"

namespace {

class AnimationCharacterFarmeByFarmeTest : public Testing::RuntimeTest {
 protected:
  // The striker model (Attack: "Begin" at 0, "Strike" at 0.5, "OnEndStrike" at 1, looping)
  // under a miner node, with the animation on the model itself or on the miner above it.
  AnimationCharacterFarmeByFarme& MakeModel(bool onMiner = false) {
    auto& miner = Rt().MakeNode("Miner");
    Engine::SpawnOptions options;
    options.parent = &miner;
    model = Rt().Spawn("Motion/StrikerModel", options);
    player = model->Get<Engine::MotionPlayer>();
    return (onMiner ? miner : *model).Attach<AnimationCharacterFarmeByFarme>();
  }
  int Lines(const std::string& text) {
    Rt().GetLog().Flush();
    int n = 0;
    for (const auto& line : game->Log().Expanded()) n += line.text == text ? 1 : 0;
    return n;
  }

  Engine::Node* model = nullptr;
  Engine::MotionPlayer* player = nullptr;
};

TEST_F(AnimationCharacterFarmeByFarmeTest, ClipEventsReachEverySubscriberInOrder) {
  for (bool onMiner : {false, true}) {
    SCOPED_TRACE(onMiner ? "the player below the animation" : "the player on the animation's node");
    Restart({});
    auto& animation = MakeModel(onMiner);
    std::vector<std::string> heard;
    animation.Subscribe([&](const std::string& name) { heard.push_back("a:" + name); });
    animation.Subscribe([&](const std::string& name) { heard.push_back("b:" + name); });
    game->Frames(31);  // 0.52 s into the attack clip
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Begin", "b:Begin", "a:Strike", "b:Strike"}));
    game->Frames(30);  // past the end of the first loop into the second
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Begin", "b:Begin", "a:Strike", "b:Strike", "a:OnEndStrike",
                                               "b:OnEndStrike", "a:Begin", "b:Begin"}));
  }
}

TEST_F(AnimationCharacterFarmeByFarmeTest, SubscriptionsGoByTokenOverASnapshot) {
  auto& animation = MakeModel();
  std::vector<std::string> heard;
  BaseAnimation::EventToken second = 0;
  const auto first = animation.Subscribe([&](const std::string& name) {
    heard.push_back("first:" + name);
    animation.Unsubscribe(second);  // removed during the event: still hears this one
  });
  second = animation.Subscribe([&](const std::string& name) { heard.push_back("second:" + name); });
  animation.OnEvent("Strike");
  animation.OnEvent("Strike");
  EXPECT_EQ(heard, (std::vector<std::string>{"first:Strike", "second:Strike", "first:Strike"}));

  animation.Unsubscribe(first);
  animation.Unsubscribe(first);  // a spent token does nothing
  animation.Unsubscribe(0);
  EXPECT_EQ(animation.SubscriberCount(), 0u);
  const int before = Lines("Event");
  animation.OnEvent("Strike");  // no subscriber: only the log line
  EXPECT_EQ(Lines("Event"), before + 1);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(AnimationCharacterFarmeByFarmeTest, EveryRequestCrossFadesAgainFromTheStart) {
  auto& animation = MakeModel();
  model->SetLocalEuler({0, 90, 0});
  animation.ChangeAnim("Idle", true);
  EXPECT_NEAR(model->LocalEuler().y, 0, 1e-4);  // the model faces forward again
  game->Frames(30);
  ASSERT_EQ(player->CurrentState(), "Idle");
  EXPECT_GT(player->StateTime(), 0.4f);
  EXPECT_FLOAT_EQ(player->BlendWeight(), 1);

  animation.ChangeAnim("Idle", true);  // the same name: restarted and faded in again
  EXPECT_EQ(player->StateTime(), 0);
  EXPECT_LT(player->BlendWeight(), 1);
  EXPECT_EQ(animation.animationState, "Idle");
  EXPECT_EQ(animation.animName, "Idle");
  EXPECT_TRUE(animation.CheckState("Idle"));
  EXPECT_EQ(Lines("Change animationIdle"), 2);
  game->Frames(6);  // 0.1 s: the fade is over
  EXPECT_FLOAT_EQ(player->BlendWeight(), 1);
}

TEST_F(AnimationCharacterFarmeByFarmeTest, SpeedScalesTheClipAndLengthsComeFromTheClips) {
  auto& animation = MakeModel();
  animation.SetSpeed(2);
  EXPECT_EQ(player->Number("Speed"), 2);
  int strikes = 0;
  animation.Subscribe([&](const std::string& name) { strikes += name == "Strike" ? 1 : 0; });
  game->Seconds(1.01);  // two attack loops at double speed
  EXPECT_EQ(strikes, 2);

  struct Case {
    const char* requested;
    float length;
  };
  for (const Case& c : {Case{"Appear", 0.5f}, Case{"Idle", 2.0f}}) {
    animation.ChangeAnim(c.requested, false);
    EXPECT_FLOAT_EQ(animation.GetAnimationLength(), c.length) << c.requested;
  }
  animation.animName = "NoSuchClip";  // no clip of that name: the one playing
  EXPECT_FLOAT_EQ(animation.GetAnimationLength(), 2.0f);

  auto& bare = Rt().MakeNode("Bare").Attach<AnimationCharacterFarmeByFarme>();
  bare.ChangeAnim("Attack", true);  // no player: nothing plays, nothing breaks
  EXPECT_EQ(bare.GetAnimationLength(), 0);
  EXPECT_EQ(bare.animationState, "Attack");
}

}  // namespace
