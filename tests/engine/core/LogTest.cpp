// The log: identical consecutive lines collapse into one plus a "repeated" line.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// Feeds a Log that writes to a CaptureSink and checks which lines come out. 300 equal errors give
// the first line and "last message repeated 299 times"; the warning and the final error make 4
// lines. The error count still takes in each call: 300 + 1 = 301.
TEST(Log, RepeatsCollapseIntoTheFirstLinePlusACount) {
  Engine::Log log;
  auto capture = std::make_shared<Engine::CaptureSink>();
  log.AddSink(capture);
  for (int i = 0; i < 300; ++i) log.Error("LevelTimerPresenter == null");
  log.Warning("something else");
  log.Error("LevelTimerPresenter == null");
  log.Flush();
  ASSERT_EQ(capture->lines.size(), 4u);
  EXPECT_EQ(capture->lines[0].text, "LevelTimerPresenter == null");
  EXPECT_EQ(capture->lines[1].text, "last message repeated 299 times");
  EXPECT_EQ(capture->lines[1].level, Engine::LogLevel::Error);
  EXPECT_EQ(capture->lines[2].text, "something else");
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 301u);
}

TEST(Log, ErrorOnceLogsTheFirstTimeOnly) {
  Engine::Log log;
  auto capture = std::make_shared<Engine::CaptureSink>();
  log.AddSink(capture);
  log.ErrorOnce("missing:Data/Level", "Data/Level is missing");
  // A different line in between rules out the collapsing of consecutive repeats, so the single
  // error must come from ErrorOnce itself.
  log.Info("between");
  log.ErrorOnce("missing:Data/Level", "Data/Level is missing");
  EXPECT_EQ(capture->Count(Engine::LogLevel::Error), 1);
}

}  // namespace
