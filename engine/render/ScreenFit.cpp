// Fit by the smaller ratio, round to whole pixels, centre; conversions through the rounded rectangle.
#include "engine/render/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Fits one rectangle inside another and converts points both ways. Of works out the whole-pixel
// rectangle and the two conversions read that same rectangle, so they undo each other up to float
// rounding; OnScreen builds on the first of them. Of raises both sizes to at least 1, so neither
// its ratios nor the later conversions divide by zero.
ScreenFit ScreenFit::Of(Vec2 screen, Vec2 drawable) {
  ScreenFit fit;
  fit.screen = {std::max(screen.x, 1.0f), std::max(screen.y, 1.0f)};
  fit.drawable = {std::max(std::floor(drawable.x), 1.0f), std::max(std::floor(drawable.y), 1.0f)};
  const float scale = std::min(fit.drawable.x / fit.screen.x, fit.drawable.y / fit.screen.y);
  fit.width = std::clamp(static_cast<int>(std::lround(fit.screen.x * scale)), 1, static_cast<int>(fit.drawable.x));
  fit.height = std::clamp(static_cast<int>(std::lround(fit.screen.y * scale)), 1, static_cast<int>(fit.drawable.y));
  // A 1600x900 screen in an 800x600 drawable: scale 0.5, rectangle 800x450, x 0, y 75.
  fit.x = (static_cast<int>(fit.drawable.x) - fit.width) / 2;
  fit.y = (static_cast<int>(fit.drawable.y) - fit.height) / 2;
  return fit;
}

Vec2 ScreenFit::DrawableToScreen(Vec2 topDown) const {
  // y is flipped first, because the rectangle is measured from the bottom.
  const float fromBottom = drawable.y - topDown.y;
  return {(topDown.x - static_cast<float>(x)) * screen.x / static_cast<float>(width),
          (fromBottom - static_cast<float>(y)) * screen.y / static_cast<float>(height)};
}

Vec2 ScreenFit::ScreenToDrawable(Vec2 s) const {
  const float px = static_cast<float>(x) + s.x * static_cast<float>(width) / screen.x;
  const float fromBottom = static_cast<float>(y) + s.y * static_cast<float>(height) / screen.y;
  return {px, drawable.y - fromBottom};
}

bool ScreenFit::OnScreen(Vec2 topDown) const {
  const Vec2 s = DrawableToScreen(topDown);
  return s.x >= 0 && s.y >= 0 && s.x <= screen.x && s.y <= screen.y;
}

}  // namespace Engine
