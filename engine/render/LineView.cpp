// Line points to world space and their bounds.
#include "engine/render/LineView.h"

#include "engine/scene/Node.h"

namespace Engine {

Vec3 LineView::WorldPoint(int index) const {
  if (index < 0 || index >= PointCount()) return {};
  const Vec3& p = points[static_cast<size_t>(index)];
  return worldSpace ? p : GetNode().PointToWorld(p);
}

Aabb LineView::RenderBounds() const {
  Aabb box;
  for (int i = 0; i < PointCount(); ++i) box.Add(WorldPoint(i));
  return box.Expanded(width * 0.5f);
}

}  // namespace Engine
