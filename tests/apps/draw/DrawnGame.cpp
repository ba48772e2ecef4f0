// Offscreen window first, then the runtime with the game scene, then the renderer; frames drawn only when captured.
#include "DrawnGame.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "apps/sandbox/SandboxTypes.h"
#include "engine/render/ScreenFit.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/view/View.h"
#include "engine/view/ViewCamera.h"
#include "game/characters/HeroManager.h"

namespace DrawTesting {

// Brings up a window, a test runtime and a renderer, then turns them into captured frames and
// positions within those frames. A failed step ends the constructor early, and _ready is set only
// on its last line, so callers check Ready() before they rely on a picture. Capture() draws at the
// window's drawable size; PixelOf() and BoxOf() map to that same size through ScreenFit, which
// lets their results be looked up in the captured image.
DrawnGame::DrawnGame(uint64_t seed, Engine::Vec2 size, Diggers diggers) {
  Engine::WindowOptions window;
  window.offscreen = true;
  window.size = size;
  _window = Engine::Window::Open(window, _why);
  Sandbox::RegisterSandboxTypes();
  auto options = Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS);
  options.seed = seed;
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  _game = std::make_unique<Testing::TestRuntime>(std::move(options));
  // Checked only after the runtime exists, because Game(), Rt() and UnexpectedErrors() dereference
  // _game even when no window opened.
  if (!_window) return;
  _renderer = std::make_unique<Engine::Renderer>(Rt());
  if (!_renderer->Ok()) {
    _why = "the renderer cannot draw on this context";
    return;
  }
  // the strikers dig in the map sandbox; the crew in the game itself, after its real level start
  const char* scene = diggers == Diggers::Strikers ? Sandbox::kMapSandboxSceneName : Sandbox::kGameSceneName;
  if (!Rt().LoadSceneNow(scene)) {
    _why = fmt::format("the scene '{}' did not load", scene);
    return;
  }
  // without the crew manager the sandbox sends its scripted strikers
  if (diggers == Diggers::Strikers)
    if (auto* crew = Rt().FindFirst<HeroManager>()) crew->GetNode().Discard();
  Rt().Flush();
  _ready = true;
}

// The renderer was built on the runtime and draws in the window's context, so it goes before both.
DrawnGame::~DrawnGame() {
  _renderer.reset();
  _game.reset();
  _window.reset();
}

FrameImage DrawnGame::Capture() {
  // A renderer is made only when the window opened, so this one test also covers the window used
  // below.
  if (!_renderer) return {};
  _renderer->Draw(_window->DrawableSize());
  // Read before the swap, since a back buffer's contents are not guaranteed after it.
  FrameImage frame = _renderer->ReadFrame();
  _window->Swap();
  return frame;
}

std::optional<Engine::Vec2> DrawnGame::PixelOf(const Engine::Vec3& world) {
  Engine::ViewCamera* camera = Engine::View::Of(Rt()).MainCamera();
  if (!camera || !_window) return std::nullopt;
  const Engine::Vec3 s = camera->WorldToScreen(world);
  // z is the depth in front of the camera. Whether the point lies inside the frame is not tested
  // here.
  if (s.z <= 0) return std::nullopt;
  const auto fit = Engine::ScreenFit::Of(Engine::View::ScreenSizeOf(Rt()), _window->DrawableSize());
  return fit.ScreenToDrawable({s.x, s.y});
}

PixelBox DrawnGame::BoxOf(const Engine::UiRect& r) const {
  if (!_window) return {};
  const auto fit = Engine::ScreenFit::Of(Engine::View::ScreenSizeOf(_game->Rt()), _window->DrawableSize());
  // The rectangle's y grows upwards and the box's y downwards, so max.y gives the top edge and
  // min.y the bottom one.
  const Engine::Vec2 topLeft = fit.ScreenToDrawable({r.min.x, r.max.y});
  const Engine::Vec2 bottomRight = fit.ScreenToDrawable({r.max.x, r.min.y});
  // Near edges are cut down and far edges rounded to the nearest pixel: 10.6 to 20.6 becomes 10 to
  // 21.
  return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(bottomRight.x + 0.5f),
          static_cast<int>(bottomRight.y + 0.5f)};
}

// With no expected starts only the " == null" ending is filtered out. An empty string among them
// would match every line.
std::vector<std::string> DrawnGame::UnexpectedErrors(const std::vector<std::string>& expectedStarts) const {
  std::vector<std::string> out;
  for (const auto& line : _game->Errors()) {
    const bool expected = std::any_of(expectedStarts.begin(), expectedStarts.end(),
                                      [&](const std::string& start) { return line.starts_with(start); });
    if (!expected && !line.ends_with(" == null")) out.push_back(line);
  }
  return out;
}

std::optional<std::filesystem::path> ScreenshotOutFolder() {
  const char* folder = std::getenv("ORECREW_SCREENSHOTS_OUT");
  // A variable that is set but empty counts as unset.
  if (!folder || !*folder) return std::nullopt;
  return std::filesystem::path(folder);
}

std::filesystem::path ReferenceFolder() { return std::filesystem::path(ORECREW_TEST_FIXTURES) / "screenshots"; }

bool RefreshingReferences() {
  const char* refresh = std::getenv("ORECREW_REFRESH_SCREENSHOTS");
  // Only the exact value "1" turns refreshing on; the null test comes first because a std::string
  // cannot be built from null.
  return refresh && std::string(refresh) == "1";
}

}  // namespace DrawTesting
