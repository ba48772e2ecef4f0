// The headless back end: runs the frame at a fixed rate, as fast as the machine allows,
// for a number of seconds of game time, then sums the run up in one line. Fast-forward
// means more frames per real second, never a larger step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

class Runtime;

struct HeadlessOptions {
  double seconds = 60;
  int framesPerSecond = 60;
  // Called before every frame (scripted players, bots); return false to stop early.
  std::function<bool(Runtime&)> beforeFrame;
};

struct RunSummary {
  uint64_t frames = 0;
  double gameSeconds = 0;
  double realSeconds = 0;
  uint64_t seed = 0;
  uint64_t errors = 0;
  uint64_t warnings = 0;
  uint64_t traceHash = 0;
  uint64_t traceEvents = 0;
  size_t nodes = 0;
  double SpeedUp() const { return realSeconds > 0 ? gameSeconds / realSeconds : 0; }
};

// The raw length of frame `index` (1-based) at this rate: the frame times sum to exact seconds.
int64_t FixedFrameNanos(uint64_t index, int framesPerSecond);

RunSummary RunHeadless(Runtime& runtime, const HeadlessOptions& options);
std::string SummaryLine(const RunSummary& summary);

}  // namespace Engine
