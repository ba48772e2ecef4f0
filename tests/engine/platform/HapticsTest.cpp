// Haptic pulses are counted with their frames and go to the trace.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/platform/Haptics.h"

namespace {

class HapticsTest : public Testing::RuntimeTest {};

TEST_F(HapticsTest, PulsesAreCountedAndTraced) {
  Rt().GetTrace().KeepLines(8);
  auto& haptics = Engine::Haptics::Of(Rt());
  game->Frames(2);
  haptics.Pulse();
  game->Frames(3);
  haptics.Pulse();
  EXPECT_EQ(haptics.Count(), 2u);
  EXPECT_EQ(haptics.PulseFrames(), (std::vector<uint64_t>{2, 5}));
  const auto& lines = Rt().GetTrace().Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "haptics pulse @5"), lines.end());
}

}  // namespace
