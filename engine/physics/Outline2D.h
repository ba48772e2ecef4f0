// Flat outlines and the collision mesh made from them: the triangles inside an outer outline
// and outside its holes (ear clipping with holes joined by bridges), placed in the world by a
// plane-to-world matrix (the plane's x and y, z = 0).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct Outline2D {
  std::vector<Vec2> points;  // either winding; the last point joins the first
  ENGINE_FIELDS(points)
};

// Signed area: positive for counter-clockwise points.
float SignedArea(const Outline2D& outline);

// Holes must lie inside the outer outline and not cross it or each other. Degenerate parts
// (fewer than 3 points, no area) are left out; an outer outline without area gives an empty mesh.
std::shared_ptr<Mesh> MeshFromOutlines(const Outline2D& outer, std::span<const Outline2D> holes,
                                       const Mat4& planeToWorld);

}  // namespace Engine
