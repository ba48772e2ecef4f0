// Slab, quadratic and Moller-Trumbore ray tests; closest points and separating-axis tests.
#include "engine/physics/Collision.h"

#include <algorithm>
#include <cmath>

namespace Engine::Collision {

namespace {
// Brings shapes into world space as boxes with unit axes or as spheres, then answers ray hits,
// closest points and overlaps on them. The overlap tests share one convention: the normal pushes
// the first shape away from the second, and a gap up to the margin is still reported, with
// negative depth. Spheres are tested through the closest point on the other shape, while boxes
// look for the separating axis of least depth. Results are written to the output only when a test
// succeeds.
constexpr float kTiny = 1e-12f;

float Get(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vec3 Column(const Mat4& m, int c) { return {m.m[c][0], m.m[c][1], m.m[c][2]}; }

// Radius of the box projected on the unit axis.
float Projected(const WorldBox& box, const Vec3& axis) {
  return box.half.x * std::fabs(Dot(box.axis[0], axis)) + box.half.y * std::fabs(Dot(box.axis[1], axis)) +
         box.half.z * std::fabs(Dot(box.axis[2], axis));
}

// The corner of the box farthest along `dir`.
Vec3 Support(const WorldBox& box, const Vec3& dir) {
  Vec3 p = box.centre;
  for (int i = 0; i < 3; ++i) {
    const float h = Get(box.half, i);
    // An axis perpendicular to `dir` takes its positive side, so a flat face still yields one
    // definite corner.
    p += box.axis[i] * (Dot(box.axis[i], dir) >= 0 ? h : -h);
  }
  return p;
}
}  // namespace

WorldBox MakeBox(const Mat4& world, const Vec3& centre, const Vec3& size) {
  WorldBox box;
  box.centre = world.TransformPoint(centre);
  float half[3];
  for (int i = 0; i < 3; ++i) {
    const Vec3 col = Column(world, i);
    const float len = Length(col);
    const Vec3 unit = i == 0 ? Vec3{1, 0, 0} : (i == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
    // The matrix's scale moves from the axis into the half extent: size 2 under a column of length
    // 3 gives a half extent of 3. A column scaled to nothing falls back to a fixed unit axis,
    // which avoids dividing by zero.
    box.axis[i] = len > kTiny ? col / len : unit;
    half[i] = std::fabs(Get(size, i)) * 0.5f * len;
  }
  box.half = {half[0], half[1], half[2]};
  return box;
}

WorldSphere MakeSphere(const Mat4& world, const Vec3& centre, float radius) {
  // A sphere can't be stretched unevenly, so the largest of the three scales is used.
  const float scale = std::max({Length(Column(world, 0)), Length(Column(world, 1)), Length(Column(world, 2))});
  return {world.TransformPoint(centre), std::fabs(radius) * scale};
}

Aabb BoundsOf(const WorldBox& box) {
  Vec3 extent;
  for (int i = 0; i < 3; ++i) {
    // Absolute values add up each axis's reach whatever its sign. Half extents of 1 turned 45
    // degrees about z reach 0.707 + 0.707 = 1.414 along x.
    const Vec3 a{std::fabs(box.axis[i].x), std::fabs(box.axis[i].y), std::fabs(box.axis[i].z)};
    extent += a * Get(box.half, i);
  }
  return {box.centre - extent, box.centre + extent};
}

Aabb BoundsOf(const WorldSphere& s) {
  const Vec3 r{s.radius, s.radius, s.radius};
  return {s.centre - r, s.centre + r};
}

// Works in the box's own axes and narrows the ray to the stretch that lies between all three pairs
// of faces. The face entered last gives the normal. From 5 along +x towards a half extent of 1,
// the faces are met at t = 4 and 6, so the hit is at 4 with the normal along +x.
bool RayBox(const Vec3& origin, const Vec3& dir, const WorldBox& box, float maxT, RayResult& out) {
  const Vec3 rel = origin - box.centre;
  float enter = -Aabb::kInf, exit = Aabb::kInf;
  int enterAxis = -1;
  float enterSign = 1;
  for (int i = 0; i < 3; ++i) {
    const float o = Dot(rel, box.axis[i]);
    const float d = Dot(dir, box.axis[i]);
    const float h = Get(box.half, i);
    if (std::fabs(d) < kTiny) {
      if (o < -h || o > h) return false;
      continue;
    }
    float t1 = (-h - o) / d, t2 = (h - o) / d;
    // entering through the face on the side the ray comes from
    const float sign = d > 0 ? -1.0f : 1.0f;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // The whole box lies behind the origin.
  if (exit < 0) return false;
  if (enter <= 0 || enterAxis < 0) {  // starts inside
    out.t = 0;
    out.normal = -dir;
    return true;
  }
  if (enter > maxT) return false;
  out.t = enter;
  out.normal = box.axis[enterAxis] * enterSign;
  return true;
}

bool RaySphere(const Vec3& origin, const Vec3& dir, const WorldSphere& s, float maxT, RayResult& out) {
  const Vec3 m = origin - s.centre;
  // Negative inside the sphere and zero on its surface; both count as a hit at t = 0.
  const float c = Dot(m, m) - s.radius * s.radius;
  if (c <= 0) {
    out.t = 0;
    out.normal = -dir;
    return true;
  }
  const float b = Dot(m, dir);
  if (b > 0) return false;  // outside and pointing away
  const float disc = b * b - c;
  if (disc < 0) return false;
  // The nearer root of t^2 + 2bt + c = 0, which has this form only because `dir` is unit length.
  // Starting 5 away with radius 1, b = -5 and c = 24 give t = 5 - 1 = 4.
  const float t = -b - std::sqrt(disc);
  if (t > maxT) return false;
  out.t = std::max(t, 0.0f);
  out.normal = Normalized(origin + dir * out.t - s.centre);
  return true;
}

bool RayTriangle(const Vec3& origin, const Vec3& dir, const Vec3& a, const Vec3& b, const Vec3& c, float maxT,
                 float& t) {
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 p = Cross(dir, e2);
  const float det = Dot(e1, p);
  // The ray runs parallel to the triangle's plane, or the triangle has no area. Either sign of det
  // passes, which is why both sides are hit.
  if (std::fabs(det) < 1e-14f) return false;
  const float inv = 1 / det;
  const Vec3 s = origin - a;
  const float u = Dot(s, p) * inv;
  // u and v are the weights of b and c at the hit point; a's weight is 1 - u - v, so all three
  // must be non-negative.
  if (u < 0 || u > 1) return false;
  const Vec3 q = Cross(s, e1);
  const float v = Dot(dir, q) * inv;
  if (v < 0 || u + v > 1) return false;
  const float hit = Dot(e2, q) * inv;
  if (hit < 0 || hit > maxT) return false;
  t = hit;
  return true;
}

Vec3 ClosestPointOnBox(const WorldBox& box, const Vec3& p) {
  const Vec3 rel = p - box.centre;
  Vec3 q = box.centre;
  for (int i = 0; i < 3; ++i) {
    const float h = Get(box.half, i);
    // Clamping each coordinate separately leaves a point inside the box unchanged.
    q += box.axis[i] * Clamp(Dot(rel, box.axis[i]), -h, h);
  }
  return q;
}

Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
  // regions of the triangle's vertices, edges and face, in turn
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // vc, vb and va are the unscaled weights of c, b and a. One that is not positive puts the point
  // beyond the opposite edge, and the closest point is then found on that edge. Along ab, d1 = 3
  // and d3 = -1 give 3 / 4 of the way to b.
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Only the face region is left here; dividing by the sum makes the weights add up to 1.
  const float denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

bool SphereOverlapsBox(const WorldSphere& s, const WorldBox& box) {
  const Vec3 rel = s.centre - box.centre;
  float outside = 0;
  for (int i = 0; i < 3; ++i) {
    // Only the distance beyond a face counts, so a centre inside the box adds nothing and always
    // overlaps.
    const float d = std::fabs(Dot(rel, box.axis[i])) - Get(box.half, i);
    if (d > 0) outside += d * d;
  }
  return outside <= s.radius * s.radius;
}

bool SphereSphere(const WorldSphere& a, const WorldSphere& b, float margin, Penetration& out) {
  const Vec3 d = a.centre - b.centre;
  const float dist = Length(d);
  // Radii 1 and 1 at distance 1.5 give depth 0.5; at 2.05 the depth is -0.05, still reported if
  // the margin is 0.1.
  const float depth = a.radius + b.radius - dist;
  if (depth < -margin) return false;
  // Coinciding centres give no direction, so up is chosen rather than dividing by almost zero.
  out.normal = dist > 1e-7f ? d / dist : Vec3{0, 1, 0};
  out.depth = depth;
  out.point = b.centre + out.normal * b.radius;
  return true;
}

// Outside the box the normal runs from its closest point to the sphere's centre. With the centre
// inside, that point would be the centre itself and give no direction, so the nearest face is used
// instead.
bool SphereBox(const WorldSphere& a, const WorldBox& b, float margin, Penetration& out) {
  const Vec3 rel = a.centre - b.centre;
  float local[3];
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    local[i] = Dot(rel, b.axis[i]);
    if (std::fabs(local[i]) > Get(b.half, i)) inside = false;
  }
  if (!inside) {
    const Vec3 q = ClosestPointOnBox(b, a.centre);
    const Vec3 d = a.centre - q;
    const float dist = Length(d);
    const float depth = a.radius - dist;
    if (depth < -margin) return false;
    out.normal = dist > 1e-7f ? d / dist : Vec3{0, 1, 0};
    out.depth = depth;
    out.point = q;
    return true;
  }
  // centre inside: leave through the nearest face
  int best = 0;
  float bestGap = Aabb::kInf;
  for (int i = 0; i < 3; ++i) {
    const float gap = Get(b.half, i) - std::fabs(local[i]);
    if (gap < bestGap) {
      bestGap = gap;
      best = i;
    }
  }
  const float sign = local[best] >= 0 ? 1.0f : -1.0f;
  out.normal = b.axis[best] * sign;
  // The centre must first reach the face and then clear it by the radius: a gap of 0.5 and a
  // radius of 1 give depth 1.5.
  out.depth = bestGap + a.radius;
  out.point = a.centre + out.normal * bestGap;
  return true;
}

// Swaps the roles and turns the normal round so that it pushes the box. The point stays on the
// box, here the first shape, whereas the other tests put it on the second.
bool BoxSphere(const WorldBox& a, const WorldSphere& b, float margin, Penetration& out) {
  if (!SphereBox(b, a, margin, out)) return false;
  out.normal = -out.normal;
  return true;
}

// Separating-axis test over 15 directions: three face axes of each box and the nine cross products
// of their edges. One axis with a gap wider than the margin ends it; otherwise the least depth
// gives the way out. Face axes must come first, since the bias lets an edge axis replace them only
// when clearly better.
bool BoxBox(const WorldBox& a, const WorldBox& b, float margin, Penetration& out) {
  const Vec3 t = a.centre - b.centre;
  float bestDepth = Aabb::kInf;
  Vec3 bestAxis{0, 1, 0};
  auto test = [&](Vec3 axis, bool face) {
    const float len = Length(axis);
    if (len < 1e-6f) return true;  // parallel edges: covered by the face axes
    axis = axis / len;
    const float dist = Dot(t, axis);
    const float depth = Projected(a, axis) + Projected(b, axis) - std::fabs(dist);
    if (depth < -margin) return false;
    // edge axes must be clearly shallower to win, so resting faces keep face normals
    const float bias = face ? 0.0f : 1e-4f + 0.01f * std::fabs(depth);
    // The bias affects the comparison only; the stored depth is the true one. Against a face depth
    // of 0.1, an edge depth of 0.0995 becomes about 0.1006 and loses.
    if (depth + bias < bestDepth) {
      bestDepth = depth;
      // Turned to point from b towards a, as the push on a requires.
      bestAxis = dist >= 0 ? axis : -axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(b.axis[i], true)) return false;
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i], true)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(Cross(a.axis[i], b.axis[j]), false)) return false;
  out.normal = bestAxis;
  out.depth = bestDepth;
  // The corner of a that reaches deepest towards b, brought onto b.
  out.point = ClosestPointOnBox(b, Support(a, -bestAxis));
  return true;
}

bool SphereTriangle(const WorldSphere& a, const Vec3& p0, const Vec3& p1, const Vec3& p2, float margin,
                    Penetration& out) {
  const Vec3 q = ClosestPointOnTriangle(a.centre, p0, p1, p2);
  const Vec3 d = a.centre - q;
  const float dist = Length(d);
  const float depth = a.radius - dist;
  if (depth < -margin) return false;
  // The normal points to whichever side the centre is on, so both sides of the triangle block.
  if (dist > 1e-7f) {
    out.normal = d / dist;
  } else {
    // With the centre on the triangle itself, its winding decides the side; a triangle without
    // area has no normal and gets up.
    out.normal = Normalized(Cross(p1 - p0, p2 - p0));
    if (out.normal == Vec3{}) out.normal = {0, 1, 0};
  }
  out.depth = depth;
  out.point = q;
  return true;
}

bool BoxTriangle(const WorldBox& a, const Vec3& p0, const Vec3& p1, const Vec3& p2, float margin, Penetration& out) {
  // Relative to the box's centre, the box covers -r to r on every axis tested.
  const Vec3 v[3] = {p0 - a.centre, p1 - a.centre, p2 - a.centre};
  const Vec3 edges[3] = {p1 - p0, p2 - p1, p0 - p2};
  float bestDepth = Aabb::kInf;
  Vec3 bestNormal{0, 1, 0};
  auto test = [&](Vec3 axis, bool face) {
    const float len = Length(axis);
    if (len < 1e-6f) return true;
    axis = axis / len;
    const float d0 = Dot(v[0], axis), d1 = Dot(v[1], axis), d2 = Dot(v[2], axis);
    const float lo = std::min({d0, d1, d2}), hi = std::max({d0, d1, d2});
    const float r = Projected(a, axis);
    // moving the box by -axis x (r - lo) or by +axis x (hi + r) clears the triangle
    const float down = r - lo, up = hi + r;
    const float depth = std::min(down, up);
    if (depth < -margin) return false;
    const float bias = face ? 0.0f : 1e-4f + 0.01f * std::fabs(depth);
    if (depth + bias < bestDepth) {
      bestDepth = depth;
      bestNormal = down < up ? -axis : axis;
    }
    return true;
  };
  // the triangle's own normal first, so flat contacts keep it
  if (!test(Cross(edges[0], p2 - p0), true)) return false;
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i], true)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(Cross(a.axis[i], edges[j]), false)) return false;
  out.normal = bestNormal;
  out.depth = bestDepth;
  out.point = ClosestPointOnTriangle(Support(a, -bestNormal), p0, p1, p2);
  return true;
}

}  // namespace Engine::Collision
