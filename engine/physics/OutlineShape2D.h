// OutlineShape2D: flat outlines on a node, path 0 the outer one and the others holes in it
// (the ground with a hole it swallows things through). Outlines take no part in queries: a
// collision mesh is made from them (MakeMesh) and given to a MeshShape.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Outline2D.h"
#include "engine/scene/Attachment.h"

namespace Engine {

class OutlineShape2D : public Attachment {
 public:
  std::vector<Outline2D> paths;
  ENGINE_FIELDS(paths)

  int PathCount() const { return static_cast<int>(paths.size()); }
  // Replaces path `index` (the list grows to reach it).
  void SetPath(int index, Outline2D path);
  // Path `index` through the node's transform, as plane points (x, y; z dropped); empty past the end.
  Outline2D WorldPath(int index) const;
  // The mesh of the world paths: inside path 0, outside the others, placed by planeToWorld.
  std::shared_ptr<Mesh> MakeMesh(const Mat4& planeToWorld) const;
};

}  // namespace Engine
