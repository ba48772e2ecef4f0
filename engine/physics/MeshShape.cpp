// Mesh shapes: the triangle tree and adopting the node's view mesh.
#include "engine/physics/MeshShape.h"

#include <vector>

#include "engine/render/MeshView.h"

namespace Engine {

// Collides as the triangles of a mesh, found through a tree that is built only when asked for.
// Changing the mesh leaves the old tree in place until Triangles() sees that the handles differ.
void MeshShape::SetMesh(Handle<Mesh> newMesh) {
  mesh = std::move(newMesh);
  Changed();
}

const Bvh& MeshShape::Triangles() const {
  if (_treeMesh != mesh) {
    _treeMesh = mesh;
    std::vector<Aabb> boxes;
    if (mesh) {
      boxes.resize(static_cast<size_t>(mesh->TriangleCount()));
      for (int i = 0; i < mesh->TriangleCount(); ++i) {
        Vec3 a, b, c;
        mesh->Triangle(i, a, b, c);
        Aabb box;
        box.Add(a);
        box.Add(b);
        box.Add(c);
        // Box i belongs to triangle i, so the tree's item numbers are triangle numbers.
        boxes[static_cast<size_t>(i)] = box;
      }
    }
    // Without a mesh the list is empty, which clears the old tree.
    _tree.Build(boxes);
  }
  return _tree;
}

Aabb MeshShape::BoundsFor(const Mat4& world) const { return mesh ? mesh->bounds.Transformed(world) : Aabb::Empty(); }

void MeshShape::BeforeRegister() {
  if (mesh) return;
  if (const MeshView* view = GetNode().Get<MeshView>()) mesh = view->mesh;
}

}  // namespace Engine
