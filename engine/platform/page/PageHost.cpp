// Context, events and loop through emscripten's html5 API; the page's own events through EM_JS.
#include "engine/platform/page/PageHost.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/page/PageServices.h"
#include "engine/platform/page/PageTestHooks.h"
#include "engine/platform/page/WebAudioOutput.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/BrowserPrefStore.h"

namespace {

// pagehide has no html5.h callback.
EM_JS(void, PageListenForHide, (), {
  window.addEventListener("pagehide", function() { _OrecrewPageHidden(); });
});

// The shell (and a test) learns that the game runs.
EM_JS(void, PageAnnounceReady, (int drawing), {
  Module.orecrewReady = true;
  Module.orecrewDrawing = drawing !== 0;
  if (typeof Module.onOrecrewReady === "function") Module.onOrecrewReady();
});

// Hosts a game in a browser page: sets up the WebGL context, input, sound and page events, then
// runs frames from the browser's animation callback or, with test hooks, from Step. Both ways go
// through RunOneFrame, which fits the surface to the canvas, runs the game and saves changed
// prefs; Draw follows separately. Events reach the host through the `self` pointer given at
// registration, or through Running for pagehide. GoAway and ComeBack share _away, so a pause is
// matched by one resume however many hide events arrive.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& host = *static_cast<Engine::PageHost*>(self);
  if (event->hidden) host.GoAway();
  else host.ComeBack();
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  auto& host = *static_cast<Engine::PageHost*>(self);
  // One handler serves both events; the type tells them apart.
  host.Rt().PostAppEvent(type == EMSCRIPTEN_EVENT_BLUR ? Engine::AppEvent::FocusLost : Engine::AppEvent::FocusGained);
  return EM_FALSE;
}

}  // namespace

// Called by name from the page's script, so it needs C linkage and must be kept by the linker
// although no C++ code calls it. No host may be running when it comes.
extern "C" EMSCRIPTEN_KEEPALIVE void OrecrewPageHidden() {
  if (Engine::PageHost* host = Engine::PageHost::Running()) host->GoAway();
}

namespace Engine {

PageHost& PageHost::Start(std::unique_ptr<Runtime> runtime, PageOptions options) {
  // Ownership is given up here: the call returns to the page while the browser goes on calling
  // into the game, so no local owner could hold it.
  Runtime& game = *runtime.release();  // the page's from now on
  SystemOf<PageServices>(game);
  PageHost& host = game.AddSystem<PageHost>(std::move(options));
  host.Begin();
  return host;
}

PageHost* PageHost::Running() {
  Runtime* runtime = CurrentRuntime();
  return runtime ? runtime->FindSystem<PageHost>() : nullptr;
}

PageHost::PageHost(PageOptions options) : _options(std::move(options)) {}

// The callbacks carry `this`, so they are removed before the members go. The renderer is released
// while its WebGL context still exists; the context is destroyed last.
PageHost::~PageHost() {
  // With test hooks Begin never set a main loop, so there is none to cancel.
  if (!_options.testHooks) emscripten_cancel_main_loop();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  _input.reset();
  _renderer.reset();
  if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void PageHost::Begin() {
  // Measured first, because PageInput below is given _surface.
  UpdateSurface();
  MakeContext();
  _input = std::make_unique<PageInput>(Rt(), _options.canvas, _surface);
  Audio::Of(Rt()).AttachOutput(std::make_unique<WebAudioOutput>());  // silent, with a warning, without Web Audio
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &OnFocus);
  PageListenForHide();
  // With test hooks no loop is set, and frames run only when asked for. Otherwise the last
  // argument, EM_FALSE, makes the call return, so that the ready announcement below is reached.
  if (_options.testHooks) InstallPageTestHooks(*this);
  else emscripten_set_main_loop_arg(&PageHost::LoopThunk, this, 0, EM_FALSE);  // requestAnimationFrame
  PageAnnounceReady(Drawing() ? 1 : 0);
}

void PageHost::MakeContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;
  // a test reads the canvas back after the frame that drew it was shown
  attributes.preserveDrawingBuffer = _options.testHooks ? EM_TRUE : EM_FALSE;
  attributes.enableExtensionsByDefault = EM_TRUE;
  _context = emscripten_webgl_create_context(_options.canvas.c_str(), &attributes);
  if (_context <= 0) {
    Rt().GetLog().Error(fmt::format(
        "No WebGL 2 context on the page's canvas '{}' (code {}): the game runs without drawing", _options.canvas,
        static_cast<int>(_context)));
    // Codes of 0 or below are failures; 0 tells the destructor there is no context to destroy.
    // _renderer stays null, so Draw does nothing while the game runs on.
    _context = 0;
    return;
  }
  emscripten_webgl_make_context_current(_context);
  auto renderer = std::make_unique<Renderer>(Rt());
  if (!renderer->Ok()) return;  // the renderer said why
  _renderer = std::move(renderer);
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Rt().GetLog().Info(fmt::format("Drawing with WebGL 2 on {}", name ? name : "an unnamed renderer"));
}

void PageHost::UpdateSurface() {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size(_options.canvas.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
      cssWidth <= 0 || cssHeight <= 0)
    return;  // not laid out (yet): keep the last size
  double scale = std::max(emscripten_get_device_pixel_ratio(), 1.0);
  const double longer = std::max(cssWidth, cssHeight) * scale;
  // Scales both sides alike, which keeps the shape. A 400x800 canvas at ratio 3 has a longer side
  // of 2400; with a limit of 2000 the scale becomes 2.5 and the drawable 1000x2000.
  if (longer > _options.maxDrawablePixels) scale *= _options.maxDrawablePixels / longer;
  const Vec2 drawable{static_cast<float>(std::max(1.0, std::round(cssWidth * scale))),
                      static_cast<float>(std::max(1.0, std::round(cssHeight * scale)))};
  _surface.css = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
  // Setting a canvas's size clears it even when the size is the same, so it is set only on a
  // change. The CSS size above is stored regardless, since it can change while the drawable does
  // not.
  if (drawable.x == _surface.drawable.x && drawable.y == _surface.drawable.y) return;
  _surface.drawable = drawable;
  emscripten_set_canvas_element_size(_options.canvas.c_str(), static_cast<int>(drawable.x), static_cast<int>(drawable.y));
}

void PageHost::LoopThunk(void* self) { static_cast<PageHost*>(self)->BrowserFrame(); }

void PageHost::BrowserFrame() {
  const double now = emscripten_get_now();
  // A negative _lastFrameMs marks the first frame, or the first after coming back, which gets the
  // length of one 60 fps frame. Later ones use the measured gap: 16.5 ms becomes 16500000 ns. The
  // clamp keeps a long stall within the clock's largest step.
  const int64_t nanos = _lastFrameMs < 0 ? FixedFrameNanos(1, 60)
                                         : std::clamp(static_cast<int64_t>((now - _lastFrameMs) * 1e6), int64_t{0},
                                                      Clock::kMaxFrameStep);
  _lastFrameMs = now;
  RunOneFrame(nanos);
  Draw();
}

void PageHost::Step(int frames, bool draw) {
  // _testFrames carries on from call to call, so the lengths add up exactly: 60 frames make one
  // second whether asked for in one call or in several.
  for (int i = 0; i < frames; ++i) RunOneFrame(FixedFrameNanos(++_testFrames, 60));
  if (draw) Draw();
}

void PageHost::RunOneFrame(int64_t nanos) {
  UpdateSurface();
  Rt().RunFrame(nanos);
  // The cast gives null for other kinds of pref store, which are left alone here.
  ++_framesRun;
  // one write to browser storage a frame at most, however many values changed
  if (auto* store = dynamic_cast<BrowserPrefStore*>(&Rt().GetPrefs())) store->PersistChanges();
}

void PageHost::Draw() {
  if (!_renderer) return;
  emscripten_webgl_make_context_current(_context);
  _renderer->Draw(_surface.drawable);
}

void PageHost::GoAway() {
  // Hiding and pagehide can both arrive for one departure; only the first posts Paused. The flush
  // below runs each time, as the page may not get another chance to save.
  if (!_away) {
    _away = true;
    Rt().PostAppEvent(AppEvent::Paused);
    RunOneFrame(0);  // no animation frames come while hidden: deliver the pause now
  }
  Rt().GetPrefs().Flush();
}

void PageHost::ComeBack() {
  // Without a GoAway before it there is nothing to resume, so no stray Resumed is posted.
  if (!_away) return;
  _away = false;
  _lastFrameMs = -1;  // the time away is not a frame
  Rt().PostAppEvent(AppEvent::Resumed);
}

}  // namespace Engine
