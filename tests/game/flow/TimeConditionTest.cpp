// The small countdown: completion on the frame the target is reached, once; the listener
// replaced; game time only; and the drained cover, with a target of 0 completing at once.
#include "game/flow/TimeCondition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestRuntime.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "game/flow/TimeConditionUI.h"

namespace {

constexpr int64_t kTenthOfASecond = 100'000'000;

class TimeConditionTest : public Testing::RuntimeTest {
 protected:
  // One frame of `seconds` of game time (a tenth of a second of real time, scaled).
  void Frame(double seconds) {
    Rt().GetClock().SetTimeScale(seconds * 10);
    Rt().RunFrame(kTenthOfASecond);
  }
};

TEST_F(TimeConditionTest, CompletesOnTheFrameTheTargetIsReached) {
  TimeCondition& timing = Rt().MakeNode("Timing").Attach<TimeCondition>();
  game->Frames(1);
  int first = 0, second = 0;
  timing.OnAddListener([&] { ++first; });
  timing.OnAddListener([&] { ++second; });  // replaces the first
  timing.ReStartTiming(1);
  for (int frame = 1; frame <= 6; ++frame) {
    Frame(0.3);
    EXPECT_EQ(second, frame >= 4 ? 1 : 0) << frame;
  }
  EXPECT_EQ(first, 0);
  EXPECT_FALSE(timing.isStartTiming);
  EXPECT_NEAR(timing.timeCurrent, 1.2, 1e-5);
}

TEST_F(TimeConditionTest, StandsStillWithoutGameTimeOrWhenStopped) {
  TimeCondition& timing = Rt().MakeNode("Timing").Attach<TimeCondition>();
  game->Frames(1);
  int done = 0;
  timing.OnAddListener([&] { ++done; });
  timing.ReStartTiming(0.5f);
  Frame(0.2);
  for (int i = 0; i < 10; ++i) Frame(0);
  EXPECT_NEAR(timing.timeCurrent, 0.2, 1e-6);
  timing.StopTiming();
  Frame(0.5);
  EXPECT_NEAR(timing.timeCurrent, 0.2, 1e-6);
  EXPECT_EQ(done, 0);
  // the listener may start the next round
  timing.OnAddListener([&] {
    if (++done < 3) timing.ReStartTiming(0.5f);
  });
  timing.ReStartTiming(0.5f);
  for (int i = 0; i < 10; ++i) Frame(0.25);
  EXPECT_EQ(done, 3);
}

TEST_F(TimeConditionTest, TheCoverShowsTheTimeLeft) {
  struct Case {
    float target;
    double step;
    int frames;
    float cover;
    bool completed;
  };
  for (const Case& c : {Case{2, 0.5, 1, 0.75f, false}, Case{2, 0.5, 3, 0.25f, false}, Case{2, 0.5, 4, 0, true},
                        Case{0, 0.1, 1, 0, true}, Case{-1, 0.1, 1, 0, true}}) {
    SCOPED_TRACE(c.target);
    Restart({});
    Engine::Node& node = Rt().MakeNode("Card");
    Engine::UiImage& cover = Rt().MakeNode("Cover", &node).Attach<Engine::UiImage>();
    TimeConditionUI& timing = node.Attach<TimeConditionUI>();
    game->Frames(1);
    int done = 0;
    timing.OnAddListener([&] { ++done; });
    EXPECT_FLOAT_EQ(cover.Fill(), 0);
    timing.ReStartTiming(c.target);
    for (int i = 0; i < c.frames; ++i) Frame(c.step);
    EXPECT_FLOAT_EQ(cover.Fill(), c.cover);
    EXPECT_FALSE(std::isnan(cover.fill));
    EXPECT_EQ(done, c.completed ? 1 : 0);
  }
}

}  // namespace
