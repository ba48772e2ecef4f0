// Frame properties over plain RGBA bytes; PNG reading through stb_image, writing through the window back end.
#include "FrameProbe.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/platform/window/PngFile.h"

namespace DrawTesting {

namespace {

// Reduces RGBA images to a few numbers that tests can hold against thresholds. Measures over a box
// clip it to the image, read colours through PixelAt() and return a share from 0 to 1, with 0 for
// an empty box. LitDistance() carries the material checks, and ShareChanged() carries the text
// check. ScaledDown() brings a frame to the size of a stored reference, which Compare() needs
// before it looks at pixels. Colour checks ignore alpha; scaling averages it like the other
// channels.
PixelBox Clipped(const FrameImage& image, PixelBox box) {
  return {std::clamp(box.x0, 0, image.width), std::clamp(box.y0, 0, image.height), std::clamp(box.x1, 0, image.width),
          std::clamp(box.y1, 0, image.height)};
}

// Takes the worst channel, not a sum: (10, 20, 30) against (12, 15, 30) gives 5.
int ChannelDistance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A box that is empty or reversed after clipping gets no visits, so callers must cope with a count
// of zero.
template <class Visit>
void ForEachPixel(const FrameImage& image, PixelBox box, Visit&& visit) {
  const PixelBox c = Clipped(image, box);
  for (int y = c.y0; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x) visit(PixelAt(image, x, y));
}

}  // namespace

std::string ToString(const Rgb& c) { return fmt::format("({}, {}, {})", c.r, c.g, c.b); }

Rgb PixelAt(const FrameImage& image, int x, int y) {
  // Off-image reads give black, so callers may pass unchecked coordinates, but the result looks
  // the same as a real black pixel.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

Rgb MeanColour(const FrameImage& image, const std::vector<Engine::Vec2>& pixels) {
  double sum[3] = {0, 0, 0};
  for (const auto& p : pixels) {
    // floor() sends -0.5 to -1, off the image; a plain cast would give 0 and read the edge column.
    // Off-image points still count in the mean and darken it.
    const Rgb c = PixelAt(image, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    sum[0] += c.r;
    sum[1] += c.g;
    sum[2] += c.b;
  }
  // An empty list divides by 1 and yields black.
  const double n = pixels.empty() ? 1.0 : static_cast<double>(pixels.size());
  return {static_cast<int>(std::lround(sum[0] / n)), static_cast<int>(std::lround(sum[1] / n)),
          static_cast<int>(std::lround(sum[2] / n))};
}

int DistinctColours(const FrameImage& image, double minShare) {
  // The key packs four bits per channel: (140, 199, 242) becomes levels 8, 12 and 15, key 2255.
  // Close colours on two sides of a step, such as 15 and 16, count separately.
  std::unordered_map<int, int> counts;
  ForEachPixel(image, {0, 0, image.width, image.height},
               [&](const Rgb& c) { ++counts[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)]; });
  const double pixels = static_cast<double>(image.width) * image.height;
  int distinct = 0;
  // The limit is inclusive: at 0.001 of a 90x160 image it is 14.4, so a colour needs 15 pixels.
  for (const auto& [colour, count] : counts) distinct += count >= minShare * pixels;
  return distinct;
}

double LitDistance(Rgb seen, Engine::Color base, double minLight, double maxLight) {
  const std::array<double, 3> b{base.r * 255.0, base.g * 255.0, base.b * 255.0};
  const std::array<double, 3> s{static_cast<double>(seen.r), static_cast<double>(seen.g), static_cast<double>(seen.b)};
  // the light level that brings the base closest to what was seen (least squares), kept in range
  const double bb = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
  // For a base of (114.75, 76.5, 45.9), a seen (69, 46, 28) fits light 0.60 and ends under 1 away.
  // A seen (20, 13, 8) would need 0.17, is held at the default minimum of 0.35 and ends about 20
  // away. A black base has nothing to scale, so its light is 1.
  const double light = bb > 0 ? std::clamp((s[0] * b[0] + s[1] * b[1] + s[2] * b[2]) / bb, minLight, maxLight) : 1.0;
  double largest = 0;
  // Lit channels are capped at 255, as bright surfaces saturate in the frame.
  for (size_t i = 0; i < 3; ++i) largest = std::max(largest, std::abs(std::min(255.0, b[i] * light) - s[i]));
  return largest;
}

bool LooksLike(Rgb seen, Engine::Color base, int tolerance) { return LitDistance(seen, base) <= tolerance; }

double ShareLooksLike(const FrameImage& image, PixelBox box, Engine::Color base, int tolerance) {
  int like = 0, n = 0;
  ForEachPixel(image, box, [&](const Rgb& c) {
    like += LooksLike(c, base, tolerance);
    ++n;
  });
  return n == 0 ? 0 : static_cast<double>(like) / n;
}

double ShareChanged(const FrameImage& with, const FrameImage& without, PixelBox box, int tolerance) {
  // Frames of different sizes report 0, the same answer as no change.
  if (with.width != without.width || with.height != without.height) return 0;
  const PixelBox c = Clipped(with, box);
  int changed = 0, n = 0;
  for (int y = c.y0; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x, ++n) changed += ChannelDistance(PixelAt(with, x, y), PixelAt(without, x, y)) > tolerance;
  return n == 0 ? 0 : static_cast<double>(changed) / n;
}

bool ChangedLikeText(const FrameImage& with, const FrameImage& without, PixelBox box) {
  const PixelBox c = Clipped(with, box);
  const double share = ShareChanged(with, without, box);
  // share times the clipped area gives back the number of changed pixels. Below 2400 pixels the
  // floor of 12 decides, above that the 0.5 % does: a 90x40 box needs 18.
  return share * c.Width() * c.Height() >= 12 && share >= 0.005 && share <= 0.8;
}

FrameImage ScaledDown(const FrameImage& image, int width, int height) {
  FrameImage out;
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  // An empty source leaves the zero-filled picture at the requested size.
  if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // the source pixels this one covers: every source pixel goes to exactly one target pixel
      const int sx0 = x * image.width / width, sx1 = std::max(sx0 + 1, (x + 1) * image.width / width);
      const int sy0 = y * image.height / height, sy1 = std::max(sy0 + 1, (y + 1) * image.height / height);
      std::array<int, 4> sum{};
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
          const size_t at = (static_cast<size_t>(sy) * static_cast<size_t>(image.width) + static_cast<size_t>(sx)) * 4;
          for (size_t k = 0; k < 4; ++k) sum[k] += image.rgba[at + k];
        }
      const int n = (sx1 - sx0) * (sy1 - sy0);
      const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
      for (size_t k = 0; k < 4; ++k) out.rgba[to + k] = static_cast<uint8_t>((sum[k] + n / 2) / n);
    }
  return out;
}

ImageDifference Compare(const FrameImage& a, const FrameImage& b, int tolerance) {
  ImageDifference d;
  d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
  // The counts stay 0 here, so callers must check sameSize before reading them as a match.
  if (!d.sameSize) return d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const int delta = ChannelDistance(PixelAt(a, x, y), PixelAt(b, x, y));
      // Tracked whatever the tolerance, so it can be above zero while differing is 0.
      d.largest = std::max(d.largest, delta);
      d.differing += delta > tolerance;
    }
  return d;
}

std::optional<FrameImage> ReadPng(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file stores; channels receives the
  // file's own count and is not used.
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  FrameImage image;
  image.width = width;
  image.height = height;
  // Copied because the decoded buffer belongs to stb_image and is freed next.
  image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return image;
}

bool SavePng(const FrameImage& image, const std::filesystem::path& file) {
  std::string why;
  // The reason for a failure is dropped; callers get only the result.
  return Engine::WritePng(image, file, why);
}

}  // namespace DrawTesting
