// The GLSL ES 3.00 sources of the drawing: instanced meshes (lit or unlit) and textured,
// coloured quads (interface, text, lines, particles). Attribute locations are fixed here.
#pragma once

namespace Engine::Shaders {

// mesh vertices
constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
// per instance: the model matrix in four columns, then the tint
constexpr unsigned kModel0 = 4, kTint = 8;

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;       // textured
extern const char* const kMeshPlainFragment;  // no texture
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kQuadRimFragment;

}  // namespace Engine::Shaders
