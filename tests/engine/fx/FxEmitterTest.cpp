// Particle emitters: play / pause / stop / restart states (children included), and homing
// bursts whose arrivals land at fixed frames, survive restarts and end with the emitter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/fx/FxEmitter.h"
#include "engine/fx/MediaTypes.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::FxEmitter;
using Engine::FxState;

// Stands in for the money counter that a burst pays.
class TestWallet : public Engine::Attachment {
 public:
  // Not a multiple of 10 on purpose of the sums below: 105 / 10 cuts to 10, so ten arrivals pay
  // 100 and not 105.
  int income = 105;
  int paid = 0;
  std::vector<int> indices;
  ENGINE_FIELDS(income)
  void UpdateMoney(int index) {
    paid += income / 10;
    indices.push_back(index);
  }
};

class FxTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto& registry = Engine::TypeRegistry::Global();
    Engine::RegisterMediaTypes(registry);
    // The names given here are what a template's text refers to: "TestWallet" as an attachment
    // type and "UpdateMoney" as the method of a binding.
    registry.Add<TestWallet>("TestWallet").Method("UpdateMoney", &TestWallet::UpdateMoney);
  }
  // Made on a switched-off node, so autoPlay can be cleared before it would play.
  FxEmitter& Emitter(Engine::Node* parent = nullptr, bool autoPlay = false) {
    auto& node = Rt().MakeNode(parent ? "child" : "effect", parent);
    node.SetOn(false);
    auto& e = node.Attach<FxEmitter>();
    e.autoPlay = autoPlay;
    // Switching on is what starts an autoPlay emitter, so settings a caller makes on the returned
    // reference, such as looping, come after that start.
    node.SetOn(true);
    return e;
  }
  uint64_t Frame() { return Rt().GetClock().Frame(); }
};

enum class Op { Play, Pause, Stop, Restart, Wait10, Wait70, Off, On };

struct StateCase {
  const char* name;
  bool looping;
  bool autoPlay;
  std::vector<Op> ops;
  FxState state;
  // Counted at 60 frames a second within a cycle of 60 frames: after 70 frames a looping emitter
  // stands at 70 - 60 = 10, while one that does not loop has stopped and reads 0.
  int timeFrames;  // expected cycle time in frames
};

class FxStateTest : public FxTest, public ::testing::WithParamInterface<StateCase> {};

// Duration 1 s; every operation also reaches the child emitter below.
TEST_P(FxStateTest, OperationsGiveStateAndTime) {
  const auto& c = GetParam();
  auto& root = Emitter(nullptr, c.autoPlay);
  auto& child = Emitter(&root.GetNode(), c.autoPlay);
  root.looping = child.looping = c.looping;
  for (Op op : c.ops) {
    switch (op) {
      case Op::Play: root.Play(); break;
      case Op::Pause: root.Pause(); break;
      case Op::Stop: root.Stop(); break;
      case Op::Restart: root.Restart(); break;
      case Op::Wait10: game->Frames(10); break;
      case Op::Wait70: game->Frames(70); break;
      case Op::Off: root.GetNode().SetOn(false); break;
      case Op::On: root.GetNode().SetOn(true); break;
    }
  }
  // The operations were called on the root alone, so the child's state and time show whether they
  // were passed down the tree.
  for (FxEmitter* e : {&root, &child}) {
    EXPECT_EQ(e->State(), c.state) << e->GetNode().Name();
    EXPECT_NEAR(e->Time(), c.timeFrames / 60.0, 1e-6) << e->GetNode().Name();
  }
}

// The name in each row becomes part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FxStateTest,
    ::testing::Values(StateCase{"Plays", false, false, {Op::Play, Op::Wait10}, FxState::Playing, 10},
                      StateCase{"PauseHoldsTime", false, false, {Op::Play, Op::Wait10, Op::Pause, Op::Wait10}, FxState::Paused, 10},
                      StateCase{"PlayResumes", false, false, {Op::Play, Op::Wait10, Op::Pause, Op::Play, Op::Wait10}, FxState::Playing, 20},
                      StateCase{"PlayWhilePlayingGoesOn", false, false, {Op::Play, Op::Wait10, Op::Play, Op::Wait10}, FxState::Playing, 20},
                      StateCase{"StopRewinds", false, false, {Op::Play, Op::Wait10, Op::Stop}, FxState::Stopped, 0},
                      StateCase{"RestartFromPause", false, false, {Op::Play, Op::Wait10, Op::Pause, Op::Restart}, FxState::Playing, 0},
                      StateCase{"EndsAfterDuration", false, false, {Op::Play, Op::Wait70}, FxState::Stopped, 0},
                      StateCase{"LoopWraps", true, false, {Op::Play, Op::Wait70}, FxState::Playing, 10},
                      StateCase{"AutoPlayWhenOn", false, true, {Op::Wait10}, FxState::Playing, 10},
                      StateCase{"OffStops", false, true, {Op::Wait10, Op::Off}, FxState::Stopped, 0},
                      StateCase{"OnPlaysAgain", false, true, {Op::Wait10, Op::Off, Op::Wait10, Op::On, Op::Wait10}, FxState::Playing, 10}),
    [](const auto& row) { return std::string(row.param.name); });

enum class Then { Nothing, Stop, Pause, Restart, SwitchOff, DiscardNode, RemoveEmitter };

struct BurstCase {
  const char* name;
  Then then;  // done after frame 49, between the first arrival (frame 48) and the second (51)
  // Total over the whole run: 10 for each burst that completes, or 1 when the other flights are
  // held or dropped after the first landing.
  int arrivals;
};

class HomingBurstTest : public FxTest, public ::testing::WithParamInterface<BurstCase> {};

// Runs a burst for 49 frames, applies the row's action, then gives the remaining flights 200
// frames to land. That is ample even after a restart: its last arrival is due at frame 49 + 48 + 3
// * 9 = 124, and the run ends at 249.
TEST_P(HomingBurstTest, ArrivalsLandOnScheduleUntilTheEmitterGoes) {
  const auto& c = GetParam();
  auto& target = Rt().MakeNode("counter");
  auto& burst = Emitter();
  // Set before Play, because a burst with arrival listeners and no target is reported as an error
  // and delivers no arrivals.
  burst.attractTo = &target;
  std::vector<uint64_t> frames;
  std::vector<int> indices;
  burst.arrived.Connect([&](int index) {
    frames.push_back(Frame());
    indices.push_back(index);
  });
  burst.Play();
  game->Frames(49);
  switch (c.then) {
    case Then::Nothing: break;
    case Then::Stop: burst.Stop(); break;
    case Then::Pause: burst.Pause(); break;
    case Then::Restart: burst.Restart(); break;
    case Then::SwitchOff: burst.GetNode().SetOn(false); break;
    case Then::DiscardNode: burst.GetNode().Discard(); break;
    case Then::RemoveEmitter: burst.Remove(); break;
  }
  game->Frames(200);
  // Asserted rather than expected, because the loop below indexes both lists up to c.arrivals.
  ASSERT_EQ(static_cast<int>(frames.size()), c.arrivals);
  // 0.8 s of flight, then one arrival every 0.05 s (3 frames); a restart's burst starts at frame 49
  for (int i = 0; i < c.arrivals; ++i) {
    // Splitting the list at 10 works because the two bursts do not interleave: the first ends at
    // frame 48 + 27 = 75 and the second begins landing at 49 + 48 = 97. Arrival 12, for instance,
    // has index 2 and lands at frame 49 + 48 + 6 = 103.
    const int burstIndex = i < 10 ? i : i - 10;
    const uint64_t start = i < 10 ? 0 : 49;
    EXPECT_EQ(frames[static_cast<size_t>(i)], start + 48 + 3 * static_cast<uint64_t>(burstIndex)) << "arrival " << i;
    EXPECT_EQ(indices[static_cast<size_t>(i)], burstIndex) << "arrival " << i;
  }
}

// Stop and switching the node off leave the flights under way to land. Pause holds them, and since
// nothing resumes the emitter here the count stays at 1. Discarding the node or removing the
// emitter drops them.
INSTANTIATE_TEST_SUITE_P(Table, HomingBurstTest,
                         ::testing::Values(BurstCase{"Untouched", Then::Nothing, 10}, BurstCase{"StopKeepsFlights", Then::Stop, 10},
                                           BurstCase{"PauseHoldsFlights", Then::Pause, 1},
                                           BurstCase{"RestartKeepsFlightsAndBurstsAgain", Then::Restart, 20},
                                           BurstCase{"SwitchOffKeepsFlights", Then::SwitchOff, 10},
                                           BurstCase{"DiscardEndsFlights", Then::DiscardNode, 1},
                                           BurstCase{"RemoveEndsFlights", Then::RemoveEmitter, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// A template's money burst bound to the counter's UpdateMoney: ten arrivals, a tenth each.
TEST_F(FxTest, TemplateBurstPaysATenthPerArrival) {
  Engine::AssetSource source;
  source.path = "Fx/MoneyBurst";
  source.extension = ".json";
  // Node references inside the template are paths that begin with its root's name, "Hud/Counter",
  // while FindPath below starts at the spawned root and takes just "Counter".
  source.text = R"({"node": {"name": "Hud", "children": [
      {"name": "Counter", "attachments": [{"type": "TestWallet", "fields": {"income": 105}}]},
      {"name": "Money", "attachments": [{"type": "FxEmitter", "fields": {
        "duration": 0.5, "attractTo": "Hud/Counter", "flightTime": 0.5, "arrivalGap": 0.1,
        "arrived": [{"node": "Hud/Counter", "type": "TestWallet", "method": "UpdateMoney"}]}}]}]}})";
  auto asset = Engine::TemplateAsset::Load(source, Rt().GetLog());
  ASSERT_TRUE(asset);
  Engine::Node* hud = Rt().Spawn(*asset);
  ASSERT_TRUE(hud);
  auto* wallet = hud->FindPath("Counter")->Get<TestWallet>();
  ASSERT_TRUE(wallet);
  // The last arrival is due at 0.5 + 9 * 0.1 = 1.4 s, so 2 s cover the whole burst. The emitter's
  // own 0.5 s cycle is over long before that, so the flights must outlast it.
  game->Seconds(2);  // autoPlay emitted the burst at spawn
  EXPECT_EQ(wallet->paid, 100);
  // Checks the order as well as the number of calls, which the paid sum alone would not show.
  EXPECT_EQ(wallet->indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(FxTest, ArrivalListenersWithoutTargetAreReported) {
  // One report is expected for Play and Restart together: the second burst must not repeat it.
  ExpectError("has no attractTo", 1);
  auto& burst = Emitter();
  int arrivals = 0;
  burst.arrived.Connect([&](int) { ++arrivals; });
  burst.Play();
  burst.Restart();
  game->Seconds(2);
  EXPECT_EQ(arrivals, 0);
}

}  // namespace
