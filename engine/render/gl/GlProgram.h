// A linked GLSL ES 3.00 program and its uniform locations. A shader that does not compile or
// link is one error line with the driver's log, and the program is left empty (Ok() false).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

class Log;

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource, Log& log);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  bool Ok() const { return _id != 0; }
  GLuint Id() const { return _id; }
  void Use() const { glUseProgram(_id); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

  static void SetMatrix(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]); }
  static void SetVec3(GLint location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
  static void SetColor3(GLint location, const Color& c, float scale = 1) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
  }

 private:
  GLuint _id = 0;
};

}  // namespace Engine
