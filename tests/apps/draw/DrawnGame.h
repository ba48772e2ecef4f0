// The game scene run headless-fast in a test and drawn on demand into an offscreen window
// (SDL's offscreen driver: a real GL ES context, no display): frames read back, and world
// points and interface boxes located in them through the main camera and the screen's fit.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameProbe.h"
#include "TestRuntime.h"
#include "engine/platform/window/Window.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/UiRect.h"

namespace DrawTesting {

class DrawnGame {
 public:
  static constexpr Engine::Vec2 kSize{720, 1280};  // the screenshot mode's default

  // Who digs: the map sandbox's scripted strikers (the map pictures) or the game's miner crew
  // (the game scene with its real level start).
  enum class Diggers { Strikers, Crew };

  // The game scene with the shipped assets and progress in memory; Ready() says whether the
  // window, the renderer and the scene came up (Why() says what failed). No frame has run yet,
  // so a test may put saved records in place first.
  explicit DrawnGame(uint64_t seed = 3, Engine::Vec2 size = kSize, Diggers diggers = Diggers::Strikers);
  ~DrawnGame();

  bool Ready() const { return _ready; }
  const std::string& Why() const { return _why; }
  Testing::TestRuntime& Game() { return *_game; }
  Engine::Runtime& Rt() { return _game->Rt(); }

  // Draws the game as it stands and reads the frame back.
  FrameImage Capture();
  // Where a world point shows in a captured frame; nothing behind the camera or without one.
  std::optional<Engine::Vec2> PixelOf(const Engine::Vec3& world);
  // An interface rectangle (screen pixels) as a box of a captured frame.
  PixelBox BoxOf(const Engine::UiRect& screenRect) const;
  // The error lines so far, apart from the " == null" lines of game parts not built yet and
  // lines starting with one of `expectedStarts`.
  std::vector<std::string> UnexpectedErrors(const std::vector<std::string>& expectedStarts = {}) const;

 private:
  std::unique_ptr<Engine::Window> _window;  // made first, gone last: the context outlives the drawing
  std::unique_ptr<Testing::TestRuntime> _game;
  std::unique_ptr<Engine::Renderer> _renderer;
  bool _ready = false;
  std::string _why;
};

// Where screenshot files go: full-size frames for people to look at (ORECREW_SCREENSHOTS_OUT,
// else nowhere) and the small committed references (tests/fixtures/screenshots).
std::optional<std::filesystem::path> ScreenshotOutFolder();
std::filesystem::path ReferenceFolder();
// ORECREW_REFRESH_SCREENSHOTS=1: the reference test rewrites the references instead of comparing.
bool RefreshingReferences();

}  // namespace DrawTesting
