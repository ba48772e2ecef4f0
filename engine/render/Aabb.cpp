// Box growth, overlap and transformation by corners.
#include "engine/render/Aabb.h"

#include <algorithm>

namespace Engine {

// Grows a box point by point; the infinite limits of an empty box make the first point both
// corners.
void Aabb::Add(const Vec3& p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Aabb::Add(const Aabb& box) {
  // An empty box's infinite corners, added as points, would stretch this box without limit.
  if (box.IsEmpty()) return;
  Add(box.min);
  Add(box.max);
}

Aabb Aabb::Transformed(const Mat4& m) const {
  if (IsEmpty()) return *this;
  Aabb out;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks one axis: 5 gives max.x, min.y, max.z.
    const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    out.Add(m.TransformPoint(corner));
  }
  return out;
}

float Aabb::SurfaceArea() const {
  if (IsEmpty()) return 0;
  const Vec3 s = max - min;
  return 2 * (s.x * s.y + s.y * s.z + s.z * s.x);
}

}  // namespace Engine
