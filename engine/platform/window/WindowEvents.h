// What one SDL event means to the game, without a window: mouse and the first touch drive
// the primary pointer (in View screen pixels), keys go to the input snapshot, focus,
// minimising, the background and quitting become the kernel's application events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/platform/window/WindowScreenMap.h"
#include "engine/scene/Attachment.h"

namespace Engine {

struct WindowEventEffect {
  std::optional<InputEvent> input;
  std::optional<AppEvent> app;
  bool quit = false;
  bool suspend = false;  // minimised or sent to the background: stop running frames
  bool resume = false;
  std::optional<Vec2> resizedTo;  // the window's new size in points
};

// What the translation remembers between events.
struct WindowEventState {
  std::optional<int64_t> primaryFinger;  // the touch that drives the pointer
  bool pointerHeld = false;
  Vec2 lastScreen;
  bool away = false;  // minimised or in the background
};

WindowEventEffect TranslateWindowEvent(const SDL_Event& event, const WindowScreenMap& fit, WindowEventState& state);

std::optional<Key> KeyFromSdl(SDL_Keycode code);

// A portrait 9:16 window that fits the usable desktop: 540x960 when there is room, smaller
// when the desktop is shorter (at least 180x320).
Vec2 DefaultWindowSize(Vec2 usableDesktop);

}  // namespace Engine
