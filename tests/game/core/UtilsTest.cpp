// Utils: cached labels and waits, run-after-delay, percent rolls, enum names, subtree operations.
#include "engine/view/ViewCamera.h"
#include "game/core/Utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestRuntime.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace {

using Engine::Node;

// The tests below lean on the numbering: Dirt is 0, Stone 1 and GoldVein 2, so 3 and -1 are the
// nearest values that name no member.
enum class Ore { Dirt, Stone, GoldVein };
ENGINE_ENUM(Ore, Dirt, Stone, GoldVein)

struct Owner : Engine::Attachment {};

class UtilsTest : public Testing::RuntimeTest {};

// The second call for a value must hand back the same object, so the addresses are compared as
// well as the text. INT_MIN is in the table because its magnitude has no positive int, which trips
// conversions that negate first.
TEST_F(UtilsTest, IntToStringWritesPlainDigitsAndKeepsTheText) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {-15, "-15"}, {1234567, "1234567"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
  for (const auto& [value, text] : cases) {
    const std::string& first = Utils::IntToString(value);
    EXPECT_EQ(first, text) << value;
    EXPECT_EQ(&Utils::IntToString(value), &first) << value;
  }
}

TEST_F(UtilsTest, FloatToStringWritesTwoDecimalsWithAPoint) {
  const std::pair<double, const char*> cases[] = {
      {1.5, "1.50"}, {0, "0.00"}, {-2.345, "-2.35"}, {1234567.891, "1234567.89"}, {0.004, "0.00"}, {2.0 / 3, "0.67"}};
  for (const auto& [value, text] : cases) {
    const std::string& first = Utils::FloatToString(value);
    EXPECT_EQ(first, text) << value;
    EXPECT_EQ(&Utils::FloatToString(value), &first) << value;
  }
}

// The cache key is the exact double, with no tolerance: 0.5000001 gets an object of its own and
// keeps its own seconds instead of sharing the one for 0.5.
TEST_F(UtilsTest, GetWaitIsOneObjectPerExactValue) {
  const Engine::WaitGameSeconds& half = Utils::GetWait(0.5);
  EXPECT_EQ(half.seconds, 0.5);
  EXPECT_EQ(&Utils::GetWait(0.5), &half);
  EXPECT_NE(&Utils::GetWait(0.5000001), &half);
  EXPECT_EQ(Utils::GetWait(0.5000001).seconds, 0.5000001);
}

// The flag is taken by reference and written after the wait, so the caller's bool has to outlive
// the routine.
Engine::Routine AwaitCachedHalfSecond(bool& done) {
  co_await Utils::GetWait(0.5);
  done = true;
}

TEST_F(UtilsTest, CachedWaitIsAwaitedThroughItsReference) {
  bool done = false;
  Rt().MakeNode("n").Attach<Owner>().Start(AwaitCachedHalfSecond(done));
  // At 60 frames a second 0.5 s is 30 frames. Frames 29 and 31 bracket it, so the test does not
  // depend on which exact frame resumes the routine.
  game->Frames(29);
  EXPECT_FALSE(done);
  game->Frames(2);
  EXPECT_TRUE(done);
}

// One way a delayed action can go: with or without a callable, and with or without an interruption
// halfway through the 0.5 s wait. The expected calls are counted after 0.55 s.
struct WaitForActionCase {
  const char* name;
  bool withAction;
  // what happens to the owner a quarter second in
  enum { Nothing, StopRoutines, RemoveOwner } interrupt;
  int expectedCalls;
};

class UtilsWaitForActionTest : public Testing::RuntimeTest, public ::testing::WithParamInterface<WaitForActionCase> {};

TEST_P(UtilsWaitForActionTest, RunsTheActionOnlyIfTheOwnerLetsItFinish) {
  const WaitForActionCase& c = GetParam();
  int calls = 0;
  auto& owner = Rt().MakeNode("n").Attach<Owner>();
  std::function<void()> action;
  // Without an action the std::function stays empty. Calling an empty one throws
  // std::bad_function_call, so WaitForAction has to check it before the call.
  if (c.withAction) action = [&calls] { ++calls; };
  owner.Start(Utils::WaitForAction(action, 0.5));
  EXPECT_EQ(Rt().GetRoutines().Count(), 1u);

  game->Seconds(0.25);
  if (c.interrupt == WaitForActionCase::StopRoutines) owner.StopAll();
  if (c.interrupt == WaitForActionCase::RemoveOwner) owner.Remove();
  // This brings the clock to 0.45 s, just short of the end. No action may have run yet, and the
  // routine count tells a wait that is still pending (1) from one that the interruption really
  // ended (0), rather than one that merely skips its action later.
  game->Seconds(0.2);
  EXPECT_EQ(calls, 0);
  const size_t stillWaiting = c.interrupt == WaitForActionCase::Nothing ? 1u : 0u;
  EXPECT_EQ(Rt().GetRoutines().Count(), stillWaiting);

  // At 0.55 s the wait is over in every case, and no routine may be left behind whichever way it
  // ended.
  game->Seconds(0.1);
  EXPECT_EQ(calls, c.expectedCalls);
  EXPECT_EQ(Rt().GetRoutines().Count(), 0u);
}

// The names become part of the gtest test names, so each must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Utils, UtilsWaitForActionTest,
                         ::testing::Values(WaitForActionCase{"FiresAfterTheTime", true, WaitForActionCase::Nothing, 1},
                                           WaitForActionCase{"EmptyActionJustWaits", false, WaitForActionCase::Nothing, 0},
                                           WaitForActionCase{"StoppedFirst", true, WaitForActionCase::StopRoutines, 0},
                                           WaitForActionCase{"OwnerRemovedFirst", true, WaitForActionCase::RemoveOwner, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UtilsTest, RandomValueRollsOnTheRunningGamesDraws) {
  // A second game with the fixture's seed becomes the running one; the fixture's own random
  // source then replays the very draws the rolls are made from.
  Testing::TestRuntime rolling;  // seed 1, like the fixture's game
  // RandomValue draws from the current runtime. If the fixture's game were still the current one,
  // the rolls and the replay would take turns on one source and never compare the same draw.
  ASSERT_EQ(Engine::CurrentRuntime(), &rolling.Rt());
  Engine::Rng& replay = Rt().GetRng();
  // The ranges are wide enough for chance: at 50 % the mean is 2000 with a standard deviation of
  // about 32, at 37.5 % it is 1500 with about 31, so 150 either way is more than four deviations.
  const struct {
    double chance;
    int fewest, most;  // successes out of 4000
  } cases[] = {{0, 0, 0}, {100, 4000, 4000}, {50, 1850, 2150}, {37.5, 1350, 1650}};
  // The two sources run in step across all four cases, 16000 draws in total. A roll that took no
  // draw, or two, would shift everything after it and fail the comparison.
  for (const auto& c : cases) {
    int successes = 0;
    for (int i = 0; i < 4000; ++i) {
      const bool roll = Utils::RandomValue(c.chance);
      ASSERT_EQ(roll, replay.RealIn(0, 100) <= c.chance) << c.chance << " draw " << i;
      successes += roll ? 1 : 0;
    }
    EXPECT_GE(successes, c.fewest) << c.chance;
    EXPECT_LE(successes, c.most) << c.chance;
  }
}

TEST(UtilsNoGameTest, RandomValueWithoutARunningGameLogsAndFails) {
  // This test uses no fixture because a fixture would create a runtime. The check also catches one
  // left current by an earlier test.
  ASSERT_EQ(Engine::CurrentRuntime(), nullptr);
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::CurrentLog().AddSink(capture);
  // A chance of 100 succeeds on every draw, so false can only come from the missing game.
  EXPECT_FALSE(Utils::RandomValue(100));
  // The log is flushed while the sink is still attached, so the message is there to be counted.
  // The sink is then removed so that it does not go on collecting from later tests.
  Engine::CurrentLog().Flush();
  Engine::CurrentLog().RemoveSink(capture);
  EXPECT_EQ(capture->CountContaining("Utils.RandomValue(100): no running game"), 1);
}

// Only letter case is forgiven. "Stone " with its trailing space is refused, so the text is not
// trimmed, and an empty text gives no value rather than the first member.
TEST_F(UtilsTest, ParseEnumIgnoresCaseAndRefusesNonMembers) {
  const std::pair<const char*, std::optional<Ore>> cases[] = {
      {"Stone", Ore::Stone}, {"stone", Ore::Stone}, {"GOLDVEIN", Ore::GoldVein}, {"dIRT", Ore::Dirt},
      {"Diamond", std::nullopt}, {"", std::nullopt}, {"Stone ", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(Utils::ParseEnum<Ore>(text), expected) << text;
}

TEST_F(UtilsTest, GetStringEnumOfValueNamesMembersOnly) {
  const std::pair<int, std::optional<std::string>> cases[] = {
      {0, "Dirt"}, {2, "GoldVein"}, {3, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(Utils::GetStringEnumOfValue<Ore>(value), expected) << value;
}

TEST_F(UtilsTest, DeleteChildenDiscardsTheChildrenThereAreAtTheEndOfTheFrame) {
  Node& parent = Rt().MakeNode("Parent");
  for (const char* name : {"A", "B", "C"}) Rt().MakeNode(name, &parent);
  Rt().MakeNode("Grandchild", parent.Child(1));
  const size_t before = Rt().NodeCount();

  Utils::DeleteChilden(parent);
  // Made after the call but before the flush, this child must survive: the call marks the children
  // present at that moment, not whatever the parent holds when the frame ends.
  Rt().MakeNode("Late", &parent);
  EXPECT_EQ(parent.ChildCount(), 4);  // still there until the flush
  EXPECT_TRUE(parent.Child(0)->Retiring());
  EXPECT_FALSE(parent.Child(3)->Retiring());

  game->Frames(1);
  ASSERT_EQ(parent.ChildCount(), 1);
  EXPECT_EQ(parent.Child(0)->Name(), "Late");
  // The count was taken with A, B, C and Grandchild in place. Those four go, the grandchild along
  // with its parent B, and Late comes.
  EXPECT_EQ(Rt().NodeCount(), before + 1 - 4);
}

TEST_F(UtilsTest, LayerWalksReachEveryNodeBelowSwitchedOffOnesIncluded) {
  using LayerWalk = void (*)(Node&, int);
  const std::pair<const char*, LayerWalk> walks[] = {{"SetGameLayerRecursive", &Utils::SetGameLayerRecursive},
                                                     {"SetLayerAllChildren", &Utils::SetLayerAllChildren}};
  // Each pass builds its own tree, so the second walk cannot pass on layers that the first one
  // set.
  for (const auto& [name, walk] : walks) {
    Node& root = Rt().MakeNode("Root");
    Node& off = Rt().MakeNode("Off", &root);
    // A walk that skips switched-off nodes would miss both this node and Deep below it.
    off.SetOn(false);
    Node& deep = Rt().MakeNode("Deep", &off);
    Node& sibling = Rt().MakeNode("Sibling", &root);
    Node& outside = Rt().MakeNode("Outside");
    walk(root, 5);
    for (Node* n : {&root, &off, &deep, &sibling}) EXPECT_EQ(n->Layer(), 5) << name << " " << n->Path();
    EXPECT_EQ(outside.Layer(), 0) << name;
  }
}

}  // namespace

namespace {

class UtilsScreenTest : public Testing::RuntimeTest {};

TEST_F(UtilsScreenTest, ScreenAndWorldGoThroughTheMainCamera) {
  EXPECT_FALSE(Utils::GetCanvasPositionOfPosition({0, 0, 0}));
  ExpectError("Utils.GetCanvasPositionOfPosition: there is no main camera");
  Engine::Node& eye = Rt().MakeNode("Main Camera");
  eye.SetLocalPosition({0, 2, -10});
  eye.Attach<Engine::ViewCamera>().main = true;
  // The point lies off the camera's axis in both directions and 13 units in front of it, so a
  // swapped axis or a lost depth shows up in the way back. The screen position has to carry the
  // depth, or z could not return as 3.
  const Engine::Vec3 world{1.5f, 0.5f, 3};
  const auto screen = Utils::GetCanvasPositionOfPosition(world);
  ASSERT_TRUE(screen);
  const auto back = Utils::GetWorldPositionOfCanvasElement(*screen);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, world.x, 1e-3);
  EXPECT_NEAR(back->y, world.y, 1e-3);
  EXPECT_NEAR(back->z, world.z, 1e-3);
  // the point straight ahead of the camera is the middle of the 1080x1920 screen
  const auto middle = Utils::GetCanvasPositionOfPosition({0, 2, 0});
  EXPECT_NEAR(middle->x, 540, 1e-2);
  EXPECT_NEAR(middle->y, 960, 1e-2);
}

}  // namespace
