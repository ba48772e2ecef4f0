// Countdowns through the registry: stepping, pausing, stopping, failing callbacks, changes
// made by callbacks during the frame walk, and controllers going away (also within the frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CooldownController.h"
#include "game/core/CooldownManager.h"
#include "game/core/CooldownSystem.h"
#include "TestRuntime.h"

namespace {

using Cooldown::CooldownController;
using Cooldown::CooldownData;

// What one controller's countdowns reported.
struct Recorder {
  // Remaining seconds as passed to the update callback, in call order. The step that ends a
  // countdown adds nothing here.
  std::vector<float> updates;
  int ends = 0;
};

class CooldownSystemTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    system = &Rt().MakeNode("Cooldowns").Attach<Cooldown::CooldownManager>();
  }

  // Sets up a controller on a node of its own but does not start it. Two calls with the same id
  // therefore give two separate controllers sharing that id. The callbacks hold the recorder by
  // reference, so it must outlive every countdown started from the controller.
  CooldownController& MakeController(const std::string& id, float seconds, Recorder& recorder) {
    auto& controller = Rt().MakeNode(id).Attach<CooldownController>();
    controller.InitCooldown(
        id, seconds, [&recorder](CooldownData& data) { recorder.updates.push_back(data.RemainingTime); },
        [&recorder] { ++recorder.ends; });
    return controller;
  }

  // One frame whose game-time step is `seconds` (a raw frame is capped at 0.1 s, so scale it).
  void Frame(double seconds) {
    // The raw frame is 100,000,000 ns, or 0.1 s. A step of 0.4 needs a scale of 4, and a step of 0
    // sets the scale to 0, which stops game time while frames go on.
    Rt().GetClock().SetTimeScale(seconds / 0.1);
    Rt().RunFrame(100'000'000);
  }

  // Points at the manager attached in SetUp and is valid only as long as its node lives. The test
  // that discards that node must not use it afterwards.
  Cooldown::CooldownSystem* system = nullptr;
};

TEST_F(CooldownSystemTest, OneSecondAtFourTenthsUpdatesTwiceThenEnds) {
  Recorder rec;
  MakeController("Timer", 1, rec).StartCooldown();
  struct Step {
    std::vector<float> updates;
    int ends;
    bool running;
  };
  // Starting from 1, the steps leave 0.6, then 0.2, then a value below zero. The third frame
  // reports only the end and drops the entry, and the fourth shows that nothing is called again.
  const Step steps[] = {{{0.6f}, 0, true}, {{0.6f, 0.2f}, 0, true}, {{0.6f, 0.2f}, 1, false}, {{0.6f, 0.2f}, 1, false}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    Frame(0.4);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    // The sizes must match before the loop below uses the same index on both lists.
    ASSERT_EQ(rec.updates.size(), steps[i].updates.size());
    for (size_t k = 0; k < rec.updates.size(); ++k) EXPECT_NEAR(rec.updates[k], steps[i].updates[k], 1e-5);
    EXPECT_EQ(rec.ends, steps[i].ends);
    EXPECT_EQ(system->IsOnCooldown("Timer"), steps[i].running);
    EXPECT_EQ(system->cooldownList.size(), steps[i].running ? 1u : 0u);
  }
}

TEST_F(CooldownSystemTest, StoppedGameTimeKeepsRemainingTimeButStillUpdates) {
  Recorder rec;
  MakeController("Level", 1, rec).StartCooldown();
  for (int i = 0; i < 3; ++i) Frame(0);
  // Nothing is subtracted at a zero step, so the values can be compared exactly. The countdown is
  // still visited in each frame, unlike a paused one, which gets no updates.
  EXPECT_EQ(rec.updates, (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(system->GetRemainingDuration("Level"), 1);
  Frame(0.4);
  EXPECT_NEAR(system->GetRemainingDuration("Level"), 0.6f, 1e-5);
}

// Pausing and continuing go by id, while stopping goes by controller. Code that shares an id
// between controllers must expect the first two to reach the others as well.
TEST_F(CooldownSystemTest, SharedIdPausesTogetherButStopsOnlyItsOwn) {
  Recorder recA, recB;
  auto& a = MakeController("Shared", 1, recA);
  auto& b = MakeController("Shared", 1, recB);
  a.StartCooldown();
  b.StartCooldown();

  // Only one controller is told to pause, yet both entries are flagged because they carry the same
  // id.
  a.OnPause();
  Frame(0.4);
  for (const auto& data : system->cooldownList) EXPECT_TRUE(data->IsStop);
  EXPECT_TRUE(recA.updates.empty() && recB.updates.empty());
  EXPECT_EQ(system->GetRemainingDuration("Shared"), 1);

  // Continuing through the other controller releases the shared id again. The stop that follows
  // removes only the entry owned by the controller it is called on.
  b.OnContinue();
  a.StopCooldown();
  ASSERT_EQ(system->cooldownList.size(), 1u);
  EXPECT_EQ(system->cooldownList[0]->cooldown.Get(), &b);
  Frame(0.4);
  EXPECT_TRUE(recA.updates.empty());
  EXPECT_EQ(recB.updates.size(), 1u);
}

// Both queries search in starting order, so the older countdown answers: it has 5 - 0.4 = 4.6 left
// while the newer still has 5. An unknown id gives 0 and false, so a remaining time of 0 alone
// does not show that an id was ever started.
TEST_F(CooldownSystemTest, QueriesAnswerTheOldestCountdownOfAnId) {
  Recorder rec;
  EXPECT_EQ(system->GetRemainingDuration("Nothing"), 0);
  EXPECT_FALSE(system->IsOnCooldown("Nothing"));
  MakeController("Boss", 5, rec).StartCooldown();
  Frame(0.4);
  MakeController("Boss", 5, rec).StartCooldown();
  EXPECT_NEAR(system->GetRemainingDuration("Boss"), 4.6f, 1e-5);
  EXPECT_FALSE(system->IsOnCooldown("boss"));  // ids are exact text
}

// Each start adds an entry, even for a controller that already has one running, and one stop takes
// out one entry. Callers who want a restart have to stop first.
TEST_F(CooldownSystemTest, StartTwiceStopOnceLeavesOne) {
  Recorder rec;
  auto& c = MakeController("Drag", 1, rec);
  c.StartCooldown();
  c.StartCooldown();
  c.StopCooldown();
  EXPECT_EQ(system->cooldownList.size(), 1u);
  EXPECT_TRUE(system->IsOnCooldown("Drag"));
}

TEST_F(CooldownSystemTest, InitAddsCallbacksAndIdsTakeThemOut) {
  Recorder first, second;
  auto& c = MakeController("Hint", 1, first);
  // A second init appends to the callbacks already there and returns a handle for each one it
  // added. The handle is what takes that callback out again later.
  const auto added = c.InitCooldown(
      "Hint", 1, [&second](CooldownData& data) { second.updates.push_back(data.RemainingTime); }, [&second] { ++second.ends; });
  EXPECT_EQ(c.updateAction.Size(), 2u);
  EXPECT_EQ(c.endCooldown.Size(), 2u);
  c.StartCooldown();
  EXPECT_TRUE(c.updateAction.Remove(added.update));  // reaches only countdowns started later
  c.StartCooldown();
  Frame(0.4);
  // The first countdown keeps the callbacks it was started with, so it calls both recorders. The
  // second was started after the removal and calls only the first recorder. One frame thus gives
  // two updates to one and one to the other.
  EXPECT_EQ(first.updates.size(), 2u);
  EXPECT_EQ(second.updates.size(), 1u);
  EXPECT_FALSE(c.updateAction.Contains(added.update));
}

TEST_F(CooldownSystemTest, FailingUpdateIsLoggedWithItsIdAndTheCountdownGoesOn) {
  Recorder rec;
  auto& c = MakeController("Flaky", 1, rec);
  bool failed = false;
  // Added after the recorder's callback, so the value 0.6 is recorded before this one throws. It
  // fails only once; the later frames give 0.2 and then the end, making two updates and one end.
  c.updateAction.Add([&failed](CooldownData&) {
    if (!failed) {
      failed = true;
      throw Engine::Failure("bad tick");
    }
  });
  c.StartCooldown();
  for (int i = 0; i < 3; ++i) Frame(0.4);
  ExpectError("-ID: Flaky");
  EXPECT_EQ(rec.updates.size(), 2u);
  EXPECT_EQ(rec.ends, 1);
}

TEST_F(CooldownSystemTest, FailingEndIsLoggedOnceAndTheCountdownStillEnds) {
  Recorder rec;
  auto& c = Rt().MakeNode("Boom").Attach<CooldownController>();
  // An update callback is optional: null is accepted here. The duration equals one frame step, so
  // the end comes in the first frame.
  c.InitCooldown("Boom", 0.4f, nullptr, [] { throw Engine::Failure("bad end"); });
  c.endCooldown.Add([&rec] { ++rec.ends; });  // a later end callback still runs
  c.StartCooldown();
  // Three frames more than needed, to show that a failed end is neither retried nor logged again.
  for (int i = 0; i < 4; ++i) Frame(0.4);
  ExpectError("-ID: Boom");
  EXPECT_EQ(Rt().GetLog().Count(Engine::LogLevel::Error), 1u);
  EXPECT_EQ(rec.ends, 1);
  EXPECT_TRUE(system->cooldownList.empty());
}

TEST_F(CooldownSystemTest, CallbacksMayStopAndStartCountdownsDuringTheWalk) {
  Recorder older, newer, follow;
  auto& a = MakeController("Older", 1, older);
  auto& b = MakeController("Newer", 0.4f, newer);
  auto& c = MakeController("Follow", 1, follow);
  // This runs in the middle of the registry's walk and changes the list being walked, by removing
  // one entry and adding another.
  b.endCooldown.Add([&] {
    a.StopCooldown();
    c.StartCooldown();
  });
  // The starting order decides the walk: the one started last is visited first and can stop the
  // other before its turn.
  a.StartCooldown();
  b.StartCooldown();

  Frame(0.4);  // newest first: "Newer" ends, stops "Older" before its turn, starts "Follow"
  EXPECT_EQ(newer.ends, 1);
  EXPECT_TRUE(older.updates.empty());
  ASSERT_EQ(system->cooldownList.size(), 1u);
  EXPECT_EQ(system->cooldownList[0]->cooldown.Get(), &c);
  // A countdown started during the walk is not stepped in the same frame, so it still has its full
  // second.
  EXPECT_EQ(system->GetRemainingDuration("Follow"), 1);

  Frame(0.4);
  EXPECT_EQ(follow.updates.size(), 1u);
}

// Entries leave the list in two ways. The controller's discard hook takes them out at the flush,
// and the frame walk drops those whose controller is gone. Where the hook does not run, all three
// entries survive the flush and the walk has to clear two of them.
TEST_F(CooldownSystemTest, ControllerGoingAwayTakesItsCountdowns) {
  struct Case {
    const char* name;
    bool nodeOn;       // off: the controller was never created, so its discard hook never runs
    bool discardNode;  // else only the controller is removed
    size_t leftAfterFlush;
  };
  const Case cases[] = {
      {"discarded node", true, true, 1}, {"removed controller", true, false, 1}, {"never created", false, true, 3}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Recorder gone, kept;
    auto& node = Rt().MakeNode("Gone");
    node.SetOn(tc.nodeOn);
    auto& doomed = node.Attach<CooldownController>();
    // Only the number of calls matters here, so the recorded value is a plain 0.
    doomed.InitCooldown("Same", 1, [&gone](CooldownData&) { gone.updates.push_back(0); }, nullptr);
    auto& other = MakeController("Same", 1, kept);
    doomed.StartCooldown();
    doomed.StartCooldown();
    // Same id but another controller: its entry must survive, which shows that the clean-up goes
    // by owner and not by id.
    other.StartCooldown();
    if (tc.discardNode) {
      node.Discard();
    } else {
      doomed.Remove();
    }
    // Carries out the pending discard without stepping the countdowns, so the hook's effect can be
    // seen apart from that of the walk.
    Rt().Flush();
    EXPECT_EQ(system->cooldownList.size(), tc.leftAfterFlush);
    Frame(0.4);
    EXPECT_TRUE(gone.updates.empty());
    EXPECT_EQ(kept.updates.size(), 1u);
    ASSERT_EQ(system->cooldownList.size(), 1u);
    EXPECT_EQ(system->cooldownList[0]->cooldown.Get(), &other);
    // The list is shared by all the cases, and the counts in the next one rely on it being empty.
    other.StopCooldown();
  }
}

TEST_F(CooldownSystemTest, AControllerGoingAwayThisFrameGetsNoMoreCalls) {
  // removed or discarded before the registry's step, freed only at the end of the frame: its
  // countdown must not end into an owner that is already going
  for (const bool discardNode : {true, false}) {
    SCOPED_TRACE(discardNode ? "node discarded" : "controller removed");
    Recorder gone;
    // The duration is exactly one frame step, so this countdown would end in the very next frame
    // if the walk still reached it.
    auto& doomed = MakeController("Drag-A", 0.4f, gone);
    doomed.StartCooldown();
    if (discardNode) {
      doomed.GetNode().Discard();
    } else {
      doomed.Remove();
    }
    Frame(0.4);
    EXPECT_EQ(gone.ends, 0);
    EXPECT_TRUE(gone.updates.empty());
    EXPECT_TRUE(system->cooldownList.empty());
  }
}

TEST_F(CooldownSystemTest, WithoutARegistryStartingLogsAndDoesNothing) {
  Rt().Flush();
  system->GetNode().Discard();
  // The discard is carried out here, so the registry is gone before the controller below starts.
  Rt().Flush();
  Recorder rec;
  MakeController("Orphan", 1, rec).StartCooldown();
  Frame(0.4);
  ExpectError("CooldownSystem == null");
  EXPECT_TRUE(rec.updates.empty());
}

TEST(CooldownTypesTest, SceneFilesNameTheClassesAndTheirFields) {
  Engine::TypeRegistry registry;
  Cooldown::RegisterCooldownTypes(registry);
  struct Case {
    const char* name;
    std::vector<std::string> fields;
  };
  // The field lists are compared in order as well as by name. The registry and its manager expose
  // no fields to scene files.
  const Case cases[] = {{"CooldownSystem", {}},
                        {"CooldownManager", {}},
                        {"CooldownController", {"id", "cooldownTime"}},
                        {"CooldownPresenter", {"cooldownController", "label"}}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const Engine::TypeInfo* info = registry.Find(tc.name);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->make);
    EXPECT_EQ(info->fieldNames, tc.fields);
  }
}

}  // namespace
