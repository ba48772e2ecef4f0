// SDL with the "offscreen" driver, asked for a GL ES 3.0 context on a hidden window; frames go to renderbuffers.
#include "GlTestContext.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/window/KeepGlDriversResident.h"
#include "engine/render/gl/Gl.h"

namespace Testing {

// Makes one GL ES context on a hidden window for the whole program and gives it a framebuffer to
// draw into. The first Get sets either the context or the failure text, and later calls repeat
// that answer without trying again. Target comes before drawing: it makes the context current,
// creates the GL objects on first use and binds them.
GlTestContext* GlTestContext::Get(std::string* why) {
  static GlTestContext* made = nullptr;
  static std::string failure;
  if (!made && failure.empty()) {
    Engine::KeepGlDriversResident();  // sanitizer builds: no false leaks from drivers unloaded at exit
    // The last argument 0 keeps a driver already set in the environment. SDL reads the variable in
    // SDL_Init, so it must be set before that.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      failure = std::string("SDL_Init: ") + SDL_GetError();
    } else {
      // SDL uses these attributes when it creates the window and context, so they have to be set
      // first.
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
      SDL_Window* window = SDL_CreateWindow("tests", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
      SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
      if (!context) {
        failure = std::string("GL ES 3.0 context: ") + SDL_GetError();
      } else {
        made = new GlTestContext();
        made->_window = window;
        made->_context = context;
      }
    }
  }
  if (!made && why) *why = failure;
  return made;
}

void GlTestContext::Target(int width, int height) {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_context));
  if (!_framebuffer) {
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  // New storage has undefined contents, even at the same size, so read a frame back before the
  // next Target call.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
}

}  // namespace Testing
