// Axis-aligned boxes in world or local units: mesh bounds, render bounds and the physics
// broad phase. An empty box (no point added) has min above max.
#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace Engine {

struct Aabb {
  static constexpr float kInf = std::numeric_limits<float>::infinity();
  Vec3 min{kInf, kInf, kInf};
  Vec3 max{-kInf, -kInf, -kInf};

  friend constexpr bool operator==(const Aabb&, const Aabb&) = default;

  static constexpr Aabb Empty() { return {}; }
  static constexpr Aabb FromMinMax(const Vec3& lo, const Vec3& hi) { return {lo, hi}; }
  static constexpr Aabb FromCentreSize(const Vec3& centre, const Vec3& size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
  }

  constexpr bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  // Zero for an empty box.
  constexpr Vec3 Size() const { return IsEmpty() ? Vec3{} : max - min; }
  constexpr Vec3 Centre() const { return IsEmpty() ? Vec3{} : (min + max) * 0.5f; }

  void Add(const Vec3& p);
  void Add(const Aabb& box);
  // (inline: the physics asks these of every candidate)
  constexpr Aabb Expanded(float margin) const {
    if (IsEmpty()) return *this;
    const Vec3 m{margin, margin, margin};
    return {min - m, max + m};
  }
  // Touching boxes overlap.
  constexpr bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  constexpr bool Contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  // The box around the eight transformed corners.
  Aabb Transformed(const Mat4& m) const;
  float SurfaceArea() const;
};

}  // namespace Engine
