// Mesh: triangles with positions, normals, texture coordinates and optional vertex colours, and bounds taken from the
// vertex minima and maxima (a unit cube's bounds are exactly 1 on every axis). Loaded from
// ".mesh" files (engine/render/README.md) or made from the built-in primitives.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Aabb.h"

namespace Engine {

class Log;

struct Mesh {
  static constexpr std::string_view kKind = "mesh";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Mesh> Load(const AssetSource& source, Log& log);

  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position (none when loaded for a headless run)
  std::vector<Vec2> uvs;      // one per position, or none
  std::vector<Color> colors;  // one per position, or none (white); multiplied into the material colour
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from the front
  Aabb bounds;

  int VertexCount() const { return static_cast<int>(positions.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  void Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const;
  // Bounds again from the positions (after editing them).
  void RecomputeBounds();
  // Area-weighted vertex normals from the triangles.
  void ComputeNormals();
  // Empty when the mesh is well formed, else what is wrong with it.
  std::string Problem() const;

  // Built-in primitives, centred on the origin, one unit across.
  static std::shared_ptr<Mesh> UnitCube();
  // In the x-y plane, facing -z (towards a camera looking along +z).
  static std::shared_ptr<Mesh> Quad();
  static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
  // "cube", "quad", "sphere"; nullptr for another name.
  static std::shared_ptr<Mesh> Primitive(std::string_view name, int segments = 24, int rings = 16);
};

}  // namespace Engine
