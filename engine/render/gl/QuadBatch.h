// Batches textured, coloured quads (interface, text, lines, particles) into as few draw
// calls as the texture changes allow. A run of quads shares one matrix and depth mode;
// quads are alpha-blended and never culled.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GlProgram.h"

namespace Engine {

class Log;

struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

class QuadBatch {
 public:
  explicit QuadBatch(Log& log);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool Ok() const { return _plain.program.Ok() && _rimmed.program.Ok(); }
  // Starts a run through `matrix`. depthTest: hidden behind what is drawn, without writing depth.
  void Begin(const Mat4& matrix, bool depthTest, FrameStats& stats);
  // alphaOnly: a one-channel coverage texture (glyph atlases) tinted by the vertex colour.
  // rim (texture coordinates, alphaOnly only): not 0, the coverage nudged this far eight ways
  // round about, blended as eight layers would be: a glyph's rim in one pass.
  void SetTexture(GLuint texture, bool alphaOnly = false, Vec2 rim = {});
  // Corners in order around the quad (either way round).
  void Add(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d);
  void End();

 private:
  struct PackedVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
  };
  struct Program {
    Program(const char* name, const char* fragmentSource, Log& log);
    GlProgram program;
    GLint matrixAt = -1, alphaOnlyAt = -1, rimAt = -1, textureAt = -1;
  };
  static constexpr size_t kMaxQuads = 16384;  // 65536 vertices: 16-bit indices
  void Flush();
  void Pack(const QuadVertex& v);

  Program _plain;
  Program _rimmed;  // glyph rims: eight texture reads a pixel, so a program of their own
  const Program* _using = nullptr;
  GLuint _vertexArray = 0, _vertices = 0, _indices = 0;
  std::vector<PackedVertex> _pending;
  GLuint _texture = 0;
  bool _alphaOnly = false;
  Vec2 _rim;
  bool _open = false;
  FrameStats* _stats = nullptr;
};

}  // namespace Engine
