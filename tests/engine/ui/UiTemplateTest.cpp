// Interface classes as template files name them: fields read by name (enums, vectors,
// colours, sprite paths, number maps), and a spawned button pressed by its path.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "UiTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace {

// Spawns a shop from a template, compares the fields it filled in with the expected values, then
// checks the layout and clicks the button through its path. The interface types are registered
// before the spawn, because the template refers to them by name.
class UiTemplateTest : public Testing::RuntimeTest {};

TEST_F(UiTemplateTest, ATemplateShopIsLaidOutAndPressable) {
  Engine::RegisterUiTypes(Engine::TypeRegistry::Global());
  UiTest::InstallSystems(Rt(), {1440, 2560});
  Engine::Node* shop = Rt().Spawn("Ui/Shop");
  ASSERT_NE(shop, nullptr);
  const auto& surface = *shop->Get<Engine::UiSurface>();
  EXPECT_EQ(surface.order, 3);
  EXPECT_EQ(surface.scaleRule, Engine::UiScaleRule::FitWidth);

  Engine::Node* buy = shop->FindPath("Buy");
  ASSERT_NE(buy, nullptr);
  const auto& image = *buy->Get<Engine::UiImage>();
  ASSERT_TRUE(image.sprite);
  EXPECT_EQ(image.sprite->width, 48);
  EXPECT_EQ(image.fillMode, Engine::UiFillMode::Horizontal);
  EXPECT_EQ(image.MaterialNumber("_HsvShift"), 90.0f);
  EXPECT_EQ(buy->Get<Engine::UiButton>()->tint, Engine::Color::Red());
  const Engine::UiRect rect = buy->Get<Engine::UiBox>()->ScreenRect();
  // The surface fits the width, so the 40 unit margins become 40 * 4/3, about 53.3 pixels.
  const float f = 1440.0f / 1080;
  EXPECT_NEAR(rect.max.x, 1440 - 40 * f, 1e-3);
  EXPECT_NEAR(rect.min.y, 40 * f, 1e-3);
  EXPECT_EQ(shop->FindPath("Buy/Price")->Get<Engine::UiText>()->PlainText(), "250");

  int presses = 0;
  buy->Get<Engine::UiButton>()->AddPress([&] { ++presses; });
  // This path starts at the spawned root, whose name ends in "(copy)", whereas FindPath above
  // started below it.
  ASSERT_TRUE(Engine::PressButton(Rt(), "Shop(copy)/Buy"));
  game->Frames(2);
  EXPECT_EQ(presses, 1);
}

}  // namespace
