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

  bool Ok() const { return _program.Ok(); }
  // Starts a run through `matrix`. depthTest: hidden behind what is drawn, without writing depth.
  void Begin(const Mat4& matrix, bool depthTest, FrameStats& stats);
  // alphaOnly: a one-channel coverage texture (glyph atlases) tinted by the vertex colour.
  void SetTexture(GLuint texture, bool alphaOnly = false);
  // Corners in order around the quad (either way round).
  void Add(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d);
  void End();

 private:
  struct PackedVertex {
    float position[3];
    float uv[2];
    uint8_t color[4];
  };
  static constexpr size_t kMaxQuads = 16384;  // 65536 vertices: 16-bit indices
  void Flush();
  void Pack(const QuadVertex& v);

  GlProgram _program;
  GLint _matrixAt = -1, _alphaOnlyAt = -1, _textureAt = -1;
  GLuint _vertexArray = 0, _vertices = 0, _indices = 0;
  std::vector<PackedVertex> _pending;
  GLuint _texture = 0;
  bool _alphaOnly = false;
  bool _open = false;
  FrameStats* _stats = nullptr;
};

}  // namespace Engine
