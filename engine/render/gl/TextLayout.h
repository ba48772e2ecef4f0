// Rich text laid out in a box as glyph quads: runs keep colour, weight, slant and size; lines
// break at newlines and (wrapping) between words or, for a word too long, between letters;
// lines align as UiAlign says; with clipping nothing shows outside the clip rectangle.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace Engine {

class Fonts;
class QuadBatch;

struct TextBlock {
  std::vector<RichText::Run> runs;
  float size = 36;      // text height of runs without their own size, in box units
  float sizeScale = 1;  // box units per size unit of a run's own size tag
  UiRect box;           // box units, y up
  UiAlign align = UiAlign::Centre;
  bool wrap = true;  // break lines wider than the box
  bool clip = true;  // nothing outside clipRect
  UiRect clipRect;   // box units; usually the box (inside a scrolling window: its part of the box)
  float alpha = 1;   // multiplies every run's colour
  // Not 0: the glyphs' rim this wide (box units) is drawn instead of the glyphs, as if each were
  // drawn eight times nudged this far round about; at most FontAtlas::kRimReach of the text size.
  float rim = 0;
};

struct TextStats {
  int glyphs = 0;  // glyph quads added
  int lines = 0;
};

// pixelsPerUnit: drawn pixels per box unit, to pick the atlas; place: box units -> batch
// space (nullptr: the same). The batch must be open.
TextStats DrawText(const TextBlock& block, Fonts& fonts, QuadBatch& batch, float pixelsPerUnit,
                   const Mat4* place = nullptr);

// The next codepoint of UTF-8 text at `at` (moved past it); U+FFFD for a broken sequence.
uint32_t NextCodepoint(std::string_view text, size_t& at);

}  // namespace Engine
