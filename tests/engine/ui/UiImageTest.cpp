// Images and labels: the fill drawn clamped, native size from the sprite's PNG header,
// material numbers, and rich text with its plain view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestRuntime.h"
#include "UiTestScene.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiText.h"

namespace {

using Engine::Node;
using Engine::Vec2;

// Checks what images and labels hand back after being set. The fixture installs the systems and
// makes one Canvas, and the tests attach an image or label to it, or to boxed elements below it.
// Values go in through setters or straight into fields and are read back through the getters that
// drawing relies on, so clamping, tag parsing and group alpha show in the results.
class UiImageTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UiTest::InstallSystems(Rt());
    canvas = &UiTest::Surface(Rt());
  }
  Node* canvas = nullptr;
};

TEST_F(UiImageTest, FillIsClamped) {
  struct Case {
    float set, drawn;
  };
  // NaN is unequal even to itself, so it must come out as a real 0 for the comparison to pass.
  const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  auto& image = canvas->Attach<Engine::UiImage>();
  for (const Case& c : cases) {
    image.SetFill(c.set);
    EXPECT_EQ(image.Fill(), c.drawn) << c.set;
  }
  // SetFill is bypassed here, so the clamp has to happen when Fill reads the field.
  image.fill = 3;  // written straight into the field, as a file may
  EXPECT_EQ(image.Fill(), 1);
}

TEST_F(UiImageTest, NativeSizeComesFromThePngHeader) {
  auto sprite = Rt().GetAssets().Get<Engine::Sprite>("Ui/Coin");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->PixelSize(), (Vec2{48, 20}));

  Node& icon = UiTest::Element(Rt(), *canvas, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  auto& image = icon.Attach<Engine::UiImage>();
  image.SetSprite(sprite);
  image.SetNativeSize();
  EXPECT_EQ(icon.Get<Engine::UiBox>()->size, (Vec2{48, 20}));

  // stretched between anchors: the laid-out size still ends up the sprite's
  Node& wide = UiTest::Element(Rt(), *canvas, "Wide", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
  auto& stretched = wide.Attach<Engine::UiImage>();
  stretched.SetSprite(sprite);
  // The anchors span half of 1080, which is 540, and size adds to that span. Reaching 48 therefore
  // takes a size.x of 48 - 540 = -492, while the height has no span and is simply 20.
  stretched.SetNativeSize();
  EXPECT_NEAR(wide.Get<Engine::UiBox>()->Width(), 48, 1e-3);
  EXPECT_NEAR(wide.Get<Engine::UiBox>()->Height(), 20, 1e-3);
}

TEST_F(UiImageTest, BrokenSpriteAndMissingSpriteAreReported) {
  ExpectError("NotAnImage.png: not a PNG image", 1);
  EXPECT_FALSE(Rt().GetAssets().Get<Engine::Sprite>("Ui/NotAnImage"));
  ExpectError("SetNativeSize on 'Canvas': no sprite", 1);
  canvas->Attach<Engine::UiImage>().SetNativeSize();
}

TEST_F(UiImageTest, MaterialNumbersAreReadBackAndCleared) {
  auto& image = canvas->Attach<Engine::UiImage>();
  image.SetMaterial("Materials/CardShine");
  image.SetMaterialNumber("_ShineLocation", 0.25f);
  image.SetMaterialNumber("_HsvShift", 360);
  EXPECT_EQ(image.MaterialNumber("_ShineLocation"), 0.25f);
  EXPECT_EQ(image.MaterialNumber("_HsvShift"), 360.0f);
  image.ClearMaterial();
  EXPECT_FALSE(image.HasMaterial());
  // The number must be absent after clearing, not merely 0.
  EXPECT_FALSE(image.MaterialNumber("_HsvShift"));
}

TEST_F(UiImageTest, RichColourTagsAreKeptAndThePlainViewDropsThem) {
  auto& label = canvas->Attach<Engine::UiText>();
  label.SetText("<color=#CD0404>12</color>/15 <b>gold</b> <3");
  EXPECT_EQ(label.Text(), "<color=#CD0404>12</color>/15 <b>gold</b> <3");
  EXPECT_EQ(label.PlainText(), "12/15 gold <3");
  const auto runs = label.Runs();
  // The runs expected are "12", "/15 " and "gold". The lone "<3" opens no tag and stays as text,
  // and how that tail is split is left open.
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "12");
  EXPECT_NEAR(runs[0].color.r, 0xCD / 255.0f, 1e-6);
  EXPECT_NEAR(runs[0].color.g, 0x04 / 255.0f, 1e-6);
  EXPECT_EQ(runs[1].text, "/15 ");
  EXPECT_EQ(runs[1].color, Engine::Color::White());
  EXPECT_TRUE(runs[2].bold);
  label.rich = false;
  EXPECT_EQ(label.PlainText(), label.Text());
}

TEST_F(UiImageTest, GroupAlphaMultipliesIntoWhatIsDrawn) {
  Node& panel = UiTest::Element(Rt(), *canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  panel.Attach<Engine::UiGroup>().alpha = 0.5f;
  Node& icon = UiTest::Element(Rt(), panel, "Icon", {}, {}, {0.5f, 0.5f}, {}, {10, 10});
  auto& image = icon.Attach<Engine::UiImage>();
  // The image's own 0.5 times the 0.5 of its parent's group gives 0.25.
  image.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(image.DrawnColor().a, 0.25f);
}

}  // namespace
