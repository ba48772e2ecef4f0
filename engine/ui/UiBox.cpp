// Element rectangles through the layout walk; world surfaces through the main camera.
#include "engine/ui/UiBox.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSurface.h"

namespace Engine {

namespace {
// Shared by the methods below, which each fall back when this is empty. The key contains the path,
// so each element path is reported separately.
std::optional<UiPlacement> PlaceOrReport(const UiBox& box) {
  auto placed = UiLayout::Place(box.GetNode());
  if (!placed)
    box.Rt().GetLog().ErrorOnce("ui-no-surface:" + box.GetNode().Path(),
                                "Interface element '" + box.GetNode().Path() + "' is under no UiSurface");
  return placed;
}
}  // namespace

UiRect UiBox::ScreenRect() const {
  const auto p = PlaceOrReport(*this);
  if (!p) return {};
  if (!UiLayout::IsWorld(*p->surface)) return p->rect;
  // A world surface may be seen at an angle, where two opposite corners would not bound the shape,
  // so all four are projected.
  const Vec2 corners[] = {p->rect.min, {p->rect.max.x, p->rect.min.y}, p->rect.max, {p->rect.min.x, p->rect.max.y}};
  UiRect bounds;
  for (int i = 0; i < 4; ++i) {
    const Vec2 s = UiLayout::ToScreen(*p->surface, corners[i]);
    // The first corner seeds the bounds, so the initial value of `bounds` never widens the result.
    bounds = i == 0 ? UiRect{s, s} : UiRect{{std::min(bounds.min.x, s.x), std::min(bounds.min.y, s.y)},
                                            {std::max(bounds.max.x, s.x), std::max(bounds.max.y, s.y)}};
  }
  return bounds;
}

Vec2 UiBox::ScreenPoint() const {
  const auto p = PlaceOrReport(*this);
  return p ? UiLayout::ToScreen(*p->surface, p->pivot) : Vec2{};
}

void UiBox::SetScreenPoint(Vec2 screen) {
  const auto p = PlaceOrReport(*this);
  if (!p) return;
  const auto target = UiLayout::FromScreen(*p->surface, screen);
  if (!target) return;
  // offsets are in the parent's units: undo the parent's scale, not this node's own
  const Vec3 own = GetNode().LocalScale();
  // Placement multiplies the parent's scale by the node's own, so dividing gives the parent's
  // back: 3 / 2 = 1.5, and a target 30 pixels away adds 20 to `anchored`. With an own scale of 0
  // the accumulated scale is 0 too, and that axis is left alone below.
  const Vec2 parentScale{own.x != 0 ? p->scale.x / own.x : p->scale.x, own.y != 0 ? p->scale.y / own.y : p->scale.y};
  const Vec2 delta = *target - p->pivot;
  if (parentScale.x != 0) anchored.x += delta.x / parentScale.x;
  if (parentScale.y != 0) anchored.y += delta.y / parentScale.y;
}

Vec2 UiBox::LaidOutSize() const {
  const auto p = PlaceOrReport(*this);
  if (!p) return {};
  const Vec2 laid = p->rect.Size();
  // A laid-out width of 300 at scale 3 gives 100. The absolute value keeps a mirrored (negative)
  // scale from turning the size negative.
  return {p->scale.x != 0 ? laid.x / std::abs(p->scale.x) : 0, p->scale.y != 0 ? laid.y / std::abs(p->scale.y) : 0};
}

}  // namespace Engine
