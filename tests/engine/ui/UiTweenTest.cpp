// The interface's named properties animate through the tweens: fades, fills, tints,
// anchored moves and material numbers, each on what the node carries.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {

using Engine::Animate::Property;

// Starts tweens by property name on three nodes, runs past their end and reads the final values
// from the components. The same name, "alpha", has to reach an image on one node and a label on
// another.
class UiTweenTest : public Testing::RuntimeTest {};

TEST_F(UiTweenTest, PropertiesReachWhatTheNodeCarries) {
  Engine::Node& icon = Rt().MakeNode("Icon");
  auto& image = icon.Attach<Engine::UiImage>();
  auto& box = icon.Attach<Engine::UiBox>();
  Engine::Node& label = Rt().MakeNode("Label");
  auto& text = label.Attach<Engine::UiText>();
  Engine::Node& buy = Rt().MakeNode("Buy");
  auto& button = buy.Attach<Engine::UiButton>();

  // Starting from 0 makes the final alpha of 1 proof that the tween ran.
  image.SetAlpha(0);
  Property(icon, "alpha", 1.0f, 0.5f);
  Property(icon, "fill", 0.25f, 0.5f);
  Property(icon, "anchored", Engine::Vec2{0, -5}, 0.5f);
  // The part after the colon names the material number to animate.
  Property(icon, "materialNumber:_HsvShift", 360.0f, 0.5f);
  Property(label, "alpha", 0.0f, 0.5f);
  Property(buy, "tint", Engine::Color::Red(), 0.5f);
  // 0.6 seconds is past the 0.5 second length, so end values are due.
  game->Seconds(0.6);
  EXPECT_FLOAT_EQ(image.color.a, 1);
  EXPECT_FLOAT_EQ(image.Fill(), 0.25f);
  EXPECT_EQ(box.anchored, (Engine::Vec2{0, -5}));
  EXPECT_FLOAT_EQ(image.MaterialNumber("_HsvShift").value_or(0), 360);
  EXPECT_FLOAT_EQ(text.color.a, 0);
  EXPECT_EQ(button.tint, Engine::Color::Red());
}

}  // namespace
