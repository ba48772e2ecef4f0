// The mission display: the one goal of 50 gold made from the line template, counted by its
// topic, completed once, and the line's subscription gone with it.
#include "game/flow/MissionController.h"

#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/Mission.h"
#include "game/flow/ObjectiveMissionController.h"

namespace {

// The tests drive the goal from outside: Start builds the display and its line, Collect sends the
// notices the line listens for, and the results are read from the line's nodes and the mission's
// counters.
class MissionControllerTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    RegisterFlowTypes(Engine::TypeRegistry::Global());
  }
  Mission& Start() {
    Mission& mission = Rt().MakeNode("Missions").Attach<Mission>();
    // Set before the frame, since the display makes its lines when it starts; without a template
    // it reports an error and makes none.
    mission._missionObject = Rt().GetAssets().Get<Engine::TemplateAsset>("Prefabs/Mission/ObjectiveLine");
    game->Frames(1);
    return mission;
  }
  // One notice counts as one gold, whoever sends it; the display itself is not called.
  static void Collect(int times) {
    auto& bus = Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
    for (int i = 0; i < times; ++i) bus.Notify("Gold");
  }
};

TEST_F(MissionControllerTest, FiftyGoldCountedThenCompletedOnce) {
  Mission& mission = Start();
  ASSERT_EQ(mission.objectiveMissionDict.count("Gold"), 1u);
  Engine::Node* line = mission.objectiveMissionDict["Gold"].Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Name(), "Gold");
  EXPECT_EQ(line->Parent(), &mission.GetNode());
  EXPECT_EQ(mission.totalObjectives, 1);
  auto* objective = line->Get<ObjectiveMissionController>();
  Engine::Node& amount = *line->FindChild("Amount");
  Engine::Node& done = *line->FindChild("Done");
  struct Step {
    int collect;
    std::string text;
    bool completed;
  };
  // The steps add up: 0, 49, 50, then 60 notices. The 50th hides the amount and shows the done
  // mark without rewriting the text, so "49/50" stays.
  for (const Step& s : {Step{0, "0/50", false}, Step{49, "49/50", false}, Step{1, "49/50", true},
                        Step{10, "49/50", true}}) {
    Collect(s.collect);
    SCOPED_TRACE(objective->count);
    EXPECT_EQ(amount.Get<Engine::UiText>()->Text(), s.text);
    EXPECT_EQ(amount.OnSelf(), !s.completed);
    EXPECT_EQ(done.OnSelf(), s.completed);
    EXPECT_EQ(objective->isCompleted, s.completed);
    // Still 1 after the ten extra notices: a finished goal is not reported to the mission again.
    EXPECT_EQ(mission.objectiveMissionCount, s.completed ? 1 : 0);
  }
  // 60 notices were sent, but counting ends at completion.
  EXPECT_EQ(objective->count, 50);
}

TEST_F(MissionControllerTest, ALineGoneHearsNothing) {
  Mission& mission = Start();
  auto& bus = Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  EXPECT_EQ(bus.SubscriberCount("Gold"), 1u);
  // The subscription is looked at after a further frame, once the discarded line has gone.
  mission.objectiveMissionDict["Gold"]->Discard();
  game->Frames(1);
  EXPECT_EQ(bus.SubscriberCount("Gold"), 0u);
  // Enough to complete the goal if the line were still listening, so a count of 0 shows that
  // nothing heard them.
  Collect(50);
  EXPECT_EQ(mission.objectiveMissionCount, 0);
}

TEST_F(MissionControllerTest, WithoutATemplateTheDisplayStaysEmpty) {
  Mission& mission = Rt().MakeNode("Missions").Attach<Mission>();
  game->Frames(1);
  EXPECT_TRUE(mission.objectiveMissionDict.empty());
  // The goal is not counted either, so the total never includes one that has no line to complete
  // it.
  EXPECT_EQ(mission.totalObjectives, 0);
  ExpectError("no objective line template");
}

}  // namespace
