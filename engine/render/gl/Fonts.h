// The interface fonts (regular and bold, from the font package installed at build time:
// ORECREW_FONT_FILE, ORECREW_FONT_BOLD_FILE) with atlases baked at a few pixel sizes when made
// (the GL context current). Text of another size is drawn from the nearest larger atlas, scaled.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/gl/FontAtlas.h"

namespace Engine {

class Log;

class Fonts {
 public:
  static constexpr std::array<float, 3> kBakedSizes{20, 40, 80};

  explicit Fonts(Log& log);
  // The atlas to draw text `pixelSize` high with; nullptr when the font could not be read
  // (one error line at start). A missing bold font falls back to the regular one.
  const FontAtlas* For(bool bold, float pixelSize);
  bool Ok() const { return !_regular.empty(); }

 private:
  std::string _regular;
  std::string _bold;
  std::array<std::unique_ptr<FontAtlas>, kBakedSizes.size() * 2> _atlases;
  Log& _log;
  bool _reportedBake = false;
};

}  // namespace Engine
