// How the View's screen sits in a drawing surface of any size: scaled as large as fits whole,
// its aspect kept, centred, the rest left as bars (letterbox or pillarbox). The drawing and
// the window and browser back ends share it, so pointer points land where things are drawn.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

struct ScreenFit {
  Vec2 screen{1, 1};    // the View's screen, in its pixels
  Vec2 drawable{1, 1};  // the drawing surface, in its pixels
  // The screen's rectangle in the drawable in whole pixels, from the bottom-left corner
  // (exactly a GL viewport).
  int x = 0, y = 0, width = 1, height = 1;

  static ScreenFit Of(Vec2 screen, Vec2 drawable);

  // Drawable pixels per screen pixel.
  float Scale() const { return screen.x > 0 ? static_cast<float>(width) / screen.x : 1; }
  // A drawable point given from the top-left corner with y down (what windows and browsers
  // report, in drawable pixels) as a View screen point (bottom-left corner, y up). Points on
  // the bars map outside the screen.
  Vec2 DrawableToScreen(Vec2 topDown) const;
  // The inverse: a View screen point as a drawable point from the top-left corner, y down.
  Vec2 ScreenToDrawable(Vec2 screenPoint) const;
  // True when the drawable point (top-left corner, y down) is on the screen, not on a bar.
  bool OnScreen(Vec2 topDown) const;
};

}  // namespace Engine
