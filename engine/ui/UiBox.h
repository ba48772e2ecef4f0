// The rectangle of an interface element inside its parent's rectangle. Anchors are fractions
// of the parent (min = max: a point; apart: a stretch), the pivot a fraction of the element,
// `anchored` the pivot's offset from its anchor point and `size` what the element adds to
// the anchors' span, both in reference pixels. The node's local position (x, y) adds to
// `anchored`, and its local scale (x, y) scales the element and everything below it about
// the pivot; the node's rotation only affects drawing. See engine/ui/README.md.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class UiBox final : public Attachment {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored{0, 0};
  Vec2 size{100, 100};
  ENGINE_FIELDS(anchorMin, anchorMax, pivot, anchored, size)

  // The element on the screen in pixels (world surfaces: the bounds of its projected corners).
  UiRect ScreenRect() const;
  // Its pivot on the screen.
  Vec2 ScreenPoint() const;
  // Moves `anchored` so that the pivot lands on the screen point.
  void SetScreenPoint(Vec2 screen);
  // The element's laid-out width and height in reference pixels, own scale excluded.
  Vec2 LaidOutSize() const;
  float Width() const { return LaidOutSize().x; }
  float Height() const { return LaidOutSize().y; }

  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretches the element over its whole parent.
  void Fill() {
    SetAnchors({0, 0}, {1, 1});
    anchored = {0, 0};
    size = {0, 0};
  }
};

}  // namespace Engine
