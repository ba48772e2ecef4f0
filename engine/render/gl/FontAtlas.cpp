// Packs the codepoint ranges with stb_truetype's packer, growing the atlas until they fit.
#include "engine/render/gl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cmath>

namespace Engine {

namespace {
// Rasterises a fixed set of codepoint ranges into one texture and looks glyphs up in it. Bake
// reads the font's metrics, lays the ranges end to end in one glyph array, packs them into a
// bitmap, converts the boxes to y up and uploads the bitmap; Find later turns a codepoint into an
// index in that array. Bake makes GL calls, so a context must be current, and again when the atlas
// is destroyed.
struct Range {
  uint32_t first;
  uint32_t count;
};
// printable ASCII, Latin-1, and the symbols labels use (bullet, ellipsis, euro, arrows, star, check)
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2022, 1}, {0x2026, 1}, {0x20AC, 1},
                             {0x2190, 4}, {0x2605, 2}, {0x2713, 1}, {0x221E, 1}};
}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::string& fontBytes, float pixelSize) {
  const auto* data = reinterpret_cast<const unsigned char*>(fontBytes.data());
  stbtt_fontinfo info;
  if (fontBytes.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return nullptr;
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->_pixelSize = pixelSize;
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas->_ascent = static_cast<float>(ascent) * scale;
  // stb gives the descent as a negative number for depths below the baseline, hence the sign
  // change.
  atlas->_descent = static_cast<float>(-descent) * scale;
  atlas->_lineGap = static_cast<float>(gap) * scale;

  uint32_t total = 0;
  for (const Range& r : kRanges) total += r.count;
  // Sized once, before the loop: each range keeps a pointer into it, which a later resize could
  // leave dangling.
  std::vector<stbtt_packedchar> packed(total);
  std::vector<stbtt_pack_range> ranges;
  uint32_t index = 0;
  for (const Range& r : kRanges) {
    stbtt_pack_range range{};
    range.font_size = pixelSize;
    range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
    range.num_chars = static_cast<int>(r.count);
    range.chardata_for_range = &packed[index];
    ranges.push_back(range);
    // The same position in _ranges and _rangeEnds describes one range. Codepoint 233 falls in the
    // second range, whose glyphs start at 95, so its glyph is 95 + (233 - 160) = 168.
    atlas->_ranges.emplace_back(r.first, index);
    atlas->_rangeEnds.push_back(r.first + r.count);
    index += r.count;
  }
  // Small sizes get two atlas pixels per baked pixel each way. The padding below is in atlas
  // pixels, so it scales with this: at size 20 it is 2 * 0.08 * 20 * 2 = 6.4, rounded up to 7,
  // plus 1, giving 8.
  const unsigned oversample = pixelSize < 30 ? 2 : 1;
  // a rim's taps reach twice its width from the glyph's edge: the quad grows by it, the taps by it again
  const int padding = static_cast<int>(std::ceil(2 * kRimReach * pixelSize * static_cast<float>(oversample))) + 1;
  const int width = pixelSize <= 24 ? 256 : (pixelSize <= 48 ? 512 : 1024);
  int height = width / 2;
  std::vector<unsigned char> pixels;
  for (;; height *= 2) {
    // Each try packs from scratch, so the image is resized to the new height and cleared.
    pixels.assign(static_cast<size_t>(width * height), 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, pixels.data(), width, height, 0, padding, nullptr)) return nullptr;
    stbtt_PackSetOversampling(&context, oversample, oversample);
    const int fitted = stbtt_PackFontRanges(&context, data, 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&context);
    if (fitted || height >= 4096) break;
  }

  atlas->_glyphs.resize(total);
  for (uint32_t i = 0; i < total; ++i) {
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    // x starts at 0 for each glyph and is moved on by the call, so afterwards it holds the
    // advance.
    stbtt_GetPackedQuad(packed.data(), width, height, static_cast<int>(i), &x, &y, &q, 0);
    // stb's quad runs y down from the baseline with t = 0 on the atlas' top row
    atlas->_glyphs[i] = {q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t1, q.s1, q.t0, x};
  }
  // Must follow the loop above, since Find reads _glyphs.
  atlas->_fallback = atlas->Find('?');
  atlas->_uvPerPixel = {static_cast<float>(oversample) / static_cast<float>(width),
                        static_cast<float>(oversample) / static_cast<float>(height)};

  glGenTextures(1, &atlas->_texture);
  glBindTexture(GL_TEXTURE_2D, atlas->_texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return atlas;
}

FontAtlas::~FontAtlas() {
  // Still zero when Bake returned before making the texture.
  if (_texture) glDeleteTextures(1, &_texture);
}

const Glyph& FontAtlas::Find(uint32_t codepoint) const {
  for (size_t r = 0; r < _ranges.size(); ++r)
    if (codepoint >= _ranges[r].first && codepoint < _rangeEnds[r])
      return _glyphs[_ranges[r].second + (codepoint - _ranges[r].first)];
  return _fallback;
}

}  // namespace Engine
