// SphereShape: a sphere collision shape, centre in its node's space; the radius grows with
// the node's largest scale.
#pragma once

#include "engine/physics/Shape.h"

namespace Engine {

class SphereShape : public Shape {
 public:
  ShapeKind Kind() const override { return ShapeKind::Sphere; }

  Vec3 Centre() const { return centre; }
  float Radius() const { return radius; }
  void SetCentre(const Vec3& newCentre);
  void SetRadius(float newRadius);

  ENGINE_FIELDS_EXTEND(Shape, centre, radius)

 protected:
  Aabb BoundsFor(const Mat4& world) const override;

 private:
  Vec3 centre{};
  float radius = 0.5f;
};

}  // namespace Engine
