// MeshShape: a static collision shape made of a mesh's triangles (non-convex; both sides of
// every triangle block). Rays hit it and bodies rest on it; it does not move a body itself.
// Without a mesh of its own it takes its node's MeshView mesh when it switches on.
#pragma once

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/Shape.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshShape : public Shape {
 public:
  ShapeKind Kind() const override { return ShapeKind::Mesh; }

  const Mesh* GetMesh() const { return mesh.get(); }
  const Handle<Mesh>& MeshHandle() const { return mesh; }
  void SetMesh(Handle<Mesh> newMesh);
  // The triangles' tree in mesh space (built on first use after the mesh changed).
  const Bvh& Triangles() const;

  ENGINE_FIELDS_EXTEND(Shape, mesh)

 protected:
  Aabb BoundsFor(const Mat4& world) const override;
  void BeforeRegister() override;

 private:
  Handle<Mesh> mesh;
  mutable Handle<Mesh> _treeMesh;
  mutable Bvh _tree;
};

}  // namespace Engine
