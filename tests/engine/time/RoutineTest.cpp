// Timed routines: when each kind of wait resumes, at time scale 1 and 0, and what ends them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/core/Failure.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"

namespace {

using Engine::Routine;

// The enumerators' order must match the first name array in CaseName. Records treats Real like
// Game, because whatever is neither Until nor Zero falls through to its game-time wait.
enum class Wait { Game, Real, Zero, Until };
enum class Interference { None, Stopped, OwnerDiscarded, NodeOff };

class Host : public Engine::Attachment {
 public:
  int resumedAtFrame = -1;
  int* resumedSink = nullptr;  // outlives the host when it is discarded
  bool conditionHolds = false;

  // Records the frame only after the wait has resumed, so a routine that was ended while waiting
  // leaves resumedAtFrame, and the test's sink, at -1.
  Routine WaitOnce(Wait wait) {
    switch (wait) {
      case Wait::Game: co_await Engine::WaitGameSeconds{0.5}; break;
      case Wait::Real: co_await Engine::WaitRealSeconds{0.5}; break;
      case Wait::Zero: co_await Engine::WaitGameSeconds{0}; break;
      case Wait::Until: co_await Engine::WaitUntil{[this] { return conditionHolds; }}; break;
    }
    resumedAtFrame = static_cast<int>(Rt().GetClock().Frame());
    if (resumedSink) *resumedSink = resumedAtFrame;
  }
};

struct RoutineCase {
  double timeScale;
  Wait wait;
  Interference interference;
  int expectedFrame;  // -1: never resumes within 120 frames
};

// Builds a unique name of letters only, as GoogleTest wants unique alphanumeric parameter names:
// {0, Real, None} becomes RealFrozen and {1, Game, NodeOff} becomes GameNodeOff. Two rows
// differing in nothing but expectedFrame would collide.
std::string CaseName(const RoutineCase& c) {
  const char* waits[] = {"Game", "Real", "Zero", "Until"};
  const char* what[] = {"", "Stopped", "OwnerDiscarded", "NodeOff"};
  return std::string(waits[static_cast<int>(c.wait)]) + (c.timeScale == 0 ? "Frozen" : "") +
         what[static_cast<int>(c.interference)];
}

class RoutineWaitTest : public Testing::RuntimeTest, public ::testing::WithParamInterface<RoutineCase> {};

TEST_P(RoutineWaitTest, ResumesWhenDue) {
  const auto& c = GetParam();
  auto& host = Rt().MakeNode("host").Attach<Host>();
  // The result lives in the test itself because the host, and its resumedAtFrame with it, may be
  // gone by the time it is read.
  int resumed = -1;
  host.resumedSink = &resumed;
  Rt().GetClock().SetTimeScale(c.timeScale);
  const auto id = host.Start(host.WaitOnce(c.wait));
  switch (c.interference) {
    case Interference::None: break;
    case Interference::Stopped: host.Stop(id); break;
    case Interference::OwnerDiscarded: host.GetNode().Discard(); break;
    case Interference::NodeOff: host.GetNode().SetOn(false); break;
  }
  // Set only now so that the Until wait begins with a false condition. Writing to the host here
  // relies on Discard leaving it in place until the end of a frame.
  host.conditionHolds = true;
  // 120 frames are 2 s, four times the longest wait, so a result still at -1 counts as never
  // resumed. The loop ends early once a frame number has arrived.
  for (int i = 0; i < 120 && resumed < 0; ++i) game->Frames(1);
  EXPECT_EQ(resumed, c.expectedFrame);
}

// 0.5 s at 60 frames per second is frame 30; a wait never resumes in the frame it began.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaitTest,
    ::testing::Values(RoutineCase{1, Wait::Game, Interference::None, 30}, RoutineCase{0, Wait::Game, Interference::None, -1},
                      RoutineCase{1, Wait::Real, Interference::None, 30}, RoutineCase{0, Wait::Real, Interference::None, 30},
                      RoutineCase{1, Wait::Zero, Interference::None, 1}, RoutineCase{0, Wait::Zero, Interference::None, 1},
                      RoutineCase{1, Wait::Until, Interference::None, 1}, RoutineCase{0, Wait::Until, Interference::None, 1},
                      RoutineCase{1, Wait::Game, Interference::Stopped, -1},
                      RoutineCase{1, Wait::Real, Interference::Stopped, -1},
                      RoutineCase{1, Wait::Game, Interference::OwnerDiscarded, -1},
                      // the owner goes at the end of the frame: a wait due before then still resumes
                      RoutineCase{1, Wait::Until, Interference::OwnerDiscarded, 1},
                      RoutineCase{1, Wait::Game, Interference::NodeOff, 30},
                      RoutineCase{1, Wait::Zero, Interference::NodeOff, 1}),
    [](const auto& p) { return CaseName(p.param); });

class RoutineTest : public Testing::RuntimeTest {};

Routine Tiny(Host& host) {
  co_await Engine::WaitRealSeconds{0.001};
  host.resumedAtFrame = static_cast<int>(host.Rt().GetClock().Frame());
}

TEST_F(RoutineTest, AOneMillisecondWaitResumesInTheNextFrame) {
  auto& host = Rt().MakeNode("host").Attach<Host>();
  game->Frames(3);
  host.Start(Tiny(host));
  EXPECT_EQ(host.resumedAtFrame, -1);
  game->Frames(1);
  EXPECT_EQ(host.resumedAtFrame, 4);
}

Routine StopsWhenOff(Host& host) {
  co_await Engine::WaitGameSeconds{0.1};
  host.resumedAtFrame = 1;
}

TEST_F(RoutineTest, StopWhenOffEndsTheRoutineWhenTheNodeGoesOff) {
  auto& host = Rt().MakeNode("host").Attach<Host>();
  // The second argument ties the routine to the node being on; ResumesWhenDue starts its routines
  // without it, and there a switched-off node does not stop them.
  host.Start(StopsWhenOff(host), true);
  host.GetNode().SetOn(false);
  // Back on before a frame has run, so the switch-off itself has to end the routine; a check made
  // in the next pass would find the node on.
  host.GetNode().SetOn(true);
  game->Seconds(0.5);
  EXPECT_EQ(host.resumedAtFrame, -1);
  EXPECT_EQ(Rt().GetRoutines().Count(), 0u);
}

Routine Fails() {
  co_await Engine::NextFrame{};
  throw Engine::Failure("the pickaxe broke");
}

TEST_F(RoutineTest, AFailureEndsTheRoutineWithAnErrorLine) {
  auto& host = Rt().MakeNode("miner").Attach<Host>();
  host.Start(Fails());
  game->Frames(2);
  EXPECT_EQ(Rt().GetRoutines().Count(), 0u);
  ExpectError("a routine of Host on 'miner' failed: the pickaxe broke");
}

// Takes the id by pointer because Start returns it only after the routine object exists; a copy
// passed in would still hold 0.
Routine StopsItself(Host& host, Engine::RoutineId* id) {
  co_await Engine::NextFrame{};
  // Stop is an ordinary call, so the body runs on to its next co_await; that wait must never
  // resume, or resumedAtFrame would become 99.
  host.Stop(*id);
  co_await Engine::NextFrame{};
  host.resumedAtFrame = 99;
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  auto& host = Rt().MakeNode("host").Attach<Host>();
  Engine::RoutineId id = 0;
  id = host.Start(StopsItself(host, &id));
  game->Frames(4);
  EXPECT_EQ(host.resumedAtFrame, -1);
  EXPECT_EQ(Rt().GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, WaitThenRunsTheActionOnce) {
  auto& host = Rt().MakeNode("host").Attach<Host>();
  int calls = 0;
  host.Start(Engine::WaitThen([&] { ++calls; }, 0.25));
  game->Seconds(0.2);
  EXPECT_EQ(calls, 0);
  game->Seconds(1);
  EXPECT_EQ(calls, 1);
}

// The name, the seconds and the action are taken by value, so the coroutine keeps its own copies
// across the wait; the string behind order must outlive the routine.
Routine Records(std::string* order, char name, Wait wait, double seconds, std::function<void()> then = {}) {
  if (wait == Wait::Until) {
    co_await Engine::WaitUntil{[] { return true; }};
  } else if (wait == Wait::Zero) {
    co_await Engine::NextFrame{};
  } else {
    co_await Engine::WaitGameSeconds{seconds};
  }
  *order += name;
  if (then) then();
}

TEST_F(RoutineTest, RoutinesDueInOnePassResumeInTheOrderTheyBeganWaiting) {
  auto& host = Rt().MakeNode("host").Attach<Host>();
  std::string order;
  Engine::RoutineId stopped = 0;
  // Captures stopped by reference, since the id of 'x' is only assigned further down.
  host.Start(Records(&order, 'a', Wait::Game, 0.01, [&] { host.Stop(stopped); }));
  host.Start(Records(&order, 'b', Wait::Zero, 0));
  host.Start(Records(&order, 'c', Wait::Game, 0.001));
  stopped = host.Start(Records(&order, 'x', Wait::Game, 0.005));  // stopped by 'a' in the same pass
  host.Start(Records(&order, 'd', Wait::Until, 0));
  host.Start(Records(&order, 'e', Wait::Game, 0.002));
  // All six waits are due within this one frame of about 16.7 ms. The order follows the Start
  // calls and not the due times: 'c' at 1 ms still comes after 'a' at 10 ms.
  game->Frames(1);
  EXPECT_EQ(order, "abcde");
  EXPECT_EQ(Rt().GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, ManyStoppedLongWaitsNeverResumeAndLeaveTheOthersOnTime) {
  auto& host = Rt().MakeNode("host").Attach<Host>();
  std::string order;
  std::vector<Engine::RoutineId> ids;
  // Waits of 100 to 399 s, so none is due before it is stopped, and all would be due within the
  // 500 s below if a stop had failed.
  for (int i = 0; i < 300; ++i) ids.push_back(host.Start(Records(&order, 'x', Wait::Game, 100 + i)));
  host.Start(Records(&order, 'b', Wait::Game, 0.5));
  host.Start(Records(&order, 'a', Wait::Game, 0.25));
  for (Engine::RoutineId id : ids) host.Stop(id);
  EXPECT_EQ(Rt().GetRoutines().Count(), 2u);
  game->Seconds(0.3);
  EXPECT_EQ(order, "a");
  game->Seconds(500);
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(Rt().GetRoutines().Count(), 0u);
}

}  // namespace
