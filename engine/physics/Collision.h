// The geometry of collision shapes in world space and the tests between them: rays against
// boxes, spheres and triangles, and overlap with penetration (how far, along which normal,
// at which point) between boxes, spheres and triangles.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Aabb.h"

namespace Engine::Collision {

// An oriented box: unit axes and half extents along them.
struct WorldBox {
  Vec3 centre;
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half;
};

struct WorldSphere {
  Vec3 centre;
  float radius = 0;
};

// How two shapes overlap: moving the first by normal x depth separates them. A negative
// depth is a gap smaller than the margin asked for.
struct Penetration {
  Vec3 normal{0, 1, 0};
  float depth = 0;
  Vec3 point;
};

struct RayResult {
  float t = 0;
  Vec3 normal;
};

// Box and sphere from a node's world matrix and the shape's local centre and size/radius.
WorldBox MakeBox(const Mat4& world, const Vec3& centre, const Vec3& size);
WorldSphere MakeSphere(const Mat4& world, const Vec3& centre, float radius);
Aabb BoundsOf(const WorldBox& box);
Aabb BoundsOf(const WorldSphere& sphere);

// Rays: `dir` is unit length. A ray that starts inside a box or sphere hits it at t = 0 with
// the normal facing back along the ray. Triangles are hit from either side.
bool RayBox(const Vec3& origin, const Vec3& dir, const WorldBox& box, float maxT, RayResult& out);
bool RaySphere(const Vec3& origin, const Vec3& dir, const WorldSphere& sphere, float maxT, RayResult& out);
// t is in units of `dir` (which need not be unit length here); the normal is not normalised.
bool RayTriangle(const Vec3& origin, const Vec3& dir, const Vec3& a, const Vec3& b, const Vec3& c, float maxT,
                 float& t);

Vec3 ClosestPointOnBox(const WorldBox& box, const Vec3& p);
Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);

// Plain overlap (touching counts), for queries.
bool SphereOverlapsBox(const WorldSphere& s, const WorldBox& box);

// Overlap tests: true when the shapes overlap or lie closer than `margin`; touching counts.
bool SphereSphere(const WorldSphere& a, const WorldSphere& b, float margin, Penetration& out);
bool SphereBox(const WorldSphere& a, const WorldBox& b, float margin, Penetration& out);
bool BoxSphere(const WorldBox& a, const WorldSphere& b, float margin, Penetration& out);
bool BoxBox(const WorldBox& a, const WorldBox& b, float margin, Penetration& out);
bool SphereTriangle(const WorldSphere& a, const Vec3& p0, const Vec3& p1, const Vec3& p2, float margin,
                    Penetration& out);
bool BoxTriangle(const WorldBox& a, const Vec3& p0, const Vec3& p1, const Vec3& p2, float margin, Penetration& out);

}  // namespace Engine::Collision
