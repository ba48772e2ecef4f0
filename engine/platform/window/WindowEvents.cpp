// SDL event translation: a table of event kinds, the finger that owns the pointer, and the
// away state so minimising and the background pause the game once.
#include "engine/platform/window/WindowEvents.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// SDL_TOUCH_MOUSEID, spelled without the header's C cast.
constexpr Uint32 kTouchMouse = ~Uint32{0};

// Takes an optional point because WindowToScreen can yield none. In that case neither the effect
// nor the state changes, and callers can tell from out.input whether the press was taken.
void Press(WindowEventEffect& out, WindowEventState& state, std::optional<Vec2> at) {
  if (!at) return;  // a press in a bar beside the screen reaches nothing
  out.input = InputEvent::Down(*at);
  state.pointerHeld = true;
  state.lastScreen = *at;
}

// Takes a plain point, unlike Press: a held pointer must be let go wherever it ends up, so the
// mouse and finger callers pass a clamped position.
void Release(WindowEventEffect& out, WindowEventState& state, Vec2 at) {
  out.input = InputEvent::Up(at);
  state.pointerHeld = false;
  state.lastScreen = at;
}

// Leaves pointerHeld alone, so it serves hovering and dragging alike. The position is kept for a
// release that arrives without one, as on focus loss.
void Move(WindowEventEffect& out, WindowEventState& state, Vec2 at) {
  out.input = InputEvent::Move(at);
  state.lastScreen = at;
}

// Several events can report one departure, such as MINIMIZED followed by HIDDEN. Only the first
// gets past the away check, so the game hears a single Paused.
void GoAway(WindowEventEffect& out, WindowEventState& state) {
  if (state.away) return;
  state.away = true;
  out.app = AppEvent::Paused;
  out.suspend = true;
}

// The mirror of GoAway. A SHOWN event for a window that was never away does nothing, so Resumed is
// sent only after a Paused.
void ComeBack(WindowEventEffect& out, WindowEventState& state) {
  if (!state.away) return;
  state.away = false;
  out.app = AppEvent::Resumed;
  out.resume = true;
}

void WindowChange(const SDL_WindowEvent& e, WindowEventEffect& out, WindowEventState& state) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      out.resizedTo = Vec2{static_cast<float>(e.data1), static_cast<float>(e.data2)};
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.app = AppEvent::FocusLost;
      // the release may go to another window: let go here so the pointer does not stick
      if (state.pointerHeld) Release(out, state, state.lastScreen);
      // With no owner, later motion and lift events of that finger match nothing and are dropped.
      // The pointer moves by touch again only after a new finger goes down.
      state.primaryFinger.reset();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.app = AppEvent::FocusGained;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      GoAway(out, state);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      ComeBack(out, state);
      break;
    default:
      break;
  }
}

}  // namespace

// Produces at most one input and one application event per SDL event; an event that means nothing
// to the game returns an empty effect. State must be the same object from call to call, as
// presses, finger ownership and the away flag are carried in it.
WindowEventEffect TranslateWindowEvent(const SDL_Event& event, const WindowScreenMap& fit, WindowEventState& state) {
  WindowEventEffect out;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL made from touches are skipped, since the finger cases handle those
      // touches. A real mouse cannot press while a finger owns the pointer.
      if (event.button.which == kTouchMouse || event.button.button != SDL_BUTTON_LEFT || state.primaryFinger) break;
      Press(out, state, fit.WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      break;
    case SDL_MOUSEBUTTONUP:
      // A press that began in a side bar never set pointerHeld, so its release is dropped instead
      // of reaching the game as an Up without a Down.
      if (event.button.which == kTouchMouse || event.button.button != SDL_BUTTON_LEFT || !state.pointerHeld) break;
      Release(out, state, fit.WindowToScreenClamped({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == kTouchMouse || state.primaryFinger) break;
      Move(out, state, fit.WindowToScreenClamped({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      break;
    case SDL_FINGERDOWN:
      if (state.primaryFinger || state.pointerHeld) break;  // further fingers do not move the pointer
      Press(out, state, fit.WindowToScreen(fit.NormalisedToWindow({event.tfinger.x, event.tfinger.y})));
      // Ownership follows only a press that landed on the screen. A finger put down in a side bar
      // is not remembered, so the next finger can still take the pointer.
      if (out.input) state.primaryFinger = event.tfinger.fingerId;
      break;
    case SDL_FINGERMOTION:
      // An empty primaryFinger differs from every id, so this also drops motion when no finger
      // owns the pointer.
      if (state.primaryFinger != event.tfinger.fingerId) break;
      Move(out, state, fit.WindowToScreenClamped(fit.NormalisedToWindow({event.tfinger.x, event.tfinger.y})));
      break;
    case SDL_FINGERUP:
      if (state.primaryFinger != event.tfinger.fingerId) break;
      state.primaryFinger.reset();
      Release(out, state, fit.WindowToScreenClamped(fit.NormalisedToWindow({event.tfinger.x, event.tfinger.y})));
      break;
    case SDL_KEYDOWN:
      // Holding a key makes the system repeat KEYDOWN; only the first one counts as a press.
      if (event.key.repeat != 0) break;
      if (auto key = KeyFromSdl(event.key.keysym.sym)) out.input = InputEvent::KeyDown(*key);
      break;
    case SDL_KEYUP:
      if (auto key = KeyFromSdl(event.key.keysym.sym)) out.input = InputEvent::KeyUp(*key);
      break;
    case SDL_WINDOWEVENT:
      WindowChange(event.window, out, state);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      GoAway(out, state);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      ComeBack(out, state);
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.app = AppEvent::Quit;
      out.quit = true;
      break;
    default:
      break;
  }
  return out;
}

// Letters and digits are mapped by offset, which needs Key::A onwards and Key::Digit0 onwards to
// be declared in unbroken order: SDLK_c is 2 past SDLK_a, so it gives Key::A + 2. Keys not listed
// give nullopt and cause no input.
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    default: return std::nullopt;
  }
}

// A 1366x768 desktop leaves 1229x691 of room. The height is 691, as the width would allow 2184,
// and rounding down to a multiple of 16 gives 688, so the window is 387x688. An unknown desktop,
// passed as {0, 0}, gets the minimum of 180x320.
Vec2 DefaultWindowSize(Vec2 usableDesktop) {
  constexpr Vec2 kPreferred{540, 960};
  constexpr float kMinHeight = 320;
  // leave room for the title bar and panels
  const float roomHeight = std::floor(usableDesktop.y * 0.9f);
  const float roomWidth = std::floor(usableDesktop.x * 0.9f);
  float height = std::min(kPreferred.y, std::min(roomHeight, roomWidth * 16 / 9));
  if (!(height >= kMinHeight)) height = kMinHeight;
  height = std::floor(height / 16) * 16;  // whole pixels on both axes at 9:16
  return {height * 9 / 16, height};
}

}  // namespace Engine
