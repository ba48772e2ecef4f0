// The fill bar: a full bar at every start, the fill animated towards (value - min) / span for
// both kinds, a zero span shown full, fills clamped with NaN as empty, and one completion per
// fill animation even when they overlap.
#include "game/ui/ProgressController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"

namespace {

using Base::UI::ProgressType;

class CountingBar : public Base::UI::ProgressController<> {
 public:
  int completions = 0;

 protected:
  void OnCompleteUpdateProgress() override { ++completions; }
};

class ProgressControllerTest : public Testing::RuntimeTest {
 protected:
  CountingBar& MakeBar(ProgressType type) {
    Engine::Node& node = Rt().MakeNode("Bar");
    image = &node.Attach<Engine::UiImage>();
    image->fill = 0.3f;
    CountingBar& bar = node.Attach<CountingBar>();
    bar.progressType = type;
    game->Frames(1);
    return bar;
  }
  Engine::UiImage* image = nullptr;
};

TEST_F(ProgressControllerTest, InitializeShowsAFullBarAtOnce) {
  CountingBar& bar = MakeBar(ProgressType::HP);
  bar.isStop = true;
  bar.Initialize(60, 0, 0);
  EXPECT_FLOAT_EQ(image->Fill(), 1);
  EXPECT_FALSE(bar.isStop);
  EXPECT_FLOAT_EQ(bar.maximumOffset, 60);
  EXPECT_EQ(bar.ProgressImage(), image);
  game->Frames(60);
  EXPECT_FLOAT_EQ(image->Fill(), 1);
  EXPECT_EQ(bar.completions, 0);
}

TEST_F(ProgressControllerTest, FillsTowardsTheValuesFraction) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    ProgressType type;
    float max, min, current;
    bool add;  // AddProgress, else SetProgress
    float argument;
    float value, fill;
  };
  const std::vector<Case> cases = {
      {"hp bar loses 25", ProgressType::HP, 100, 0, 100, true, 25, 75, 0.75f},
      {"loading bar set to its end", ProgressType::LOADING, 10, 0, 0, false, 10, 10, 1},
      {"loading bar gains 4", ProgressType::LOADING, 10, 0, 2, true, 4, 6, 0.6f},
      {"loading bar with a minimum", ProgressType::LOADING, 15, 5, 5, false, 10, 10, 0.5f},
      {"hp bar with a minimum", ProgressType::HP, 15, 5, 15, true, 2.5f, 12.5f, 0.75f},
      {"a zero span is full", ProgressType::HP, 5, 5, 5, false, 7, 7, 1},
      {"above the range", ProgressType::HP, 100, 0, 100, false, 150, 150, 1},
      {"below the range", ProgressType::LOADING, 100, 0, 0, true, -20, -20, 0},
      {"not a number", ProgressType::HP, 100, 0, 100, false, nan, nan, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart({});
    CountingBar& bar = MakeBar(c.type);
    bar.Initialize(c.max, c.min, c.current);
    if (c.add) {
      bar.AddProgress(c.argument);
    } else {
      bar.SetProgress(c.argument);
    }
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(bar.CurrentValue()));
    } else {
      EXPECT_FLOAT_EQ(bar.CurrentValue(), c.value);
    }
    // half the time (0.5 s both ways here): half way on the bar's linear curve, three quarters
    // on the default out-quad curve of SetProgress
    game->Frames(15);
    const float wayDone = c.add ? 0.5f : 0.75f;
    EXPECT_NEAR(image->Fill(), 1 + (c.fill - 1) * wayDone, 0.04f);
    EXPECT_EQ(bar.completions, 0);
    game->Frames(16);
    EXPECT_FLOAT_EQ(image->Fill(), c.fill);
    EXPECT_EQ(bar.completions, 1);
    game->Frames(30);
    EXPECT_EQ(bar.completions, 1);
  }
}

TEST_F(ProgressControllerTest, AddProgressUsesTheBarsDurationAndEase) {
  CountingBar& bar = MakeBar(ProgressType::HP);
  bar.effectTime = 1;
  bar.easeType = Engine::Ease::InQuad;
  bar.Initialize(100, 0, 100);
  bar.AddProgress(100);
  game->Frames(30);  // half the time, a quarter of the way on an in-quad curve
  EXPECT_NEAR(image->Fill(), 0.75f, 0.03f);
  game->Frames(31);
  EXPECT_FLOAT_EQ(image->Fill(), 0);
  EXPECT_EQ(bar.completions, 1);
}

TEST_F(ProgressControllerTest, OverlappingAnimationsEachComplete) {
  CountingBar& bar = MakeBar(ProgressType::HP);
  bar.Initialize(100, 0, 100);
  bar.AddProgress(10);
  bar.AddProgress(10);
  EXPECT_FLOAT_EQ(bar.CurrentValue(), 80);
  game->Frames(40);
  EXPECT_FLOAT_EQ(image->Fill(), 0.8f);
  EXPECT_EQ(bar.completions, 2);
}

TEST_F(ProgressControllerTest, WithoutAnImageTheBarSaysSoAndStillKeepsItsValue) {
  CountingBar& bar = Rt().MakeNode("Bare").Attach<CountingBar>();
  game->Frames(1);
  bar.Initialize(10, 0, 10);
  bar.AddProgress(3);
  EXPECT_FLOAT_EQ(bar.CurrentValue(), 7);
  ExpectError("no progress image", 2);
}

}  // namespace
