// Compiles both stages, links them, and reports the info logs as one error line each.
#include "engine/render/gl/GlProgram.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Builds a GL program from two shader sources and owns its id. The constructor runs Compile on
// each stage and links only if both succeeded; InfoLog fetches the driver's text for either kind
// of failure. An id of 0 stands for no program throughout, in the failure paths, in a moved-from
// object and in the destructor's check.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one zeroed char, so an empty log still ends in a terminator and becomes an empty
  // string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* source, std::string_view name, Log& log) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log.Error(fmt::format("Shader '{}' ({} stage) does not compile: {}", name,
                          stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false)));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource, Log& log) {
  // Both stages are compiled before either result is checked, so errors in both are logged in one
  // run.
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, log);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, log);
  if (vs && fs) {
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
      log.Error(fmt::format("Shader '{}' does not link: {}", name, InfoLog(_id, true)));
      glDeleteProgram(_id);
      _id = 0;
    }
  }
  // After linking, the program no longer needs the shader objects; GL keeps an attached one until
  // its program is deleted.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
  if (_id) glDeleteProgram(_id);
}

// Leaves 0 in the source, so the id is deleted by one owner only.
GlProgram::GlProgram(GlProgram&& other) noexcept : _id(std::exchange(other._id, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (_id) glDeleteProgram(_id);
    _id = std::exchange(other._id, 0);
  }
  return *this;
}

}  // namespace Engine
