// A glyph atlas: one font baked by stb_truetype at one pixel size into a one-channel
// texture, for the codepoints the interface uses (Latin-1 and a few symbols). Glyph boxes are
// in baked pixels from the pen on the baseline, y up. The glyphs stand far enough apart that a
// rim up to kRimReach of the pixel size, drawn around one glyph, never reaches the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box, y up from the baseline (y0 bottom)
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of its bottom-left and top-right
  float advance = 0;
};

class FontAtlas {
 public:
  static constexpr float kRimReach = 0.08f;  // of the pixel size
  // nullptr when the font bytes are not a font (the caller reports).
  static std::unique_ptr<FontAtlas> Bake(const std::string& fontBytes, float pixelSize);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  float PixelSize() const { return _pixelSize; }
  float Ascent() const { return _ascent; }    // above the baseline, positive
  float Descent() const { return _descent; }  // below the baseline, positive
  float LineGap() const { return _lineGap; }
  GLuint Texture() const { return _texture; }
  // Texture coordinates per baked pixel, across and up.
  Vec2 UvPerPixel() const { return _uvPerPixel; }
  // The glyph of a codepoint, or of '?' when the atlas lacks it.
  const Glyph& Find(uint32_t codepoint) const;

 private:
  FontAtlas() = default;

  float _pixelSize = 0, _ascent = 0, _descent = 0, _lineGap = 0;
  Vec2 _uvPerPixel;
  GLuint _texture = 0;
  std::vector<std::pair<uint32_t, uint32_t>> _ranges;  // first codepoint, index of its glyph
  std::vector<uint32_t> _rangeEnds;                    // one past the last codepoint of each range
  std::vector<Glyph> _glyphs;
  Glyph _fallback;
};

}  // namespace Engine
