// Greedy line breaking over styled codepoints, then one quad per visible glyph, clipped.
#include "engine/render/gl/TextLayout.h"

#include <algorithm>

#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/Fonts.h"
#include "engine/render/gl/QuadBatch.h"

namespace Engine {

namespace {
// Turns styled runs of text into glyph quads in an open batch. DrawText first flattens the runs
// into one list of codepoints, each with its advance and the index of its style, so that a line
// can break inside a run or span several. BreakLines cuts that list into index ranges, and Measure
// gives each its width and heights. Only then is the total height known, which places the first
// line. A pen then walks each line, and a visible glyph is widened for a rim, clipped and slanted,
// in that order.
constexpr float kItalicSlant = 0.2f;  // x shift per unit of height

struct Style {
  const FontAtlas* atlas = nullptr;
  float scale = 1;  // box units per baked pixel
  Color color;
  bool italic = false;
};

struct Item {
  uint32_t codepoint;
  uint16_t style;
  float advance;  // box units
};

struct Line {
  size_t begin, end;  // items, spaces at the break dropped
  float width = 0;
  float ascent = 0, descent = 0, gap = 0;
};

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

void Grow(Line& line, const Style& s) {
  line.ascent = std::max(line.ascent, s.atlas->Ascent() * s.scale);
  line.descent = std::max(line.descent, s.atlas->Descent() * s.scale);
  line.gap = std::max(line.gap, s.atlas->LineGap() * s.scale);
}

// The caller must pass at least one item, since an empty line at the end of the text borrows the
// style of the last one. Trailing spaces are left out of the width, so centred and right-aligned
// lines sit by their letters, but they still count towards the line's height.
void Measure(const std::vector<Item>& items, const std::vector<Style>& styles, Line& line) {
  size_t end = line.end;  // trailing spaces take no width
  while (end > line.begin && IsSpace(items[end - 1].codepoint)) --end;
  for (size_t i = line.begin; i < end; ++i) line.width += items[i].advance;
  for (size_t i = line.begin; i < line.end; ++i) Grow(line, styles[items[i].style]);
  // an empty line is as high as the text where it stands
  if (line.begin == line.end)
    Grow(line, styles[line.begin < items.size() ? items[line.begin].style : items.back().style]);
}

std::vector<Line> BreakLines(const std::vector<Item>& items, const std::vector<Style>& styles, float maxWidth) {
  std::vector<Line> lines;
  size_t begin = 0;
  // The test lets begin equal the item count, so text ending in a newline gets a last, empty line:
  // two letters and a newline give the ranges 0 to 2 and 3 to 3.
  while (begin <= items.size()) {
    float width = 0;
    size_t i = begin, lastBreak = std::string::npos;
    size_t end = items.size(), next = items.size() + 1;
    for (; i < items.size(); ++i) {
      const uint32_t c = items[i].codepoint;
      if (c == '\n') {
        end = i;
        next = i + 1;
        break;
      }
      if (IsSpace(c)) lastBreak = i;
      // With advances of 10 and a limit of 35, "ab cd" overflows at c (30 + 10), so the line ends
      // at the space, item 2, and the next starts at item 3. The test i > begin leaves at least
      // one item on a line however narrow the box; without it the loop would not move on.
      if (maxWidth > 0 && !IsSpace(c) && width + items[i].advance > maxWidth && i > begin) {
        if (lastBreak != std::string::npos && lastBreak > begin) {
          end = lastBreak;
          next = lastBreak + 1;
        } else {
          end = i;
          next = i;
        }
        break;
      }
      width += items[i].advance;
    }
    Line line{begin, std::min(end, items.size())};
    Measure(items, styles, line);
    lines.push_back(line);
    if (next > items.size()) break;
    begin = next;
    // spaces that ended a wrapped line do not start the next
    if (next < items.size() && items[next - 1].codepoint != '\n')
      while (begin < items.size() && IsSpace(items[begin].codepoint)) ++begin;
  }
  return lines;
}

// -1, 0, 1 for left / centre / right and bottom / middle / top
int Column(UiAlign a) {
  switch (a) {
    case UiAlign::TopLeft:
    case UiAlign::Left:
    case UiAlign::BottomLeft:
      return -1;
    case UiAlign::TopRight:
    case UiAlign::Right:
    case UiAlign::BottomRight:
      return 1;
    default:
      return 0;
  }
}
int Row(UiAlign a) {
  switch (a) {
    case UiAlign::TopLeft:
    case UiAlign::Top:
    case UiAlign::TopRight:
      return 1;
    case UiAlign::BottomLeft:
    case UiAlign::Bottom:
    case UiAlign::BottomRight:
      return -1;
    default:
      return 0;
  }
}

Vec3 Place(const Mat4* place, float x, float y) { return place ? place->TransformPoint({x, y, 0}) : Vec3{x, y, 0}; }
}  // namespace

// The caller must keep at below the text's length. E2 82 AC gives 2 from the lead, then 0x82, then
// 0x20AC, as each following byte adds six bits. A byte that breaks a sequence is left unread, so
// that it is decoded next as a lead of its own.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : (lead >= 0xE0 ? 2 : (lead >= 0xC0 ? 1 : -1));
  if (extra < 0) return 0xFFFD;
  uint32_t c = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(at++) & 0x3F);
  }
  return c;
}

TextStats DrawText(const TextBlock& block, Fonts& fonts, QuadBatch& batch, float pixelsPerUnit, const Mat4* place) {
  TextStats stats;
  std::vector<Style> styles;
  std::vector<Item> items;
  for (const RichText::Run& run : block.runs) {
    const float height = run.size ? *run.size * block.sizeScale : block.size;
    if (height <= 0 || run.text.empty()) continue;
    const FontAtlas* atlas = fonts.For(run.bold, height * pixelsPerUnit);
    // Nothing has been added to the batch yet, so without an atlas the whole block is dropped, not
    // just this run.
    if (!atlas) return stats;
    Color color = run.color;
    color.a *= block.alpha;
    // A height of 36 over an atlas baked at 72 pixels gives a scale of 0.5, so a baked advance of
    // 40 becomes 20 box units.
    styles.push_back({atlas, height / atlas->PixelSize(), color, run.italic});
    const auto style = static_cast<uint16_t>(styles.size() - 1);
    for (size_t at = 0; at < run.text.size();) {
      uint32_t c = NextCodepoint(run.text, at);
      if (c == '\r') continue;
      if (c == '\t') c = ' ';
      const float advance = c == '\n' ? 0 : atlas->Find(c).advance * styles.back().scale;
      items.push_back({c, style, advance});
    }
  }
  if (items.empty()) return stats;

  const UiRect& box = block.box;
  const std::vector<Line> lines = BreakLines(items, styles, block.wrap ? box.Width() : 0);
  float total = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    total += lines[i].ascent + lines[i].descent + (i + 1 < lines.size() ? lines[i].gap : 0);
  const int row = Row(block.align), column = Column(block.align);
  // Lines go down from top while y points up. Centred text 40 high in a box from 0 to 100 starts
  // at 50 + 20 = 70.
  float top = row > 0 ? box.max.y : (row < 0 ? box.min.y + total : box.Centre().y + total * 0.5f);

  for (const Line& line : lines) {
    const float baseline = top - line.ascent;
    float x = column < 0 ? box.min.x : (column > 0 ? box.max.x - line.width : box.Centre().x - line.width * 0.5f);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      const Style& s = styles[item.style];
      if (!IsSpace(item.codepoint)) {
        const Glyph& g = s.atlas->Find(item.codepoint);
        const Vec2 rimUv = s.atlas->UvPerPixel() * (block.rim / s.scale);
        batch.SetTexture(s.atlas->Texture(), true, rimUv);
        float x0 = x + g.x0 * s.scale, x1 = x + g.x1 * s.scale;
        float y0 = baseline + g.y0 * s.scale, y1 = baseline + g.y1 * s.scale;
        float u0 = g.u0, u1 = g.u1, v0 = g.v0, v1 = g.v1;
        if (block.rim > 0 && x1 > x0 && y1 > y0) {
          // the quad grows by the rim on every side, its texture coordinates with it
          const float du = (u1 - u0) / (x1 - x0) * block.rim, dv = (v1 - v0) / (y1 - y0) * block.rim;
          x0 -= block.rim, x1 += block.rim, y0 -= block.rim, y1 += block.rim;
          u0 -= du, u1 += du, v0 -= dv, v1 += dv;
        }
        if (block.clip) {
          // cut the quad at the box, moving the texture coordinates with the edges
          const UiRect& cut = block.clipRect;
          const float cx0 = std::max(x0, cut.min.x), cx1 = std::min(x1, cut.max.x);
          const float cy0 = std::max(y0, cut.min.y), cy1 = std::min(y1, cut.max.y);
          // A glyph wholly outside still moves the pen, or the rest of the line would shift left.
          // This test also keeps w and h below from being zero.
          if (cx0 >= cx1 || cy0 >= cy1) {
            x += item.advance;
            continue;
          }
          const auto at = [](float a, float b, float t) { return a + (b - a) * t; };
          const float w = x1 - x0, h = y1 - y0;
          // Clipping a glyph that runs from 0 to 10 at x = 4 moves u0 four tenths of the way to
          // u1. The results need names of their own, since both ends are worked out from the old
          // u0 and u1.
          const float nu0 = at(u0, u1, (cx0 - x0) / w), nu1 = at(u0, u1, (cx1 - x0) / w);
          const float nv0 = at(v0, v1, (cy0 - y0) / h), nv1 = at(v0, v1, (cy1 - y0) / h);
          x0 = cx0, x1 = cx1, y0 = cy0, y1 = cy1, u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
        }
        if (x1 > x0 && y1 > y0) {
          // The shift is measured from the baseline: 20 units above it moves a corner 4 to the
          // right, 5 below moves it 1 to the left. Taking the clipped y keeps the slope of a cut
          // glyph.
          const float slant0 = s.italic ? (y0 - baseline) * kItalicSlant : 0;
          const float slant1 = s.italic ? (y1 - baseline) * kItalicSlant : 0;
          batch.Add(
              {Place(place, x0 + slant0, y0), {u0, v0}, s.color}, {Place(place, x1 + slant0, y0), {u1, v0}, s.color},
              {Place(place, x1 + slant1, y1), {u1, v1}, s.color}, {Place(place, x0 + slant1, y1), {u0, v1}, s.color});
          ++stats.glyphs;
        }
      }
      x += item.advance;
    }
    top = baseline - line.descent - line.gap;
    ++stats.lines;
  }
  return stats;
}

}  // namespace Engine
