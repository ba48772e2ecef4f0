// A floating number rises and fades by its style's track, then goes; a broken style says why.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/scene/NodeFile.h"
#include "engine/ui/FloatingNumbers.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"

namespace {

// Spawns a number from a template style under an anchor box, lets game time run, and follows the
// node until it has removed itself. A second test passes a style with neither a box nor a label:
// Spawn still returns a node, and the two gaps are reported as errors.
class FloatingNumbersTest : public Testing::RuntimeTest {};

TEST_F(FloatingNumbersTest, RisesFadesAndGoes) {
  Engine::Node& canvas = Rt().MakeNode("Canvas");
  canvas.Attach<Engine::UiSurface>();
  auto& anchor = Rt().MakeNode("IncomeAnchor", &canvas).Attach<Engine::UiBox>();
  auto style = Rt().GetAssets().Get<Engine::TemplateAsset>("Ui/FloatingIncome");
  ASSERT_TRUE(style);
  Engine::Node* number = Engine::FloatingNumbers::Spawn(*style, anchor, {0, -5}, "+12");
  ASSERT_NE(number, nullptr);
  // The Ref turns false once its node is gone, which the raw pointer could not tell us.
  Engine::Ref<Engine::Node> ref(number);
  EXPECT_EQ(number->Parent(), &anchor.GetNode());
  EXPECT_EQ(number->Get<Engine::UiText>()->Text(), "+12");
  game->Seconds(0.4);
  ASSERT_TRUE(ref);
  EXPECT_GT(ref->Get<Engine::UiBox>()->anchored.y, 0);
  EXPECT_LT(ref->Get<Engine::UiText>()->color.a, 1);
  // 0.4 + 0.6 puts the clock a full second after the spawn.
  game->Seconds(0.6);
  EXPECT_FALSE(ref);
  EXPECT_EQ(anchor.GetNode().ChildCount(), 0);
}

TEST_F(FloatingNumbersTest, AStyleWithoutALabelIsReported) {
  auto& anchor = Rt().MakeNode("Anchor").Attach<Engine::UiBox>();
  auto bare = Rt().GetAssets().Get<Engine::TemplateAsset>("Tween/Rise");
  ASSERT_TRUE(bare);
  EXPECT_NE(Engine::FloatingNumbers::Spawn(*bare, anchor, {0, 0}, "+1"), nullptr);
  ExpectError("has no UiBox to place it with");
  ExpectError("has no UiText to show '+1'");
}

}  // namespace
