// The countdown display: its "mm:ss" text, its end line and its hold on the controller.
#include <gtest/gtest.h>

#include "game/core/CooldownManager.h"
#include "game/core/CooldownPresenter.h"
#include "TestRuntime.h"

namespace {

using Cooldown::CooldownController;
using Cooldown::CooldownPresenter;

// The text counts whole seconds already left in full, so fractions are cut and never rounded up.
// 83.7 becomes 83 seconds, which is 1 minute 23, and 59.99 stays "00:59". Minutes are not carried
// into hours: 6001 seconds read "100:01".
TEST(CooldownPresenterFormatTest, WholeMinutesAndWholeSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{0, "00:00"}, {83.7f, "01:23"}, {600, "10:00"}, {59.99f, "00:59"}, {6001, "100:01"}};
  for (const auto& tc : cases) EXPECT_EQ(CooldownPresenter::FormatRemaining(tc.seconds), tc.text) << tc.seconds;
}

class CooldownPresenterTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The registry has to exist before a controller starts, because StartCooldown only logs an
    // error without one.
    Rt().MakeNode("Cooldowns").Attach<Cooldown::CooldownManager>();
    Rt().GetClock().SetTimeScale(4);  // 0.4 s of game time per 0.1 s raw frame
  }
  void Frame() { Rt().RunFrame(100'000'000); }
};

TEST_F(CooldownPresenterTest, ShowsTheRemainingTimeOfItsNodesControllerAndLogsTheEnd) {
  auto& node = Rt().MakeNode("BossTime");
  auto& controller = node.Attach<CooldownController>();
  auto& text = node.Attach<Engine::UiText>();
  auto& presenter = node.Attach<CooldownPresenter>();
  Frame();  // the presenter hooks in on its first run
  EXPECT_EQ(presenter.label.Get(), &text);
  EXPECT_EQ(presenter.cooldownController.Get(), &controller);

  // One frame takes 0.4 s off 84.1 and leaves 83.7, shown as "01:23".
  controller.cooldownTime = 84.1f;
  controller.StartCooldown();
  Frame();
  EXPECT_EQ(text.Text(), "01:23");

  // Starting adds a countdown, so the long one is stopped first. The new one has exactly one frame
  // step to run and ends in the next frame.
  controller.StopCooldown();
  controller.cooldownTime = 0.4f;
  controller.StartCooldown();
  Frame();
  EXPECT_EQ(game->Log().CountContaining("End Cooldown", Engine::LogLevel::Info), 1);
}

TEST_F(CooldownPresenterTest, LeavesNoCallbacksBehindWhenRemoved) {
  auto& node = Rt().MakeNode("Hint");
  auto& controller = node.Attach<CooldownController>();
  auto& presenter = node.Attach<CooldownPresenter>();
  Frame();
  // Nothing else was added to this controller, so the single entry is the presenter's own.
  EXPECT_EQ(controller.updateAction.Size(), 1u);
  presenter.Remove();
  // Removal takes effect during the frame, and only then are the callbacks taken out.
  Frame();
  EXPECT_TRUE(controller.updateAction.Empty());
  EXPECT_TRUE(controller.endCooldown.Empty());
}

TEST_F(CooldownPresenterTest, WithoutAControllerSaysWhere) {
  Rt().MakeNode("Lonely").Attach<CooldownPresenter>();
  Frame();
  ExpectError("CooldownPresenter on Lonely has no CooldownController");
}

}  // namespace
