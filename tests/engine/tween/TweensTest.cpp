// Tweens over frames: exact ends for every ease, loops over time, control by node and
// channel, a running move extended three times, duration 0, removal mid-tween, time scale 0,
// shakes, named properties and chains.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenProperties.h"
#include "engine/tween/Tweens.h"

namespace {

using Engine::Ease;
using Engine::LoopMode;
using Engine::Node;
using Engine::Tween;
using Engine::TweenChannel;
using Engine::Vec3;
namespace Animate = Engine::Animate;

class TweensTest : public Testing::RuntimeTest {
 protected:
  Node& MakeNode(const char* name = "n") { return Rt().MakeNode(name); }
  // The clock counts from the game's start, so this equals the number of frames run: 5 after
  // Frames(5).
  int Frame() const { return static_cast<int>(game->Rt().GetClock().Frame()); }
};

TEST_F(TweensTest, EveryEaseEndsExactlyOnTheEndValue) {
  // These numbers have no exact binary form, so start + (end - start) * 1 could miss the end by a
  // rounding error; the EXPECT_EQ below asks for the end value itself.
  const Vec3 to{0.1f, 0.3f, 7.7f};
  std::vector<Node*> nodes;
  for (int number = 0; number < Engine::kEaseCount; ++number) {
    Node& n = MakeNode();
    n.SetPosition({-3, 2, 0.7f});
    Animate::Move(n, to, 0.5f).Ease(static_cast<Ease>(number));
    nodes.push_back(&n);
  }
  game->Frames(30);
  for (int number = 0; number < Engine::kEaseCount; ++number) {
    EXPECT_EQ(nodes[static_cast<size_t>(number)]->Position(), to) << "ease " << number;
  }
}

TEST_F(TweensTest, WithoutAnEaseTheDefaultEasingApplies) {
  float value = -1;
  Animate::Number(0, 1, 1, [&](float v) { value = v; });
  game->Frames(30);
  // 30 of 60 frames is progress 0.5, where OutQuad gives 0.75, so a linear default would be
  // caught.
  EXPECT_NEAR(value, Engine::Evaluate(Engine::kDefaultEase, 0.5f), 1e-6f);
  EXPECT_EQ(Engine::kDefaultEase, Ease::OutQuad);
}

// ---------------------------------------------------------------- loops

struct LoopCase {
  // The mode decides how a later pass continues from the one before: after 75 frames, 1.25 passes,
  // Restart stands at 0.25, Yoyo at 0.75 on its way back and Incremental at 1.25.
  LoopMode mode;
  // -1 loops without end, so done stays 0 however many frames run; after 600 frames a Yoyo has
  // made ten passes and is back at 0.
  int loops;
  int frames;
  float value;
  int done;
};

class TweenLoopTest : public TweensTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAfterFrames) {
  const LoopCase& c = GetParam();
  float value = -1;
  int done = 0;
  Tween t = Animate::Number(0, 1, 1, [&](float v) { value = v; })
                .Ease(Ease::Linear)
                .Loops(c.loops, c.mode)
                .OnDone([&] { ++done; });
  game->Frames(c.frames);
  EXPECT_NEAR(value, c.value, 1e-4f);
  EXPECT_EQ(done, c.done);
  EXPECT_EQ(t.Alive(), c.done == 0);
}

// one pass is one second (60 frames)
INSTANTIATE_TEST_SUITE_P(Table, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopMode::Restart, 2, 75, 0.25f, 0}, LoopCase{LoopMode::Restart, 2, 120, 1, 1},
                                           LoopCase{LoopMode::Yoyo, 2, 75, 0.75f, 0}, LoopCase{LoopMode::Yoyo, 2, 120, 0, 1},
                                           LoopCase{LoopMode::Incremental, 2, 75, 1.25f, 0},
                                           LoopCase{LoopMode::Incremental, 2, 120, 2, 1},
                                           LoopCase{LoopMode::Restart, -1, 150, 0.5f, 0},
                                           LoopCase{LoopMode::Yoyo, -1, 135, 0.25f, 0},
                                           LoopCase{LoopMode::Yoyo, -1, 600, 0, 0}));

TEST_F(TweensTest, PlayedBackwardATweenRewindsWaitsAtItsStartAndCanGoForwardAgain) {
  float value = -1;
  int rewound = 0, done = 0;
  Tween t = Animate::Number(0, 1, 1, [&](float v) { value = v; })
                .Ease(Ease::Linear)
                .OnRewound([&] { ++rewound; })
                .OnDone([&] { ++done; });
  game->Frames(30);
  t.Pause();
  game->Frames(10);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  t.PlayBackward();
  game->Frames(30);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(rewound, 1);
  // Reaching the start is not an end: the tween stops running but stays alive, OnDone has not been
  // called, and so PlayForward can still take it to 1.
  EXPECT_TRUE(t.Alive());
  EXPECT_FALSE(t.Running());
  game->Frames(10);
  EXPECT_EQ(rewound, 1);
  t.PlayForward();
  game->Frames(60);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t.Alive());
}

// ---------------------------------------------------------------- control by target

enum class Op { Cancel, Finish, Restart };

// One call on node a's tweens, made halfway through: channel selects which tweens it acts on, and
// the three counts are the OnDone calls seen after 60 more frames.
struct TargetCase {
  const char* name;
  Op op;
  TweenChannel channel;
  float xAfterOp;  // where the move stands right after the call
  int moveDone, scaleDone, fillDone;
};

class TweenTargetTest : public TweensTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TweenTargetTest, ActsOnTheNodesTweensOfThatChannel) {
  const TargetCase& c = GetParam();
  Node& a = MakeNode("a");
  Node& b = MakeNode("b");
  int moveDone = 0, scaleDone = 0, fillDone = 0, otherDone = 0;
  float fill = 0;
  // Linear so that x is 0.5 after 30 of 60 frames; the default ease would put it at 0.75.
  Animate::MoveAxis(a, Engine::Axis::X, 1, 1).Ease(Ease::Linear).OnDone([&] { ++moveDone; });
  Animate::Scale(a, {2, 2, 2}, 1).OnDone([&] { ++scaleDone; });
  Animate::Value(a, TweenChannel::Fill, 0, 1, 1, [&](float v) { fill = v; }).OnDone([&] { ++fillDone; });
  Animate::MoveAxis(b, Engine::Axis::X, 1, 1).OnDone([&] { ++otherDone; });
  game->Frames(30);

  auto& tweens = Engine::Tweens::Of(Rt());
  switch (c.op) {
    case Op::Cancel: tweens.CancelOn(a, c.channel); break;
    case Op::Finish: tweens.FinishOn(a, c.channel); break;
    case Op::Restart: tweens.RestartOn(a, c.channel); break;
  }
  // Checked before another frame runs, so the call has to take effect at once: Cancel leaves x at
  // 0.5, Finish writes 1 and Restart goes back to 0.
  EXPECT_NEAR(a.Position().x, c.xAfterOp, 1e-5f);
  game->Frames(60);  // a restarted move ends exactly now
  EXPECT_EQ(moveDone, c.moveDone);
  EXPECT_EQ(scaleDone, c.scaleDone);
  EXPECT_EQ(fillDone, c.fillDone);
  EXPECT_EQ(otherDone, 1);
  EXPECT_EQ(tweens.AliveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenTargetTest,
    ::testing::Values(TargetCase{"CancelAll", Op::Cancel, TweenChannel::All, 0.5f, 0, 0, 0},
                      TargetCase{"CancelFill", Op::Cancel, TweenChannel::Fill, 0.5f, 1, 1, 0},
                      TargetCase{"FinishPosition", Op::Finish, TweenChannel::Position, 1, 1, 1, 1},
                      TargetCase{"FinishAll", Op::Finish, TweenChannel::All, 1, 1, 1, 1},
                      TargetCase{"RestartPosition", Op::Restart, TweenChannel::Position, 0, 1, 1, 1}),
    [](const ::testing::TestParamInfo<TargetCase>& c) { return std::string(c.param.name); });

// ---------------------------------------------------------------- a running move extended

// The follow camera's rule: while its move runs, an offset is added to the move's end and the
// move starts again from where the camera is, over twice the duration.
TEST_F(TweensTest, ThreeOffsetsATenthApartEndThreeUnitsOnAfterTwoSeconds) {
  Node& camera = MakeNode("camera");
  Tween move;
  // Three calls at frames 0, 6 and 12 move the end to -1, -2 and -3; the last sets a duration of 2
  // s from frame 12, so the move ends 120 frames after it.
  auto moveBy = [&](Vec3 offset, float d) {
    if (move.Running()) {
      // Adds to End(), not to the camera's position, which would drop the distance still to go: at
      // frame 6 the end becomes -2 although the camera has not reached -1.
      move.ExtendEnd(move.End().AsVec3() + offset, 2 * d);
    } else {
      // Finish comes before Position is read, so a new move starts from where the old one was to
      // end. On the first call the handle is still empty and there is nothing to finish.
      move.Finish();
      move = Animate::Move(camera, camera.Position() + offset, d);
    }
  };
  moveBy({0, 0, -1}, 1);
  game->Frames(6);
  moveBy({0, 0, -1}, 1);
  game->Frames(6);
  moveBy({0, 0, -1}, 1);
  EXPECT_FLOAT_EQ(move.Duration(), 2);
  game->Frames(119);
  EXPECT_TRUE(move.Running());
  EXPECT_GT(camera.Position().z, -3);
  game->Frames(1);
  EXPECT_FALSE(move.Alive());
  EXPECT_EQ(camera.Position(), (Vec3{0, 0, -3}));
}

// ---------------------------------------------------------------- duration 0

// Makes a zero-duration move in its first frame hook and looks for its OnDone after the tween pass.
class ZeroMaker : public Engine::Attachment {
 public:
  ZeroMaker() { Wants(Engine::TickFrame | Engine::TickAfterFrame); }
  int madeFrame = -1, doneFrame = -1;
  Vec3 seenAtOnce{};
  bool doneBeforeAfterFrame = false;

 protected:
  void OnFrame(float) override {
    if (madeFrame >= 0) return;
    madeFrame = Now();
    Animate::Move(GetNode(), {4, 5, 6}, 0).OnDone([this] { doneFrame = Now(); });
    // Read right after the call, before the tween pass, so only a write made by Move itself can
    // show here.
    seenAtOnce = GetNode().Position();
  }
  void OnAfterFrame(float) override {
    if (Now() == madeFrame) doneBeforeAfterFrame = doneFrame == madeFrame;
  }
  int Now() const { return static_cast<int>(Rt().GetClock().Frame()); }
};

TEST_F(TweensTest, DurationZeroWritesAtOnceAndIsDoneInThisFramesTweenPass) {
  // At time scale 0 game time stands still, yet a move of duration 0 must still be written and
  // reported.
  for (const double scale : {1.0, 0.0}) {
    Rt().GetClock().SetTimeScale(scale);
    auto& maker = MakeNode().Attach<ZeroMaker>();
    game->Frames(3);
    EXPECT_EQ(maker.seenAtOnce, (Vec3{4, 5, 6})) << scale;
    // Without this, a hook that never ran would leave both frames at -1 and pass the next check.
    EXPECT_GT(maker.madeFrame, 0) << scale;
    EXPECT_EQ(maker.doneFrame, maker.madeFrame) << scale;
    EXPECT_TRUE(maker.doneBeforeAfterFrame) << scale;
  }
  // made between frames: at once, done in the next frame's pass
  Node& n = MakeNode();
  int done = 0;
  Animate::Scale(n, {3, 3, 3}, 0).OnDone([&] { ++done; });
  EXPECT_EQ(n.LocalScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(done, 0);
  game->Frames(1);
  EXPECT_EQ(done, 1);
}

// ---------------------------------------------------------------- removal and switched-off nodes

class Counter : public Engine::Attachment {
 public:
  int touched = 0;
};

// Discarded takes the whole node, OwnerRemoved just the attachment named in the move's Owner, so
// tweens on the node without that owner go on.
enum class Fate { Discarded, SwitchedOff, OwnerRemoved };

struct FateCase {
  const char* name;
  Fate fate;
  int steps, done;  // of the owned move, after 90 frames
  bool shakeRunning;
  int chainDone;
};

class TweenFateTest : public TweensTest, public ::testing::WithParamInterface<FateCase> {};

// The discard (or removal) is asked for between frames 30 and 31 and happens at frame 31's
// flush, after its tween pass: 31 steps.
TEST_P(TweenFateTest, RemovedNodesAndOwnersEndTheirTweensSilentlySwitchedOffNodesDoNot) {
  const FateCase& c = GetParam();
  Node& n = MakeNode("doomed");
  Node& other = MakeNode("other");
  auto* counter = &n.Attach<Counter>();  // a late callback would touch freed memory (run under ASan)
  int steps = 0, done = 0, chainDone = 0;
  Tween move = Animate::Move(n, {1, 0, 0}, 1)
                   .Owner(*counter)
                   .OnStep([counter, &steps] { ++counter->touched, ++steps; })
                   .OnDone([counter, &done] { ++counter->touched, ++done; });
  // Endless and without an owner, so it is still running after 90 frames unless the node itself
  // goes; removing the counter does not touch it.
  Tween shake = Animate::ShakeRotation(n, 1, {0, 90, 0}).Loops(-1);
  Engine::TweenChain chain = Animate::Chain();
  // The first part, on the other node, ends at frame 15, so the chain is in its scale of n when
  // the fate strikes at 30. Left alone it ends at frame 75, before the 90 are over; a discarded n
  // ends the chain without its OnDone.
  chain.Append(Animate::Move(other, {0, 1, 0}, 0.25f)).Append(Animate::Scale(n, {2, 2, 2}, 1)).OnDone([&] { ++chainDone; });
  chain.Play();
  game->Frames(30);
  switch (c.fate) {
    case Fate::Discarded: n.Discard(); break;
    case Fate::SwitchedOff: n.SetOn(false); break;
    case Fate::OwnerRemoved: counter->Remove(); break;
  }
  game->Frames(60);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(done, c.done);
  EXPECT_FALSE(move.Alive());
  EXPECT_EQ(shake.Running(), c.shakeRunning);
  EXPECT_EQ(chain.Alive(), false);
  EXPECT_EQ(chainDone, c.chainDone);
  // a handle to an ended tween is safe to use
  move.Finish();
  move.ExtendEnd(Vec3{1, 1, 1}, 1);
  // Hooking OnDone to a tween that has ended must not call it, neither now nor in the frame below.
  move.OnDone([] { FAIL(); });
  game->Frames(1);
  // handles outlive the game itself
  game.reset();
  shake.Cancel();
  EXPECT_FALSE(shake.Alive());
}

INSTANTIATE_TEST_SUITE_P(Table, TweenFateTest,
                         ::testing::Values(FateCase{"Discarded", Fate::Discarded, 31, 0, false, 0},
                                           FateCase{"SwitchedOff", Fate::SwitchedOff, 60, 1, true, 1},
                                           FateCase{"OwnerRemoved", Fate::OwnerRemoved, 31, 0, true, 1}),
                         [](const ::testing::TestParamInfo<FateCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- time

TEST_F(TweensTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  // Empty until the first write, so the check after 59 frozen frames tells no write at all from a
  // write of 0.
  std::optional<float> game_, real;
  Animate::Number(0, 1, 1, [&](float v) { game_ = v; });
  int realDone = 0;
  Animate::Number(0, 1, 1, [&](float v) { real = v; }).RealTime().OnDone([&] { ++realDone; });
  Rt().GetClock().SetTimeScale(0);
  game->Frames(59);
  EXPECT_FALSE(game_.has_value());
  EXPECT_EQ(realDone, 0);
  game->Frames(1);
  EXPECT_EQ(realDone, 1);
  EXPECT_EQ(real, 1.0f);
  Rt().GetClock().SetTimeScale(1);
  game->Frames(60);
  EXPECT_EQ(game_, 1.0f);
}

TEST_F(TweensTest, TheTweenMadeLaterWinsAndOtherAxesStillMove) {
  Node& n = MakeNode();
  Animate::MoveAxis(n, Engine::Axis::X, 10, 1).Ease(Ease::Linear);
  // Its start is taken in the first pass and not when it is made: from 10 / 60 to -10, halfway is
  // about -4.917, where a start of 0 would give -5, well outside the tolerance.
  Animate::MoveAxis(n, Engine::Axis::X, -10, 1).Ease(Ease::Linear);
  Animate::MoveAxis(n, Engine::Axis::Y, 4, 1).Ease(Ease::Linear);
  game->Frames(30);
  // the later one wrote last in every pass; it started from where the earlier one had put x
  // in the first pass (10 / 60)
  EXPECT_NEAR(n.Position().x, 0.5f * (10.0f / 60) - 5, 1e-4f);
  EXPECT_NEAR(n.Position().y, 2, 1e-4f);
}

// ---------------------------------------------------------------- shakes

enum class ShakeKind { Position, Rotation, Scale };

Tween Shake(ShakeKind kind, Node& n, Vec3 strength, int vibrato, float randomness) {
  switch (kind) {
    case ShakeKind::Position: return Animate::ShakePosition(n, 0.5f, strength, vibrato, randomness);
    case ShakeKind::Rotation: return Animate::ShakeRotation(n, 0.5f, strength, vibrato, randomness);
    default: return Animate::ShakeScale(n, 0.5f, strength, vibrato, randomness);
  }
}

struct Pose {
  Vec3 position, scale;
  Engine::Quat rotation;
  friend bool operator==(const Pose&, const Pose&) = default;
};

Pose PoseOf(const Node& n) { return {n.LocalPosition(), n.LocalScale(), n.LocalRotation()}; }

// Every frame's pose of a 30-frame shake in a fresh game with this seed.
std::vector<Pose> Record(uint64_t seed, ShakeKind kind, Vec3 strength) {
  // A runtime of its own for each call leaves the seed, kind and strength as the only differences
  // between two recordings.
  Testing::TestRuntime run(Testing::TestRuntimeOptions::WithSeed(seed));
  Node& n = run->MakeNode("shaken");
  n.SetLocalPosition({1, 2, 3});
  n.SetLocalEuler({0, 30, 0});
  // 0.5 s is exactly the 30 frames recorded, so the last pose is the one the shake ends on.
  Shake(kind, n, strength, 10, 90);
  std::vector<Pose> poses;
  for (int i = 0; i < 30; ++i) {
    run.Frames(1);
    poses.push_back(PoseOf(n));
  }
  return poses;
}

TEST(TweenShakeTest, StrengthZeroNeverMovesTheNode) {
  for (ShakeKind kind : {ShakeKind::Position, ShakeKind::Rotation, ShakeKind::Scale}) {
    const std::vector<Pose> poses = Record(7, kind, {0, 0, 0});
    for (const Pose& p : poses) EXPECT_EQ(p, poses.front()) << static_cast<int>(kind);
  }
}

TEST(TweenShakeTest, TheSameSeedShakesTheSameWayAndTheShakeEndsOnItsStart) {
  for (ShakeKind kind : {ShakeKind::Position, ShakeKind::Rotation, ShakeKind::Scale}) {
    const std::vector<Pose> first = Record(7, kind, {0.5f, 90, 0.2f});
    EXPECT_EQ(Record(7, kind, {0.5f, 90, 0.2f}), first);
    EXPECT_NE(Record(8, kind, {0.5f, 90, 0.2f}), first);
    const Pose rest{{1, 2, 3}, {1, 1, 1}, Engine::Quat::FromEuler({0, 30, 0})};
    // Pose 5 is frame 6, inside the shake; without this check a shake that did nothing would pass
    // the one on the last pose.
    EXPECT_NE(first[5], rest);
    EXPECT_EQ(first.back(), rest);
  }
}

TEST_F(TweensTest, ShakeOffsetsStayWithinTheStrength) {
  Node& n = MakeNode();
  Animate::ShakePosition(n, 1, {0.5f, 0, 2}, 20, 180, false).Ease(Ease::Linear);
  float largestX = 0, largestZ = 0;
  for (int i = 0; i < 60; ++i) {
    game->Frames(1);
    EXPECT_EQ(n.Position().y, 0);
    largestX = std::max(largestX, std::fabs(n.Position().x));
    largestZ = std::max(largestZ, std::fabs(n.Position().z));
  }
  EXPECT_LE(largestX, 0.5f + 1e-5f);
  EXPECT_LE(largestZ, 2 + 1e-5f);
  // A lower bound too, because a node that never moved would satisfy both limits above.
  EXPECT_GT(largestZ, 0.5f);
}

// ---------------------------------------------------------------- named properties

class Glow : public Engine::Attachment {
 public:
  float level = 0.25f;
  float hue = 0;
};

void RegisterGlow() {
  auto& properties = Engine::TweenProperties::Global();
  // The getter answers nullopt for a node without a Glow, which shows below as the error about
  // 'bare'. Both functions look the Glow up on each call and keep no pointer to it.
  properties.AddFloat(
      "testGlow", TweenChannel::Alpha,
      [](Node& n, std::string_view) -> std::optional<float> {
        if (auto* g = n.Get<Glow>()) return g->level;
        return std::nullopt;
      },
      [](Node& n, std::string_view, float v) {
        auto* g = n.Get<Glow>();
        if (g) g->level = v;
        return g != nullptr;
      });
  properties.AddFloat(
      "testMaterial", TweenChannel::Material,
      [](Node& n, std::string_view key) -> std::optional<float> {
        auto* g = n.Get<Glow>();
        // key is the part of the property name after the colon, as in testMaterial:_HsvShift; any
        // other key counts as a value the node does not have.
        if (!g || key != "_HsvShift") return std::nullopt;
        return g->hue;
      },
      [](Node& n, std::string_view key, float v) {
        auto* g = n.Get<Glow>();
        if (!g || key != "_HsvShift") return false;
        g->hue = v;
        return true;
      });
}

TEST_F(TweensTest, NamedPropertiesAnimateWhatTheirLayerRegistered) {
  RegisterGlow();
  Node& lit = MakeNode("lit");
  auto& glow = lit.Attach<Glow>();
  Node& bare = MakeNode("bare");
  Animate::Property(lit, "testGlow", 1.0f, 1).Ease(Ease::Linear);
  Animate::Property(lit, "testMaterial:_HsvShift", 360.0f, 2).Ease(Ease::Linear).Loops(-1, LoopMode::Yoyo);
  ExpectError("no such tween property");
  // A wrong name or a wrong count of numbers logs an error and gives back a handle that is dead
  // from the start.
  EXPECT_FALSE(Animate::Property(lit, "testGlo", 1.0f, 1).Alive());
  ExpectError("takes 1 numbers");
  EXPECT_FALSE(Animate::Property(lit, "testGlow", Vec3{1, 1, 1}, 1).Alive());
  ExpectError("'bare': the node has no such value");
  Tween onBare = Animate::Property(bare, "testGlow", 1.0f, 1);
  game->Frames(30);
  // Halfway from 0.25 to 1 is 0.625; the hue has done a quarter of its 2 s pass to 360, which is
  // 90.
  EXPECT_NEAR(glow.level, 0.625f, 1e-5f);
  EXPECT_NEAR(glow.hue, 90, 1e-3f);
  EXPECT_FALSE(onBare.Alive());
  // One tween on the Alpha channel: the endless hue loop runs on Material and is left out.
  EXPECT_EQ(Engine::Tweens::Of(Rt()).FinishOn(lit, TweenChannel::Alpha), 1);
  EXPECT_EQ(glow.level, 1.0f);
}

// ---------------------------------------------------------------- chains

TEST_F(TweensTest, ChainGroupsRunInTurnAndCarryLeftoverTime) {
  Node& n = MakeNode();
  std::vector<std::pair<std::string, int>> events;
  // Returns a callback with its own copy of what, as the parameter is gone when the callback runs;
  // this is captured for Frame().
  auto note = [&](const char* what) { return [&events, what, this] { events.emplace_back(what, Frame()); }; };
  Engine::TweenChain chain = Animate::Chain();
  chain.Append(Animate::MoveAxis(n, Engine::Axis::X, 1, 0.5f).OnDone(note("x")))
      .Join(Animate::Scale(n, {2, 2, 2}, 0.25f).OnDone(note("scale")))
      .Append(Animate::MoveAxis(n, Engine::Axis::Y, 1, 0).OnDone(note("y")))
      .AppendDelay(0.25f)
      .Append(Animate::MoveAxis(n, Engine::Axis::Z, 1, 0.25f).OnDone(note("z")))
      .OnDone(note("chain"));
  EXPECT_EQ(n.Position().y, 0);  // a part of duration 0 waits for its group
  game->Frames(5);
  EXPECT_EQ(n.Position(), (Vec3{0, 0, 0}));  // not played yet
  chain.Play();
  // 60 frames are exactly what the chain needs: 0.5 s for the first group, 0 for y, 0.25 s of
  // delay and 0.25 s for z. A frame lost between groups would leave z unfinished.
  game->Frames(60);
  EXPECT_EQ(n.Position(), (Vec3{1, 1, 1}));
  EXPECT_EQ(n.LocalScale(), (Vec3{2, 2, 2}));
  // Counted from Play at frame 5: scale ends after 15 frames, x after 30 and y with it in the same
  // pass, z after 30 more; the chain reports after its last part.
  const std::vector<std::pair<std::string, int>> expected{{"scale", 20}, {"x", 35}, {"y", 35}, {"z", 65}, {"chain", 65}};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(chain.Alive());
}

}  // namespace
