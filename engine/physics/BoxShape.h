// BoxShape: a box collision shape, centre and size in its node's space.
#pragma once

#include "engine/physics/Shape.h"

namespace Engine {

class BoxShape : public Shape {
 public:
  ShapeKind Kind() const override { return ShapeKind::Box; }

  Vec3 Centre() const { return centre; }
  Vec3 Size() const { return size; }
  void SetCentre(const Vec3& newCentre);
  void SetSize(const Vec3& newSize);

  // The node's box (its own, or a new one) set around its render bounds: the node's MeshView
  // mesh bounds, else the world bounds of the mesh views below it brought into the node's
  // space. Without any view: an error line and a unit box.
  static BoxShape& FitToRenderBounds(Node& node);

  ENGINE_FIELDS_EXTEND(Shape, centre, size)

 protected:
  Aabb BoundsFor(const Mat4& world) const override;

 private:
  Vec3 centre{};
  Vec3 size{1, 1, 1};
};

}  // namespace Engine
