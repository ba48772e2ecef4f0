// Outline paths through the node transform, and their mesh.
#include "engine/physics/OutlineShape2D.h"

#include "engine/scene/Node.h"

namespace Engine {

// Holds outlines in the node's own space and builds a mesh from them: every point goes through the
// node's transform and loses its z, then path 0 serves as the outer outline and the rest as holes.
void OutlineShape2D::SetPath(int index, Outline2D path) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= paths.size()) paths.resize(static_cast<size_t>(index) + 1);
  paths[static_cast<size_t>(index)] = std::move(path);
}

Outline2D OutlineShape2D::WorldPath(int index) const {
  Outline2D out;
  if (index < 0 || index >= PathCount()) return out;
  const Node& node = GetNode();
  for (const Vec2& p : paths[static_cast<size_t>(index)].points) {
    const Vec3 w = node.PointToWorld({p.x, p.y, 0});
    out.points.push_back({w.x, w.y});
  }
  return out;
}

std::shared_ptr<Mesh> OutlineShape2D::MakeMesh(const Mat4& planeToWorld) const {
  // Without paths there is no outer outline, which gives an empty mesh.
  if (paths.empty()) return MeshFromOutlines({}, {}, planeToWorld);
  std::vector<Outline2D> holes;
  for (int i = 1; i < PathCount(); ++i) holes.push_back(WorldPath(i));
  return MeshFromOutlines(WorldPath(0), holes, planeToWorld);
}

}  // namespace Engine
