// The vibration controller: its switch as a stored whole number, and a pulse only while on.
#include "game/presentation/VibrateController.h"

#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/platform/Haptics.h"

namespace {

class VibrateControllerTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    vibrate = &Rt().MakeNode("Vibrate").Attach<VibrateController>();
  }
  VibrateController* vibrate = nullptr;
};

TEST_F(VibrateControllerTest, AFreshInstallVibrates) {
  EXPECT_TRUE(vibrate->IsOn());
  vibrate->Vibrate();
  EXPECT_EQ(Engine::Haptics::Of(Rt()).Count(), 1u);
  EXPECT_FALSE(Rt().GetPrefs().Has("IsOnVibrate"));  // reading does not write
}

TEST_F(VibrateControllerTest, SwitchedOffItStaysStill) {
  vibrate->IsOn(false);
  EXPECT_EQ(Rt().GetPrefs().Text("IsOnVibrate"), "0");
  vibrate->Vibrate();
  EXPECT_EQ(Engine::Haptics::Of(Rt()).Count(), 0u);
  vibrate->IsOn(true);
  EXPECT_EQ(Rt().GetPrefs().Text("IsOnVibrate"), "1");
  vibrate->Vibrate();
  EXPECT_EQ(Engine::Haptics::Of(Rt()).Count(), 1u);
  Rt().GetPrefs().PutText("IsOnVibrate", "7");  // only 0 means off
  EXPECT_TRUE(vibrate->IsOn());
}

}  // namespace
