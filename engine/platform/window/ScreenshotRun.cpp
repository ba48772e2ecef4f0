// Screenshot mode: the headless loop for the frames, then one Draw and ReadFrame into a PNG.
#include "engine/platform/window/ScreenshotRun.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/platform/window/PngFile.h"
#include "engine/platform/window/Window.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/View.h"

namespace Engine {

// Needs the window's GL context to be current, since Draw and ReadFrame come after the undrawn
// frames. The summary is filled even when the file cannot be written, so callers must look at
// `written`.
ScreenshotSummary RunScreenshot(Window& window, Runtime& runtime, Renderer& renderer, const ScreenshotOptions& options) {
  ScreenshotSummary summary;
  summary.file = options.file.string();
  // Set before the first frame, so the whole run sees the reference screen size rather than the
  // window's.
  View::Of(runtime).SetScreenSize(View::kReferenceScreen);
  HeadlessOptions frames;
  frames.seconds = options.seconds;
  frames.framesPerSecond = options.framesPerSecond;
  summary.run = RunHeadless(runtime, frames);

  const auto started = std::chrono::steady_clock::now();
  renderer.Draw(window.DrawableSize());
  // Read with no Swap in between, because a swap may leave the back buffer's contents undefined.
  const FrameImage image = renderer.ReadFrame();
  // Taken before WritePng, so encoding and disk time stay out of the figure.
  summary.drawMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  summary.width = image.width;
  summary.height = image.height;
  std::string why;
  summary.written = WritePng(image, options.file, why);
  if (!summary.written) runtime.GetLog().Error(fmt::format("Could not write the screenshot '{}': {}", summary.file, why));
  runtime.GetLog().Flush();
  // Counted again after the write, so a failed screenshot shows up among the run's errors.
  summary.run.errors = runtime.GetLog().Count(LogLevel::Error);
  summary.run.warnings = runtime.GetLog().Count(LogLevel::Warning);
  return summary;
}

std::string ScreenshotSummaryLine(const ScreenshotSummary& s) {
  return fmt::format(
      "screenshot: {} ({}x{}{}), {} frames, {:.1f} s of game time in {:.3f} s, drawn in {:.1f} ms, seed {}, {} nodes, "
      "{} errors, {} warnings",
      s.file, s.width, s.height, s.written ? "" : ", not written", s.run.frames, s.run.gameSeconds, s.run.realSeconds,
      s.drawMillis, s.run.seed, s.run.nodes, s.run.errors, s.run.warnings);
}

}  // namespace Engine
