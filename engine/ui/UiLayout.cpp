// Placement arithmetic: anchors on the parent, offsets times the accumulated scale, own scale about the pivot.
#include "engine/ui/UiLayout.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSurface.h"
#include "engine/view/View.h"

namespace Engine::UiLayout {

namespace {
constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// May return null, which callers must check. The key is the same for all surfaces, so the error is
// not repeated for each of them.
ViewCamera* MainCameraOf(const UiSurface& surface) {
  Runtime& rt = surface.GetNode().Rt();
  const View* view = rt.FindSystem<View>();
  ViewCamera* camera = view ? view->MainCamera() : nullptr;
  if (!camera)
    rt.GetLog().ErrorOnce("ui-world-no-camera", "World interface surface '" + surface.GetNode().Path() +
                                                    "': no main camera to see it through");
  return camera;
}
}  // namespace

bool IsWorld(const UiSurface& surface) { return surface.mode == UiSurfaceMode::World; }

// Counts the switched-on siblings before the child, so switching one off moves the later ones up a
// cell. -1 means the child is not placed by a grid. Ui::Walk counts slots itself while walking
// backwards, and the two must agree, or taps would miss what is laid out.
int GridSlot(const Node& child) {
  const Node* parent = child.Parent();
  if (!parent || !child.OnSelf()) return -1;
  const UiGrid* grid = UiParts::Of(*parent).grid;
  if (!grid || !grid->Enabled()) return -1;
  int slot = 0;
  for (const Node* sibling : parent->Children()) {
    if (sibling == &child) return slot;
    if (sibling->OnSelf()) ++slot;
  }
  return -1;
}

UiPlacement PlaceSurface(const UiSurface& surface) {
  UiPlacement p;
  p.surface = &surface;
  if (IsWorld(surface)) {
    const UiBox* box = UiParts::Of(surface.GetNode()).box;
    const Vec2 size = box ? box->size : surface.reference;
    const Vec2 pivot = box ? box->pivot : Vec2{0.5f, 0.5f};
    // The node's origin is the pivot, so the rectangle is built around (0, 0). A size of 200 x 100
    // with pivot (0.5, 0) spans (-100, 0) to (100, 100).
    p.rect = UiRect::Spanning(Mul(size, pivot) * -1.0f, Mul(size, Vec2{1 - pivot.x, 1 - pivot.y}));
    p.pivot = {0, 0};
    p.scale = {1, 1};
    return p;
  }
  const Vec2 screen = View::ScreenSizeOf(surface.GetNode().Rt());
  // The rectangle is in screen pixels, so the scale carries the factor from reference pixels to
  // screen pixels down to all descendants.
  const float f = surface.ScaleFactor();
  p.rect = {{0, 0}, screen};
  p.pivot = p.rect.Centre();
  p.scale = {f, f};
  return p;
}

// Places one node from its parent's finished placement, so callers must go from the surface
// downwards. `found` may be null, and a slot of -1 or a null grid means placement by anchors.
UiPlacement PlaceChild(const UiPlacement& parent, const Node& child, int slot, const UiGrid* grid, const UiBox* found) {
  // a node without a box fills its parent
  struct Layout {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchored{0, 0}, size{0, 0};
  } box;
  if (found) box = {found->anchorMin, found->anchorMax, found->pivot, found->anchored, found->size};
  const Vec2 k = parent.scale;
  const Vec3 lp = child.LocalPosition(), ls = child.LocalScale();
  const Vec2 offset = Mul(Vec2{lp.x, lp.y}, k);

  Vec2 span, pivotPoint;
  if (slot >= 0 && grid) {
    const UiRect cell = grid->CellRect(slot, parent.rect, k);
    span = cell.Size();
    // In a cell only the box's pivot is used, together with the node's local position and scale,
    // which still shift and scale it.
    pivotPoint = cell.min + Mul(span, box.pivot) + offset;
  } else {
    const Vec2 parentSize = parent.rect.Size();
    const Vec2 aMin = parent.rect.min + Mul(parentSize, box.anchorMin);
    const Vec2 aMax = parent.rect.min + Mul(parentSize, box.anchorMax);
    const Vec2 anchorSpan = aMax - aMin;
    // In a parent 0 to 400 wide at scale 2, anchors at 0.5, size 100, `anchored` 10 and pivot 0.5
    // give a span of 0 + 200 and a pivot at 200 + 20 = 220, so the element runs from 120 to 320.
    span = anchorSpan + Mul(box.size, k);
    pivotPoint = aMin + Mul(anchorSpan, box.pivot) + Mul(box.anchored, k) + offset;
  }
  UiPlacement p;
  p.surface = parent.surface;
  p.pivot = pivotPoint;
  const Vec2 own{ls.x, ls.y};
  // Own scale is applied to the parts on either side of the pivot, so the pivot stays put. A span
  // of 200 around 220 at own scale 0.5 becomes 170 to 270.
  const Vec2 below = Mul(Mul(span, box.pivot), own);
  const Vec2 above = Mul(Mul(span, Vec2{1 - box.pivot.x, 1 - box.pivot.y}), own);
  p.rect = UiRect::Spanning(pivotPoint - below, pivotPoint + above);
  // Own scale enters here for the children's offsets and sizes. This element's own `anchored` and
  // `size` were multiplied by the parent's scale alone.
  p.scale = Mul(k, own);
  return p;
}

// Climbs first and then places downwards, since each placement needs its parent's. The climb does
// not stop at the first surface: a nested one is laid out as a child, and the result refers to the
// outermost. Empty when no surface is found.
std::optional<UiPlacement> Place(const Node& node) {
  // node first, up to the outermost surface; interface trees are shallow
  constexpr size_t kMaxDepth = 32;
  const Node* chain[kMaxDepth];
  UiParts parts[kMaxDepth];
  size_t count = 0, outermost = 0;
  const UiSurface* surface = nullptr;
  for (const Node* n = &node; n && count < kMaxDepth; n = n->Parent()) {
    chain[count] = n;
    parts[count] = UiParts::Of(*n);
    if (parts[count].surface) {
      surface = parts[count].surface;
      outermost = count;
    }
    ++count;
  }
  if (!surface) return std::nullopt;
  UiPlacement p = PlaceSurface(*surface);
  // Entry i + 1 is the parent of entry i, so its grid decides the slot. If the node is itself the
  // outermost surface, the loop does not run.
  for (size_t i = outermost; i-- > 0;) {
    const UiGrid* grid = parts[i + 1].grid && parts[i + 1].grid->Enabled() ? parts[i + 1].grid : nullptr;
    const int slot = grid ? GridSlot(*chain[i]) : -1;
    p = PlaceChild(p, *chain[i], slot, grid, parts[i].box);
  }
  return p;
}

std::optional<Vec3> ToWorld(const UiSurface& surface, Vec2 point) {
  if (!IsWorld(surface)) return std::nullopt;
  return surface.GetNode().PointToWorld({point.x, point.y, 0});
}

Vec2 ToScreen(const UiSurface& surface, Vec2 point) {
  if (!IsWorld(surface)) return point;
  const ViewCamera* camera = MainCameraOf(surface);
  if (!camera) return point;
  // The dereference relies on the IsWorld test above, since ToWorld is empty only for other
  // surfaces.
  const Vec3 s = camera->WorldToScreen(*ToWorld(surface, point));
  return {s.x, s.y};
}

// The counterpart of ToScreen. Screen surfaces are laid out in screen pixels, so the point passes
// through unchanged. For a world surface it is empty without a main camera or when the ray does
// not meet the surface's plane.
std::optional<Vec2> FromScreen(const UiSurface& surface, Vec2 screen) {
  if (!IsWorld(surface)) return screen;
  const ViewCamera* camera = MainCameraOf(surface);
  if (!camera) return std::nullopt;
  const Node& node = surface.GetNode();
  // The plane is unbounded, so a point beside the surface's rectangle still converts. Checking
  // rectangles is left to the caller.
  const auto hit = MeetPlane(camera->RayThrough(screen), node.Position(), node.Forward());
  if (!hit) return std::nullopt;
  const Vec3 local = node.PointToLocal(*hit);
  return Vec2{local.x, local.y};
}

std::optional<Vec3> MeetPlane(const CameraRay& ray, const Vec3& planePoint, const Vec3& planeNormal) {
  const float facing = Dot(ray.direction, planeNormal);
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::fabs(facing) < 1e-8f) return std::nullopt;
  // The distance along the ray in units of its direction: from z = -10 looking along +z, the plane
  // z = 0 gives t = 10. Flipping the normal changes both signs, so either side of the plane works.
  // A negative t lies behind the ray's origin and is rejected.
  const float t = Dot(planePoint - ray.origin, planeNormal) / facing;
  if (t < 0) return std::nullopt;
  return ray.At(t);
}

}  // namespace Engine::UiLayout
