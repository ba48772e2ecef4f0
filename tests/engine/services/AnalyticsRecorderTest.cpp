// Analytics recorders: one JSON line per call, whole numbers and reals kept apart, written
// to a capture or appended to a file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/services/AnalyticsRecorder.h"

namespace {

using Engine::AnalyticsParam;

// Sends events through two analytics recorders and checks the JSON lines they produce. Both
// recorders write to one shared capture, so its lines stand in the order of the calls, whichever
// recorder made them. Other tests write to a real file and read it back, and check the default
// location of that file.
class AnalyticsRecorderTest : public Testing::RuntimeTest {
 protected:
  // Declared before the recorders because their initializers below use it.
  std::shared_ptr<Engine::AnalyticsCapture> capture = std::make_shared<Engine::AnalyticsCapture>();
  Engine::EventAnalyticsRecorder events{capture};
  Engine::DesignAnalyticsRecorder design{capture};
};

TEST_F(AnalyticsRecorderTest, LinesKeepParameterTypes) {
  // Gives the lines a frame number other than zero to show: "frame":4.
  game->Frames(4);
  // The C++ type decides how a number is written: int64_t 3 becomes 3, while the double 2.0 keeps
  // its decimal point.
  const std::vector<AnalyticsParam> params = {{"level", int64_t{3}}, {"time", 61.5}, {"bonus", 2.0}};
  events.Event("level_win_3", params);
  events.UserProperty("total_spent_speed", "1500");
  design.Start();
  design.DesignEvent("level_win", 2, params);
  design.AdRevenuePaid({Engine::AdFormat::Rewarded, "unit-r", "buy_pickaxe", "simulator", 0.01});

  // Stops the test here if a line is missing, since the checks below index into the list.
  ASSERT_EQ(capture->lines.size(), 5u);
  EXPECT_EQ(capture->lines[0],
            R"({"service":"event","type":"event","frame":4,"name":"level_win_3","params":{"level":3,"time":61.5,"bonus":2.0}})");
  EXPECT_EQ(capture->lines[1], R"({"service":"event","type":"user_property","frame":4,"name":"total_spent_speed","value":"1500"})");
  EXPECT_EQ(capture->lines[2], R"({"service":"design","type":"start","frame":4})");
  // The value was passed as a whole 2 but comes out as 2.0: a design event's value is always a
  // real number.
  EXPECT_EQ(capture->lines[3],
            R"({"service":"design","type":"design_event","frame":4,"name":"level_win","value":2.0,"fields":{"level":3,"time":61.5,"bonus":2.0}})");
  EXPECT_EQ(capture->lines[4],
            R"({"service":"design","type":"ad_revenue","frame":4,"format":"rewarded","unit":"unit-r","placement":"buy_pickaxe","network":"simulator","value":0.01})");
  const auto parsed = capture->Parsed();
  // Reads the lines back to show that the difference between 3 and 2.0 survives parsing.
  EXPECT_TRUE(parsed[0]["params"]["level"].is_number_integer());
  EXPECT_TRUE(parsed[0]["params"]["bonus"].is_number_float());
}

TEST_F(AnalyticsRecorderTest, FloatValueIsWrittenAsItsShortestDecimal) {
  design.DesignEvent("level_start", 0.1f, {});
  ASSERT_EQ(capture->lines.size(), 1u);
  // Widened to double, 0.1f is 0.10000000149..., which must not leak into the output. The comma in
  // the pattern rules out further digits after 0.1.
  EXPECT_NE(capture->lines[0].find(R"("value":0.1,)"), std::string::npos) << capture->lines[0];
}

TEST_F(AnalyticsRecorderTest, NonFiniteValueIsAnErrorAndNotRecorded) {
  // One error for a bad parameter and one for a bad event value.
  ExpectError("not a finite number", 2);
  const std::vector<AnalyticsParam> bad = {{"time", std::numeric_limits<double>::quiet_NaN()}};
  events.Event("level_lose_1", bad);
  design.DesignEvent("level_lose", std::numeric_limits<float>::infinity(), {});
  // The whole event is dropped, not just the number that couldn't be written.
  EXPECT_TRUE(capture->lines.empty());
}

TEST_F(AnalyticsRecorderTest, FileRecorderAppendsLines) {
  Testing::TempDir dir;
  // The folders below the temporary one don't exist yet, so the file's writer has to create them.
  const auto file = dir.Path() / "user" / "orecrew" / "analytics-events.jsonl";
  {
    // Lives only in this block, so the first recorder is gone before the second one opens the same
    // file.
    Engine::EventAnalyticsRecorder recorder(std::make_shared<Engine::AnalyticsFile>(file));
    recorder.Event("open_game", std::vector<AnalyticsParam>{{"open", int64_t{0}}});
  }
  Engine::EventAnalyticsRecorder again(std::make_shared<Engine::AnalyticsFile>(file));
  again.UserProperty("miner_highest_level", "4");
  // The second recorder is still alive here, so its line must reach the file without waiting for
  // its destruction.
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["params"]["open"], 0);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], "4");
}

TEST(AnalyticsFileTest, DefaultFileIsInTheUserDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; after this, old only tells
  // whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  // EXPECT rather than ASSERT, so that the environment is restored below even when this fails.
  EXPECT_EQ(Engine::AnalyticsFile::DefaultFile("orecrew", "events.jsonl"), std::filesystem::path("/data/home/orecrew/events.jsonl"));
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    // A variable that was absent has to be removed again, which is not the same as leaving it
    // empty.
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
