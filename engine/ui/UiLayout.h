// Where interface elements are: each element's rectangle is worked out from its surface down
// through its ancestors' boxes, grids and node scales, on demand (nothing is cached, so a
// change is seen by the next query). Surface space is screen pixels for screen surfaces and
// the surface node's plane units for world surfaces.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Node;
class UiBox;
class UiGrid;
class UiSurface;
class ViewCamera;
struct CameraRay;

struct UiPlacement {
  UiRect rect;             // surface space
  Vec2 pivot;              // the pivot point, surface space
  Vec2 scale{1, 1};        // surface-space units per reference pixel, node scales included
  const UiSurface* surface = nullptr;  // the outermost surface above the element
};

namespace UiLayout {

// Nothing when the node is under no surface.
std::optional<UiPlacement> Place(const Node& node);
// The placement of a surface's own node (the start of every walk down from it).
UiPlacement PlaceSurface(const UiSurface& surface);
// One step down: `child` inside its parent's placement; slot is its cell in the parent's
// grid, or -1 when it is laid out by its own anchors.
// `box` is the child's UiBox (nullptr: it fills its parent).
UiPlacement PlaceChild(const UiPlacement& parent, const Node& child, int slot, const UiGrid* grid, const UiBox* box);
// The child's slot when its parent's node holds an enabled UiGrid, else -1.
int GridSlot(const Node& child);

bool IsWorld(const UiSurface& surface);
// Surface space <-> screen pixels (world surfaces through the main camera).
Vec2 ToScreen(const UiSurface& surface, Vec2 surfacePoint);
std::optional<Vec2> FromScreen(const UiSurface& surface, Vec2 screen);
// The world point of a surface-space point (screen surfaces: nothing, they are not in the world).
std::optional<Vec3> ToWorld(const UiSurface& surface, Vec2 surfacePoint);
// Where a ray meets a plane, if ahead of its origin.
std::optional<Vec3> MeetPlane(const CameraRay& ray, const Vec3& planePoint, const Vec3& planeNormal);

}  // namespace UiLayout
}  // namespace Engine
