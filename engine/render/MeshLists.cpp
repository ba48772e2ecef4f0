// The vertex-list form read by the quick JSON scanner, numbers cut to float as the JSON reader cuts them.
#include "engine/render/MeshLists.h"

#include <cstdint>
#include <vector>

#include "engine/core/JsonScanner.h"
#include "engine/render/Mesh.h"

namespace Engine {

namespace {

// Reads the text in one pass, appending values to the mesh's lists as they are scanned. Members
// may come in any order, and the first mismatch ends the read with false. Only the form is judged
// here: list lengths and index ranges against the positions are left to Mesh::Problem.
template <class T, int N>
bool Vectors(JsonScanner& in, std::vector<T>& out) {
  return in.List([&] {
    T v{};
    int count = 0;
    // Writes N floats starting at v.x, so T must hold its components in order with no gaps.
    if (!in.Floats(&v.x, N, N, count)) return false;
    out.push_back(v);
    return true;
  });
}

bool Colors(JsonScanner& in, std::vector<Color>& out) {
  return in.List([&] {
    Color c;
    int count = 0;
    if (!in.Floats(&c.r, 3, 4, count)) return false;
    if (count == 3) c.a = 1;
    out.push_back(c);
    return true;
  });
}

}  // namespace

bool ReadMeshLists(std::string_view text, Mesh& mesh, bool drawingData) {
  JsonScanner in(text);
  if (!in.Take('{')) return false;
  unsigned seen = 0;
  // One bit per member: after positions and uvs, seen is 5, and a second positions is refused
  // before it can append to the first.
  const auto once = [&seen](unsigned bit) {
    if (seen & bit) return false;
    seen |= bit;
    return true;
  };
  if (!in.Take('}')) {
    do {
      std::string_view name;
      if (!in.Text(name) || !in.Take(':')) return false;
      bool ok = false;
      if (name == "positions") {
        ok = once(1) && Vectors<Vec3, 3>(in, mesh.positions);
      } else if (name == "normals") {
        ok = once(2) && (drawingData ? Vectors<Vec3, 3>(in, mesh.normals) : in.SkipNumberLists());
      } else if (name == "uvs") {
        ok = once(4) && (drawingData ? Vectors<Vec2, 2>(in, mesh.uvs) : in.SkipNumberLists());
      } else if (name == "colors") {
        ok = once(8) && (drawingData ? Colors(in, mesh.colors) : in.SkipNumberLists());
      } else if (name == "indices") {
        ok = once(16) && in.List([&] {
          uint32_t index = 0;
          int64_t whole = 0;
          // Checked while still 64 bits wide: 4294967296 is refused here, where narrowing first
          // would turn it into 0.
          if (!in.Whole(whole) || whole < 0 || whole > int64_t{UINT32_MAX}) return false;
          index = static_cast<uint32_t>(whole);
          mesh.indices.push_back(index);
          return true;
        });
      }
      if (!ok) return false;
    } while (in.Take(','));
    if (!in.Take('}')) return false;
  }
  return in.AtEnd();
}

}  // namespace Engine
