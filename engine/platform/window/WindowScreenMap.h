// Window points (what mouse and touch events report, from the top-left) as View screen
// points (pixels, y up from the bottom-left), through the drawing's fit of the screen into
// the window's drawable pixels, so a press lands where the thing under it is drawn.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/render/ScreenFit.h"

namespace Engine {

class WindowScreenMap {
 public:
  WindowScreenMap() = default;
  // `window` in points and `drawable` in pixels differ on high-density displays.
  WindowScreenMap(Vec2 window, Vec2 drawable, Vec2 screen);

  const ScreenFit& Fit() const { return _fit; }
  Vec2 Window() const { return _window; }

  // Nothing when the point lies on a bar beside the screen or the window has no size.
  std::optional<Vec2> WindowToScreen(Vec2 windowPoint) const;
  // The same point kept on the screen: a drag that leaves it stays at its edge.
  Vec2 WindowToScreenClamped(Vec2 windowPoint) const;
  // A normalised window position (0..1 from the top-left, as touch events report them).
  Vec2 NormalisedToWindow(Vec2 normalised) const { return {normalised.x * _window.x, normalised.y * _window.y}; }

 private:
  Vec2 Unclamped(Vec2 windowPoint) const;

  Vec2 _window{0, 0};
  ScreenFit _fit;
};

}  // namespace Engine
