// GPU copies of mesh assets: one vertex array each (interleaved position, normal, uv,
// colour, plus the per-instance attributes), made when first drawn, freed once the asset is gone.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
};

class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  // nullptr for an empty handle or a mesh without triangles.
  const GpuMesh* Get(const Handle<Mesh>& mesh);
  // Frees the copies of meshes no one holds any more.
  void Sweep();
  size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;  // an address reused by another mesh is told apart
    GpuMesh gpu;
  };
  static GpuMesh Upload(const Mesh& mesh);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace Engine
