// The offscreen screenshot mode: runs the loaded scene for a number of seconds of game time
// at the fixed headless step, as fast as the machine allows and without drawing (the game
// never depends on being drawn), then draws the last frame and writes it as a PNG file.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/HeadlessLoop.h"

namespace Engine {

class Renderer;
class Runtime;
class Window;

struct ScreenshotOptions {
  std::filesystem::path file;
  double seconds = 1;
  int framesPerSecond = 60;
};

struct ScreenshotSummary {
  RunSummary run;
  int width = 0;
  int height = 0;
  double drawMillis = 0;  // drawing and reading the last frame back
  bool written = false;
  std::string file;
};

// The frames, the drawing and the file; a file that cannot be written is one error line.
ScreenshotSummary RunScreenshot(Window& window, Runtime& runtime, Renderer& renderer, const ScreenshotOptions& options);
std::string ScreenshotSummaryLine(const ScreenshotSummary& summary);

}  // namespace Engine
