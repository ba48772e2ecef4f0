// Ear clipping: holes joined to the outer outline by bridges from their rightmost points,
// then ears cut off one by one.
#include "engine/physics/Outline2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
struct Point {
  Vec2 p;
  uint32_t index;  // its vertex in the mesh
};

float Cross2(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float Area(const std::vector<Point>& ring) {
  float twice = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec2& a = ring[i].p;
    const Vec2& b = ring[(i + 1) % ring.size()].p;
    twice += a.x * b.y - b.x * a.y;
  }
  return twice * 0.5f;
}

// The outline's points without repeats (the closing point included), numbered from `first`.
std::vector<Point> Ring(const Outline2D& outline, uint32_t first) {
  std::vector<Point> ring;
  for (const Vec2& p : outline.points) {
    if (!ring.empty() && ring.back().p == p) continue;
    ring.push_back({p, first + static_cast<uint32_t>(ring.size())});
  }
  while (ring.size() > 1 && ring.front().p == ring.back().p) ring.pop_back();
  return ring;
}

bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Splices a clockwise hole into the counter-clockwise polygon through a bridge between the
// hole's rightmost point and a polygon point it can see.
void JoinHole(std::vector<Point>& poly, const std::vector<Point>& hole) {
  size_t mi = 0;
  for (size_t i = 1; i < hole.size(); ++i)
    if (hole[i].p.x > hole[mi].p.x) mi = i;
  const Vec2 m = hole[mi].p;
  const size_t n = poly.size();
  // the nearest polygon edge crossed by the ray from m towards +x
  float bestX = Aabb::kInf;
  size_t edge = n;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = poly[i].p, b = poly[(i + 1) % n].p;
    if ((a.y > m.y) == (b.y > m.y) && a.y != m.y && b.y != m.y) continue;
    float x;
    if (a.y == b.y) {
      x = std::min(a.x, b.x) >= m.x ? std::min(a.x, b.x) : std::max(a.x, b.x);
    } else {
      x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
    }
    if (x >= m.x && x < bestX) {
      bestX = x;
      edge = i;
    }
  }
  size_t vi = 0;
  if (edge == n) {  // not inside after all: the nearest point will do
    float best = Aabb::kInf;
    for (size_t i = 0; i < n; ++i) {
      const Vec2 d = poly[i].p - m;
      if (d.x * d.x + d.y * d.y < best) {
        best = d.x * d.x + d.y * d.y;
        vi = i;
      }
    }
  } else {
    const size_t a = edge, b = (edge + 1) % n;
    vi = poly[a].p.x > poly[b].p.x ? a : b;
    const Vec2 hit{bestX, m.y};
    const Vec2 p = poly[vi].p;
    if (!(hit == p)) {
      // reflex points inside (m, hit, p) hide p: take the one closest in angle to the ray
      float bestTan = Aabb::kInf, bestDist = Aabb::kInf;
      const bool above = p.y > m.y;
      for (size_t i = 0; i < n; ++i) {
        if (i == vi) continue;
        const Vec2 r = poly[i].p;
        const Vec2 prev = poly[(i + n - 1) % n].p, next = poly[(i + 1) % n].p;
        if (Cross2(prev, r, next) >= 0) continue;  // convex
        const bool inside = above ? InTriangle(r, m, hit, p) : InTriangle(r, m, p, hit);
        if (!inside || r.x < m.x) continue;
        const float tangent = std::fabs(r.y - m.y) / std::max(r.x - m.x, 1e-12f);
        const float dist = r.x - m.x;
        if (tangent < bestTan || (tangent == bestTan && dist < bestDist)) {
          bestTan = tangent;
          bestDist = dist;
          vi = i;
        }
      }
    }
  }
  std::vector<Point> joined;
  joined.reserve(n + hole.size() + 2);
  joined.insert(joined.end(), poly.begin(), poly.begin() + static_cast<std::ptrdiff_t>(vi) + 1);
  for (size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(mi + k) % hole.size()]);
  joined.push_back(poly[vi]);
  joined.insert(joined.end(), poly.begin() + static_cast<std::ptrdiff_t>(vi) + 1, poly.end());
  poly = std::move(joined);
}

void Triangulate(const std::vector<Point>& poly, std::vector<uint32_t>& indices) {
  const size_t n = poly.size();
  if (n < 3) return;
  std::vector<size_t> prev(n), next(n);
  for (size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto isEar = [&](size_t b) {
    const size_t a = prev[b], c = next[b];
    const Vec2 pa = poly[a].p, pb = poly[b].p, pc = poly[c].p;
    if (Cross2(pa, pb, pc) <= 0) return false;  // reflex or flat
    for (size_t v = next[c]; v != a; v = next[v]) {
      const Vec2 p = poly[v].p;
      if (p == pa || p == pb || p == pc) continue;  // bridge copies of the corners
      if (InTriangle(p, pa, pb, pc)) return false;
    }
    return true;
  };
  size_t remaining = n, i = 0, tried = 0;
  while (remaining > 3) {
    if (isEar(i)) {
      indices.insert(indices.end(), {poly[prev[i]].index, poly[i].index, poly[next[i]].index});
    } else if (++tried <= remaining) {
      i = next[i];
      continue;
    } else if (Cross2(poly[prev[i]].p, poly[i].p, poly[next[i]].p) > 0) {
      // no clean ear left (touching or crossing outlines): cut this corner anyway
      indices.insert(indices.end(), {poly[prev[i]].index, poly[i].index, poly[next[i]].index});
    }
    // remove i
    next[prev[i]] = next[i];
    prev[next[i]] = prev[i];
    i = next[i];
    --remaining;
    tried = 0;
  }
  if (Cross2(poly[prev[i]].p, poly[i].p, poly[next[i]].p) > 0)
    indices.insert(indices.end(), {poly[prev[i]].index, poly[i].index, poly[next[i]].index});
}
}  // namespace

float SignedArea(const Outline2D& outline) { return Area(Ring(outline, 0)); }

std::shared_ptr<Mesh> MeshFromOutlines(const Outline2D& outer, std::span<const Outline2D> holes,
                                       const Mat4& planeToWorld) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "outlines";
  std::vector<Point> poly = Ring(outer, 0);
  std::vector<std::vector<Point>> rings;
  uint32_t next = static_cast<uint32_t>(poly.size());
  if (poly.size() >= 3 && Area(poly) != 0) {
    if (Area(poly) < 0) std::reverse(poly.begin(), poly.end());
    for (const Outline2D& h : holes) {
      std::vector<Point> ring = Ring(h, next);
      if (ring.size() < 3 || Area(ring) == 0) continue;
      next += static_cast<uint32_t>(ring.size());
      if (Area(ring) > 0) std::reverse(ring.begin(), ring.end());
      rings.push_back(std::move(ring));
    }
  } else {
    poly.clear();
  }
  // every kept point becomes a vertex, numbered as Ring numbered it
  std::vector<Vec2> flat(next);
  for (const Point& p : poly) flat[p.index] = p.p;
  for (const auto& ring : rings)
    for (const Point& p : ring) flat[p.index] = p.p;
  const Vec3 normal = Normalized(planeToWorld.TransformVector({0, 0, 1}));
  for (const Vec2& p : flat) {
    mesh->positions.push_back(planeToWorld.TransformPoint({p.x, p.y, 0}));
    mesh->normals.push_back(normal);
    mesh->uvs.push_back(p);
  }
  if (!poly.empty()) {
    // holes farthest right first, so later bridges never cross earlier ones
    std::sort(rings.begin(), rings.end(), [](const std::vector<Point>& a, const std::vector<Point>& b) {
      auto maxX = [](const std::vector<Point>& r) {
        float x = -Aabb::kInf;
        for (const Point& p : r) x = std::max(x, p.p.x);
        return x;
      };
      return maxX(a) > maxX(b);
    });
    for (const auto& ring : rings) JoinHole(poly, ring);
    Triangulate(poly, mesh->indices);
  }
  mesh->RecomputeBounds();
  return mesh;
}

}  // namespace Engine
