// LineView: a polyline drawn through its points with a width and a colour (the laser beam).
// Points are world positions, or positions in the node's space when worldSpace is false.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/Aabb.h"
#include "engine/scene/Attachment.h"

namespace Engine {

class LineView : public Attachment {
 public:
  std::vector<Vec3> points;
  float width = 0.05f;
  Color color = Color::White();
  bool worldSpace = true;
  ENGINE_FIELDS(points, width, color, worldSpace)

  int PointCount() const { return static_cast<int>(points.size()); }
  void SetPoints(std::vector<Vec3> list) { points = std::move(list); }
  // A two-point line.
  void SetLine(const Vec3& from, const Vec3& to) { points = {from, to}; }
  // A point in world space; the origin past the end.
  Vec3 WorldPoint(int index) const;
  // The world-space box around the points, grown by half the width.
  Aabb RenderBounds() const;
};

}  // namespace Engine
