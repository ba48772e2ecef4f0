// Reads both font files once and bakes every weight and size at once, before the first frame.
#include "engine/render/gl/Fonts.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

#ifndef ORECREW_FONT_FILE
#define ORECREW_FONT_FILE ""
#endif
#ifndef ORECREW_FONT_BOLD_FILE
#define ORECREW_FONT_BOLD_FILE ""
#endif

namespace Engine {

namespace {
std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

Fonts::Fonts(Log& log) : _log(log) {
  _regular = ReadAll(ORECREW_FONT_FILE);
  _bold = ReadAll(ORECREW_FONT_BOLD_FILE);
  if (_regular.empty()) {
    _regular = _bold;
    if (_regular.empty())
      log.Error(std::string("The interface font '") + ORECREW_FONT_FILE + "' could not be read: no text is drawn");
  }
  if (_bold.empty()) _bold = _regular;
  // all of them now: baked the first time a label needs one, an atlas would stall that frame
  for (bool bold : {false, true})
    for (float size : kBakedSizes) For(bold, size);
}

const FontAtlas* Fonts::For(bool bold, float pixelSize) {
  if (!Ok()) return nullptr;
  size_t size = kBakedSizes.size() - 1;
  for (size_t i = 0; i < kBakedSizes.size(); ++i)
    if (kBakedSizes[i] >= pixelSize * 0.9f) {
      size = i;
      break;
    }
  auto& slot = _atlases[(bold ? kBakedSizes.size() : 0) + size];
  if (!slot) {
    slot = FontAtlas::Bake(bold ? _bold : _regular, kBakedSizes[size]);
    if (!slot && !_reportedBake) {
      _reportedBake = true;
      _log.Error(std::string("The interface font '") + (bold ? ORECREW_FONT_BOLD_FILE : ORECREW_FONT_FILE) +
                 "' is not a font stb_truetype reads: no text is drawn");
    }
  }
  return slot.get();
}

}  // namespace Engine
