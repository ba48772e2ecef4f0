// Mesh files, validation, normals and the built-in primitives.
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/MeshLists.h"

namespace Engine {

namespace {
// Makes meshes from files or from built-in shapes. Load tries ReadMeshLists first and turns to the
// JSON document when that declines; the document may name a primitive in place of lists. Whatever
// was read must then pass Problem before it is handed out. Normals and bounds are filled in before
// that check, so ComputeNormals has to guard against bad indices itself. Load sets the name last,
// replacing the one a primitive gives itself.
constexpr std::string_view kMeshExtensions[] = {".mesh"};

// What a ".mesh" file holds: a primitive by name, or the vertex lists.
struct MeshFile {
  std::string primitive;
  int segments = 24;
  int rings = 16;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;
  ENGINE_FIELDS(primitive, segments, rings, positions, normals, uvs, colors, indices)
};

constexpr float kPi = 3.14159265358979323846f;

// Vertex lists as read: normals where the file has none, bounds from the positions.
void FinishLists(Mesh& mesh, bool drawingData = true) {
  if (mesh.normals.empty() && drawingData) mesh.ComputeNormals();
  mesh.RecomputeBounds();
}

// Any other form, primitives included, through the JSON document, which words the problems.
std::shared_ptr<Mesh> ReadMeshDocument(const AssetSource& source, Log& log) {
  std::string parseError;
  auto json = Json::Parse(source.text, &parseError);
  if (!json) {
    log.Error(fmt::format("{}: bad JSON: {}", source.Label(), parseError));
    return nullptr;
  }
  MeshFile file;
  Json::Error error;
  if (!Json::Read(*json, file, error, Json::ReadPolicy{true})) {
    log.Error(fmt::format("{}: {}", source.Label(), error.Text()));
    return nullptr;
  }
  // A named primitive wins: lists in the same file are ignored.
  if (!file.primitive.empty()) {
    auto mesh = Mesh::Primitive(file.primitive, file.segments, file.rings);
    if (!mesh)
      log.Error(fmt::format("{}: member 'primitive': '{}' is not a primitive (cube, quad, sphere)", source.Label(),
                            file.primitive));
    return mesh;
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = std::move(file.positions);
  mesh->normals = std::move(file.normals);
  mesh->uvs = std::move(file.uvs);
  mesh->colors = std::move(file.colors);
  mesh->indices = std::move(file.indices);
  FinishLists(*mesh);
  return mesh;
}
}  // namespace

std::span<const std::string_view> Mesh::Extensions() { return kMeshExtensions; }

std::shared_ptr<Mesh> Mesh::Load(const AssetSource& source, Log& log) {
  auto mesh = std::make_shared<Mesh>();
  if (ReadMeshLists(source.text, *mesh, source.drawingData)) {
    FinishLists(*mesh, source.drawingData);
  } else {
    // The quick reader may have filled some lists before it gave up, so its mesh is dropped for a
    // new one.
    mesh = ReadMeshDocument(source, log);
    if (!mesh) return nullptr;
  }
  if (std::string problem = mesh->Problem(); !problem.empty()) {
    log.Error(fmt::format("{}: {}", source.Label(), problem));
    return nullptr;
  }
  mesh->name = source.Name();
  return mesh;
}

void Mesh::Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const {
  // Nothing is range-checked here: index must be from 0 to below TriangleCount(), and the indices
  // must be valid. Triangle 2 reads indices 6, 7 and 8.
  const size_t i = static_cast<size_t>(index) * 3;
  a = positions[indices[i]];
  b = positions[indices[i + 1]];
  c = positions[indices[i + 2]];
}

void Mesh::RecomputeBounds() {
  // Add only grows a box, so without this reset the bounds would still cover positions since moved
  // or removed.
  bounds = Aabb::Empty();
  for (const Vec3& p : positions) bounds.Add(p);
}

void Mesh::ComputeNormals() {
  normals.assign(positions.size(), Vec3{});
  // An incomplete triangle at the end is left out: with 7 indices, the loop runs at 0 and 3 and
  // stops before 6.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size()) continue;
    // The cross product's length is twice the triangle's area. Adding it unnormalised gives larger
    // triangles more weight; the sums are brought to unit length only at the end.
    const Vec3 n = Cross(positions[ib] - positions[ia], positions[ic] - positions[ia]);
    normals[ia] += n;
    normals[ib] += n;
    normals[ic] += n;
  }
  for (Vec3& n : normals) n = Normalized(n);
}

// Reports the first problem found. A mesh with no positions and no indices passes.
std::string Mesh::Problem() const {
  if (indices.size() % 3 != 0) return fmt::format("member 'indices': {} is not a multiple of 3", indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= positions.size())
      return fmt::format("member 'indices[{}]': {} is past the last of {} positions", i, indices[i], positions.size());
  }
  if (!normals.empty() && normals.size() != positions.size())  // none: a headless load
    return fmt::format("member 'normals': {} normals for {} positions", normals.size(), positions.size());
  if (!uvs.empty() && uvs.size() != positions.size())
    return fmt::format("member 'uvs': {} uvs for {} positions", uvs.size(), positions.size());
  if (!colors.empty() && colors.size() != positions.size())
    return fmt::format("member 'colors': {} colors for {} positions", colors.size(), positions.size());
  return {};
}

std::shared_ptr<Mesh> Mesh::UnitCube() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "cube";
  // each face: its normal and two in-plane axes (u x v = normal), so corners wind counter-clockwise
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Face& f : faces) {
    // fix the winding: (u x v) must point along n
    Vec3 u = f.u;
    // The +x row has u = +z and v = +y, whose cross product is -x, so u becomes -z. The +y row
    // already agrees and is kept.
    if (Dot(Cross(u, f.v), f.n) < 0) u = -u;
    // Faces share no vertices: each adds four with its own normal and uvs, 24 in all, which keeps
    // the edges hard. The third face starts at base 8.
    const auto base = static_cast<uint32_t>(mesh->positions.size());
    for (const Vec2& c : corners) {
      // Corners run from 0 to 1 and are shifted to -0.5 to 0.5. On the +x face, corner (1, 0)
      // lands at (0.5, -0.5, -0.5).
      mesh->positions.push_back(f.n * 0.5f + u * (c.x - 0.5f) + f.v * (c.y - 0.5f));
      mesh->normals.push_back(f.n);
      mesh->uvs.push_back(c);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
  }
  mesh->RecomputeBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "quad";
  // wound counter-clockwise as seen from -z, the side it faces
  mesh->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  mesh->normals.assign(4, Vec3{0, 0, -1});
  mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Taking corner 2 before corner 1 turns the triangle's cross product to -z, in line with the
  // normals; 0, 1, 2 would face +z.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  mesh->RecomputeBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
  // Three segments are the fewest that enclose a volume. A single ring would give no triangles, as
  // both halves of its cells are dropped at the poles.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "sphere";
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    // The poles are set exactly, since the float sine of kPi is not quite zero. This closes the
    // sphere and makes its height exactly 1.
    const float y = r == 0 ? 1.0f : (r == rings ? -1.0f : std::cos(polar));
    const float ring = (r == 0 || r == rings) ? 0.0f : std::sin(polar);
    // The last column repeats the first one's position so that u can reach 1 at the seam; the
    // defaults give 17 rows of 25 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float x = (s == 0 || s == segments) ? ring : ring * std::cos(azimuth);
      const float z = (s == 0 || s == segments) ? 0.0f : ring * std::sin(azimuth);
      const Vec3 n{x, y, z};
      mesh->positions.push_back(n * 0.5f);
      mesh->normals.push_back(n);
      mesh->uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                           1.0f - static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // The cell's corners: b is below a, d beside it, c opposite. With a stride of 25, row 1 and
      // column 0 give a = 25, b = 50, c = 51, d = 26.
      const uint32_t a = r * stride + s, b = a + stride, c = b + 1, d = a + 1;
      // outward winding: (b - a) x (d - a) points away from the centre
      if (r != 0) mesh->indices.insert(mesh->indices.end(), {a, d, b});
      // In the last row b and c meet at the pole, so this triangle would have no area; the first
      // row likewise drops the one with a and d.
      if (r + 1 != static_cast<uint32_t>(rings)) mesh->indices.insert(mesh->indices.end(), {d, c, b});
    }
  }
  mesh->RecomputeBounds();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name, int segments, int rings) {
  if (name == "cube") return UnitCube();
  if (name == "quad") return Quad();
  if (name == "sphere") return Sphere(segments, rings);
  return nullptr;
}

}  // namespace Engine
