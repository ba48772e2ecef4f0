// The window loop: SDL events -> Input::Inject and Runtime::PostAppEvent, RunFrame, draw, swap, pace.
#include "engine/platform/window/WindowLoop.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "engine/input/Input.h"
#include "engine/platform/window/DesktopServices.h"
#include "engine/platform/window/Window.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/View.h"

namespace Engine {

namespace {

// Steady rather than wall time, so changing the system clock cannot bend frame times or deadlines.
int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The view gets its size before the screen map is built from the same constant, so pointer
// positions match from the first event. DesktopServices is added only if the runtime has none,
// which lets a caller install one with its own launcher.
WindowLoop::WindowLoop(Window& window, Runtime& runtime, Renderer& renderer, WindowLoopOptions options)
    : _window(window), _runtime(runtime), _renderer(renderer), _options(options), _limiter(options.framesPerSecond) {
  View::Of(runtime).SetScreenSize(View::kReferenceScreen);
  if (!runtime.FindSystem<DesktopServices>()) runtime.AddSystem<DesktopServices>();
  _screenMap = window.ScreenMap(View::kReferenceScreen);
}

void WindowLoop::PollEvents(int64_t now) {
  Input& input = Input::Of(_runtime);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const WindowEventEffect effect = TranslateWindowEvent(event, _screenMap, _events);
    // Rebuilt inside the loop, so events queued behind the resize are already translated with the
    // new fit.
    if (effect.resizedTo) _screenMap = _window.ScreenMap(View::ScreenSizeOf(_runtime));
    if (effect.input) input.Inject(*effect.input);
    if (effect.app) _runtime.PostAppEvent(*effect.app);
    if (effect.suspend) _deliverPause = true;
    if (effect.resume) {
      // Leaving and returning within one batch cancels the pause frame; both application events
      // are still posted, in order.
      _deliverPause = false;
      // Makes the next elapsed time exactly one period, 16,666,666 ns at 60 frames per second,
      // however long the window was away.
      _lastFrame = now - _limiter.PeriodNanos();  // the time away is not one long frame
      _limiter.Restart(now);
    }
    if (effect.quit) _quit = true;
  }
}

void WindowLoop::RunOneFrame(int64_t now, bool draw) {
  // A negative _lastFrame means no frame has run yet, so the first one is given one nominal
  // period.
  const int64_t elapsed = _lastFrame < 0 ? _limiter.PeriodNanos() : now - _lastFrame;
  _lastFrame = now;
  _runtime.RunFrame(CappedFrameNanos(elapsed));
  ++_summary.frames;
  if (!draw) return;
  _renderer.Draw(_window.DrawableSize());
  _window.Swap();
  ++_summary.drawn;
}

// Quit events are only posted, so one more frame has to run to deliver them. It is not drawn,
// which leaves the frame count ahead of the drawn count.
void WindowLoop::Quit(int64_t now) {
  RunOneFrame(now, false);  // the attachments hear the quit
  _runtime.GetLog().Flush();
}

// Events come first, so a frame sees input that arrived just before it. Returns false once the
// loop is over, and true while away even though no frame may have run.
bool WindowLoop::Step() {
  if (_quit) return false;
  const int64_t now = SteadyNanos();
  PollEvents(now);
  if (_quit) {
    Quit(now);
    return false;
  }
  if (_events.away) {
    if (_deliverPause) RunOneFrame(now, false);  // the attachments hear the pause, then frames stop
    _deliverPause = false;
    return true;
  }
  RunOneFrame(now, true);
  // Measured in game time, not real time; zero or less means no limit.
  if (_options.seconds > 0 && _runtime.GetClock().Time() >= _options.seconds) {
    _runtime.PostAppEvent(AppEvent::Quit);
    _quit = true;
    Quit(SteadyNanos());
    return false;
  }
  return true;
}

WindowRunSummary WindowLoop::Run() {
  const auto started = std::chrono::steady_clock::now();
  _limiter.Restart(SteadyNanos());
  while (Step()) {
    if (_events.away) {
      // A null event leaves whatever arrived in the queue for the next PollEvents. The timeout
      // only bounds the wait.
      SDL_WaitEventTimeout(nullptr, 250);  // wake when something happens, not 60 times a second
      continue;
    }
    // The clock is read again here, so the time spent on the frame's own work is taken off the
    // sleep.
    const int64_t sleep = _limiter.SleepAfterFrame(SteadyNanos());
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(sleep));
  }
  _summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  _summary.gameSeconds = _runtime.GetClock().Time();
  _summary.errors = _runtime.GetLog().Count(LogLevel::Error);
  _summary.warnings = _runtime.GetLog().Count(LogLevel::Warning);
  return _summary;
}

std::string WindowSummaryLine(const WindowRunSummary& s) {
  // Counts drawn frames over real time, time away included; a zero duration gives 0 instead of a
  // division by zero.
  const double fps = s.realSeconds > 0 ? static_cast<double>(s.drawn) / s.realSeconds : 0;
  return fmt::format("window run: {} frames ({} drawn), {:.1f} s of game time in {:.1f} s ({:.0f} fps), {} errors, {} warnings",
                     s.frames, s.drawn, s.gameSeconds, s.realSeconds, fps, s.errors, s.warnings);
}

}  // namespace Engine
