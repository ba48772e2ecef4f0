// Interleaves a mesh into one vertex buffer and one 32-bit index buffer behind a vertex array.
#include "engine/render/gl/GpuMeshes.h"

#include <cstdint>
#include <vector>

#include "engine/render/gl/Shaders.h"

namespace Engine {

namespace {
// Uploads meshes to the GPU on first use and caches the buffers by mesh address. Get returns the
// cached entry or has Upload make one; Sweep frees the entries whose mesh is gone, and the
// destructor frees the rest. The cache holds meshes weakly, so it doesn't keep them alive. A mesh
// changed in place after its upload goes on drawing with the old buffers, as Get compares identity
// and not contents.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

// The added 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GpuMeshes::~GpuMeshes() {
  for (auto& [key, entry] : _entries) Free(entry.gpu);
}

const GpuMesh* GpuMeshes::Get(const Handle<Mesh>& mesh) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  auto it = _entries.find(mesh.get());
  if (it != _entries.end()) {
    // A new mesh can be allocated at a dead one's address, so a matching key isn't enough: the
    // weak reference must still lead to this mesh. Otherwise the stale buffers are freed and the
    // mesh is uploaded anew.
    if (it->second.mesh.lock() == mesh) return &it->second.gpu;
    Free(it->second.gpu);
    _entries.erase(it);
  }
  Entry entry{mesh, Upload(*mesh)};
  return &_entries.emplace(mesh.get(), entry).first->second.gpu;
}

void GpuMeshes::Sweep() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu);
      // erase returns the next entry, so the loop steps forward only in the other branch.
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

GpuMesh GpuMeshes::Upload(const Mesh& mesh) {
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const Vec3& p = mesh.positions[i];
    // A missing or short attribute list is filled in per vertex: normal up, uv zero, colour white.
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
  }
  GpuMesh gpu;
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  glGenVertexArrays(1, &gpu.vertexArray);
  // Bound first, because the index buffer binding and the attribute layout below are recorded in
  // it.
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(Shaders::kPosition);
  glVertexAttribPointer(Shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(Shaders::kNormal);
  glVertexAttribPointer(Shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(Shaders::kUv);
  glVertexAttribPointer(Shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(Shaders::kColor);
  // GL_TRUE maps bytes 0 to 255 onto 0 to 1 in the shader.
  glVertexAttribPointer(Shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
  // instance attributes: enabled here, pointed at the instance buffer by each draw
  for (unsigned a = Shaders::kModel0; a <= Shaders::kTint; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Unbound so that a later index buffer binding doesn't change this mesh's record.
  glBindVertexArray(0);
  return gpu;
}

void GpuMeshes::Free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertices);
  glDeleteBuffers(1, &gpu.indices);
  gpu = {};
}

}  // namespace Engine
