// An axis-aligned rectangle of the interface, min at the bottom-left (y grows upwards).
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace Engine {

struct UiRect {
  Vec2 min;
  Vec2 max;
  friend constexpr bool operator==(const UiRect&, const UiRect&) = default;

  constexpr float Width() const { return max.x - min.x; }
  constexpr float Height() const { return max.y - min.y; }
  constexpr Vec2 Size() const { return {Width(), Height()}; }
  constexpr Vec2 Centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  // Edges included, so neighbouring cells both claim their shared edge.
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // Corners in any order give the same rectangle.
  static UiRect Spanning(Vec2 a, Vec2 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
};

}  // namespace Engine
