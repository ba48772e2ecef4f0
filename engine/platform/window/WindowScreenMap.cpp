// Points to drawable pixels by the window's density, then the drawing's fit.
#include "engine/platform/window/WindowScreenMap.h"

#include <algorithm>

namespace Engine {

// Scales a window point to drawable pixels, then undoes the drawing's fit to reach the screen.
// Both public conversions test for a window without size first, because Unclamped divides by it.
WindowScreenMap::WindowScreenMap(Vec2 window, Vec2 drawable, Vec2 screen)
    : _window(window), _fit(ScreenFit::Of(screen, drawable)) {}

Vec2 WindowScreenMap::Unclamped(Vec2 p) const {
  // With 800 points across 1600 pixels the density is 2, so x = 100 becomes pixel 200.
  const Vec2 density{_fit.drawable.x / _window.x, _fit.drawable.y / _window.y};
  return _fit.DrawableToScreen({p.x * density.x, p.y * density.y});
}

std::optional<Vec2> WindowScreenMap::WindowToScreen(Vec2 windowPoint) const {
  if (_window.x <= 0 || _window.y <= 0) return std::nullopt;
  const Vec2 s = Unclamped(windowPoint);
  if (s.x < 0 || s.y < 0 || s.x > _fit.screen.x || s.y > _fit.screen.y) return std::nullopt;
  return s;
}

Vec2 WindowScreenMap::WindowToScreenClamped(Vec2 windowPoint) const {
  if (_window.x <= 0 || _window.y <= 0) return {0, 0};
  const Vec2 s = Unclamped(windowPoint);
  return {std::clamp(s.x, 0.0f, _fit.screen.x), std::clamp(s.y, 0.0f, _fit.screen.y)};
}

}  // namespace Engine
