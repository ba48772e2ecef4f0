// SDL2 video with a GL ES 3.0 context: hints first (driver, no touch/mouse synthesis), then
// the window, the context and swap interval 0.
#include "engine/platform/window/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/platform/window/KeepGlDriversResident.h"
#include "engine/platform/window/WindowEvents.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

namespace {

std::string SdlError(std::string_view what) { return fmt::format("{}: {}", what, SDL_GetError()); }

void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

Vec2 ChooseSize(const WindowOptions& options) {
  if (options.size.x > 0 && options.size.y > 0) return options.size;
  SDL_Rect usable{0, 0, 0, 0};
  if (options.offscreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) return DefaultWindowSize({0, 0});
  return DefaultWindowSize({static_cast<float>(usable.w), static_cast<float>(usable.h)});
}

}  // namespace

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
  KeepGlDriversResident();
  // The driver is chosen when video starts: offscreen overrides any SDL_VIDEODRIVER of the
  // environment, a desktop window lets SDL (or the environment) choose.
  if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // one tap is one press: no mouse events made from touches, no touches made from the mouse
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = SdlError("starting SDL video failed");
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
    // SDL falls back to these when no display answers: a window nobody could see
    why = fmt::format("no display answered (SDL fell back to its '{}' video driver)", driver);
    return nullptr;
  }
  window->_offscreen = options.offscreen;
  SetContextAttributes();
  const Vec2 size = ChooseSize(options);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(size.x), static_cast<int>(size.y), flags);
  if (!window->_window) {
    why = SdlError("creating the window failed");
    return nullptr;  // the destructor gives video back
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) {
    why = SdlError("creating the GL ES 3.0 context failed");
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(window->_window, window->_context) != 0) {
    why = SdlError("making the GL context current failed");
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // a failure leaves vsync on, which only slows the loop down
  return window;
}

Window::~Window() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

WindowScreenMap Window::ScreenMap(Vec2 screen) const { return WindowScreenMap(Size(), DrawableSize(), screen); }

void Window::Swap() { SDL_GL_SwapWindow(_window); }

std::string Window::ContextName() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return fmt::format("{} | {}", version ? version : "?", renderer ? renderer : "?");
}

}  // namespace Engine
