// The desktop back end's main loop: each pass polls the window's events into the input
// system and the application events, runs one frame on the real time that passed (capped),
// draws it and swaps, then waits for the next frame at 60 per second. Minimised or sent to
// the background, the game stops running frames until it comes back.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/window/FrameLimiter.h"
#include "engine/platform/window/WindowScreenMap.h"
#include "engine/platform/window/WindowEvents.h"

namespace Engine {

class Renderer;
class Runtime;
class Window;

struct WindowLoopOptions {
  int framesPerSecond = 60;
  double seconds = 0;  // game seconds after which the game quits by itself; 0: until closed
};

struct WindowRunSummary {
  uint64_t frames = 0;  // frames run
  uint64_t drawn = 0;   // frames drawn and shown
  double gameSeconds = 0;
  double realSeconds = 0;
  uint64_t errors = 0;
  uint64_t warnings = 0;
};

class WindowLoop {
 public:
  // The View keeps its reference layout; the renderer fits it into the window.
  WindowLoop(Window& window, Runtime& runtime, Renderer& renderer, WindowLoopOptions options = {});

  // One pass without waiting: events, then a frame drawn and shown (or, while away, only
  // the frame that delivers the pause). False once the game has quit.
  bool Step();
  // Passes at the frame rate until the window is closed (or `seconds` ran out).
  WindowRunSummary Run();

  const WindowScreenMap& ScreenMap() const { return _screenMap; }
  bool Away() const { return _events.away; }
  const WindowRunSummary& Summary() const { return _summary; }

 private:
  void PollEvents(int64_t now);
  void RunOneFrame(int64_t now, bool draw);
  void Quit(int64_t now);

  Window& _window;
  Runtime& _runtime;
  Renderer& _renderer;
  WindowLoopOptions _options;
  FrameLimiter _limiter;
  WindowScreenMap _screenMap;
  WindowEventState _events;
  int64_t _lastFrame = -1;
  bool _quit = false;
  bool _deliverPause = false;
  WindowRunSummary _summary;
};

std::string WindowSummaryLine(const WindowRunSummary& summary);

}  // namespace Engine
