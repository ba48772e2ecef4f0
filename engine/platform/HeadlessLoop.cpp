// Headless main loop and its summary line.
#include "engine/platform/HeadlessLoop.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/runtime/Runtime.h"

namespace Engine {

// Runs a Runtime for a fixed number of frames without waiting between them, and collects the
// figures for the summary line. RunHeadless asks FixedFrameNanos for each frame's length, so the
// game's steps do not depend on how fast the machine is; real time is measured only for the
// speed-up.
int64_t FixedFrameNanos(uint64_t index, int framesPerSecond) {
  const auto fps = static_cast<uint64_t>(framesPerSecond > 0 ? framesPerSecond : 60);
  // Time at the end of frame n, rounded down. At 60 fps the first three are 16666666, 33333333 and
  // 50000000, so the frames last 16666666, 16666667 and 16666667 and no rounding error builds up.
  // Whole seconds are split off to keep the product small.
  const auto at = [fps](uint64_t n) { return static_cast<int64_t>(n / fps * 1'000'000'000ULL + n % fps * 1'000'000'000ULL / fps); };
  return at(index) - at(index - 1);
}

RunSummary RunHeadless(Runtime& runtime, const HeadlessOptions& options) {
  RunSummary summary;
  summary.seed = runtime.GetRng().Seed();
  const auto fps = options.framesPerSecond > 0 ? options.framesPerSecond : 60;
  // Rounds to the nearest frame: 1.01 s at 60 fps is 60.6, so 61 frames.
  const auto frames = static_cast<uint64_t>(options.seconds * fps + 0.5);
  const auto started = std::chrono::steady_clock::now();
  for (uint64_t i = 1; i <= frames; ++i) {
    if (options.beforeFrame && !options.beforeFrame(runtime)) break;
    runtime.RunFrame(FixedFrameNanos(i, fps));
    ++summary.frames;
  }
  summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  summary.gameSeconds = runtime.GetClock().RealTime();
  runtime.GetLog().Flush();
  summary.errors = runtime.GetLog().Count(LogLevel::Error);
  summary.warnings = runtime.GetLog().Count(LogLevel::Warning);
  summary.traceHash = runtime.GetTrace().Hash();
  summary.traceEvents = runtime.GetTrace().Count();
  summary.nodes = runtime.NodeCount();
  return summary;
}

std::string SummaryLine(const RunSummary& s) {
  return fmt::format(
      "headless run: {} frames, {:.1f} s of game time in {:.3f} s ({:.0f}x real time), seed {}, "
      "{} nodes, {} trace events, trace {:016x}, {} errors, {} warnings",
      s.frames, s.gameSeconds, s.realSeconds, s.SpeedUp(), s.seed, s.nodes, s.traceEvents, s.traceHash, s.errors,
      s.warnings);
}

}  // namespace Engine
