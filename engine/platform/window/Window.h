// A desktop window (or, for tests and screenshots, an offscreen surface with no display at
// all) with an OpenGL ES 3.0 context made current, on SDL2. Swapping does not wait for the
// display; the window loop paces frames itself.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/window/WindowScreenMap.h"

struct SDL_Window;

namespace Engine {

struct WindowOptions {
  std::string title = "Orecrew";
  Vec2 size{0, 0};         // points; zero: a portrait window that fits the desktop
  bool offscreen = false;  // SDL's offscreen video driver: EGL, no X or Wayland needed
  bool resizable = true;
};

class Window {
 public:
  // Nothing, with the reason in `why`, when video, the window or the GL context cannot be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Offscreen() const { return _offscreen; }
  // Points, as mouse events give them.
  Vec2 Size() const;
  // Pixels of the GL surface.
  Vec2 DrawableSize() const;
  // Window points to `screen` points as the drawing fits that screen into this window.
  WindowScreenMap ScreenMap(Vec2 screen) const;
  void Swap();
  SDL_Window* Sdl() const { return _window; }
  // "OpenGL ES 3.2 Mesa ... | llvmpipe ...", for the log.
  std::string ContextName() const;

 private:
  Window() = default;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _offscreen = false;
};

// A display to open a window on: DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayAvailable();

}  // namespace Engine
