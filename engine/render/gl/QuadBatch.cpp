// One streaming vertex buffer behind a fixed quad index pattern; flushed on texture change, when full and at End.
#include "engine/render/gl/QuadBatch.h"

#include <cstddef>

#include "engine/render/gl/Shaders.h"

namespace Engine {

namespace {
// Clamping first keeps the cast within 0 to 255, and the added half rounds to nearest: 0.5 gives
// 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

QuadBatch::Program::Program(const char* name, const char* fragmentSource, Log& log)
    : program(name, Shaders::kQuadVertex, fragmentSource, log) {
  // A program that failed to build keeps its locations at -1, and Ok() then stops the constructor
  // before it makes any buffers.
  if (!program.Ok()) return;
  matrixAt = program.Uniform("uMatrix");
  alphaOnlyAt = program.Uniform("uAlphaOnly");
  rimAt = program.Uniform("uRim");
  textureAt = program.Uniform("uTexture");
}

QuadBatch::QuadBatch(Log& log)
    : _plain("quads", Shaders::kQuadFragment, log), _rimmed("glyph rims", Shaders::kQuadRimFragment, log) {
  if (!Ok()) return;
  // Each quad a, b, c, d becomes the triangles a b c and a c d. Quad 1 starts at vertex 4 and gets
  // 4, 5, 6, 4, 6, 7. The last quad ends at 16383 * 4 + 3 = 65535, the highest 16-bit index.
  std::vector<uint16_t> pattern(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    const auto v = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                              v, static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3)};
    for (size_t i = 0; i < 6; ++i) pattern[q * 6 + i] = quad[i];
  }
  glGenVertexArrays(1, &_vertexArray);
  glBindVertexArray(_vertexArray);
  glGenBuffers(1, &_vertices);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glGenBuffers(1, &_indices);
  // The vertex array records this binding, so it must be made while the array is bound; Flush then
  // needs only the vertex array to find its indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint16_t)), pattern.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment. Flush refills
  // that same buffer, so the layout is set up just once.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0 to 255 back to 0 to 1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(PackedVertex, color)));
  glBindVertexArray(0);
  _pending.reserve(4096);
}

QuadBatch::~QuadBatch() {
  // After an early return in the constructor these names are still 0, which GL's delete calls
  // ignore.
  glDeleteVertexArrays(1, &_vertexArray);
  glDeleteBuffers(1, &_vertices);
  glDeleteBuffers(1, &_indices);
}

void QuadBatch::Begin(const Mat4& matrix, bool depthTest, FrameStats& stats) {
  // A run left open is drawn now, before its matrix is overwritten in both programs.
  if (_open) End();
  _open = true;
  _stats = &stats;
  _texture = 0;
  // Uniforms belong to a program, so both need the matrix. The plain one comes last and is
  // therefore current when _using is set to it; Flush trusts _using to decide whether to switch.
  for (const Program* p : {&_rimmed, &_plain}) {
    p->program.Use();
    GlProgram::SetMatrix(p->matrixAt, matrix);
    glUniform1i(p->textureAt, 0);
  }
  _using = &_plain;
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

void QuadBatch::SetTexture(GLuint texture, bool alphaOnly, Vec2 rim) {
  // Dropping the rim here keeps an image from picking the rim program, and a stray rim from
  // splitting a batch.
  if (!alphaOnly) rim = {};
  if (texture == _texture && alphaOnly == _alphaOnly && rim == _rim) return;
  // The waiting quads belong to the old texture and settings, so they are drawn before these
  // change.
  Flush();
  _texture = texture;
  _alphaOnly = alphaOnly;
  _rim = rim;
}

void QuadBatch::Pack(const QuadVertex& v) {
  _pending.push_back({{v.position.x, v.position.y, v.position.z},
                      {v.uv.x, v.uv.y},
                      {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)}});
}

void QuadBatch::Add(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d) {
  // The index pattern covers kMaxQuads quads, so a full batch is drawn before the next quad goes
  // in.
  if (_pending.size() / 4 >= kMaxQuads) Flush();
  Pack(a);
  Pack(b);
  Pack(c);
  Pack(d);
}

void QuadBatch::Flush() {
  if (_pending.empty()) return;
  // Add is the one caller of Pack and always packs four corners, so the division leaves no
  // remainder.
  const auto quads = static_cast<GLsizei>(_pending.size() / 4);
  glBindTexture(GL_TEXTURE_2D, _texture);
  const Program& program = _rim.x > 0 ? _rimmed : _plain;
  if (&program != _using) {
    program.program.Use();
    _using = &program;
  }
  if (&program == &_rimmed)
    glUniform2f(program.rimAt, _rim.x, _rim.y);
  else
    glUniform1f(program.alphaOnlyAt, _alphaOnly ? 1.0f : 0.0f);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  // A fresh store each flush spares the driver waiting for earlier draws that still read the old
  // one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_pending.size() * sizeof(PackedVertex)), _pending.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  if (_stats) {
    ++_stats->drawCalls;
    _stats->quads += quads;
    _stats->triangles += quads * 2;
  }
  _pending.clear();
}

void QuadBatch::End() {
  if (!_open) return;
  Flush();
  _open = false;
  // Begin switched depth writes off. Left off, they would also keep a later glClear from clearing
  // the depth buffer.
  glDepthMask(GL_TRUE);
}

}  // namespace Engine
