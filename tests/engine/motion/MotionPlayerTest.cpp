// Motion players: event timing over loops and big steps, restarts, switches made by event
// handlers, cross-fades, freezing while off, clip queries and players built from templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TestRuntime.h"
#include "engine/motion/Motion.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::Motion;
using Engine::MotionPlayer;

// Writes down the argument of every motion event its node receives, and may react to it.
class EventLog : public Engine::Attachment {
 public:
  std::vector<std::string> seen;
  std::string lastFunction;
  std::function<void(std::string_view)> react;

 protected:
  void OnMotionEvent(std::string_view function, std::string_view argument) override {
    lastFunction = std::string(function);
    seen.emplace_back(argument);
    if (react) react(argument);
  }
};

struct Rig {
  Engine::Node& node;
  MotionPlayer& player;
  EventLog& events;
};

// The striker set: "Attack" loops over 1 s with Begin at 0, Strike at 0.5 and OnEndStrike at 1,
// "Idle" loops over 2 s with Breathe at 0.1, "Appear" plays 0.5 s once with Land and OnEndAppear.
class MotionTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    Testing::RuntimeTest::SetUp();
    Engine::RegisterMotionTypes(Engine::TypeRegistry::Global());
  }

  Rig Model(std::string_view state) {
    Engine::Node& node = Rt().MakeNode("Model");
    auto& player = node.Attach<MotionPlayer>();
    player.ReplaceSet(Rt().GetAssets().Get<Engine::MotionSet>("Motion/Striker"));
    player.BlendTo(state, 0);
    return {node, player, node.Attach<EventLog>()};
  }
};

using Events = std::vector<std::string>;

struct TimingCase {
  const char* name;
  float speed;
  float dt;
  int advances;
  size_t afterFirst;  // events delivered by the first advance
  size_t total;
};

class MotionTimingTest : public MotionTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(MotionTimingTest, EveryEventOfEveryLoopFiresInOrder) {
  const TimingCase& c = GetParam();
  Rig rig = Model("Attack");
  rig.player.SetNumber("Speed", c.speed);
  Motion& motion = Motion::Of(Rt());
  motion.Advance(c.dt);
  EXPECT_EQ(rig.events.seen.size(), c.afterFirst);
  for (int i = 1; i < c.advances; ++i) motion.Advance(c.dt);
  ASSERT_EQ(rig.events.seen.size(), c.total);
  const char* const cycle[] = {"Begin", "Strike", "OnEndStrike"};  // the end comes before the next loop's start
  for (size_t i = 0; i < rig.events.seen.size(); ++i) EXPECT_EQ(rig.events.seen[i], cycle[i % 3]) << "event " << i;
}

// 135 frames at 60 fps are 2.25 s: at speed 1 the playhead ends at 2.25, at speed 3 at 6.75;
// three steps of 2.5 s end at 7.5, passing 2.5 loops per step.
INSTANTIATE_TEST_SUITE_P(SpeedAndStep, MotionTimingTest,
                         ::testing::Values(TimingCase{"Speed1Frames", 1, 1.0f / 60, 135, 1, 7},
                                           TimingCase{"Speed3Frames", 3, 1.0f / 60, 135, 1, 20},
                                           TimingCase{"Speed1BigStep", 1, 2.5f, 3, 8, 23}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(MotionTest, EventsGoToEveryAttachmentOnThePlayersNodeOnly) {
  Rig rig = Model("Attack");
  auto& second = rig.node.Attach<EventLog>();
  auto& below = Rt().MakeNode("Hand", &rig.node).Attach<EventLog>();
  game->Frames(1);
  EXPECT_EQ(rig.events.seen, Events{"Begin"});
  EXPECT_EQ(rig.events.lastFunction, "OnEvent");
  EXPECT_EQ(second.seen, Events{"Begin"});
  EXPECT_TRUE(below.seen.empty());
}

TEST_F(MotionTest, BlendToTheSameStateStartsItAgain) {
  Rig rig = Model("Attack");
  game->Frames(42);  // 0.7 s
  EXPECT_EQ(rig.events.seen, (Events{"Begin", "Strike"}));
  rig.player.BlendTo("Attack", 0.1f);
  EXPECT_EQ(rig.player.CurrentState(), "Attack");
  EXPECT_EQ(rig.player.StateTime(), 0.0f);
  game->Frames(1);
  EXPECT_EQ(rig.events.seen, (Events{"Begin", "Strike", "Begin"}));
  game->Frames(31);  // the strike comes 0.5 s after the second request
  EXPECT_EQ(rig.events.seen, (Events{"Begin", "Strike", "Begin", "Strike"}));
}

TEST_F(MotionTest, OnlyTheIncomingStateFiresDuringACrossFade) {
  Rig rig = Model("Attack");
  game->Frames(24);  // 0.4 s: Attack's strike is 0.1 s away
  rig.player.BlendTo("Idle", 0.5f);
  game->Frames(24);
  EXPECT_EQ(rig.events.seen, (Events{"Begin", "Breathe"}));
  EXPECT_NEAR(rig.player.BlendWeight(), 0.8f, 0.01f);
  game->Frames(6);
  EXPECT_EQ(rig.player.BlendWeight(), 1.0f);
}

TEST_F(MotionTest, AHandlerSwitchingStateDropsTheOldStatesLaterEvents) {
  Rig rig = Model("Attack");
  auto& second = rig.node.Attach<EventLog>();
  std::string stateInHandler;
  float lengthInHandler = 0;
  rig.events.react = [&](std::string_view argument) {
    if (argument != "Strike") return;
    rig.player.BlendTo("Idle", 0.1f);
    stateInHandler = std::string(rig.player.CurrentState());
    lengthInHandler = rig.player.CurrentClip()->length;
  };
  Motion::Of(Rt()).Advance(1.0f);  // passes Begin, Strike, OnEndStrike and the next Begin
  EXPECT_EQ(stateInHandler, "Idle");
  EXPECT_EQ(lengthInHandler, 2.0f);
  EXPECT_EQ(rig.events.seen, (Events{"Begin", "Strike"}));
  EXPECT_EQ(second.seen, (Events{"Begin", "Strike"}));  // the event being delivered reaches everyone
  Motion::Of(Rt()).Advance(0.1f);
  EXPECT_EQ(rig.events.seen, (Events{"Begin", "Strike", "Breathe"}));
}

TEST_F(MotionTest, AClipThatDoesNotLoopStopsAtItsEnd) {
  Rig rig = Model("Appear");
  game->Frames(120);
  EXPECT_EQ(rig.events.seen, (Events{"Land", "OnEndAppear"}));
  EXPECT_EQ(rig.player.StateTime(), 0.5f);
  EXPECT_EQ(rig.player.CurrentState(), "Appear");
}

TEST_F(MotionTest, APlayerSwitchedOffOrDisabledFreezesAndResumes) {
  Rig off = Model("Attack");
  Rig disabled = Model("Attack");
  game->Frames(20);  // 0.33 s
  off.node.SetOn(false);
  disabled.player.SetEnabled(false);
  const float frozenAt = disabled.player.StateTime();
  game->Frames(60);
  for (Rig* rig : {&off, &disabled}) {
    EXPECT_EQ(rig->events.seen, Events{"Begin"});
    EXPECT_EQ(rig->player.StateTime(), frozenAt);
  }
  off.node.SetOn(true);
  disabled.player.SetEnabled(true);
  game->Frames(12);  // 0.53 s of play in all
  for (Rig* rig : {&off, &disabled}) EXPECT_EQ(rig->events.seen, (Events{"Begin", "Strike"}));
}

TEST_F(MotionTest, ClipQueriesAndParameters) {
  Rig rig = Model("Idle");
  EXPECT_EQ(rig.player.Clips().size(), 3u);
  EXPECT_EQ(rig.player.ClipLength("Appear"), 0.5f);
  EXPECT_EQ(rig.player.ClipLength("Jump"), -1.0f);
  EXPECT_EQ(rig.player.CurrentClip()->name, "Idle");
  EXPECT_EQ(rig.player.Number("Speed"), 1.0f);

  rig.player.SetNumber("Speed", 2.5f);
  rig.player.BlendTo("Attack", 0.1f);
  rig.player.ReplaceSet(rig.player.CurrentSet());  // back to the default state, parameters kept
  EXPECT_EQ(rig.player.CurrentState(), "Idle");
  EXPECT_EQ(rig.player.Number("Speed"), 2.5f);

  ExpectError("no state 'Jump' in assets/Motion/Striker.json");
  ExpectError("no parameter 'Sped' in assets/Motion/Striker.json");
  rig.player.BlendTo("Jump", 0.1f);
  rig.player.BlendTo("Jump", 0.1f);  // once per name, however often it is asked for
  rig.player.SetNumber("Sped", 1);
  EXPECT_EQ(rig.player.CurrentState(), "Idle");

  auto& bare = Rt().MakeNode("Bare").Attach<MotionPlayer>();
  EXPECT_EQ(bare.ClipLength("Idle"), -1.0f);
  EXPECT_EQ(bare.CurrentClip(), nullptr);
  EXPECT_TRUE(bare.Clips().empty());
}

TEST_F(MotionTest, ATemplatePlayerStartsInItsDefaultState) {
  Engine::Node* model = Rt().Spawn("Motion/StrikerModel");
  ASSERT_NE(model, nullptr);
  auto* player = model->FindBelow<MotionPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->CurrentState(), "Attack");
  auto& events = model->Attach<EventLog>();
  game->Frames(1);
  EXPECT_EQ(events.seen, Events{"Begin"});
}

}  // namespace
