// The browser back end of one game: the WebGL 2 context and renderer, the canvas's pointer,
// the page's comings and goings as application events, and the loop the browser drives; with
// test hooks on, frames run only when a test asks, so a slow browser replays exactly.
#pragma once

#include <emscripten/html5_webgl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/page/PageInput.h"
#include "engine/runtime/EngineSystem.h"

namespace Engine {

class Renderer;
class Runtime;

struct PageOptions {
  std::string canvas = "#canvas";
  // Frames only through Step (tests and their hooks); the page's own loop stays off.
  bool testHooks = false;
  // The drawing buffer's longer side at most (phones with dense screens draw fewer pixels).
  int maxDrawablePixels = 2048;
};

class PageHost final : public EngineSystem {
 public:
  explicit PageHost(PageOptions options);
  ~PageHost() override;

  // Hands the game to the page: makes the context, listens to the page and starts the loop.
  // The page keeps the game until it closes (a page never ends its game), so the runtime is
  // released here on purpose. Without WebGL 2 the game still runs, undrawn, with an error line.
  static PageHost& Start(std::unique_ptr<Runtime> runtime, PageOptions options);
  // The page back end of the running game, if any.
  static PageHost* Running();

  const PageOptions& Options() const { return _options; }
  const PageSurface& Surface() const { return _surface; }
  bool Drawing() const { return _renderer != nullptr; }
  uint64_t FramesRun() const { return _framesRun; }

  // Runs frames of 1/60 s (the test clock), then draws unless told not to.
  void Step(int frames, bool draw = true);
  // The page was hidden or is going away: the game hears Paused at once and its saves are kept.
  void GoAway();
  // The page is shown again.
  void ComeBack();

  // Test hooks: shapes whose pointer presses the page has seen, and a scratch answer text the
  // page's exported functions hand to JS.
  uint64_t PointerHits() const { return _pointerHits; }
  const std::string& LastPointerHit() const { return _lastPointerHit; }
  void NotePointerHit(std::string path) {
    ++_pointerHits;
    _lastPointerHit = std::move(path);
  }
  std::string& Answer() { return _answer; }

 private:
  void Begin();
  void MakeContext();
  void UpdateSurface();
  void BrowserFrame();
  void RunOneFrame(int64_t nanos);
  void Draw();
  static void LoopThunk(void* self);

  PageOptions _options;
  PageSurface _surface;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<PageInput> _input;
  double _lastFrameMs = -1;
  uint64_t _framesRun = 0;
  uint64_t _testFrames = 0;
  bool _away = false;
  uint64_t _pointerHits = 0;
  std::string _lastPointerHit;
  std::string _answer;
};

}  // namespace Engine
