// A single left-to-right scan: known tags change the style stack, everything else is text.
#include "engine/ui/RichText.h"

#include <cctype>

#include "engine/core/Numbers.h"

namespace Engine::RichText {

namespace {
// Splits a string with inline style tags into runs of text that share one colour, weight, slant
// and size. Runs scans the string and asks ReadTag about each '<'; a recognised tag changes the
// open styles and closes the current run. ParseColor reads the values of colour tags. Plain joins
// the texts of Runs, so it drops exactly the tags that Runs would apply.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips one matching pair of quotes; the size check keeps a lone quote from serving as both ends.
std::string_view Unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose, SizeOpen, SizeClose };

struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  float size = 0;
  size_t length = 0;
};

// `at` must be the index of a '<'. Kind None means "treat as text", even when length is set. For
// "<b>" at 4, close is 6, the body is "b" and length is 3.
Tag ReadTag(std::string_view text, size_t at) {
  const size_t close = text.find('>', at);
  if (close == std::string_view::npos) return {};
  const std::string_view body = text.substr(at + 1, close - at - 1);
  Tag tag;
  tag.length = close - at + 1;
  if (body == "/color") tag.kind = TagKind::ColorClose;
  else if (body == "b") tag.kind = TagKind::BoldOpen;
  else if (body == "/b") tag.kind = TagKind::BoldClose;
  else if (body == "i") tag.kind = TagKind::ItalicOpen;
  else if (body == "/i") tag.kind = TagKind::ItalicClose;
  else if (body == "/size") tag.kind = TagKind::SizeClose;
  else if (body.starts_with("color=")) {
    // A value that does not parse leaves the kind at None, so the whole tag stays visible as text.
    if (auto c = ParseColor(Unquoted(body.substr(6)))) {
      tag.kind = TagKind::ColorOpen;
      tag.color = *c;
    }
  } else if (body.starts_with("size=")) {
    if (auto v = ParseReal(Unquoted(body.substr(5)))) {
      tag.kind = TagKind::SizeOpen;
      tag.size = static_cast<float>(*v);
    }
  }
  return tag;
}
}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {{"red", {1, 0, 0, 1}},   {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},
                                     {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"yellow", {1, 1, 0, 1}}};
  for (const auto& n : kNames)
    if (text == n.name) return n.color;
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // "#FF8000" has size 7, so i runs from 0 to 2 and alpha keeps its 1; the pair "80" gives 128 /
  // 255, about 0.5. With size 9 a fourth pair sets alpha.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<Run> Runs(std::string_view rich, Color base) {
  std::vector<Run> runs;
  // The base colour stays at the bottom and is never popped, so back() is valid even after stray
  // closing tags.
  std::vector<Color> colors{base};
  std::vector<float> sizes;
  int bold = 0, italic = 0;
  Run current{"", base, false, false, std::nullopt};
  // Stores the text gathered under the old style, then loads the new one, so it must run after the
  // stacks and counters change. Empty text adds no run, as between adjacent tags.
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
    current.color = colors.back();
    current.bold = bold > 0;
    current.italic = italic > 0;
    current.size = sizes.empty() ? std::nullopt : std::optional<float>(sizes.back());
  };
  for (size_t i = 0; i < rich.size();) {
    if (rich[i] == '<') {
      const Tag tag = ReadTag(rich, i);
      if (tag.kind != TagKind::None) {
        switch (tag.kind) {
          case TagKind::ColorOpen: colors.push_back(tag.color); break;
          case TagKind::ColorClose: if (colors.size() > 1) colors.pop_back(); break;
          // Counted rather than flagged, so in "<b><b>x</b>y" the y is still bold.
          case TagKind::BoldOpen: ++bold; break;
          case TagKind::BoldClose: if (bold > 0) --bold; break;
          case TagKind::ItalicOpen: ++italic; break;
          case TagKind::ItalicClose: if (italic > 0) --italic; break;
          case TagKind::SizeOpen: sizes.push_back(tag.size); break;
          case TagKind::SizeClose: if (!sizes.empty()) sizes.pop_back(); break;
          case TagKind::None: break;
        }
        flush();
        i += tag.length;
        continue;
      }
    }
    // Only one character is taken, even at an unknown '<', so in "a < b <i>c" the later tag is
    // still found.
    current.text += rich[i];
    ++i;
  }
  // Text after the last tag is stored only here.
  flush();
  return runs;
}

std::string Plain(std::string_view rich) {
  std::string out;
  for (const Run& run : Runs(rich, Color::White())) out += run.text;
  return out;
}

}  // namespace Engine::RichText
