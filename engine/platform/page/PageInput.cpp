// html5.h touch and mouse callbacks turned into injected pointer events.
#include "engine/platform/page/PageInput.h"

#include <emscripten.h>

#include "engine/input/Input.h"
#include "engine/render/ScreenFit.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/View.h"

namespace Engine {

namespace {

// Feeds browser touch and mouse events on the canvas into the game's Input as one pointer. The
// static callbacks get the object back from the user pointer and pass each event to Touch or
// Mouse, which drop second fingers and mouse events too close to a touch. What remains goes
// through Send, which converts the CSS point to View screen pixels and injects it. The surface is
// held by reference, so it must outlive this object, and each event uses the sizes current at that
// moment.
constexpr int kDown = 0, kMove = 1, kUp = 2;

// Scales each axis on its own: with css 400x300 and drawable 800x600, (100, 50) becomes (200,
// 100). A canvas without a size returns the point unscaled rather than dividing by zero.
Vec2 CssToDrawable(const PageSurface& surface, Vec2 css) {
  if (surface.css.x <= 0 || surface.css.y <= 0) return css;
  return {css.x * surface.drawable.x / surface.css.x, css.y * surface.drawable.y / surface.css.y};
}

}  // namespace

Vec2 PageSurface::CanvasToScreen(Vec2 screenSize, Vec2 cssPoint) const {
  return ScreenFit::Of(screenSize, drawable).DrawableToScreen(CssToDrawable(*this, cssPoint));
}

// Undoes CanvasToScreen in reverse order, first the fit, then the CSS scale, so here the drawable
// is the divisor that needs the guard.
Vec2 PageSurface::ScreenToCanvas(Vec2 screenSize, Vec2 screenPoint) const {
  const Vec2 pixel = ScreenFit::Of(screenSize, drawable).ScreenToDrawable(screenPoint);
  if (drawable.x <= 0 || drawable.y <= 0) return pixel;
  return {pixel.x * css.x / drawable.x, pixel.y * css.y / drawable.y};
}

PageInput::PageInput(Runtime& runtime, std::string canvas, const PageSurface& surface)
    : _runtime(runtime), _canvas(std::move(canvas)), _surface(surface) {
  // Read from the member, because the parameter has already been moved from.
  const char* target = _canvas.c_str();
  emscripten_set_touchstart_callback(target, this, EM_TRUE, &PageInput::OnTouch);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, &PageInput::OnTouch);
  emscripten_set_touchend_callback(target, this, EM_TRUE, &PageInput::OnTouch);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, &PageInput::OnTouch);
  emscripten_set_mousedown_callback(target, this, EM_TRUE, &PageInput::OnMouse);
  emscripten_set_mousemove_callback(target, this, EM_TRUE, &PageInput::OnMouse);
  emscripten_set_mouseup_callback(target, this, EM_TRUE, &PageInput::OnMouse);
  // a button let go outside the canvas still ends the press
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &PageInput::OnWindowMouseUp);
}

// A null callback unregisters; left in place, the handlers would call back with a dangling
// pointer.
PageInput::~PageInput() {
  const char* target = _canvas.c_str();
  emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

EM_BOOL PageInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  return static_cast<PageInput*>(self)->Touch(type, *event);
}

EM_BOOL PageInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  return static_cast<PageInput*>(self)->Mouse(type, *event, false);
}

EM_BOOL PageInput::OnWindowMouseUp(int type, const EmscriptenMouseEvent* event, void* self) {
  // after the canvas's own mouseup for a release over the canvas, which already ended the press
  return static_cast<PageInput*>(self)->Mouse(type, *event, true);
}

EM_BOOL PageInput::Touch(int type, const EmscriptenTouchEvent& event) {
  // Stamped on every touch event, the end included, so the mouse stays muted for a while after the
  // finger lifts.
  _lastTouchMs = emscripten_get_now();
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event.touches[i];
    // The list also holds fingers that did not cause this event.
    if (!touch.isChanged) continue;
    const Vec2 at{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (_touching) continue;  // a second finger
      _touching = true;
      _touchId = touch.identifier;
      Send(kDown, at);
    } else if (_touching && touch.identifier == _touchId) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Send(kMove, at);
      } else {
        // Touchcancel lands here as well as touchend, so an interrupted touch still releases the
        // press.
        _touching = false;
        Send(kUp, at);
      }
    }
  }
  return EM_TRUE;  // no scrolling, zooming or copied mouse events
}

EM_BOOL PageInput::Mouse(int type, const EmscriptenMouseEvent& event, bool onWindow) {
  // With the last touch at 10000 ms, a mouse event at 10500 is dropped and one at 10800 passes.
  // The far negative start value lets the mouse work before any touch.
  if (_touching || emscripten_get_now() - _lastTouchMs < kMouseAfterTouchMs) return EM_FALSE;
  const Vec2 at{static_cast<float>(event.targetX), static_cast<float>(event.targetY)};
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event.button != 0 || _mouseHeld) return EM_FALSE;
      _mouseHeld = true;
      Send(kDown, at);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Sent whether or not the button is held, so hovering moves the pointer too.
      Send(kMove, at);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // Also ignores releases of presses that did not begin on the canvas.
      if (event.button != 0 || !_mouseHeld) return EM_FALSE;
      _mouseHeld = false;
      Send(kUp, onWindow ? _lastPoint : at);  // outside the canvas: where it was last seen on it
      return EM_FALSE;
    default:
      return EM_FALSE;
  }
}

void PageInput::Send(int kind, Vec2 cssPoint) {
  // Kept in CSS pixels, so a release outside the canvas is converted afresh with the surface of
  // that moment.
  _lastPoint = cssPoint;
  const Vec2 screen = _surface.CanvasToScreen(View::ScreenSizeOf(_runtime), cssPoint);
  Input& input = Input::Of(_runtime);
  if (kind == kDown) input.Inject(InputEvent::Down(screen));
  else if (kind == kMove) input.Inject(InputEvent::Move(screen));
  else input.Inject(InputEvent::Up(screen));
}

}  // namespace Engine
