// MeshLists: a quick reader for the common form of a ".mesh" file, an object of vertex lists
// with the numbers written as arrays ("positions": [[x, y, z], ...]). Meshes are the bulk of
// what a level loads, and a general JSON document costs many times more to build and read.
#pragma once

#include <string_view>

namespace Engine {

struct Mesh;

// Fills the lists of `mesh` from `text` and returns true when the text is exactly that form:
// members among positions, normals, uvs, colors and indices, each once; vectors as arrays of
// 2 (uvs), 3 (positions, normals), 3 or 4 (colors) finite numbers; indices as whole numbers
// that fit 32 bits. Anything else returns false with `mesh` unspecified: the general reader
// then reads the file and words any problem.
// Without `drawingData` the normals, uvs and colours are passed over (lists of numbers, not read).
bool ReadMeshLists(std::string_view text, Mesh& mesh, bool drawingData = true);

}  // namespace Engine
