// Properties of a drawn frame that screenshot tests check instead of exact pixels: how many
// colours it shows, the mean colour at some pixels, whether a lit surface can be a material's
// colour, whether a label draws text (against the same frame drawn without it), and
// tolerant comparison with a small reference image.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/Renderer.h"

namespace DrawTesting {

using Engine::FrameImage;

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::string ToString(const Rgb& c);

// Image pixels, x right and y down from the top-left; max exclusive. Clipped to the image when used.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
};

Rgb PixelAt(const FrameImage& image, int x, int y);
// The mean colour at these pixels (black off the image).
Rgb MeanColour(const FrameImage& image, const std::vector<Engine::Vec2>& pixels);

// Colours (quantised to 16 levels a channel) that each cover at least `minShare` of the image.
int DistinctColours(const FrameImage& image, double minShare = 0.001);

// How far `seen` is from a lit surface of the material colour `base`: the largest channel
// difference (0..255) under the one light level in [minLight, maxLight] that fits best.
double LitDistance(Rgb seen, Engine::Color base, double minLight = 0.35, double maxLight = 1.5);
// Within `tolerance` of that.
bool LooksLike(Rgb seen, Engine::Color base, int tolerance);
// The share of a box's pixels that look like a surface of that colour.
double ShareLooksLike(const FrameImage& image, PixelBox box, Engine::Color base, int tolerance);

// The share of a box's pixels that differ (some channel by more than `tolerance`) between two
// frames of the same moment, one drawn with a label and one without it.
double ShareChanged(const FrameImage& with, const FrameImage& without, PixelBox box, int tolerance = 24);
// Glyph strokes: at least 12 pixels and between 0.5 % and 80 % of the box changed. A label
// that draws nothing is no text, nor is one that fills its whole box.
bool ChangedLikeText(const FrameImage& with, const FrameImage& without, PixelBox box);

// A box-filtered copy at another size (reference images are kept small).
FrameImage ScaledDown(const FrameImage& image, int width, int height);

struct ImageDifference {
  bool sameSize = false;
  int differing = 0;  // pixels with some channel off by more than the tolerance
  int largest = 0;    // the largest channel difference seen
};
ImageDifference Compare(const FrameImage& a, const FrameImage& b, int tolerance);

std::optional<FrameImage> ReadPng(const std::filesystem::path& file);
bool SavePng(const FrameImage& image, const std::filesystem::path& file);

}  // namespace DrawTesting
