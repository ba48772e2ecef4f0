// The frame properties the screenshot tests rely on, on frames made by hand: a flat frame has
// one colour, strokes that come with a label count as text on any ground, lit and shaded
// faces still match their material but another material does not, and small references
// compare within tolerance.
#include <gtest/gtest.h>

#include "FrameProbe.h"

namespace {

using namespace DrawTesting;

FrameImage Flat(int w, int h, Rgb c) {
  FrameImage image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = static_cast<uint8_t>(c.r);
    image.rgba[i + 1] = static_cast<uint8_t>(c.g);
    image.rgba[i + 2] = static_cast<uint8_t>(c.b);
    image.rgba[i + 3] = 255;
  }
  return image;
}

void Paint(FrameImage& image, PixelBox box, Rgb c) {
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
      image.rgba[at] = static_cast<uint8_t>(c.r);
      image.rgba[at + 1] = static_cast<uint8_t>(c.g);
      image.rgba[at + 2] = static_cast<uint8_t>(c.b);
    }
}

constexpr Rgb kSky{140, 199, 242};
constexpr Rgb kInk{30, 30, 40};

TEST(FrameProbe, AFlatFrameIsBlank) {
  const FrameImage sky = Flat(90, 160, kSky);
  EXPECT_EQ(DistinctColours(sky), 1);
  EXPECT_EQ(MeanColour(sky, {{45, 80}, {0, 0}, {89.5f, 159.5f}}), kSky);
  EXPECT_EQ(MeanColour(sky, {{-50, -50}}), Rgb{});  // off the image
}

TEST(FrameProbe, TextIsStrokesThatComeAndGoWithTheLabel) {
  // a busy ground: stripes the label does not change
  FrameImage without = Flat(90, 160, kSky);
  for (int x = 0; x < 90; x += 6) Paint(without, {x, 0, x + 3, 160}, {90, 140, 60});
  FrameImage with = without;
  Paint(with, {10, 10, 13, 30}, kInk);  // three glyph-like strokes in the top band
  Paint(with, {20, 10, 32, 13}, kInk);
  Paint(with, {40, 10, 43, 30}, kInk);
  const PixelBox label{0, 0, 90, 40};
  EXPECT_TRUE(ChangedLikeText(with, without, label));
  EXPECT_FALSE(ChangedLikeText(with, without, {0, 100, 90, 160}));  // nothing there
  EXPECT_FALSE(ChangedLikeText(without, without, label));           // a label that draws nothing
  FrameImage plate = without;
  Paint(plate, {0, 0, 90, 40}, kInk);  // a label that fills its box is no text
  EXPECT_FALSE(ChangedLikeText(plate, without, label));
  EXPECT_GE(DistinctColours(with), 3);
}

TEST(FrameProbe, AShadedFaceMatchesItsMaterialAndNoOther) {
  const Engine::Color dirt{0.45f, 0.3f, 0.18f, 1};
  const Engine::Color rock{0.5f, 0.5f, 0.52f, 1};
  struct Case {
    Rgb seen;
    bool dirt;
    bool rock;
  };
  const Case cases[] = {
      {{115, 77, 46}, true, false},   // fully lit
      {{69, 46, 28}, true, false},    // a side in shade (0.6)
      {{160, 107, 64}, true, false},  // in the light plus its gloss (1.4)
      {{20, 13, 8}, false, false},    // darker than any light gives
      {{100, 100, 104}, false, true},
      {{150, 60, 40}, false, false},  // too red for dirt
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LooksLike(c.seen, dirt, 12), c.dirt) << ToString(c.seen);
    EXPECT_EQ(LooksLike(c.seen, rock, 12), c.rock) << ToString(c.seen);
  }
  // the mean over a face with a thin crack line still matches, over a face half leaf-green not
  FrameImage face = Flat(10, 10, {115, 77, 46});
  Paint(face, {0, 4, 10, 5}, kInk);
  std::vector<Engine::Vec2> grid;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) grid.push_back({static_cast<float>(x), static_cast<float>(y)});
  EXPECT_TRUE(LooksLike(MeanColour(face, grid), dirt, 12)) << ToString(MeanColour(face, grid));
  Paint(face, {0, 0, 10, 5}, {60, 160, 60});
  EXPECT_FALSE(LooksLike(MeanColour(face, grid), dirt, 12)) << ToString(MeanColour(face, grid));
}

TEST(FrameProbe, ReferencesAreSmallAndCompareWithinTolerance) {
  FrameImage big = Flat(720, 1280, kSky);
  Paint(big, {0, 0, 360, 1280}, kInk);
  const FrameImage small = ScaledDown(big, 180, 320);
  ASSERT_EQ(small.width, 180);
  ASSERT_EQ(small.height, 320);
  EXPECT_EQ(PixelAt(small, 10, 10), kInk);
  EXPECT_EQ(PixelAt(small, 170, 10), kSky);
  // an odd size: each small pixel averages what it covers
  const FrameImage third = ScaledDown(Flat(3, 1, {30, 60, 90}), 2, 1);
  EXPECT_EQ(PixelAt(third, 1, 0), (Rgb{30, 60, 90}));

  FrameImage nudged = small;
  nudged.rgba[0] = static_cast<uint8_t>(nudged.rgba[0] + 6);  // within 8/255
  nudged.rgba[4] = static_cast<uint8_t>(nudged.rgba[4] + 40);
  const ImageDifference d = Compare(small, nudged, 8);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.differing, 1);
  EXPECT_EQ(d.largest, 40);
  EXPECT_FALSE(Compare(small, big, 8).sameSize);
}

}  // namespace
