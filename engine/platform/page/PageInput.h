// The page's pointer: the first finger down (until it lifts) or the mouse on the canvas as the
// primary pointer, in View screen pixels through the fit the drawing uses; a touch suppresses
// the mouse events the browser would copy from it.
#pragma once

#include <emscripten/html5.h>

#include <string>

#include "engine/core/Math.h"

namespace Engine {

class Runtime;

// The canvas as the page shows it: its size in CSS pixels and its drawing buffer in pixels.
struct PageSurface {
  Vec2 css{0, 0};
  Vec2 drawable{0, 0};

  // A canvas point in CSS pixels from the top-left corner as a point of a View screen of this size.
  Vec2 CanvasToScreen(Vec2 screenSize, Vec2 cssPoint) const;
  // The inverse: where a View screen point shows on the canvas, in CSS pixels from the top-left.
  Vec2 ScreenToCanvas(Vec2 screenSize, Vec2 screenPoint) const;
};

class PageInput {
 public:
  // Mouse events this soon after a touch are the browser's copies of it.
  static constexpr double kMouseAfterTouchMs = 800;

  PageInput(Runtime& runtime, std::string canvas, const PageSurface& surface);
  ~PageInput();
  PageInput(const PageInput&) = delete;
  PageInput& operator=(const PageInput&) = delete;

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnWindowMouseUp(int type, const EmscriptenMouseEvent* event, void* self);
  EM_BOOL Touch(int type, const EmscriptenTouchEvent& event);
  EM_BOOL Mouse(int type, const EmscriptenMouseEvent& event, bool onWindow);
  void Send(int type, Vec2 cssPoint);

  Runtime& _runtime;
  std::string _canvas;
  const PageSurface& _surface;
  bool _touching = false;
  long _touchId = 0;
  bool _mouseHeld = false;
  double _lastTouchMs = -1e9;
  Vec2 _lastPoint{0, 0};
};

}  // namespace Engine
