// A task that owns one countdown and restarts it from its end, like the income tick.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/CooldownManager.h"
#include "game/core/RepetitiveTask.h"
#include "TestRuntime.h"

namespace {

class IncomeTick : public RepetitiveTask {
 public:
  int paid = 0;
  std::vector<float> steps;

 protected:
  void UpdateTask(Cooldown::CooldownData& data) override { steps.push_back(data.RemainingTime); }
  void EndTask() override {
    ++paid;
    CooldownController().StartCooldown();
  }
};

class RepetitiveTaskTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    system = &Rt().MakeNode("Cooldowns").Attach<Cooldown::CooldownManager>();
    Rt().GetClock().SetTimeScale(4);  // 0.1 s raw frames become 0.4 s of game time
    task = &Rt().MakeNode("Income").Attach<IncomeTick>();
    task->id = "Income";
    task->time = 1;
  }
  void Frames(int count) { Rt().RunFrames(count, 100'000'000); }

  Cooldown::CooldownSystem* system = nullptr;
  IncomeTick* task = nullptr;
};

TEST_F(RepetitiveTaskTest, RestartingFromTheEndRepeatsEveryPeriod) {
  Frames(9);  // each 1 s period ends on its third 0.4 s frame
  EXPECT_EQ(task->paid, 3);
  ASSERT_EQ(task->steps.size(), 6u);
  for (size_t i = 0; i < task->steps.size(); ++i) EXPECT_NEAR(task->steps[i], i % 2 == 0 ? 0.6f : 0.2f, 1e-5);

  std::vector<Cooldown::CooldownController*> controllers;
  task->GetNode().GetAll(controllers);
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers[0], &task->CooldownController());
  EXPECT_EQ(controllers[0]->ID(), "Income");
  EXPECT_EQ(controllers[0]->CooldownDuration(), 1);
  EXPECT_EQ(system->cooldownList.size(), 1u);
}

TEST_F(RepetitiveTaskTest, RemovedTaskNoLongerHearsItsCountdown) {
  Frames(1);
  auto& controller = task->CooldownController();
  task->Remove();
  Frames(3);  // the countdown ends on the controller with nobody to restart it
  EXPECT_TRUE(controller.Live());
  EXPECT_TRUE(system->cooldownList.empty());
}

}  // namespace
